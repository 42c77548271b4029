#pragma once
// The protocol as pages: laid out once from its content, the diagrams of the chosen rows and the
// charts that have points, and painted page by page onto any paint device by one function. The
// preview on the screen, the PDF and the printer all paint through paintPage(), so they show the
// same pages; the charts and the diagrams are drawn by their own render code, vector in a PDF.
//
// The page is A4 portrait, laid out in units of 1/1200 inch (a PDF of 1200 dots per inch paints
// it at a scale of 1); other devices scale it to their size.

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <vector>

#include "lab/phasors/diagram_texts.h"
#include "lab/protocol/protocol_content.h"

class ChartView;
class QPagedPaintDevice;
class QPainter;

class ProtocolDocument {
public:
    // `diagrams` are the pictures of content.diagramRows, in their order; `charts` the charts
    // to show (a chart without points is left out). The charts are read when pages are painted.
    // The charts are drawn for paper (white, flat, each series in a line style and marks of its
    // own), or with `asOnScreen` as the student sees them.
    ProtocolDocument(const ProtocolContent &content, const QList<DiagramTexts> &diagrams,
                     const QList<const ChartView *> &charts, bool chartsAsOnScreen = false);

    static QSizeF pageSize();  // A4 in 1/1200 inch
    int pageCount() const { return int(pages_.size()); }

    // Paints page `page` (0-based) with its white paper into `target`, keeping its proportions
    // (centred where `target` is of other proportions).
    void paintPage(QPainter &painter, int page, const QRectF &target) const;
    // Every page onto the device, a new page of the device for each; false where the device
    // could not be painted on.
    bool print(QPagedPaintDevice &device) const;
    // The whole protocol as the bytes of a PDF file: A4, vector, its fonts embedded.
    QByteArray pdf() const;

    // The texts of a page in the order they are drawn, a chart by its title.
    QStringList pageTexts(int page) const;
    // Where everything of a page stands (texts, frames, pictures), in 1/1200 inch.
    QList<QRectF> pageRects(int page) const;

private:
    struct Item {
        enum Kind { Text, Frame, Diagram, Chart, Drawing } kind = Text;
        QRectF rect;
        QString text;
        QFont font;
        int flags = 0;
        int index = 0;  // of the diagram or the chart; a drawing's resource is its text
        bool shaded = false;
    };
    using Page = std::vector<Item>;

    void layOut(const ProtocolContent &content);
    void newPage();
    void ensureRoom(double height);
    double addParagraph(const QString &text, const QFont &font, double indent = 0,
                        int alignment = Qt::AlignLeft);
    void addHeading(const QString &text, double roomAfter);
    // A table as wide as the page; `leftColumns` of its columns (from the first) are texts set
    // to the left, the others numbers set to the right.
    void addTable(const std::vector<std::string> &headings,
                  const std::vector<std::vector<std::string>> &rows, int leftColumns = 0);
    void addFormulaGroups(const std::vector<FormulaGroup> &groups);
    void addInstruments(const ProtocolContent &content);
    void addTitleBlock(const ProtocolContent &content);
    void addCircuits();
    void addCoilTests(const ProtocolContent &content);
    void addFormulas(const ProtocolContent &content);
    void addText(const QRectF &rect, const QString &text, const QFont &font, int flags);

    QList<DiagramTexts> diagrams_;
    QList<const ChartView *> charts_;
    bool chartsAsOnScreen_ = false;
    QString title_;
    std::vector<Page> pages_;
    double y_ = 0;
};
