// A monkey on the real window: thousands of random but reproducible user events (clicks
// anywhere on the shown page, typing into whatever has the focus, Tab and Ctrl+Tab, spin
// arrows, check boxes, radio buttons, start and copy buttons) with timer ticks interleaved and
// error boxes closed as they appear. The window must come through with no crash, no hang, no
// failure other than the program's own messages, and still answer at the end.
//
// MONKEY_SEED=n runs that seed alone; MONKEY_EVENTS=n sets the events per seed. A failure
// prints the seed and the last events, so the run can be repeated.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <deque>

#include "core/result_caption.h"
#include "support/window_fixture.h"
#include "toolkit/page_control.h"

namespace {

// The last events, printed when something goes wrong (also from a crash handler).
std::deque<QByteArray> lastEvents;
quint32 currentSeed = 0;

void PrintTrail()
{
    std::fprintf(stderr, "monkey seed %u, last events (oldest first):\n", currentSeed);
    for (const QByteArray &event : lastEvents)
        std::fprintf(stderr, "  %s\n", event.constData());
    std::fflush(stderr);
}

void OnCrash(int signal)
{
    PrintTrail();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Log(const QString &event)
{
    lastEvents.push_back(event.toUtf8());
    if (lastEvents.size() > 40)
        lastEvents.pop_front();
}

// Every message that the program's own failures can show in the error box.
bool IsProgramMessage(const QString &text)
{
    static const QRegularExpression known(QStringLiteral(
        "^('.*' is not a valid floating point value\\.|Invalid floating point operation\\.|"
        "Floating point division by zero\\.|Floating point overflow\\.|Cannot open clipboard\\.|"
        "Axis Maximum Value must be >= Minimum\\.|"
        "Крок зміни ємності має бути більшим від нуля\\.)$"),
        QRegularExpression::DotMatchesEverythingOption);
    return known.match(text).hasMatch();
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomEventsLeaveTheWindowWorking_data();
    void randomEventsLeaveTheWindowWorking();

private:
    void closeModalBoxes();
    void oneEvent(QRandomGenerator &random);
    QWidget *currentPage() const;
    QList<QWidget *> usableControls() const;

    QTimer boxCloser_;
    QStringList strangeMessages_;
    int boxes_ = 0;
};

void TestMonkey::initTestCase()
{
    std::signal(SIGSEGV, OnCrash);
    std::signal(SIGABRT, OnCrash);
    std::signal(SIGFPE, OnCrash);
    SetRevealPauseForTests(1);
    boxCloser_.setInterval(2);
    connect(&boxCloser_, &QTimer::timeout, this, &TestMonkey::closeModalBoxes);
    boxCloser_.start();
}

void TestMonkey::cleanupTestCase()
{
    SetRevealPauseForTests(kRevealPauseMs);
}

void TestMonkey::closeModalBoxes()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        ++boxes_;
        if (!IsProgramMessage(box->text()))
            strangeMessages_ << box->text();
        Log(QStringLiteral("  (error box: %1)").arg(box->text()));
    }
    modal->close();
}

QWidget *TestMonkey::currentPage() const
{
    return window.find<PageControl>("PageControl1")->currentPage();
}

// The enabled, visible controls of the shown page that a student could aim at.
QList<QWidget *> TestMonkey::usableControls() const
{
    QList<QWidget *> controls;
    const auto children = currentPage()->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (!w->isVisible() || !w->isEnabled() || w->objectName().isEmpty())
            continue;
        // Close would end the program, which the monkey cannot go on from.
        if (w->objectName() == QLatin1String("BitBtn1"))
            continue;
        controls << w;
    }
    return controls;
}

