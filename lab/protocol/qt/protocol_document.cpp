#include "lab/protocol/qt/protocol_document.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "lab/course_texts.h"
#include "lab/phasors/qt/phasor_painter.h"
#include "toolkit/chart_view.h"
#include "toolkit/error_box.h"
#include "toolkit/utf8_text.h"

namespace {

constexpr double kMm = PagedDocument::kMm;
constexpr double kPt = PagedDocument::kPt;
constexpr double kLeft = 25 * kMm, kRight = 15 * kMm, kTop = 15 * kMm, kBottom = 20 * kMm;
constexpr double kFooterBaseline = 10 * kMm;  // from the bottom edge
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
    return chart && chart->width() > 0 && chart->height() > 0 && chart->hasPoints();
}

// The two circuits as the coil test page and the experiment page draw them, side by side, each
// under its caption.
struct Circuit {
    const char *resource;
    const char *caption;
    QSizeF size;
};
const Circuit kCircuits[] = {
    {":/images/coil_test.svg", "Схема випробування котушки", QSizeF(237, 113)},
    {":/images/lab_setup.svg", "Схема дослідження резонансу струмів", QSizeF(221, 118)},
};
constexpr double kCircuitsGap = 8 * kMm;

}  // namespace

ProtocolDocument::ProtocolDocument(const ProtocolContent &content,
                                   const QList<DiagramTexts> &diagrams,
                                   const ProtocolCharts &charts, bool chartsAsOnScreen)
    : diagrams_(diagrams), chartsAsOnScreen_(chartsAsOnScreen), chartsWorkedOut_(charts.workedOut),
      pages_(QMarginsF(kLeft, kTop, kRight, kBottom))
{
    for (const ChartView *chart : charts.charts)
        if (HasPoints(chart))
            charts_.append(chart);
    title_ = QStringFromUtf8(content.work) + QStringLiteral(". ") + QStringFromUtf8(content.title);
    pages_.setFooter(Font(9), kFooterBaseline, [](int page, int pages) {
        return QStringLiteral("стор. %1 з %2").arg(page).arg(pages);
    });
    layOut(content);
}

QSizeF ProtocolDocument::pageSize()
{
    return PagedDocument::pageSize();
}

void ProtocolDocument::addParagraphs(const std::string &text, const QFont &font, double indent)
{
    // A line break starts a paragraph of its own; an empty line leaves a line's room.
    for (const QString &paragraph : QStringFromUtf8(text).split(u'\n')) {
        if (paragraph.trimmed().isEmpty())
            pages_.skip(QFontMetricsF(font).lineSpacing());
        else
            pages_.addParagraph(paragraph, font, indent);
    }
}

void ProtocolDocument::addTitleBlock(const ProtocolContent &c)
{
    for (const std::string &line : c.institution)
        pages_.addParagraph(QStringFromUtf8(line), Font(11), 0, Qt::AlignHCenter);
    pages_.skip(4 * kMm);
    pages_.addParagraph(QStringFromUtf8(c.course), Font(11), 0, Qt::AlignHCenter);
    pages_.skip(8 * kMm);
    pages_.addParagraph(QStringFromUtf8(c.work), Font(15, true), 0, Qt::AlignHCenter);
    pages_.addParagraph(QStringFromUtf8(c.title), Font(15, true), 0, Qt::AlignHCenter);
    pages_.skip(8 * kMm);

    // Who did the work, who checks it and when, with the box for the grade on the right.
    const QFont font = Font(11);
    const double line = QFontMetricsF(font).lineSpacing() * 1.6;
    const double boxWidth = 38 * kMm, boxHeight = 3 * line;
    const double textWidth = pages_.width() - boxWidth - 6 * kMm;
    const double top = pages_.y(), left = pages_.left();
    const QString lines[] = {QStringFromUtf8(c.performedBy), QStringFromUtf8(c.checkedBy),
                             QStringFromUtf8(c.date)};
    // A long name (or a teacher's) wraps beside the box instead of running into it and past
    // the margin; a word wider than the whole width is broken where it must be.
    const QFontMetricsF metrics(font);
    double y = top;
    for (const QString &text : lines) {
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
        QRectF bounds = metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), flags, text);
        if (bounds.width() > textWidth) {
            flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere;
            bounds = metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), flags, text);
        }
        const double height = std::max(line, bounds.height() + line - metrics.lineSpacing());
        pages_.addText(QRectF(left, y, textWidth, height), text, font, flags);
        y += height;
    }
    const QRectF box(left + pages_.width() - boxWidth, top, boxWidth, boxHeight);
    pages_.addFrame(box);
    pages_.addText(QRectF(box.left(), top, boxWidth, line), QStringFromUtf8(c.gradeLabel), font,
                   Qt::AlignHCenter | Qt::AlignVCenter);
    pages_.setY(std::max(top + boxHeight, y));
    if (!c.virtualBench.empty()) {
        pages_.skip(2 * kMm);
        pages_.addParagraph(QStringFromUtf8(c.virtualBench), font);
    }
}

