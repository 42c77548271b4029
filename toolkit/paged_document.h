#pragma once
// Pages of A4 portrait filled from the top down: wrapped paragraphs, headings kept with what
// follows them, tables that go on over pages with their headings repeated, and boxes of the
// owner's own (a picture, a chart) that it paints itself. Laid out once, then painted page by page
// onto any paint device by one function, so a preview on the screen, a PDF and a printer show the
// same pages.
//
// The page is laid out in units of 1/1200 inch (a PDF of 1200 dots per inch paints it at a scale
// of 1); other devices scale it to their size.
//
//   PagedDocument pages(margins);
//   pages.addParagraph(text, font);
//   pages.addTable(headings, rows, tableFont);
//   pages.paintPage(painter, 0, target, paintBox);

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

class PagedDocument {
public:
    static constexpr double kDpi = 1200;
    static constexpr double kMm = kDpi / 25.4;
    static constexpr double kPt = kDpi / 72;

    // A box of the owner's: where it stands, which of the owner's things it is (`kind`, `index`)
    // and a text of its own (a chart's title, a drawing's resource), among the page's texts where
    // it is `listed`.
    struct Box {
        QRectF rect;
        int kind = 0;
        int index = 0;
        QString text;
        bool listed = false;
    };
    using PaintBox = std::function<void(QPainter &, const Box &)>;

    // The page number at the foot of every page, from the page (1-based) and the count.
    using Footer = std::function<QString(int page, int pages)>;

    // The first page, the text within `margins` (in 1/1200 inch).
    explicit PagedDocument(const QMarginsF &margins);

    static QSizeF pageSize();  // A4 in 1/1200 inch
    int pageCount() const { return int(pages_.size()); }

    // Where the text of a page goes: its left edge and width, and where it ends.
    double left() const { return margins_.left(); }
    double width() const { return pageSize().width() - margins_.left() - margins_.right(); }
    double end() const { return pageSize().height() - margins_.bottom(); }

    // Where the next thing goes on the current page, and room left empty before it.
    double y() const { return y_; }
    void setY(double y) { y_ = y; }
    void skip(double height) { y_ += height; }

    void newPage();
    // A new page unless `height` fits under what the page holds already (or it is empty).
    void ensureRoom(double height);

    // The text wrapped to the width less `indent`, a line at a time onto the pages; returns its
    // height.
    double addParagraph(const QString &text, const QFont &font, double indent = 0,
                        int alignment = Qt::AlignLeft);
    // One line that is kept on the page with `roomAfter` of what follows it.
    void addHeading(const QString &text, const QFont &font, double spaceBefore, double spaceAfter,
                    double roomAfter);
    // A text, a frame or an owner's box at `rect` of the current page, where nothing moves on.
    void addText(const QRectF &rect, const QString &text, const QFont &font, int flags);
    void addFrame(const QRectF &rect, bool shaded = false);
    void addBox(const Box &box);

    // A table as wide as the text: set at the largest size from `largestPoints` down (in steps of
    // a quarter point, to `smallestPoints`) at which every column fits, each column as wide as
    // its widest cell or the longest word of its heading; what is left goes to the columns alike.
    // `textColumns` of its columns (from the first) are texts set to the left, the others numbers
    // set to the right. Cells too long even at the smallest size are cut at their edge. The
    // headings go with the first row and again at the top of every page the table goes on.
    struct TableStyle {
        QFont font;  // its family and kind; the size is the table's
        double largestPoints = 8, smallestPoints = 5;
        double cellPadding = 1.2 * kMm;
        int textColumns = 0;
    };
    void addTable(const QStringList &headings, const QList<QStringList> &rows,
                  const TableStyle &style);

    void setFooter(const QFont &font, double baselineFromBottom, Footer footer);

    // Paints page `page` (0-based) with its white paper into `target`, keeping its proportions
    // (centred where `target` is of other proportions); the owner's boxes through `paintBox`.
    void paintPage(QPainter &painter, int page, const QRectF &target,
                   const PaintBox &paintBox) const;
    // Every page onto the device, a new page of the device for each; false where the device
    // could not be painted on.
    bool print(QPagedPaintDevice &device, const PaintBox &paintBox) const;
    // Every page as the bytes of a PDF file: A4, vector, its fonts embedded.
    QByteArray pdf(const QString &title, const QString &creator, const PaintBox &paintBox) const;

    // The texts of a page in the order they are drawn, a box by its text.
    QStringList pageTexts(int page) const;
    // Where everything of a page stands (texts as far as their letters reach, frames, boxes),
    // in 1/1200 inch.
    QList<QRectF> pageRects(int page) const;

private:
    struct Item {
        enum Kind { Text, Frame, Owned } kind = Text;
        QRectF rect;
        QString text;
        QFont font;
        int flags = 0;
        int ownKind = 0, index = 0;
        bool shaded = false;  // a frame filled grey
        bool listed = false;  // a box among the page's texts
    };
    using Page = std::vector<Item>;

    QMarginsF margins_;
    std::vector<Page> pages_;
    double y_ = 0;
    QFont footerFont_;
    double footerBaseline_ = 0;
    Footer footer_;
};
