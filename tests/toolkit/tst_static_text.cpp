/*
 * Checks a StaticText caption on a shown page through its properties, its signals and the pixels
 * it paints. init() builds a page in clBtnFace with a 60 by 20 caption at (10, 10), and cleanup()
 * deletes both. The tests cover writes that change nothing, where the background colour comes
 * from, the one pixel sunken edge, and the size that follows text and font.
 */
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "app/application_setup.h"
#include "toolkit/colours.h"
#include "toolkit/static_text.h"

namespace {

// Counts the paint events of the widget it is installed on, which shows whether a write caused a
// repaint.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the widget still paints as usual while it is
        // being counted.
        return false;
    }
};

}  // namespace

class TestStaticText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void init();
    void cleanup();

    void writingTheSameValueChangesNothing();
    void backgroundIsThePaletteWindowColour();
    void edgePixels_data();
    void edgePixels();
    void autoSizeFollowsTextAndFont();

private:
    // Owns the caption as its child, so resetting it in cleanup() deletes both.
    std::unique_ptr<QWidget> page;
    StaticText *caption = nullptr;
};

void TestStaticText::init()
{
    page = std::make_unique<QWidget>();
    page->resize(200, 100);
    QPalette p = page->palette();
    p.setColor(QPalette::Window, clBtnFace);
    page->setPalette(p);
    caption = new StaticText(page.get());
    caption->setGeometry(10, 10, 60, 20);
    caption->setText("I= ..... A.");
    page->show();
    // A window that is not yet exposed gets no paint events, and the paint counts would then prove
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
}

void TestStaticText::cleanup()
{
    page.reset();
}

void TestStaticText::writingTheSameValueChangesNothing()
{
    caption->setBackgroundColour(clSilver);
    // Lets the repaint for the new colour happen now, before the counter is installed; otherwise
    // it would be counted against the writes below.
    QCoreApplication::processEvents();
    PaintCounter counter;
    caption->installEventFilter(&counter);
    QSignalSpy textChanged(caption, &StaticText::textChanged);
    QSignalSpy backgroundColourChanged(caption, &StaticText::backgroundColourChanged);

    caption->setText("I= ..... A.");
    // Writes through the property system as well as through the setter, since both ways must
    // notice an equal value. The next line gives clSilver by its RGB numbers, so it is the colour
    // that is compared.
    caption->setProperty("text", QString("I= ..... A."));
    caption->setBackgroundColour(QColor(192, 192, 192));
    caption->setProperty("backgroundColour", clSilver);
    QCoreApplication::processEvents();

    QCOMPARE(textChanged.count(), 0);
    QCOMPARE(backgroundColourChanged.count(), 0);
    QCOMPARE(counter.paints, 0);

    // The counterpart to the zeros above: real changes do reach the same spies and the same
    // counter, one signal for each property.
    caption->setProperty("text", QString("I=0,6241A"));
    caption->setBackgroundColour(clWhite);
    QCoreApplication::processEvents();

    QCOMPARE(textChanged.count(), 1);
    QCOMPARE(backgroundColourChanged.count(), 1);
    QVERIFY(counter.paints > 0);
}

// Until a colour is written the caption shows the page's colour; a written colour is read back
// from the palette by anything that looks the caption up, and it is what the screen shows.
void TestStaticText::backgroundIsThePaletteWindowColour()
{
    // With no text, the pixel at (30, 10), the middle of the caption, shows the background and not
    // part of a letter.
    caption->setText(QString());
    QCOMPARE(caption->backgroundColour(), clBtnFace);
    QCOMPARE(caption->grab().toImage().pixelColor(30, 10), clBtnFace);

    caption->setBackgroundColour(clWhite);

    QCOMPARE(caption->palette().color(QPalette::Window), clWhite);
    QCOMPARE(caption->property("backgroundColour").value<QColor>(), clWhite);
    QCOMPARE(caption->grab().toImage().pixelColor(30, 10), clWhite);
    // The point (5, 5) lies outside the caption, which starts at (10, 10), so this shows that the
    // page keeps its own colour.
    QCOMPARE(page->grab().toImage().pixelColor(5, 5), clBtnFace);
}

void TestStaticText::edgePixels_data()
{
    QTest::addColumn<bool>("sunken");
    QTest::addColumn<QColor>("topLeft");
    QTest::addColumn<QColor>("bottomRight");
    QTest::addColumn<QColor>("topRight");
    QTest::addColumn<QColor>("bottomLeft");

    // The top right and bottom left corners belong to the light lines: the dark top and left lines
    // stop one pixel short of them.
    QTest::newRow("sunken") << true << clBtnShadow << clBtnHighlight << clBtnHighlight
                            << clBtnHighlight;
    QTest::newRow("no edge") << false << clSilver << clSilver << clSilver << clSilver;
}

void TestStaticText::edgePixels()
{
    QFETCH(bool, sunken);
    QFETCH(QColor, topLeft);
    QFETCH(QColor, bottomRight);
    QFETCH(QColor, topRight);
    QFETCH(QColor, bottomLeft);
    caption->setText(QString());
    caption->setBackgroundColour(clSilver);
    caption->setSunken(sunken);

    const QImage image = caption->grab().toImage();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;

    QCOMPARE(image.pixelColor(0, 0), topLeft);
    QCOMPARE(image.pixelColor(30, 0), topLeft);
    QCOMPARE(image.pixelColor(0, 10), topLeft);
    QCOMPARE(image.pixelColor(right, bottom), bottomRight);
    QCOMPARE(image.pixelColor(30, bottom), bottomRight);
    QCOMPARE(image.pixelColor(right, 10), bottomRight);
    QCOMPARE(image.pixelColor(right, 0), topRight);
    QCOMPARE(image.pixelColor(0, bottom), bottomLeft);
    // One pixel in from the corners the background is back, so the edge is a single pixel wide.
    // contentsRect() shrinks to match, from 60 by 20 to 58 by 18.
    QCOMPARE(image.pixelColor(1, 1), clSilver);
    QCOMPARE(image.pixelColor(right - 1, bottom - 1), clSilver);
    QCOMPARE(caption->contentsRect(),
             sunken ? caption->rect().adjusted(1, 1, -1, -1) : caption->rect());
}

void TestStaticText::autoSizeFollowsTextAndFont()
{
    // Reads the caption's font at each call, so it also gives the right size after the font has
    // changed. The + 2 is the one pixel edge on both sides.
    const auto fitted = [&](const QString &text) {
        const QFontMetrics metrics(caption->font());
        return QSize(metrics.horizontalAdvance(text) + 2, metrics.height() + 2);
    };
    caption->setSunken(true);
    caption->setText("0");
    QCOMPARE(caption->size(), QSize(60, 20));  // fixed until auto-size is on

    caption->setAutoSize(true);
    QCOMPARE(caption->size(), fitted("0"));
    caption->setText("220");
    QCOMPARE(caption->size(), fitted("220"));
    QFont bigger = caption->font();
    bigger.setPixelSize(30);
    caption->setFont(bigger);
    QCOMPARE(caption->size(), fitted("220"));
    // The caption grows to the right and downwards; its top left corner stays where it was put.
    QCOMPARE(caption->pos(), QPoint(10, 10));

    // Switching auto-size off keeps the last fitted size and does not bring back 60 by 20; the
    // longer text that follows no longer changes it.
    caption->setAutoSize(false);
    caption->setText("220,000000000001");
    QCOMPARE(caption->size(), fitted("220"));
}

QTEST_MAIN(TestStaticText)
#include "tst_static_text.moc"
