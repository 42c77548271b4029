// The pictures and the help document compiled into the program: sizes, colour depth,
// transparency, and a help document whose contents links all lead somewhere.

#include <QtTest>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void bitmaps_data();
    void bitmaps();
    void drawings_data();
    void drawings();
    void helpDocumentLinks();
    void helpDocumentAims();
};

void TestResources::bitmaps_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");

    // The icon must have no transparent pixel; the emblem is laid on the page colour.
    QTest::newRow("icon") << ":/icons/rezonans.png" << QSize(32, 32) << true;
    QTest::newRow("emblem") << ":/images/emblem.png" << QSize(147, 142) << true;
}

void TestResources::bitmaps()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, opaque);

    QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    // 256 colours: a paletted picture.
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QVERIFY(image.colorCount() <= 256);
    if (opaque) {
        QVERIFY(!image.hasAlphaChannel());
        for (QRgb c : image.colorTable())
            QCOMPARE(qAlpha(c), 255);
    }
}

void TestResources::drawings_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("coil test diagram") << ":/images/coil_test.svg" << QSize(237, 113);
    QTest::newRow("set-up diagram") << ":/images/lab_setup.svg" << QSize(221, 118);
    QTest::newRow("OK") << ":/buttons/ok.svg" << QSize(18, 18);
    QTest::newRow("Abort") << ":/buttons/abort.svg" << QSize(18, 18);
    QTest::newRow("Close") << ":/buttons/close.svg" << QSize(18, 18);
    QTest::newRow("Help") << ":/buttons/help.svg" << QSize(18, 18);
}

// Each drawing is shown at 1:1 on a panel or a button face: its size and view box must match,
// and its background must stay transparent so that the colour beneath shows through.
void TestResources::drawings()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), qPrintable(path));
    QCOMPARE(renderer.defaultSize(), size);
    QCOMPARE(renderer.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(size)));

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) != 0;
    QVERIFY2(drawn > 0, "nothing is drawn");
    const QPoint corners[] = {{0, 0},
                              {size.width() - 1, 0},
                              {0, size.height() - 1},
                              {size.width() - 1, size.height() - 1}};
    for (QPoint corner : corners)
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
}

// The help window opens the document from the resource by its name, which does not say HTML;
// it must still be read as rich text, with its topic for context 1 at the very top and every
// internal link leading to an anchor of the document.
void TestResources::helpDocumentLinks()
{
    QTextBrowser browser;
    browser.setSource(QUrl("qrc:/help/Vilmora.hlp"));
    QTextDocument *document = browser.document();
    QVERIFY(document->blockCount() > 1);

    QStringList anchors, links;
    int contextOneBlock = -1;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            anchors += format.anchorNames();
            if (format.anchorNames().contains("context-1"))
                contextOneBlock = block.blockNumber();
            if (!format.anchorHref().isEmpty())
                links += format.anchorHref();
        }

    QCOMPARE(anchors.count("context-1"), 1);
    QCOMPARE(contextOneBlock, 0);
    QVERIFY(document->begin().text().startsWith(QString::fromUtf8("Лабораторна робота №1.7")));

    QVERIFY(!links.isEmpty());
    for (const QString &link : links) {
        QVERIFY2(link.startsWith('#'), qPrintable("link out of the document: " + link));
        QVERIFY2(anchors.contains(link.mid(1)), qPrintable("link to no anchor: " + link));
    }
}

// The aims in the help are the ones the information page states.
void TestResources::helpDocumentAims()
{
    QFile file(":/help/Vilmora.hlp");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    const QString text = document.toPlainText();

    const char *aims[] = {
        "1.) Навчитися визначати параметри котушки індуктивності.",
        "2.) Вивчити умови виникнення резонансу струмів.",
        "3.) Дослідити явище резонансу струмів.",
        "4.) Навчитися опрацьовувати дані досліду.",
        "5.) Навчитися за даними досліду будувати графіки і діаграми.",
    };
    for (const char *aim : aims)
        QVERIFY2(text.contains(QString::fromUtf8(aim)), aim);
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