void ProtocolDocument::addCircuits()
{
    const QFont caption = Font(10);
    const double captionHeight = QFontMetricsF(caption).lineSpacing();
    const double width = (pages_.width() - kCircuitsGap) / 2;
    double height = 0;
    for (const Circuit &circuit : kCircuits)
        height = std::max(height, width * circuit.size.height() / circuit.size.width());
    const double y = pages_.y();
    for (int i = 0; i < 2; ++i) {
        const double x = pages_.left() + i * (width + kCircuitsGap);
        pages_.addText(QRectF(x, y, width, captionHeight), QString::fromUtf8(kCircuits[i].caption),
                       caption, Qt::AlignHCenter | Qt::AlignVCenter);
        const double h = width * kCircuits[i].size.height() / kCircuits[i].size.width();
        pages_.addBox({QRectF(x, y + captionHeight + (height - h) / 2, width, h), DrawingBox, i,
                       QString::fromUtf8(kCircuits[i].resource)});
    }
    pages_.skip(captionHeight + height);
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
        const double gap = 6 * kMm, half = (pages_.width() - gap) / 2, indent = 4 * kMm;
        bool twoColumns = texts.size() > 2;
        for (const QString &text : texts)
            twoColumns = twoColumns && metrics.horizontalAdvance(text) <= half - indent;
        const int columns = twoColumns ? 2 : 1;
        const int rows = int((texts.size() + columns - 1) / columns);

        pages_.skip(1.5 * kMm);
        pages_.ensureRoom(2 * line + std::min(rows, 3) * line);
        pages_.addParagraph(QStringFromUtf8(group.heading), bold);
        if (!group.legend.empty())
            pages_.addParagraph(QStringFromUtf8(group.legend), legend);
        // One column: a formula wider than the page goes on in a line under it, never past
        // the margin.
        if (columns == 1) {
            for (const QString &text : texts)
                pages_.addParagraph(text, body, indent);
            continue;
        }
        // A group goes on on the next page a row at a time, in its columns.
        for (int row = 0; row < rows; ++row) {
            pages_.ensureRoom(line);
            for (int column = 0; column < columns; ++column) {
                const int i = column * rows + row;
                if (i < texts.size())
                    pages_.addText(QRectF(pages_.left() + indent + column * (half + gap),
                                          pages_.y(), half - indent, line),
                                   texts[i], body, Qt::AlignLeft | Qt::AlignVCenter);
            }
            pages_.skip(line);
        }
    }
}

void ProtocolDocument::addCoilTest(const ProtocolCoilTest &test)
{
    // A coil test stays on one page (its heading keeps room for it): its readings (a line or
    // two), its parameters, its C₀ and its rows.
    const QFont body = Font(10.5);
    const double lineHeight = QFontMetricsF(body).lineSpacing() * 1.15;
    pages_.addParagraph(QStringFromUtf8(test.readings), body);
    pages_.skip(1.5 * kMm);
    // Three columns as on the coil test page: impedances, admittances, the rest.
    pages_.ensureRoom(3 * lineHeight);
    const double column = pages_.width() / 3, y = pages_.y();
    for (int i = 0; i < int(test.results.size()); ++i)
        pages_.addText(
            QRectF(pages_.left() + (i / 3) * column, y + (i % 3) * lineHeight, column, lineHeight),
            QStringFromUtf8(test.results[i]), body, Qt::AlignLeft | Qt::AlignVCenter);
    pages_.skip(3 * lineHeight + 1.5 * kMm);
    if (!test.resonance.empty())
        pages_.addParagraph(QStringFromUtf8(test.resonance), body);
    if (!test.uncertainties.empty()) {
        pages_.addParagraph(QStringLiteral("З похибками приладів:"), body);
        for (const std::string &text : test.uncertainties)
            pages_.addParagraph(QStringFromUtf8(text), body, 4 * kMm);
    }
    pages_.addParagraph(QStringFromUtf8(test.rowsNote), body);
}

