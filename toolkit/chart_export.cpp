#include "toolkit/chart_export.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "toolkit/chart_painter.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/error_box.h"
#include "toolkit/save_file.h"

namespace {

// A saved PNG has this many pixels for each of the chart's, each way, so that it stays sharp
// in a printed report.
constexpr qreal kSavedImageScale = 2;
// Pixels of the chart per inch in a saved SVG or PDF: the chart's pixels are those of a 96-dpi
// screen, so the file shows it at the size it has there.
constexpr int kSavedImageDpi = 96;

// The save dialog's filters and the files' extensions, in the order of ChartImageFormat.
const QStringList &ImageFilters()
{
    static const QStringList filters{QStringLiteral("Зображення PNG (*.png)"),
                                     QStringLiteral("Рисунок SVG (*.svg)"),
                                     QStringLiteral("Документ PDF (*.pdf)")};
    return filters;
}
const QStringList &ImageSuffixes()
{
    static const QStringList suffixes{QStringLiteral("png"), QStringLiteral("svg"),
                                      QStringLiteral("pdf")};
    return suffixes;
}

// What the pages lay on the chart, drawn even while the chart's page is not shown. Qt renders a
// widget onto a printer through a pixmap; recorded as a picture first, the legends reach the
// printer as lines and text, as they reach a PDF.
void PaintLaidOn(const ChartView &chart, QPainter &painter)
{
    const bool printer = painter.device() && painter.device()->devType() == QInternal::Printer;
    for (QWidget *child : chart.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || child->isWindow())
            continue;
        if (!printer) {
            child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
            continue;
        }
        QPicture recorded;
        QPainter recorder(&recorded);
        child->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
        recorder.end();
        // A picture played on a device scales itself from its resolution to the device's; the
        // chart's units are already the device's.
        painter.save();
        painter.translate(child->pos());
        painter.scale(double(recorded.logicalDpiX()) / painter.device()->logicalDpiX(),
                      double(recorded.logicalDpiY()) / painter.device()->logicalDpiY());
        painter.drawPicture(0, 0, recorded);
        painter.restore();
    }
}

}  // namespace

void PaintChartImage(const ChartView &chart, QPainter &painter)
{
    chart.render(painter, chart.size());
    PaintLaidOn(chart, painter);
}

void PaintChartImage(const ChartView &chart, QPainter &painter, const QRectF &target)
{
    if (chart.width() <= 0 || chart.height() <= 0 || target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / chart.width(), target.height() / chart.height());
    PaintChartImage(chart, painter);
    painter.restore();
}

