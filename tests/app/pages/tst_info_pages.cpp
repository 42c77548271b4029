// The information page and the questions page: every control at its place with its font,
// colours and pointer, the text blocks to the character, the keyboard order, the one hint,
// the clock, and what the blocks do with the keyboard and the mouse.

#include <QHelpEvent>
#include <QLabel>
#include <QTextBlock>
#include <QToolTip>
#include <QtTest>

#include "support/press_with_queued_release.h"
#include "support/window_fixture.h"
#include "toolkit/bevel.h"
#include "toolkit/bit_btn.h"
#include "toolkit/clock_label.h"
#include "toolkit/colours.h"
#include "toolkit/context_help.h"
#include "toolkit/drag_on_press.h"
#include "toolkit/fonts.h"
#include "toolkit/memo.h"
#include "toolkit/page_control.h"

namespace {

// Every control of the two pages, by page.
const QStringList kPage1Controls{"Bevel1", "abcClockLabel1", "Image2",  "Memo1", "Memo2",
                                 "Memo3",  "BitBtn1",        "BitBtn2", "Memo6"};
const QStringList kTextBlocks{"Memo1", "Memo2", "Memo3", "Memo6", "Memo7"};

constexpr int kInherited =
    -1;  // no pointer or font of its own: the page's arrow, the window's font

QString Codes(const QString &text)
{
    QStringList codes;
    for (const QChar c : text)
        codes << QString::number(c.unicode(), 16);
    return codes.join(u' ');
}

}  // namespace

class TestInfoPages : public QObject {
    Q_OBJECT

    WindowFixture window;

    void show(int n)
    {
        window.pages()->setCurrentPage(window.page(n));
        QVERIFY(window.page(n)->isVisible());
    }
    // The control the pointer is over at `at` (in the control's coordinates): the deepest one
    // that takes the mouse there, as a real pointer would find it.
    QWidget *under(QWidget *control, QPoint at) const
    {
        TForm1 *form = window.form();
        QWidget *hit = form->childAt(control->mapTo(form, at));
        return hit ? hit : form;
    }

private slots:
    void init() { QVERIFY(window.open()); }
    void cleanup() { window.close(); }

    void controlsAtTheirPlaces_data()
    {
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("fontHeight");     // pixels; kInherited: the window's font
        QTest::addColumn<QColor>("fontColour");  // invalid: the window's text colour
        QTest::addColumn<int>("cursor");  // under the control's middle; kInherited: the page's

        const QColor none;
        QTest::newRow("Bevel1") << 1 << QRect(0, 0, 780, 500) << kInherited << none << kInherited;
        QTest::newRow("Image2") << 1 << QRect(598, 11, 147, 142) << kInherited << none
                                << kInherited;
        QTest::newRow("Memo1") << 1 << QRect(24, 28, 545, 157) << 16 << clMaroon
                               << int(Qt::IBeamCursor);
        QTest::newRow("Memo2") << 1 << QRect(152, 219, 449, 86) << 19 << clNavy
                               << int(Qt::IBeamCursor);
        QTest::newRow("Memo3") << 1 << QRect(40, 344, 417, 113) << 13 << clGreen
                               << int(Qt::IBeamCursor);
        QTest::newRow("BitBtn1") << 1 << QRect(656, 456, 81, 33) << kInherited << none
                                 << int(Qt::PointingHandCursor);
        QTest::newRow("BitBtn2") << 1 << QRect(536, 456, 83, 33) << kInherited << none
                                 << int(Qt::PointingHandCursor);
        QTest::newRow("Memo6") << 1 << QRect(496, 304, 273, 129) << 13 << clMaroon
                               << int(Qt::WhatsThisCursor);
        QTest::newRow("Memo7") << 4 << QRect(0, 0, 780, 500) << 19 << clNavy
                               << int(Qt::PointingHandCursor);
    }
    void controlsAtTheirPlaces()
    {
        QFETCH(int, pageNo);
        QFETCH(QRect, geometry);
        QFETCH(int, fontHeight);
        QFETCH(QColor, fontColour);
        QFETCH(int, cursor);
        show(pageNo);
        QWidget *control = window.find<QWidget>(QTest::currentDataTag());
        QCOMPARE(control->parentWidget(), window.page(pageNo));
        QCOMPARE(control->geometry(), geometry);

        const QFont expectedFont =
            fontHeight == kInherited ? window.form()->font() : LayoutFont(-fontHeight);
        QCOMPARE(control->font().family(), expectedFont.family());
        QCOMPARE(control->font().pixelSize(), expectedFont.pixelSize());
        QCOMPARE(control->font().weight(), QFont::Normal);
        QVERIFY(!control->font().italic());

        if (auto *memo = qobject_cast<Memo *>(control)) {
            QCOMPARE(memo->palette().color(QPalette::Active, QPalette::Text), fontColour);
            QCOMPARE(memo->palette().color(QPalette::Active, QPalette::Base), clActiveBorder);
        } else {
            QVERIFY(!fontColour.isValid());
        }

        // The middle of the control, but for the frame, which is crossed only at the page's edge
        // and takes no mouse there: the page lies under it.
        const bool frame = qobject_cast<Bevel *>(control);
        const QPoint at = frame ? QPoint(0, 250) : control->rect().center();
        QWidget *hit = under(control, at);
        QVERIFY2(frame ? hit == window.page(pageNo)
                       : (hit == control || control->isAncestorOf(hit)),
                 qPrintable(hit->objectName()));
        QCOMPARE(int(hit->cursor().shape()), cursor == kInherited ? int(Qt::ArrowCursor) : cursor);
    }