void ProtocolDocument::addTable(const ProtocolTable &table)
{
    if (table.rows.empty()) {
        addParagraphs(table.emptyNote, Font(10.5));
        return;
    }
    QStringList headings;
    for (const std::string &heading : table.headings)
        headings.append(QStringFromUtf8(heading));
    QList<QStringList> rows;
    rows.reserve(qsizetype(table.rows.size()));
    for (const auto &row : table.rows) {
        QStringList cells;
        for (const std::string &cell : row)
            cells.append(QStringFromUtf8(cell));
        rows.append(cells);
    }
    PagedDocument::TableStyle style;
    style.font = Font(8);
    style.smallestPoints = kSmallestTableFont;
    style.cellPadding = kCellPadding;
    style.textColumns = table.textColumns;
    pages_.addTable(headings, rows, style);
}

void ProtocolDocument::addSelfCheck(const SelfCheckProtocolPart &part)
{
    // The part's heading, the table of values and verdicts, why under it, the count.
    const QFont body = Font(10.5);
    pages_.addParagraph(QStringFromUtf8(part.heading), Font(10.5, true));
    pages_.skip(1 * kMm);
    ProtocolTable table;
    table.headings = part.headings;
    table.rows = part.rows;
    table.textColumns = 1;
    addTable(table);
    pages_.skip(1 * kMm);
    for (const std::string &line : part.explanations)
        pages_.addParagraph(QStringFromUtf8(line), Font(10), 4 * kMm);
    pages_.addParagraph(QStringFromUtf8(part.tally), body);
    pages_.skip(2 * kMm);
}

std::optional<double> ProtocolDocument::leadHeight(const ProtocolBlock &block) const
{
    using Kind = ProtocolBlock::Kind;
    const double bodyLine = QFontMetricsF(Font(10.5)).lineSpacing();
    switch (block.kind) {
    case Kind::Circuits: {
        const double width = (pages_.width() - kCircuitsGap) / 2;
        double height = 0;
        for (const Circuit &circuit : kCircuits)
            height = std::max(height, width * circuit.size.height() / circuit.size.width());
        return QFontMetricsF(Font(10)).lineSpacing() + height;
    }
    case Kind::Formulas: {
        const double line = bodyLine * 1.1;  // as the formulas set their lines
        return 4 * line;
    }
    case Kind::CoilTest: {
        const double line = bodyLine * 1.15;  // as the parameters set their lines
        return 4 * bodyLine + 3 * line + 3 * kMm;
    }
    case Kind::Table: return 3 * bodyLine;
    case Kind::SelfCheck: return 4 * bodyLine;
    case Kind::Diagram: return pages_.width() * kDiagramSize.height() / kDiagramSize.width();
    case Kind::Charts:
        if (charts_.isEmpty())
            return bodyLine;
        return pages_.width() * charts_[0]->height() / charts_[0]->width();
    default: return bodyLine;
    }
}

