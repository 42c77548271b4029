#include "toolkit/picture.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

// A PNG row stores each byte as its difference from a prediction made, by the row's filter, of
// its left neighbour `a`, the byte above `b` and the one above left `c` (0 beyond the picture's
// edges). This is the fourth filter's prediction, the nearest of the three to a + b - c.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the filter of one row of `width` bytes, from `in` into `out`; `above` is the row
// above, already undone (zeros above the first). False for a filter that does not exist.
bool Unfilter(uchar filter, const uchar *in, const uchar *above, uchar *out, int width)
{
    switch (filter) {
    case 0: std::copy(in, in + width, out); return true;
    case 1:
        out[0] = in[0];
        for (int x = 1; x < width; ++x)
            out[x] = uchar(in[x] + out[x - 1]);
        return true;
    case 2:
        for (int x = 0; x < width; ++x)
            out[x] = uchar(in[x] + above[x]);
        return true;
    case 3:
        out[0] = uchar(in[0] + above[0] / 2);
        for (int x = 1; x < width; ++x)
            out[x] = uchar(in[x] + (out[x - 1] + above[x]) / 2);
        return true;
    case 4:
        out[0] = uchar(in[0] + Paeth(0, above[0], 0));
        for (int x = 1; x < width; ++x)
            out[x] = uchar(in[x] + Paeth(out[x - 1], above[x], above[x - 1]));
        return true;
    default: return false;
    }
}

// A PNG of the kind the program's pictures are (256 colours, 8 bits a pixel, not interlaced,
// and no chunks but the header, the palette, the data and the end: what make_png.sh and
// make_emblem.sh write), read into the same image Qt's PNG reader makes of it. A null image for
// any other file. Qt's reader is not asked because it consults the image plug-ins (it reads
// every plug-in's description) before it reads even a PNG named as one.
QImage ReadPalettePng(const QByteArray &file)
{
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (!file.startsWith(QByteArrayView(kSignature, 8)))
        return {};
    int width = 0, height = 0;
    QList<QRgb> colours;
    QByteArray packed;
    bool ended = false;
    for (qsizetype at = 8; !ended;) {
        if (file.size() - at < 12)
            return {};
        const auto *chunk = reinterpret_cast<const uchar *>(file.constData() + at);
        const quint32 length = qFromBigEndian<quint32>(chunk);
        if (length > quint64(file.size() - at - 12))
            return {};
        const QByteArrayView type(chunk + 4, 4);
        const uchar *data = chunk + 8;
        if (type == "IHDR" && length == 13) {
            width = qFromBigEndian<qint32>(data);
            height = qFromBigEndian<qint32>(data + 4);
            // 8 bits, palette; compression, filter method and interlace all 0.
            if (data[8] != 8 || data[9] != 3 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return {};
        } else if (type == "PLTE" && length % 3 == 0 && length <= 3 * 256) {
            for (quint32 i = 0; i < length; i += 3)
                colours.append(qRgb(data[i], data[i + 1], data[i + 2]));
        } else if (type == "IDAT") {
            packed.append(reinterpret_cast<const char *>(data), length);
        } else if (type == "IEND") {
            ended = true;
        } else {
            return {};  // transparency, gamma, a colour space, texts: left to Qt's reader
        }
        at += 12 + qsizetype(length);
    }
    constexpr int kLargest = 4096;  // px; the program's pictures are far smaller
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest || colours.isEmpty())
        return {};

    // The data is one zlib stream; qUncompress reads one behind its expected size.
    const qsizetype rowBytes = 1 + qsizetype(width);  // the filter byte, then the pixels
    QByteArray stream(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(rowBytes * height), stream.data());
    stream += packed;
    const QByteArray rows = qUncompress(stream);
    if (rows.size() != rowBytes * height)
        return {};

    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(colours);
    const QByteArray zeros(width, '\0');
    const auto *above = reinterpret_cast<const uchar *>(zeros.constData());
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const uchar *>(rows.constData()) + y * rowBytes;
        const uchar filter = *in++;
        uchar *out = image.scanLine(y);
        if (!Unfilter(filter, in, above, out, width))
            return {};
        if (*std::max_element(out, out + width) >= colours.size())
            return {};  // a colour the palette does not have
        above = out;
    }
    return image;
}

}  // namespace

QPixmap PngResource(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QImage image = ReadPalettePng(file.readAll());
        if (!image.isNull())
            return QPixmap::fromImage(image);
    }
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

Picture::Picture(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Picture::~Picture() = default;

void Picture::setSource(const QString &path)
{
    source_ = path;
    delete renderer_;
    renderer_ = nullptr;
    update();
}

// The drawing is read when it is first needed: the diagrams stand on pages that are not shown
// at start, and reading them while the window is built would hold up its first appearance.
QSvgRenderer *Picture::renderer() const
{
    if (!renderer_ && !source_.isEmpty())
        renderer_ = new QSvgRenderer(source_, const_cast<Picture *>(this));
    return renderer_;
}

QSize Picture::pictureSize() const
{
    QSvgRenderer *drawing = renderer();
    return drawing && drawing->isValid() ? drawing->defaultSize() : QSize();
}

void Picture::paintEvent(QPaintEvent *)
{
    QSvgRenderer *drawing = renderer();
    if (!drawing || !drawing->isValid())
        return;
    // Drawn straight onto the widget at its own size: the painter's device carries the
    // screen's pixel ratio, so no bitmap is scaled on the way.
    QPainter painter(this);
    drawing->render(&painter, QRectF(QPointF(0, 0), QSizeF(pictureSize())));
}
