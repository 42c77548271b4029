#pragma once
// The protocol as pages: its content's blocks laid out in order (PagedDocument) with the diagrams
// of the chosen rows and the charts that have points, and painted page by page onto any paint
// device by one function. The preview on the screen, the PDF and the printer all paint through
// paintPage(), so they show the same pages; the charts and the diagrams are drawn by their own
// render code, vector in a PDF. Here stands only how each kind of block looks.
//
// The page is A4 portrait, laid out in units of 1/1200 inch.

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "lab/phasors/diagram_texts.h"
#include "lab/protocol/protocol_content.h"
#include "toolkit/paged_document.h"

class ChartView;
class QPagedPaintDevice;
class QPainter;

// The charts a protocol shows, in the graphs' order, and whether they were worked out from the
// journal (then the note of the content's charts stands under them); `followed` every chart
// whose changes the protocol follows, those not shown now included.
struct ProtocolCharts {
    QList<const ChartView *> charts;
    bool workedOut = false;
    QList<const ChartView *> followed;
};

class ProtocolDocument {
public:
    // `diagrams` are the pictures of content.diagramRows, in their order; `charts` the charts
    // to show (a chart without points is left out). The charts are read when pages are painted.
    // The charts are drawn for paper (white, flat, each series in a line style and marks of its
    // own), or with `asOnScreen` as the student sees them.
    ProtocolDocument(const ProtocolContent &content, const QList<DiagramTexts> &diagrams,
                     const ProtocolCharts &charts, bool chartsAsOnScreen = false);

    static QSizeF pageSize();  // A4 in 1/1200 inch
    int pageCount() const { return pages_.pageCount(); }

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
    enum BoxKind { DiagramBox, ChartBox, DrawingBox };

    void layOut(const ProtocolContent &content);
    // The room the start of `block` needs, kept on the page with the heading above it; none for
    // a block with nothing to show (its heading is left out too).
    std::optional<double> leadHeight(const ProtocolBlock &block) const;
    void addBlock(const ProtocolContent &content, const ProtocolBlock &block);
    void addParagraphs(const std::string &text, const QFont &font, double indent = 0);
    void addTable(const ProtocolTable &table);
    void addFormulaGroups(const std::vector<FormulaGroup> &groups);
    void addTitleBlock(const ProtocolContent &content);
    void addCircuits();
    void addCoilTest(const ProtocolCoilTest &test);
    void addSelfCheck(const SelfCheckProtocolPart &part);
    void paintBox(QPainter &painter, const PagedDocument::Box &box) const;

    QList<DiagramTexts> diagrams_;
    QList<const ChartView *> charts_;
    bool chartsAsOnScreen_ = false;
    bool chartsWorkedOut_ = false;
    QString title_;
    PagedDocument pages_;
};
