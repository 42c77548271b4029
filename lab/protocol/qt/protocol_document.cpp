#include "lab/protocol/qt/protocol_document.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "lab/course_texts.h"
#include "lab/phasors/qt/phasor_painter.h"
#include "toolkit/chart_view.h"
#include "toolkit/error_box.h"
#include "toolkit/utf8_text.h"

namespace {

constexpr double kDpi = 1200;
constexpr double kMm = kDpi / 25.4;
constexpr double kPt = kDpi / 72;
const QSizeF kPage(210 * kMm, 297 * kMm);
constexpr double kLeft = 25 * kMm, kRight = 15 * kMm, kTop = 15 * kMm, kBottom = 20 * kMm;
const double kWidth = kPage.width() - kLeft - kRight;
const double kEnd = kPage.height() - kBottom;  // where the text of a page ends
constexpr double kFooterBaseline = 10 * kMm;   // from the bottom edge
constexpr double kCellPadding = 1.2 * kMm;
constexpr double kSmallestTableFont = 5;  // pt
// The size the diagram of the journal window is laid out at; the page scales it.
const QSizeF kDiagramSize(640, 420);

QFont Font(double points, bool bold = false)
{
    QFont font(QStringLiteral("PT Sans"));
    font.setPixelSize(int(std::lround(points * kPt)));
    font.setBold(bold);
    font.setKerning(true);
    return font;
}

bool HasPoints(const ChartView *chart)
{
    if (!chart || chart->width() <= 0 || chart->height() <= 0)
        return false;
    const QList<LineSeries *> series = chart->series();
    return std::any_of(series.begin(), series.end(),
                       [](const LineSeries *s) { return s->count() > 0; });
}

}  // namespace

ProtocolDocument::ProtocolDocument(const ProtocolContent &content,
                                   const QList<DiagramTexts> &diagrams,
                                   const QList<const ChartView *> &charts, bool chartsAsOnScreen)
    : diagrams_(diagrams), chartsAsOnScreen_(chartsAsOnScreen)
{
    for (const ChartView *chart : charts)
        if (HasPoints(chart))
            charts_.append(chart);
    title_ = QStringFromUtf8(content.work) + QStringLiteral(". ") + QStringFromUtf8(content.title);
    layOut(content);
}

QSizeF ProtocolDocument::pageSize()
{
    return kPage;
}

void ProtocolDocument::newPage()
{
    pages_.emplace_back();
    y_ = kTop;
}

void ProtocolDocument::ensureRoom(double height)
{
    if (y_ + height > kEnd && y_ > kTop)
        newPage();
}

double ProtocolDocument::addParagraph(const QString &text, const QFont &font, double indent,
                                      int alignment)
{
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.lineSpacing();
    const double width = kWidth - indent;
    QTextLayout layout(text, font);
    QTextOption option{Qt::Alignment(alignment)};
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ensureRoom(lineHeight);
        Item item;
        item.rect = QRectF(kLeft + indent, y_, width, lineHeight);
        item.text = text.mid(line.textStart(), line.textLength()).trimmed();
        item.font = font;
        item.flags = alignment | Qt::AlignVCenter | Qt::TextDontClip;
        pages_.back().push_back(item);
        y_ += lineHeight;
        height += lineHeight;
    }
    layout.endLayout();
    return height;
}

void ProtocolDocument::addHeading(const QString &text, double roomAfter)
{
    const QFont font = Font(12.5, true);
    const double height = QFontMetricsF(font).lineSpacing();
    y_ += 4 * kMm;
    // A heading does not stay alone at the foot of a page.
    ensureRoom(height + 1.5 * kMm + roomAfter);
    Item item;
    item.rect = QRectF(kLeft, y_, kWidth, height);
    item.text = text;
    item.font = font;
    item.flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
    pages_.back().push_back(item);
    y_ += height + 1.5 * kMm;
}

void ProtocolDocument::addText(const QRectF &rect, const QString &text, const QFont &font,
                               int flags)
{
    Item item;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.flags = flags | Qt::TextDontClip;
    pages_.back().push_back(item);
}