void ProtocolDocument::addBlock(const ProtocolContent &c, const ProtocolBlock &block)
{
    using Kind = ProtocolBlock::Kind;
    const QFont body = Font(10.5);
    switch (block.kind) {
    case Kind::Title: addTitleBlock(c); break;
    case Kind::Heading: break;  // laid out with the block after it
    case Kind::Paragraph: addParagraphs(block.text, body); break;
    case Kind::ListItem: addParagraphs(block.text, body, 4 * kMm); break;
    case Kind::Note: addParagraphs(block.text, Font(10)); break;
    case Kind::Circuits: addCircuits(); break;
    case Kind::Formulas: addFormulaGroups(block.formulas); break;
    case Kind::CoilTest:
        if (block.index >= 0 && block.index < int(c.coilTests.size()))
            addCoilTest(c.coilTests[std::size_t(block.index)]);
        break;
    case Kind::Table: addTable(block.table); break;
    case Kind::SelfCheck:
        if (block.index >= 0 && block.index < int(c.selfChecks.size()))
            addSelfCheck(c.selfChecks[std::size_t(block.index)]);
        break;
    case Kind::Diagram: {
        if (block.index < 0 || block.index >= diagrams_.size())
            break;
        const double height = *leadHeight(block);
        pages_.ensureRoom(height);
        pages_.addBox({QRectF(pages_.left(), pages_.y(), pages_.width(), height), DiagramBox,
                       block.index, QString()});
        pages_.skip(height + 3 * kMm);
        break;
    }
    case Kind::Charts:
        if (charts_.isEmpty())
            addParagraphs(block.text, body);
        for (int i = 0; i < charts_.size(); ++i) {
            const ChartView *chart = charts_[i];
            const double height = pages_.width() * chart->height() / chart->width();
            pages_.ensureRoom(height);
            pages_.addBox({QRectF(pages_.left(), pages_.y(), pages_.width(), height), ChartBox, i,
                           QStringFromUtf8(SpeltRight(Utf8FromQString(chart->title()))), true});
            pages_.skip(height + 3 * kMm);
        }
        if (!charts_.isEmpty() && chartsWorkedOut_ && !block.note.empty())
            addParagraphs(block.note, Font(10));
        break;
    }
    if (block.setApart)
        pages_.skip(1.5 * kMm);
}

void ProtocolDocument::layOut(const ProtocolContent &c)
{
    const QFont heading = Font(12.5, true);
    const std::vector<ProtocolBlock> &blocks = c.blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const ProtocolBlock &block = blocks[i];
        if (block.kind != ProtocolBlock::Kind::Heading) {
            addBlock(c, block);
            continue;
        }
        // A heading stays with the start of what follows it, and goes where that shows nothing.
        const std::optional<double> lead =
            i + 1 < blocks.size() ? leadHeight(blocks[i + 1]) : std::optional<double>(0);
        if (lead)
            pages_.addHeading(QStringFromUtf8(block.text), heading, 4 * kMm, 1.5 * kMm, *lead);
    }
}

void ProtocolDocument::paintBox(QPainter &painter, const PagedDocument::Box &box) const
{
    switch (box.kind) {
    case DiagramBox: {
        painter.save();
        painter.translate(box.rect.topLeft());
        painter.scale(box.rect.width() / kDiagramSize.width(),
                      box.rect.height() / kDiagramSize.height());
        PaintPhasorDiagram(painter, QRectF(QPointF(0, 0), kDiagramSize), diagrams_[box.index]);
        painter.restore();
        painter.setPen(QPen(Qt::black, 0.2 * kMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.rect);
        break;
    }
    case ChartBox:
        if (chartsAsOnScreen_)
            charts_[box.index]->paint(painter, box.rect);
        else
            charts_[box.index]->paintPrintReady(painter, box.rect, box.text);
        break;
    case DrawingBox: {
        QSvgRenderer drawing(box.text);
        drawing.render(&painter, box.rect);
        break;
    }
    }
}

void ProtocolDocument::paintPage(QPainter &painter, int page, const QRectF &target) const
{
    pages_.paintPage(painter, page, target,
                     [this](QPainter &p, const PagedDocument::Box &box) { paintBox(p, box); });
}

bool ProtocolDocument::print(QPagedPaintDevice &device) const
{
    return pages_.print(device,
                        [this](QPainter &p, const PagedDocument::Box &box) { paintBox(p, box); });
}

QByteArray ProtocolDocument::pdf() const
{
    return pages_.pdf(title_, ApplicationTitle(),
                      [this](QPainter &p, const PagedDocument::Box &box) { paintBox(p, box); });
}

QList<QRectF> ProtocolDocument::pageRects(int page) const
{
    return pages_.pageRects(page);
}

QStringList ProtocolDocument::pageTexts(int page) const
{
    return pages_.pageTexts(page);
}