QImage ChartImage(const ChartView &chart, qreal devicePixelRatio)
{
    QImage image(chart.size() * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(clWhite);
    QPainter painter(&image);
    PaintChartImage(chart, painter);
    return image;
}

QByteArray ChartImageFile(const ChartView &chart, ChartImageFormat format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case ChartImageFormat::Png: ChartImage(chart, kSavedImageScale).save(&buffer, "PNG"); break;
    case ChartImageFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(chart.size());
        svg.setViewBox(chart.rect());
        svg.setResolution(kSavedImageDpi);
        svg.setTitle(chart.title());
        QPainter painter(&svg);
        PaintChartImage(chart, painter);
        break;
    }
    case ChartImageFormat::Pdf: {
        // One page of exactly the chart's size, with no margins.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kSavedImageDpi);
        pdf.setPageSize(QPageSize(QSizeF(chart.size()) * 72.0 / kSavedImageDpi, QPageSize::Point,
                                  QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(chart.title());
        pdf.setCreator(ApplicationTitle());
        QPainter painter(&pdf);
        PaintChartImage(chart, painter);
        break;
    }
    }
    return buffer.data();
}

CsvTable ChartPointsTable(const ChartModel &model)
{
    const auto utf8 = [](const QString &text) { return text.toStdString(); };
    const QList<ChartSeries> &series = model.series;
    const auto heading = [&](const ChartSeries &s) {
        return utf8(s.title.isEmpty() ? model.settings.leftAxis.title : s.title);
    };
    // Do all the series have their points at the same x?
    bool sharedX = !series.isEmpty();
    for (const ChartSeries &s : series) {
        const QList<ChartPoint> &first = series.first().points;
        sharedX = sharedX && s.points.size() == first.size() &&
                  std::equal(first.begin(), first.end(), s.points.begin(),
                             [](const ChartPoint &a, const ChartPoint &b) { return a.x == b.x; });
    }

    CsvTable table;
    const std::string xHeading = utf8(model.settings.bottomAxis.title);
    qsizetype rows = 0;
    for (const ChartSeries &s : series) {
        if (!sharedX || table.headings.empty())
            table.headings.push_back(xHeading);
        table.headings.push_back(heading(s));
        rows = std::max(rows, s.points.size());
    }
    // Which bars each measured series has a column for.
    struct MeasuredColumns {
        bool dx = false;
        bool dy = false;
    };
    std::vector<MeasuredColumns> measuredColumns;
    for (const ChartMeasuredSeries &m : model.measured) {
        MeasuredColumns c;
        for (const ChartMeasuredPoint &p : m.points) {
            c.dx = c.dx || p.dx.has_value();
            c.dy = c.dy || p.dy.has_value();
        }
        const std::string yHeading =
            utf8(m.title.isEmpty() ? model.settings.leftAxis.title : m.title);
        table.headings.push_back(xHeading);
        table.headings.push_back(yHeading);
        if (c.dx)
            table.headings.push_back("± " + xHeading);
        if (c.dy)
            table.headings.push_back("± " + yHeading);
        measuredColumns.push_back(c);
        rows = std::max(rows, m.points.size());
    }
    const auto cell = [](const std::optional<double> &v) {
        return v ? CsvCell(std::abs(*v)) : CsvCell(std::string());
    };
    for (qsizetype r = 0; r < rows; ++r) {
        std::vector<CsvCell> row;
        for (const ChartSeries &s : series) {
            const bool has = r < s.points.size();
            if (!sharedX || row.empty())
                row.push_back(has ? CsvCell(s.points[r].x) : CsvCell(std::string()));
            row.push_back(has ? CsvCell(s.points[r].y) : CsvCell(std::string()));
        }
        for (qsizetype k = 0; k < model.measured.size(); ++k) {
            const QList<ChartMeasuredPoint> &points = model.measured[k].points;
            const MeasuredColumns c = measuredColumns[std::size_t(k)];
            const bool has = r < points.size();
            const ChartMeasuredPoint p = has ? points[r] : ChartMeasuredPoint{};
            row.push_back(has ? CsvCell(p.x) : CsvCell(std::string()));
            row.push_back(has ? CsvCell(p.y) : CsvCell(std::string()));
            if (c.dx)
                row.push_back(cell(p.dx));
            if (c.dy)
                row.push_back(cell(p.dy));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

void CopyChartImage(const ChartView &chart)
{
    // The clipboard took the image if it hands back the very data it was given. On X11 a
    // refused selection ownership (another program holding the clipboard) makes it hand back
    // the other owner's data instead; a platform without a clipboard hands back nothing.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    QClipboard *clipboard = application ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        throw Failure(Failure::Kind::Other, "Cannot open clipboard");
    auto *data = new QMimeData;
    data->setImageData(ChartImage(chart));
    clipboard->setMimeData(data, QClipboard::Clipboard);
    if (clipboard->mimeData(QClipboard::Clipboard) != data)
        throw Failure(Failure::Kind::Other, "Cannot open clipboard");
}

void SaveChartImage(ChartView &chart)
{
    const QStringList &suffixes = ImageSuffixes();
    const SavePathChoice choice = ChooseSavePath(
        &chart, QStringLiteral("Зберегти зображення"),
        SuggestedSavePath(chart.fileTitle(), QStringLiteral("Графік"), suffixes.first()),
        ImageFilters());
    if (choice.path.isEmpty())
        return;
    // The file's extension tells the format; a name without a known one takes the filter's.
    qsizetype format = suffixes.indexOf(QFileInfo(choice.path).suffix().toLower());
    if (format < 0)
        format = std::clamp(qsizetype(choice.filter), qsizetype(0), suffixes.size() - 1);
    QString failure;
    if (!SaveFileAtomically(choice.path, ChartImageFile(chart, ChartImageFormat(format)), &failure))
        ShowSaveFailure(&chart, failure);
}

void SaveChartPoints(ChartView &chart)
{
    const SavePathChoice choice =
        ChooseSavePath(&chart, QStringLiteral("Зберегти точки"),
                       SuggestedSavePath(chart.fileTitle(), QStringLiteral("Точки графіка"),
                                         QStringLiteral("csv")),
                       {QStringLiteral("Таблиця CSV (*.csv)")});
    if (choice.path.isEmpty())
        return;
    QString failure;
    if (!SaveFileAtomically(choice.path,
                            QByteArray::fromStdString(CsvText(ChartPointsTable(chart.model()))),
                            &failure))
        ShowSaveFailure(&chart, failure);
}
