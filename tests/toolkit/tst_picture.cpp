// The program's own PNG reading: a 256-colour PNG is read into exactly the image Qt's PNG reader
// makes of it, whichever of the five row filters its rows use; anything else it leaves to Qt's
// reader.

#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdlib>

#include "toolkit/picture.h"

namespace {

quint32 Crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray Chunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray typed = QByteArray(type) + data;
    chunk += typed;
    QByteArray crc(4, Qt::Uninitialized);
    qToBigEndian<quint32>(Crc32(typed), crc.data());
    return chunk + crc;
}

// The prediction a row filter makes from the left, upper and upper left bytes: filter types 1 to
// 4 of a PNG file (sub, up, average, Paeth).
int Prediction(int filter, int a, int b, int c)
{
    switch (filter) {
    case 1: return a;
    case 2: return b;
    case 3: return (a + b) / 2;
    case 4: {
        const int p = a + b - c;
        const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    default: return 0;
    }
}

// An 8-bit palette PNG of `pixels` (colour indices, one row after another) with `colours`
// colours, row y filtered with filters[y % filters.size()].
QByteArray PalettePng(int width, int height, const QByteArray &pixels, int colours,
                      const QList<int> &filters)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8;  // bits a pixel
    header[9] = 3;  // palette
    QByteArray palette;
    for (int i = 0; i < colours; ++i)
        palette += QByteArray(1, char(i * 7)) + char(255 - i) + char(i * 13);
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        const int filter = filters[y % filters.size()];
        rows += char(filter);
        const auto at = [&](int x, int row) {
            return x < 0 || row < 0 ? 0 : int(uchar(pixels[row * width + x]));
        };
        for (int x = 0; x < width; ++x)
            rows +=
                char(at(x, y) - Prediction(filter, at(x - 1, y), at(x, y - 1), at(x - 1, y - 1)));
    }
    const QByteArray zlib = qCompress(rows).mid(4);  // qCompress puts the size in front
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("PLTE", palette) +
           Chunk("IDAT", zlib) + Chunk("IEND", {});
}

QImage QtRead(const QString &path)
{
    QImageReader reader(path, "png");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestPicture : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString written(const QByteArray &file)
    {
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void readsEveryRowFilterAsQtDoes_data();
    void readsEveryRowFilterAsQtDoes();
    void anOddFileReadsAsQtReadsIt();
};

void TestPicture::readsEveryRowFilterAsQtDoes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("filters");
    QTest::newRow("none") << 37 << 23 << QList<int>{0};
    QTest::newRow("left") << 37 << 23 << QList<int>{1};
    QTest::newRow("up") << 37 << 23 << QList<int>{2};
    QTest::newRow("average") << 37 << 23 << QList<int>{3};
    QTest::newRow("Paeth") << 37 << 23 << QList<int>{4};
    QTest::newRow("every filter in turn") << 37 << 23 << QList<int>{4, 3, 2, 1, 0};
    QTest::newRow("one pixel wide") << 1 << 9 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("one row") << 40 << 1 << QList<int>{4};
}

void TestPicture::readsEveryRowFilterAsQtDoes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<int>, filters);
    // Every index names a colour, so that a wrong byte gives a wrong picture, not one that the
    // program's reading refuses and leaves to Qt's.
    constexpr int kColours = 256;
    QRandomGenerator random(width * 1000 + height);
    QByteArray pixels(width * height, Qt::Uninitialized);
    for (char &pixel : pixels)
        pixel = char(random.bounded(kColours));
    const QString path = written(PalettePng(width, height, pixels, kColours, filters));

    const QImage expected = QtRead(path);
    QVERIFY(!expected.isNull());
    QCOMPARE(PngResource(path).toImage().convertToFormat(QImage::Format_ARGB32), expected);
}

// What the program's own reading refuses goes to Qt's reader, and comes out as Qt reads it.
void TestPicture::anOddFileReadsAsQtReadsIt()
{
    QByteArray pixels(6 * 4, '\0');
    const QByteArray plain = PalettePng(6, 4, pixels, 4, {0});
    pixels[5] = char(9);
    const QList<QByteArray> files{
        PalettePng(6, 4, QByteArray(6 * 4, '\0'), 4, {5}),  // a filter the format does not have
        PalettePng(6, 4, pixels, 4, {0}),                   // an index beyond the palette
        plain.left(plain.size() - 30),                      // cut short in its data
    };
    for (const QByteArray &file : files) {
        const QString path = written(file);
        QCOMPARE(PngResource(path).toImage().convertToFormat(QImage::Format_ARGB32), QtRead(path));
    }
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