void ProtocolDocument::addTitleBlock(const ProtocolContent &c)
{
    for (const std::string &line : c.institution)
        addParagraph(QStringFromUtf8(line), Font(11), 0, Qt::AlignHCenter);
    y_ += 4 * kMm;
    addParagraph(QStringFromUtf8(c.course), Font(11), 0, Qt::AlignHCenter);
    y_ += 8 * kMm;
    addParagraph(QStringFromUtf8(c.work), Font(15, true), 0, Qt::AlignHCenter);
    addParagraph(QStringFromUtf8(c.title), Font(15, true), 0, Qt::AlignHCenter);
    y_ += 8 * kMm;

    // Who did the work, who checks it and when, with the box for the grade on the right.
    const QFont font = Font(11);
    const double line = QFontMetricsF(font).lineSpacing() * 1.6;
    const double boxWidth = 38 * kMm, boxHeight = 3 * line;
    const double textWidth = kWidth - boxWidth - 6 * kMm;
    const double top = y_;
    const QString lines[] = {QStringFromUtf8(c.performedBy), QStringFromUtf8(c.checkedBy),
                             QStringFromUtf8(c.date)};
    for (int i = 0; i < 3; ++i)
        addText(QRectF(kLeft, top + i * line, textWidth, line), lines[i], font,
                Qt::AlignLeft | Qt::AlignVCenter);
    Item box;
    box.kind = Item::Frame;
    box.rect = QRectF(kLeft + kWidth - boxWidth, top, boxWidth, boxHeight);
    pages_.back().push_back(box);
    addText(QRectF(box.rect.left(), top, boxWidth, line), QStringFromUtf8(c.gradeLabel), font,
            Qt::AlignHCenter | Qt::AlignVCenter);
    y_ = top + boxHeight;
}

void ProtocolDocument::addCircuits()
{
    // The two circuits as the coil test page and the experiment page draw them, side by side,
    // each under its caption.
    struct Circuit {
        const char *resource;
        const char *caption;
        QSizeF size;
    };
    static const Circuit circuits[] = {
        {":/images/coil_test.svg", "Схема випробування котушки", QSizeF(237, 113)},
        {":/images/lab_setup.svg", "Схема дослідження резонансу струмів", QSizeF(221, 118)},
    };
    const QFont caption = Font(10);
    const double captionHeight = QFontMetricsF(caption).lineSpacing();
    const double gap = 8 * kMm, width = (kWidth - gap) / 2;
    double height = 0;
    for (const Circuit &circuit : circuits)
        height = std::max(height, width * circuit.size.height() / circuit.size.width());
    addHeading(QStringLiteral("Схеми дослідів"), captionHeight + height);
    for (int i = 0; i < 2; ++i) {
        const double x = kLeft + i * (width + gap);
        addText(QRectF(x, y_, width, captionHeight), QString::fromUtf8(circuits[i].caption),
                caption, Qt::AlignHCenter | Qt::AlignVCenter);
        Item drawing;
        drawing.kind = Item::Drawing;
        const double h = width * circuits[i].size.height() / circuits[i].size.width();
        drawing.rect = QRectF(x, y_ + captionHeight + (height - h) / 2, width, h);
        drawing.text = QString::fromUtf8(circuits[i].resource);
        pages_.back().push_back(drawing);
    }
    y_ += captionHeight + height;
}

void ProtocolDocument::addFormulas(const ProtocolContent &content)
{
    const double line = QFontMetricsF(Font(10.5)).lineSpacing() * 1.1;
    addHeading(QStringLiteral("Розрахункові формули"), 4 * line);
    addFormulaGroups(content.formulas);
    if (content.usesInstruments) {
        addHeading(QStringLiteral("Оцінка похибок"), 4 * line);
        addFormulaGroups(content.uncertaintyFormulas);
    }
}

