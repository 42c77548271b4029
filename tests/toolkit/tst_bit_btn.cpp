// Bitmap buttons: caption, picture and greyed twin, and the click action of each kind.

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "toolkit/bit_btn.h"
#include "toolkit/context_help.h"

// Signal spies tell a kind's own action from an ordinary click: where the button closes its window
// or opens help, clicked must stay silent, and otherwise it must be emitted once per press.
class TestBitBtn : public QObject {
    Q_OBJECT

private slots:
    void kinds_data()
    {
        QTest::addColumn<BitBtn::Kind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("bkOK") << BitBtn::bkOK << "OK";
        QTest::newRow("bkAbort") << BitBtn::bkAbort << "Abort";
        // The ampersand is part of the text that text() returns; Qt shows it as an underlined
        // shortcut letter.
        QTest::newRow("bkClose") << BitBtn::bkClose << "&Close";
        QTest::newRow("bkHelp") << BitBtn::bkHelp << "&Help";
    }
    void kinds()
    {
        QFETCH(BitBtn::Kind, kind);
        QFETCH(QString, caption);
        QWidget window;
        // Declared after its parent, the button is destroyed first and leaves the window's child
        // list; in the other order the window would delete an object on the stack.
        BitBtn button(kind, &window);
        QCOMPARE(button.text(), caption);
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(button.isDefault(), kind == BitBtn::bkOK);
        QCOMPARE(button.iconSize(), QSize(18, 18));

        // The ratio of 1.0 is passed explicitly so that the picture is 18 × 18 pixels whatever the
        // screen.
        const QImage picture = button.icon().pixmap(QSize(18, 18), 1.0, QIcon::Normal).toImage();
        QCOMPARE(picture.size(), QSize(18, 18));
        // Counts the pixels that are not fully transparent; more than 18 of the 324 must be drawn,
        // so an empty picture of the right size fails.
        int drawn = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0;
        QVERIFY2(drawn > 18, "the kind's picture is missing");

        // The icon must carry its own disabled picture, as QIcon would otherwise generate one
        // through the style. Both sides are converted to one format because images of different
        // formats never compare equal.
        const QImage greyed = button.icon().pixmap(QSize(18, 18), 1.0, QIcon::Disabled).toImage();
        QCOMPARE(greyed.convertToFormat(QImage::Format_ARGB32),
                 BitBtn::greyedPicture(BitBtn::kindPicture(kind))
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32));
    }

    void greyedTwin()
    {
        // Dark pixels become grey with a white shadow below right; light ones vanish.
        QImage source(18, 18, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is cleared before the three test pixels are
        // set.
        source.fill(Qt::transparent);
        source.setPixel(3, 3, qRgb(0, 128, 0));
        source.setPixel(10, 10, qRgb(255, 255, 255));
        // Black but nearly transparent, with an alpha of 40: it must count as empty although its
        // colour is the darkest.
        source.setPixel(12, 3, qRgba(0, 0, 0, 40));
        const QImage greyed = BitBtn::greyedPicture(QPixmap::fromImage(source))
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(greyed.pixel(3, 3), qRgb(128, 128, 128));
        // The shadow of the pixel at 3, 3 falls one to the right and one down.
        QCOMPARE(greyed.pixel(4, 4), qRgb(255, 255, 255));
        QCOMPARE(qAlpha(greyed.pixel(10, 10)), 0);
        // The white pixel at 10, 10 vanishes and must not leave a shadow here either.
        QCOMPARE(qAlpha(greyed.pixel(11, 11)), 0);
        QCOMPARE(qAlpha(greyed.pixel(12, 3)), 0);
        QCOMPARE(qAlpha(greyed.pixel(0, 0)), 0);
    }

    void closeClosesItsWindowWithoutClicked()
    {
        QWidget window;
        auto *button = new BitBtn(BitBtn::bkClose, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        // Closing only hides the window, which lives on the stack, so the button and its spy can
        // still be read.
        QVERIFY(!window.isVisible());
        QCOMPARE(clicked.count(), 0);
    }

    // Without a parent there is no window around the button to close, so press() must end in
    // clicked.
    void closeOutsideAnyWindowActsAsAButton()
    {
        BitBtn button(BitBtn::bkClose, nullptr);
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        button.press();
        QCOMPARE(clicked.count(), 1);
    }

    // A context of 0 stands for none. In the first row the group has none and the window's 1 is
    // used; in the second the group's 5 is met before the window's 1.
    void help_data()
    {
        QTest::addColumn<int>("windowContext");
        QTest::addColumn<int>("groupContext");
        QTest::addColumn<int>("opened");  // 0: none, the click handlers run instead
        QTest::newRow("window's context") << 1 << 0 << 1;
        QTest::newRow("nearest context wins") << 1 << 5 << 5;
        QTest::newRow("no context anywhere") << 0 << 0 << 0;
    }
    void help()
    {
        QFETCH(int, windowContext);
        QFETCH(int, groupContext);
        QFETCH(int, opened);
        QWidget window;
        // Only the window gets a help file, so in the second row the context comes from the group
        // but the file from the window.
        SetHelpFile(&window, QStringLiteral("Lab.hlp"));
        SetHelpContext(&window, windowContext);
        auto *group = new QWidget(&window);
        SetHelpContext(group, groupContext);
        auto *button = new BitBtn(BitBtn::bkHelp, group);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        // Compared as a difference, so requests made by earlier rows do not count.
        const int before = HelpRequestCount();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(HelpRequestCount(), before + (opened ? 1 : 0));
        QCOMPARE(clicked.count(), opened ? 0 : 1);
        // Where nothing opens, the last request could only be one from an earlier row, so it is
        // not read.
        if (opened) {
            QCOMPARE(LastHelpRequest().fileName, QStringLiteral("Lab.hlp"));
            QCOMPARE(LastHelpRequest().context, opened);
        }
    }

    void okAndAbortRunTheirHandlers_data()
    {
        QTest::addColumn<BitBtn::Kind>("kind");
        QTest::newRow("bkOK") << BitBtn::bkOK;
        QTest::newRow("bkAbort") << BitBtn::bkAbort;
    }
    void okAndAbortRunTheirHandlers()
    {
        QFETCH(BitBtn::Kind, kind);
        QWidget window;
        auto *button = new BitBtn(kind, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        // The second way to trigger the button; together with the mouse click it makes two
        // signals.
        button->press();
        QCOMPARE(clicked.count(), 2);
        QVERIFY(window.isVisible());
        button->setEnabled(false);
        // On a disabled button press() must do nothing, so the count stays at 2.
        button->press();
        QCOMPARE(clicked.count(), 2);
    }

    void okLendsItsHeavyFrameToAFocusedButton()
    {
        QWidget window;
        auto *ok = new BitBtn(BitBtn::bkOK, &window);
        auto *other = new QPushButton(QStringLiteral("Other"), &window);
        auto *edit = new QLineEdit(&window);
        other->move(0, 40);
        edit->move(0, 80);
        window.show();
        // setFocus takes effect only in the active window, so being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        // A line edit is no button, so OK stays the default while it has the focus; another push
        // button takes that over until the focus leaves it.
        QVERIFY(ok->isDefault());
        other->setFocus();
        QVERIFY(!ok->isDefault());
        edit->setFocus();
        QVERIFY(ok->isDefault());
        ok->setFocus();
        QVERIFY(ok->isDefault());
    }
};

QTEST_MAIN(TestBitBtn)
#include "tst_bit_btn.moc"
