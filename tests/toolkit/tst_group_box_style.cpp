// The classic group box: the frame's top line runs through the middle of the caption, and the
// caption breaks it.

#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include "app/application_setup.h"
#include "toolkit/colours.h"
#include "toolkit/fonts.h"

class TestGroupBoxStyle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }

    void frameRunsThroughTheCaption()
    {
        QGroupBox box(QStringLiteral("Параметри котушки:"));
        box.setFont(LayoutFont(-13));
        box.resize(505, 129);
        const QImage image = box.grab().toImage();
        const int middle = QFontMetrics(box.font()).height() / 2;

        // The shadow line on top at the caption's middle, left of the caption and right of it.
        QCOMPARE(QColor(image.pixel(3, middle)), clBtnShadow);
        QCOMPARE(QColor(image.pixel(400, middle)), clBtnShadow);
        // Left and bottom edges are etched the same way from top to bottom.
        QCOMPARE(QColor(image.pixel(0, 60)), clBtnShadow);
        QCOMPARE(QColor(image.pixel(1, 60)), clBtnHighlight);
        QCOMPARE(QColor(image.pixel(200, 128)), clBtnHighlight);
        // Where the caption stands the line is broken: no shadow pixel across the text.
        const int textWidth = QFontMetrics(box.font()).horizontalAdvance(box.title());
        for (int x = 12; x < 8 + textWidth; ++x)
            QVERIFY2(QColor(image.pixel(x, middle)) != clBtnShadow,
                     qPrintable(QStringLiteral("frame line through the caption at x=%1").arg(x)));
        // Nothing above the frame line but the caption.
        QCOMPARE(QColor(image.pixel(3, 0)), QColor(image.pixel(450, 0)));
    }
};

QTEST_MAIN(TestGroupBoxStyle)
#include "tst_group_box_style.moc"