void ProtocolDocument::addFormulaGroups(const std::vector<FormulaGroup> &groups)
{
    const QFont body = Font(10.5), bold = Font(10.5, true), legend = Font(9.5);
    const QFontMetricsF metrics(body);
    const double line = metrics.lineSpacing() * 1.1;
    for (const FormulaGroup &group : groups) {
        QStringList texts;
        for (const FormulaLine &formula : group.lines)
            texts.append(QStringFromUtf8(formula.formula) +
                         (formula.unit.empty()
                              ? QString()
                              : QStringLiteral(", ") + QStringFromUtf8(formula.unit)));
        // Two columns, down the first and then the second, where every formula fits its half.
        const double gap = 6 * kMm, half = (kWidth - gap) / 2;
        bool twoColumns = texts.size() > 2;
        for (const QString &text : texts)
            twoColumns = twoColumns && metrics.horizontalAdvance(text) <= half;
        const int columns = twoColumns ? 2 : 1;
        const int rows = int((texts.size() + columns - 1) / columns);

        y_ += 1.5 * kMm;
        ensureRoom(2 * line + std::min(rows, 3) * line);
        addParagraph(QStringFromUtf8(group.heading), bold);
        if (!group.legend.empty())
            addParagraph(QStringFromUtf8(group.legend), legend);
        // A group goes on on the next page a row at a time, in its columns.
        for (int row = 0; row < rows; ++row) {
            ensureRoom(line);
            for (int column = 0; column < columns; ++column) {
                const int i = column * rows + row;
                if (i < texts.size())
                    addText(
                        QRectF(kLeft + 4 * kMm + column * (half + gap), y_, half - 4 * kMm, line),
                        texts[i], body, Qt::AlignLeft | Qt::AlignVCenter);
            }
            y_ += line;
        }
    }
}

void ProtocolDocument::addCoilTests(const ProtocolContent &content)
{
    const QFont body = Font(10.5);
    const double bodyLine = QFontMetricsF(body).lineSpacing();
    if (content.coilTests.empty()) {
        addHeading(QStringLiteral("Випробування котушки"), bodyLine);
        addParagraph(QStringFromUtf8(content.coilNote), body);
        return;
    }
    const double lineHeight = bodyLine * 1.15;
    for (const ProtocolCoilTest &test : content.coilTests) {
        // A coil test stays on one page: its readings (a line or two), its parameters, its C₀
        // and its rows.
        addHeading(QStringFromUtf8(test.heading), 4 * bodyLine + 3 * lineHeight + 3 * kMm);
        addParagraph(QStringFromUtf8(test.readings), body);
        y_ += 1.5 * kMm;
        // Three columns as on the coil test page: impedances, admittances, the rest.
        ensureRoom(3 * lineHeight);
        const double column = kWidth / 3;
        for (int i = 0; i < int(test.results.size()); ++i)
            addText(QRectF(kLeft + (i / 3) * column, y_ + (i % 3) * lineHeight, column, lineHeight),
                    QStringFromUtf8(test.results[i]), body, Qt::AlignLeft | Qt::AlignVCenter);
        y_ += 3 * lineHeight + 1.5 * kMm;
        if (!test.resonance.empty())
            addParagraph(QStringFromUtf8(test.resonance), body);
        if (!test.uncertainties.empty()) {
            addParagraph(QStringLiteral("З похибками приладів:"), body);
            for (const std::string &text : test.uncertainties)
                addParagraph(QStringFromUtf8(text), body, 4 * kMm);
        }
        addParagraph(QStringFromUtf8(test.rowsNote), body);
    }
    y_ += 1.5 * kMm;
    addParagraph(QStringFromUtf8(content.resonanceNote), Font(10));
}

void ProtocolDocument::addInstruments(const ProtocolContent &content)
{
    const QFont body = Font(10.5);
    const double bodyLine = QFontMetricsF(body).lineSpacing();
    addHeading(QStringLiteral("Виміряне й розраховане"), 3 * bodyLine);
    if (content.comparisonRows.empty())
        addParagraph(QStringFromUtf8(content.comparisonNote), body);
    else
        addTable(content.comparisonHeadings, content.comparisonRows, 2);
    y_ += 1.5 * kMm;
    for (const std::string &line : content.checkLines)
        addParagraph(QStringFromUtf8(line), body);
}

