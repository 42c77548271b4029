#include "toolkit/paged_document.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

const QSizeF kPage(210 * PagedDocument::kMm, 297 * PagedDocument::kMm);

// The font at `points` (as whole pixels of 1/1200 inch), bold or not.
QFont Sized(QFont font, double points, bool bold)
{
    font.setPixelSize(int(std::lround(points * PagedDocument::kPt)));
    font.setBold(bold);
    return font;
}

}  // namespace

PagedDocument::PagedDocument(const QMarginsF &margins) : margins_(margins)
{
    newPage();
}

QSizeF PagedDocument::pageSize()
{
    return kPage;
}

void PagedDocument::newPage()
{
    pages_.emplace_back();
    y_ = margins_.top();
}

void PagedDocument::ensureRoom(double height)
{
    if (y_ + height > end() && y_ > margins_.top())
        newPage();
}

double PagedDocument::addParagraph(const QString &text, const QFont &font, double indent,
                                   int alignment)
{
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.lineSpacing();
    const double lineWidth = width() - indent;
    QTextLayout layout(text, font);
    QTextOption option{Qt::Alignment(alignment)};
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        ensureRoom(lineHeight);
        addText(QRectF(left() + indent, y_, lineWidth, lineHeight),
                text.mid(line.textStart(), line.textLength()).trimmed(), font,
                alignment | Qt::AlignVCenter);
        y_ += lineHeight;
        height += lineHeight;
    }
    layout.endLayout();
    return height;
}

void PagedDocument::addHeading(const QString &text, const QFont &font, double spaceBefore,
                               double spaceAfter, double roomAfter)
{
    const double height = QFontMetricsF(font).lineSpacing();
    y_ += spaceBefore;
    // A heading does not stay alone at the foot of a page.
    ensureRoom(height + spaceAfter + roomAfter);
    addText(QRectF(left(), y_, width(), height), text, font, Qt::AlignLeft | Qt::AlignVCenter);
    y_ += height + spaceAfter;
}

void PagedDocument::addText(const QRectF &rect, const QString &text, const QFont &font, int flags)
{
    Item item;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.flags = flags | Qt::TextDontClip;
    pages_.back().push_back(std::move(item));
}

void PagedDocument::addFrame(const QRectF &rect, bool shaded)
{
    Item item;
    item.kind = Item::Frame;
    item.rect = rect;
    item.shaded = shaded;
    pages_.back().push_back(std::move(item));
}

void PagedDocument::addBox(const Box &box)
{
    Item item;
    item.kind = Item::Owned;
    item.rect = box.rect;
    item.ownKind = box.kind;
    item.index = box.index;
    item.text = box.text;
    item.listed = box.listed;
    pages_.back().push_back(std::move(item));
}