    void frameAndEmblem()
    {
        auto *bevel = window.find<Bevel>("Bevel1");
        QCOMPARE(bevel->shape(), Bevel::Shape::Box);
        QCOMPARE(bevel->style(), Bevel::Style::Lowered);

        auto *emblem = window.find<QLabel>("Image2");
        const QImage shown = emblem->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(
            shown,
            QImage(QStringLiteral(":/images/emblem.png")).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(emblem->frameShape(), QFrame::NoFrame);

        QCOMPARE(window.find<BitBtn>("BitBtn1")->kind(), BitBtn::bkClose);
        QCOMPARE(window.find<BitBtn>("BitBtn2")->kind(), BitBtn::bkHelp);
    }

    void textBlocks_data()
    {
        QTest::addColumn<Qt::Alignment>("alignment");
        QTest::addColumn<bool>("sunken");
        QTest::addColumn<QStringList>("lines");  // a null line: the implementer's text

        const QString ours;  // null
        QTest::newRow("Memo1") << Qt::Alignment(Qt::AlignHCenter) << false
                               << QStringList{ours,          ours, u"Факультет"_qs, ours,
                                              u"Кафедра"_qs, ours, u" "_qs};
        QTest::newRow("Memo2") << Qt::Alignment(Qt::AlignHCenter) << false
                               << QStringList{u"Лабораторна робота №1.7."_qs,
                                              u" \"ДОСЛІДЖЕННЯ ЯВИЩА РЕЗОНАНСУ СТРУМІВ\""_qs};
        QTest::newRow("Memo3")
            << Qt::Alignment(Qt::AlignLeft) << false
            << QStringList{
                   u"          Мета роботи"_qs,
                   u"  1.) Навчитися визначати параметри котушки індуктивності."_qs,
                   u"  2.) Вивчити умови виникнення резонансу струмів."_qs,
                   u"  3.) Дослідити явище резонансу струмів."_qs,
                   u"  4.) Навчитися опрацьовувати дані досліду."_qs,
                   u"  5.) Навчитися за даними досліду будувати графіки і діаграми. "_qs,
               };
        QTest::newRow("Memo6")
            << Qt::Alignment(Qt::AlignHCenter) << true
            << QStringList{QString(""), u"ЕЛЕКТРОТЕХНІЧНА "_qs, u"ЛАБОРАТОРІЯ"_qs, ours, ours, ours,
                           ours};
        QTest::newRow("Memo7")
            << Qt::Alignment(Qt::AlignLeft) << true
            << QStringList{
                   QString(""),
                   u"     1.)  Використовуючи результати досліду і розрахунків, показати як "_qs,
                   u"    виконується 1 закон Кірхгофа."_qs,
                   QString(""),
                   u"     2.)  Записати закон Ома для визначення загального струму та "_qs,
                   u"    струмів у вітках досліджуваного електричного кола."_qs,
                   QString(""),
                   u"     3.)  Навести якісні і кількісні умови, при яких виникає резонанс "_qs,
                   u"    струмів."_qs,
                   QString(""),
                   u"     4.)  Які явища виникають при резонансі струмів?"_qs,
                   QString(""),
                   u"     5.)  Як на практиці використовують явище резонансу струмів?"_qs,
                   QString(""),
                   u"     6.)  Проаналізувати отримані дані і зробити висновок."_qs,
                   QString(""),
                   u"     7.)  Побудувати векторні діаграми U і І, а також трикутники "_qs,
                   u"    провідностей."_qs,
               };
    }
    void textBlocks()
    {
        QFETCH(Qt::Alignment, alignment);
        QFETCH(bool, sunken);
        QFETCH(QStringList, lines);
        auto *memo = window.find<Memo>(QTest::currentDataTag());
        QCOMPARE(memo->textAlignment() & Qt::AlignHorizontal_Mask, alignment);
        QCOMPARE(memo->border(), sunken ? Memo::Border::Sunken : Memo::Border::None);
        QCOMPARE(memo->frameWidth(), sunken ? 2 : 0);
        QVERIFY(!memo->isEditable());
        QCOMPARE(memo->focusPolicy(), Qt::TabFocus);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);

        // What the document holds, not only what was set: each line one block, character for
        // character, spaces at either end counted.
        const QStringList shown = memo->toPlainText().split(u'\n');
        QCOMPARE(shown.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].isNull()) {
                QVERIFY2(!shown[i].trimmed().isEmpty(),
                         qPrintable(QStringLiteral("line %1 is empty").arg(i + 1)));
                continue;
            }
            QVERIFY2(shown[i] == lines[i], qPrintable(QStringLiteral("line %1: [%2] (%3)")
                                                          .arg(i + 1)
                                                          .arg(shown[i], Codes(shown[i]))));
        }
    }

    // One Latin letter in all the blocks: the "U" of question 7. A Latin look-alike anywhere
    // else ("i", "I", "a", "o", "e", "c", "p", "x"...) would pass a glance but not a teacher's
    // search, so every other letter must be Cyrillic.
    void lettersAreCyrillicButOneU()
    {
        QStringList latin;
        for (const QString &name : kTextBlocks) {
            const QStringList lines = window.find<Memo>(qPrintable(name))->lines();
            for (int l = 0; l < lines.size(); ++l)
                for (int c = 0; c < lines[l].size(); ++c) {
                    const QChar ch = lines[l][c];
                    if (ch.isLetter() && ch.script() != QChar::Script_Cyrillic)
                        latin << QStringLiteral("%1 line %2 column %3: %4")
                                     .arg(name)
                                     .arg(l + 1)
                                     .arg(c + 1)
                                     .arg(ch);
                }
        }
        const QString line17 = window.find<Memo>("Memo7")->lines().value(16);
        const qsizetype u = line17.indexOf(u"діаграми "_qs) + 9;
        QCOMPARE(latin, QStringList{QStringLiteral("Memo7 line 17 column %1: U").arg(u + 1)});
        QCOMPARE(line17.mid(u, 5), u"U \u0456 \u0406"_qs);
    }

    // The texts that are ours to write: institution, faculty and department in capitals, the
    // laboratory's address and the author on their lines, and a one-line hint that credits the
    // same author.
    void implementersTexts()
    {
        const QStringList memo1 = window.find<Memo>("Memo1")->lines();
        for (int line : {1, 2, 4, 6}) {
            const QString text = memo1.value(line - 1);
            QVERIFY2(text == text.toUpper() && text.trimmed() == text, qPrintable(text));
        }
        const QStringList memo6 = window.find<Memo>("Memo6")->lines();
        const QString hint = window.find<QLabel>("Image2")->toolTip();
        QVERIFY(!hint.contains(u'\n'));
        QVERIFY2(hint.contains(memo6.value(6)), qPrintable(hint));
    }

    void keyboardOrder_data()
    {
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<QStringList>("order");  // from the tab strip, back to it
        QTest::newRow("information")
            << 1 << QStringList{"Memo1", "Memo2", "Memo3", "BitBtn1", "BitBtn2", "Memo6"};
        QTest::newRow("questions") << 4 << QStringList{"Memo7"};
    }
    void keyboardOrder()
    {
        QFETCH(int, pageNo);
        QFETCH(QStringList, order);
        show(pageNo);
        QTabBar *strip = window.pages()->tabStrip();
        strip->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), strip);

        const auto focused = [strip] {
            QWidget *focus = QApplication::focusWidget();
            return focus == strip ? u"tab strip"_qs : focus ? focus->objectName() : u"nothing"_qs;
        };

        QStringList forward;
        for (int i = 0; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << focused();
        }
        QCOMPARE(forward, order + QStringList{u"tab strip"_qs});

        QStringList backward;
        for (int i = 0; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward.prepend(focused());
        }
        QCOMPARE(backward, QStringList{u"tab strip"_qs} + order);
    }

    // The page's two buttons act by their kinds: Help asks for the window's help at context 1,
    // by its access letter and by a click; Close ends the window.
    void helpAndCloseButtons()
    {
        const int before = HelpRequestCount();
        QTest::keyClick(window.pages()->tabStrip(), Qt::Key_H, Qt::AltModifier);
        QTest::mouseClick(window.find<BitBtn>("BitBtn2"), Qt::LeftButton);
        QCOMPARE(HelpRequestCount(), before + 2);
        QCOMPARE(LastHelpRequest().fileName, u"Vilmora.hlp"_qs);
        QCOMPARE(LastHelpRequest().context, 1);

        QTest::mouseClick(window.find<BitBtn>("BitBtn1"), Qt::LeftButton);
        QVERIFY(!window.form()->isVisible());
    }

    // A block reached with Tab shows a caret that the arrows move and Shift extends; typing,
    // deleting, pasting and Enter change nothing and press no button.
    void blocksTakeTheCaretButNoTyping_data()
    {
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<int>("tabs");  // Tab presses from the tab strip
        QTest::newRow("Memo1") << 1 << 1;
        QTest::newRow("Memo3") << 1 << 3;
        QTest::newRow("Memo6") << 1 << 6;
        QTest::newRow("Memo7") << 4 << 1;
    }
    void blocksTakeTheCaretButNoTyping()
    {
        QFETCH(int, pageNo);
        QFETCH(int, tabs);
        show(pageNo);
        auto *memo = window.find<Memo>(QTest::currentDataTag());
        window.pages()->tabStrip()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), memo);
        const QStringList lines = memo->lines();
        const int helpRequests = HelpRequestCount();

        QTest::keyClick(memo, Qt::Key_Down);
        QTest::keyClick(memo, Qt::Key_Home);
        QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(memo->textCursor().blockNumber(), 1);
        QCOMPARE(memo->textCursor().selectedText(), lines[1].left(2));

        QTest::keyClicks(memo, QStringLiteral("x1"));
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_C);  // the Close button's access letter, in a block
        QCOMPARE(memo->lines(), lines);
        QVERIFY(window.form()->isVisible());
        QCOMPARE(HelpRequestCount(), helpRequests);
    }

    void leftPressOnABlockStartsARefusedDrag_data()
    {
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<bool>("doubleClick");
        for (const QString &name : kTextBlocks) {
            const int pageNo = name == u"Memo7" ? 4 : 1;
            QTest::addRow("%s press", qPrintable(name)) << pageNo << false;
            QTest::addRow("%s double-click", qPrintable(name)) << pageNo << true;
        }
    }
    void leftPressOnABlockStartsARefusedDrag()
    {
        QFETCH(int, pageNo);
        QFETCH(bool, doubleClick);
        show(pageNo);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).section(u' ', 0, 0);
        auto *memo = window.find<Memo>(qPrintable(name));
        QWidget *target = under(memo, memo->rect().center());
        QVERIFY(memo->isAncestorOf(target));
        const QPoint at = target->mapFrom(memo, memo->rect().center());
        QWidget *focusBefore = QApplication::focusWidget();
        const QStringList lines = memo->lines();
        const int drags = RefusedDragCount();

        PressWithQueuedRelease(target, at);
        if (doubleClick)
            PressWithQueuedRelease(target, at, QEvent::MouseButtonDblClick);

        QCOMPARE(RefusedDragCount(), drags + (doubleClick ? 2 : 1));
        QCOMPARE(QApplication::focusWidget(), focusBefore);
        QVERIFY(!memo->textCursor().hasSelection());
        QCOMPARE(memo->lines(), lines);
    }

    // Resting the pointer on the emblem shows its hint; on anything else of the two pages,
    // nothing.
    void onlyTheEmblemHasAHint_data()
    {
        QTest::addColumn<int>("pageNo");
        for (const QString &name : kPage1Controls)
            QTest::addRow("%s", qPrintable(name)) << 1;
        QTest::newRow("TabSheet1") << 1;
        QTest::newRow("Memo7") << 4;
    }
    void onlyTheEmblemHasAHint()
    {
        QFETCH(int, pageNo);
        show(pageNo);
        QWidget *control = window.find<QWidget>(QTest::currentDataTag());
        QPoint at = control->rect().center();
        if (qobject_cast<Bevel *>(control) || control == window.page(1))
            at = QPoint(2, 250);  // between the frame and Memo3, where only the page is
        QWidget *target = under(control, at);
        const QPoint local = target->mapFromGlobal(control->mapToGlobal(at));
        QHelpEvent event(QEvent::ToolTip, local, target->mapToGlobal(local));
        QApplication::sendEvent(target, &event);

        const bool emblem = control->objectName() == u"Image2";
        QCOMPARE(QToolTip::isVisible(), emblem);
        if (emblem)
            QCOMPARE(QToolTip::text(), control->toolTip());
        QToolTip::hideText();
    }

    // The clock stands at 592, 192 in aqua, 19 pixels high on the page's own background, ticks
    // every second from the window's creation, and fits itself to each new text from the same
    // left edge.
    void clock()
    {
        auto *clock = window.find<ClockLabel>("abcClockLabel1");
        QCOMPARE(clock->parentWidget(), window.page(1));
        QVERIFY(clock->timer()->isActive());
        QCOMPARE(clock->timer()->interval(), 1000);
        QCOMPARE(clock->font().pixelSize(), 19);
        QCOMPARE(clock->font().family(), LayoutFont(-19).family());
        QCOMPARE(clock->palette().color(QPalette::WindowText), clAqua);
        QVERIFY(!clock->autoFillBackground());
        QCOMPARE(clock->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(clock->frameShape(), QFrame::NoFrame);

        // The text it was made with is the time of some second just gone.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList recent;
        for (int s = 0; s <= 5; ++s)
            recent << ClockLabel::ClockText(now.addSecs(-s), QLocale());
        QVERIFY2(recent.contains(clock->text()), qPrintable(clock->text()));

        RegionalSettingsGuard usLocale(QLocale(QStringLiteral("en_US")));
        QDateTime moment(QDate(2026, 3, 5), QTime(14, 7, 9));
        clock->setClock([&] { return moment; });
        QCOMPARE(clock->text(), u"3/5/26 2:07:09 PM"_qs);
        QCOMPARE(clock->geometry().topLeft(), QPoint(592, 192));
        QCOMPARE(clock->size(), clock->sizeHint());
        const int withTime = clock->width();

        moment = QDateTime(QDate(2026, 3, 6), QTime(0, 0, 0, 400));
        QVERIFY(QMetaObject::invokeMethod(clock->timer(), "timeout"));
        QCOMPARE(clock->text(), u"3/6/26"_qs);
        QCOMPARE(clock->geometry().topLeft(), QPoint(592, 192));
        QVERIFY(clock->width() < withTime);
        QCOMPARE(clock->size(), clock->sizeHint());
    }
};

QTEST_MAIN(TestInfoPages)
#include "tst_info_pages.moc"