void ProtocolDocument::addTable(const std::vector<std::string> &headingTexts,
                                const std::vector<std::vector<std::string>> &tableRows,
                                int leftColumns)
{
    const int columns = int(headingTexts.size());
    QStringList headings;
    for (const std::string &heading : headingTexts)
        headings.append(QStringFromUtf8(heading));

    // The largest font (up to 8 pt) at which every column fits the width: a column is as wide as
    // its widest cell or the longest word of its heading.
    QFont font, headingFont;
    std::vector<double> widths(columns);
    bool squeezed = false;
    for (double points = 8;; points -= 0.25) {
        font = Font(points);
        headingFont = Font(points, true);
        const QFontMetricsF metrics(font), headingMetrics(headingFont);
        double total = 0;
        for (int c = 0; c < columns; ++c) {
            double widest = 0;
            for (const QString &word : headings[c].split(u' ', Qt::SkipEmptyParts))
                widest = std::max(widest, headingMetrics.horizontalAdvance(word));
            for (const auto &row : tableRows)
                widest = std::max(widest, metrics.horizontalAdvance(QStringFromUtf8(row[c])));
            widths[c] = widest + 2 * kCellPadding;
            total += widths[c];
        }
        if (total <= kWidth || points <= kSmallestTableFont) {
            // What is left over goes to the columns alike; texts too long even at the smallest
            // font (a voltage typed with many digits) are cut at their cell's edge rather than
            // running over the next cell or off the page.
            const double extra = (kWidth - total) / columns;
            squeezed = extra < 0;
            for (double &w : widths)
                w = squeezed ? w * kWidth / total : w + extra;
            break;
        }
    }

    const QFontMetricsF metrics(font), headingMetrics(headingFont);
    double headingHeight = 0;
    for (int c = 0; c < columns; ++c)
        headingHeight = std::max(headingHeight,
                                 headingMetrics
                                     .boundingRect(QRectF(0, 0, widths[c] - 2 * kCellPadding, 1e6),
                                                   Qt::AlignCenter | Qt::TextWordWrap, headings[c])
                                     .height());
    headingHeight += 2 * kCellPadding;
    const double rowHeight = metrics.lineSpacing() + 2 * kCellPadding;

    const auto addRow = [&](const QStringList &cells, bool heading, double height) {
        double x = kLeft;
        for (int c = 0; c < columns; ++c) {
            Item frame;
            frame.kind = Item::Frame;
            frame.rect = QRectF(x, y_, widths[c], height);
            frame.shaded = heading;
            pages_.back().push_back(frame);
            Item text;
            text.rect =
                frame.rect.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding);
            text.text = cells[c];
            text.font = heading ? headingFont : font;
            text.flags = heading ? Qt::AlignCenter | Qt::TextWordWrap
                                 : (c < leftColumns ? Qt::AlignLeft : Qt::AlignRight) |
                                       Qt::AlignVCenter | (squeezed ? 0 : int(Qt::TextDontClip));
            pages_.back().push_back(text);
            x += widths[c];
        }
        y_ += height;
    };
    // The heading goes with the first row, and again at the top of every page the table goes on.
    ensureRoom(headingHeight + rowHeight);
    addRow(headings, true, headingHeight);
    for (const auto &row : tableRows) {
        if (y_ + rowHeight > kEnd) {
            newPage();
            addRow(headings, true, headingHeight);
        }
        QStringList cells;
        for (const std::string &cell : row)
            cells.append(QStringFromUtf8(cell));
        addRow(cells, false, rowHeight);
    }
}

void ProtocolDocument::layOut(const ProtocolContent &c)
{
    newPage();
    const QFont body = Font(10.5);
    const double bodyLine = QFontMetricsF(body).lineSpacing();

    addTitleBlock(c);

    addHeading(QStringFromUtf8(kAimsHeading), bodyLine);
    for (const std::string &aim : c.aims)
        addParagraph(QStringFromUtf8(aim), body, 4 * kMm);

    addCircuits();
    addFormulas(c);
    if (c.usesInstruments) {
        addHeading(QStringLiteral("Прилади"), 3 * bodyLine);
        addTable(c.instrumentsHeadings, c.instrumentsRows, 1);
        y_ += 1.5 * kMm;
        for (const std::string &note : c.instrumentsNotes)
            addParagraph(QStringFromUtf8(note), body);
    }
    addCoilTests(c);

    addHeading(QStringLiteral("Таблиця вимірювань"), 3 * bodyLine);
    if (c.tableRows.empty())
        addParagraph(QStringFromUtf8(c.tableNote), body);
    else
        addTable(c.tableHeadings, c.tableRows);
    if (c.usesInstruments)
        addInstruments(c);

    const double diagramHeight = kWidth * kDiagramSize.height() / kDiagramSize.width();
    addHeading(QStringLiteral("Векторні діаграми і трикутники провідностей"),
               diagrams_.isEmpty() ? bodyLine : diagramHeight);
    if (diagrams_.isEmpty())
        addParagraph(QStringFromUtf8(c.diagramNote), body);
    for (int i = 0; i < diagrams_.size(); ++i) {
        ensureRoom(diagramHeight);
        Item item;
        item.kind = Item::Diagram;
        item.rect = QRectF(kLeft, y_, kWidth, diagramHeight);
        item.index = i;
        pages_.back().push_back(item);
        y_ += diagramHeight + 3 * kMm;
    }

    for (int i = 0; i < charts_.size(); ++i) {
        const ChartView *chart = charts_[i];
        const double height = kWidth * chart->height() / chart->width();
        if (i == 0)
            addHeading(QStringLiteral("Графіки"), height);
        ensureRoom(height);
        Item item;
        item.kind = Item::Chart;
        item.rect = QRectF(kLeft, y_, kWidth, height);
        item.index = i;
        item.text = QStringFromUtf8(SpeltRight(Utf8FromQString(chart->title())));
        pages_.back().push_back(item);
        y_ += height + 3 * kMm;
    }

    addHeading(QStringFromUtf8(kQuestionsHeading), bodyLine);
    for (const std::string &question : c.questions)
        addParagraph(QStringFromUtf8(question), body, 4 * kMm);

    addHeading(QStringLiteral("Висновки"), bodyLine);
    for (const QString &paragraph : QStringFromUtf8(c.conclusions).split(u'\n')) {
        if (paragraph.trimmed().isEmpty())
            y_ += bodyLine;
        else
            addParagraph(paragraph, body);
    }
}