void PagedDocument::addTable(const QStringList &headings, const QList<QStringList> &rows,
                             const TableStyle &style)
{
    const int columns = int(headings.size());
    const double padding = style.cellPadding, tableWidth = width();

    // The largest font at which every column fits the width: a column is as wide as its widest
    // cell or the longest word of its heading.
    QFont font, headingFont;
    std::vector<double> widths(static_cast<std::size_t>(columns));
    bool squeezed = false;
    for (double points = style.largestPoints;; points -= 0.25) {
        font = Sized(style.font, points, false);
        headingFont = Sized(style.font, points, true);
        const QFontMetricsF metrics(font), headingMetrics(headingFont);
        double total = 0;
        for (int c = 0; c < columns; ++c) {
            double widest = 0;
            for (const QString &word : headings[c].split(u' ', Qt::SkipEmptyParts))
                widest = std::max(widest, headingMetrics.horizontalAdvance(word));
            for (const QStringList &row : rows)
                widest = std::max(widest, metrics.horizontalAdvance(row[c]));
            widths[std::size_t(c)] = widest + 2 * padding;
            total += widths[std::size_t(c)];
        }
        if (total <= tableWidth || points <= style.smallestPoints) {
            // What is left over goes to the columns alike; texts too long even at the smallest
            // font (a voltage typed with many digits) are cut at their cell's edge rather than
            // running over the next cell or off the page.
            const double extra = (tableWidth - total) / columns;
            squeezed = extra < 0;
            for (double &w : widths)
                w = squeezed ? w * tableWidth / total : w + extra;
            break;
        }
    }

    const QFontMetricsF metrics(font), headingMetrics(headingFont);
    double headingHeight = 0;
    for (int c = 0; c < columns; ++c)
        headingHeight =
            std::max(headingHeight,
                     headingMetrics
                         .boundingRect(QRectF(0, 0, widths[std::size_t(c)] - 2 * padding, 1e6),
                                       Qt::AlignCenter | Qt::TextWordWrap, headings[c])
                         .height());
    headingHeight += 2 * padding;
    const double rowHeight = metrics.lineSpacing() + 2 * padding;

    const auto addRow = [&](const QStringList &cells, bool heading, double height) {
        double x = left();
        for (int c = 0; c < columns; ++c) {
            const QRectF frame(x, y_, widths[std::size_t(c)], height);
            addFrame(frame, heading);
            Item text;
            text.rect = frame.adjusted(padding, padding, -padding, -padding);
            text.text = cells[c];
            text.font = heading ? headingFont : font;
            text.flags = heading ? Qt::AlignCenter | Qt::TextWordWrap
                                 : (c < style.textColumns ? Qt::AlignLeft : Qt::AlignRight) |
                                       Qt::AlignVCenter | (squeezed ? 0 : int(Qt::TextDontClip));
            pages_.back().push_back(std::move(text));
            x += widths[std::size_t(c)];
        }
        y_ += height;
    };
    ensureRoom(headingHeight + rowHeight);
    addRow(headings, true, headingHeight);
    for (const QStringList &row : rows) {
        if (y_ + rowHeight > end()) {
            newPage();
            addRow(headings, true, headingHeight);
        }
        addRow(row, false, rowHeight);
    }
}

void PagedDocument::setFooter(const QFont &font, double baselineFromBottom, Footer footer)
{
    footerFont_ = font;
    footerBaseline_ = baselineFromBottom;
    footer_ = std::move(footer);
}

void PagedDocument::paintPage(QPainter &painter, int page, const QRectF &target,
                              const PaintBox &paintBox) const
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
    for (const Item &item : pages_[std::size_t(page)]) {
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
        case Item::Owned:
            if (paintBox)
                paintBox(painter, {item.rect, item.ownKind, item.index, item.text, item.listed});
            break;
        }
    }

    if (footer_) {
        painter.setPen(Qt::black);
        painter.setFont(footerFont_);
        painter.drawText(
            QRectF(0, kPage.height() - footerBaseline_ - 5 * kMm, kPage.width(), 5 * kMm),
            Qt::AlignHCenter | Qt::AlignBottom, footer_(page + 1, pageCount()));
    }
    painter.restore();
}

bool PagedDocument::print(QPagedPaintDevice &device, const PaintBox &paintBox) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF target(0, 0, device.width(), device.height());
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, page, target, paintBox);
    }
    return painter.end();
}

QByteArray PagedDocument::pdf(const QString &title, const QString &creator,
                              const PaintBox &paintBox) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(int(kDpi));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(title);
        writer.setCreator(creator);
        if (!print(writer, paintBox))
            return {};
    }
    return buffer.data();
}

QList<QRectF> PagedDocument::pageRects(int page) const
{
    QList<QRectF> rects;
    if (page >= 0 && page < pageCount())
        for (const Item &item : pages_[std::size_t(page)])
            // A text stands where its letters are drawn, which may run past its rectangle.
            rects.append(item.kind == Item::Text
                             ? item.rect.united(QFontMetricsF(item.font).boundingRect(
                                   item.rect, item.flags, item.text))
                             : item.rect);
    return rects;
}

QStringList PagedDocument::pageTexts(int page) const
{
    QStringList texts;
    if (page >= 0 && page < pageCount())
        for (const Item &item : pages_[std::size_t(page)])
            if (item.kind == Item::Text || (item.kind == Item::Owned && item.listed))
                texts.append(item.text);
    return texts;
}