void TestMonkey::oneEvent(QRandomGenerator &random)
{
    TForm1 *form = window.form();
    const int kind = random.bounded(100);
    if (kind < 25) {
        // A left click somewhere on the shown page.
        QWidget *page = currentPage();
        const QPoint at(random.bounded(page->width()), random.bounded(page->height()));
        QWidget *target = page->childAt(at);
        if (!target)
            target = page;
        if (target->objectName() == QLatin1String("BitBtn1") ||
            (target->parentWidget() && target->parentWidget()->objectName() == QLatin1String("BitBtn1")))
            return;
        const QPoint local = target->mapFrom(page, at);
        Log(QStringLiteral("click %1 at %2,%3").arg(target->objectName()).arg(local.x()).arg(local.y()));
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
    } else if (kind < 45) {
        // A control of the page pressed as such: buttons, check boxes, radio buttons.
        const QList<QWidget *> controls = usableControls();
        QList<QAbstractButton *> buttons;
        for (QWidget *w : controls)
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                buttons << b;
        if (buttons.isEmpty())
            return;
        QAbstractButton *button = buttons.at(random.bounded(int(buttons.size())));
        Log(QStringLiteral("press %1").arg(button->objectName()));
        button->click();
    } else if (kind < 70) {
        // Typing into whatever has the focus (or a text field of the page).
        QWidget *focus = QApplication::focusWidget();
        if (!focus || random.bounded(3) == 0) {
            QList<QWidget *> fields;
            for (QWidget *w : usableControls())
                if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                    qobject_cast<QPlainTextEdit *>(w) || w->inherits("SpinEdit"))
                    fields << w;
            if (!fields.isEmpty()) {
                focus = fields.at(random.bounded(int(fields.size())));
                Log(QStringLiteral("focus %1").arg(focus->objectName()));
                focus->setFocus(Qt::TabFocusReason);
                focus = QApplication::focusWidget();
            }
        }
        if (!focus)
            return;
        static const QString pool = QStringLiteral("0123456789012345,.,.+-eE aбЖ\u0456");
        const int count = 1 + random.bounded(4);
        QString typed;
        for (int i = 0; i < count; ++i) {
            const int pick = random.bounded(pool.size() + 4);
            if (pick < pool.size()) {
                const QChar c = pool.at(pick);
                typed += c;
                if (c.unicode() < 128) {
                    QTest::keyClicks(focus, QString(c));
                } else {
                    // QTest knows only ASCII keys; a Cyrillic letter comes as its text.
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(focus, &press);
                    QApplication::sendEvent(focus, &release);
                }
            } else if (pick == pool.size()) {
                typed += QStringLiteral("<bs>");
                QTest::keyClick(focus, Qt::Key_Backspace);
            } else if (pick == pool.size() + 1) {
                typed += QStringLiteral("<enter>");
                QTest::keyClick(focus, Qt::Key_Return);
            } else if (pick == pool.size() + 2) {
                typed += QStringLiteral("<up>");
                QTest::keyClick(focus, Qt::Key_Up);
            } else {
                typed += QStringLiteral("<down>");
                QTest::keyClick(focus, Qt::Key_Down);
            }
            if (!QApplication::focusWidget())
                break;
            focus = QApplication::focusWidget();
        }
        Log(QStringLiteral("type %1 into %2").arg(typed, focus ? focus->objectName() : QString()));
    } else if (kind < 85) {
        // Moving about with the keyboard.
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char *name;
        };
        static const Key keys[] = {
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"},
            {Qt::Key_Escape, Qt::NoModifier, "Esc"},
            {Qt::Key_Return, Qt::NoModifier, "Enter"},
            {Qt::Key_Space, Qt::NoModifier, "Space"},
        };
        const Key &key = keys[random.bounded(int(std::size(keys)))];
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        Log(QStringLiteral("key %1 on %2").arg(QLatin1String(key.name), target->objectName()));
        QTest::keyClick(target, key.key, key.modifiers);
    } else if (kind < 97) {
        // Timer ticks: the running sweeps' timers fire now, and a little real time passes.
        const auto timers = form->findChildren<QTimer *>();
        for (QTimer *timer : timers) {
            if (timer->isActive() && timer->objectName().startsWith(QLatin1String("Timer"))) {
                Log(QStringLiteral("tick %1").arg(timer->objectName()));
                QTimerEvent tick(timer->timerId());
                QCoreApplication::sendEvent(timer, &tick);
            }
        }
        QTest::qWait(random.bounded(1, 15));
    } else {
        // A visible tab clicked on the strip.
        auto *strip = window.find<QTabBar>("PageControl1Tabs");
        if (strip->count() == 0)
            return;
        const int tab = random.bounded(strip->count());
        Log(QStringLiteral("tab %1").arg(strip->tabText(tab)));
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab).center());
    }
}

void TestMonkey::randomEventsLeaveTheWindowWorking_data()
{
    QTest::addColumn<quint32>("seed");
    bool fixed = false;
    const quint32 only = qEnvironmentVariableIntValue("MONKEY_SEED", &fixed);
    if (fixed) {
        QTest::newRow("chosen seed") << only;
        return;
    }
    for (quint32 seed : {1u, 17u, 2026u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestMonkey::randomEventsLeaveTheWindowWorking()
{
    QFETCH(quint32, seed);
    currentSeed = seed;
    lastEvents.clear();
    strangeMessages_.clear();
    bool set = false;
    int events = qEnvironmentVariableIntValue("MONKEY_EVENTS", &set);
    if (!set)
        events = 1500;

    QVERIFY(window.open());
    QRandomGenerator random(seed);
    for (int i = 0; i < events; ++i) {
        oneEvent(random);
        if (!window.form()->isVisible()) {
            PrintTrail();
            QFAIL("the window closed");
        }
    }
    // Sweeps still running are left to end with the window; what matters is that the window
    // still answers: pages switch and a typed reading arrives.
    QTest::qWait(20);
    auto *pages = window.find<PageControl>("PageControl1");
    QWidget *coilPage = pages->page(1);
    pages->setCurrentPage(coilPage);
    auto *edit = window.find<QLineEdit>("Edit1");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("123"));
    const bool answers = pages->currentPage() == coilPage && edit->text() == QLatin1String("123");
    if (!answers || !strangeMessages_.isEmpty()) {
        PrintTrail();
        for (const QString &message : std::as_const(strangeMessages_))
            std::fprintf(stderr, "unexpected error box: %s\n", qPrintable(message));
    }
    QVERIFY2(strangeMessages_.isEmpty(), "an error box showed a message that no failure of the program has");
    QVERIFY2(answers, "the window no longer answers");
    qInfo("seed %u: %d events, %d error boxes closed", seed, events, boxes_);
    window.close();
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