void ProtocolDocument::paintPage(QPainter &painter, int page, const QRectF &target) const
{
    if (page < 0 || page >= pageCount())
        return;
    painter.save();
    const double scale = std::min(target.width() / kPage.width(), target.height() / kPage.height());
    painter.translate(target.center().x() - kPage.width() * scale / 2,
                      target.center().y() - kPage.height() * scale / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), kPage), Qt::white);

    const QPen line(Qt::black, 0.2 * kMm);
    for (const Item &item : pages_[page]) {
        switch (item.kind) {
        case Item::Text:
            painter.setPen(Qt::black);
            painter.setFont(item.font);
            painter.drawText(item.rect, item.flags, item.text);
            break;
        case Item::Frame:
            painter.setPen(line);
            painter.setBrush(item.shaded ? QColor(235, 235, 235) : QColor(Qt::transparent));
            painter.drawRect(item.rect);
            break;
        case Item::Diagram: {
            painter.save();
            painter.translate(item.rect.topLeft());
            painter.scale(item.rect.width() / kDiagramSize.width(),
                          item.rect.height() / kDiagramSize.height());
            PaintPhasorDiagram(painter, QRectF(QPointF(0, 0), kDiagramSize), diagrams_[item.index]);
            painter.restore();
            painter.setPen(line);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        }
        case Item::Chart:
            if (chartsAsOnScreen_)
                charts_[item.index]->paint(painter, item.rect);
            else
                charts_[item.index]->paintPrintReady(painter, item.rect, item.text);
            break;
        case Item::Drawing: {
            QSvgRenderer drawing(item.text);
            drawing.render(&painter, item.rect);
            break;
        }
        }
    }

    painter.setPen(Qt::black);
    painter.setFont(Font(9));
    painter.drawText(QRectF(0, kPage.height() - kFooterBaseline - 5 * kMm, kPage.width(), 5 * kMm),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("стор. %1 з %2").arg(page + 1).arg(pageCount()));
    painter.restore();
}

bool ProtocolDocument::print(QPagedPaintDevice &device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF target(0, 0, device.width(), device.height());
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, page, target);
    }
    return painter.end();
}

QByteArray ProtocolDocument::pdf() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(int(kDpi));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(title_);
        writer.setCreator(ApplicationTitle());
        if (!print(writer))
            return {};
    }
    return buffer.data();
}

QList<QRectF> ProtocolDocument::pageRects(int page) const
{
    QList<QRectF> rects;
    if (page >= 0 && page < pageCount())
        for (const Item &item : pages_[page])
            rects.append(item.rect);
    return rects;
}

QStringList ProtocolDocument::pageTexts(int page) const
{
    QStringList texts;
    if (page >= 0 && page < pageCount())
        for (const Item &item : pages_[page])
            if (item.kind == Item::Text || item.kind == Item::Chart)
                texts.append(item.text);
    return texts;
}
