// A monkey on the real window: thousands of random but reproducible user events (clicks and
// drags anywhere on the shown page, typing into whatever has the focus, Tab and Ctrl+Tab, spin
// arrows, check boxes, radio buttons, start and copy buttons, whole sets of coil readings) with
// the sweep timers ticking in between and error boxes closed as they appear. Some events are
// queued rather than sent, so they arrive while a handler pumps events (a reveal running, a
// sweep ticking inside it). Close is pressed now and then like any button: the window must end
// cleanly, and the monkey goes on with a fresh one.
//
// The window must come through with no crash, no hang, no error box with a message that no
// failure of the program has (an exception the wrapper caught but the program never throws),
// and still answer at the end. Along the way the seeds together must have reached every page,
// drawn sweep points, copied a chart and acted inside a running reveal, or the monkey tested
// less than it claims.
//
// MONKEY_SEED=n runs that seed alone; MONKEY_EVENTS=n sets the events per seed; MONKEY_DEBUG
// prints every event as it comes. A failure, a crash or a hang prints the seed and the last
// events. The event choices follow the seed; the
// real timers' ticks between them follow the machine's pace, so a run is repeated closely but
// not tick for tick.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "core/number_text.h"
#include "support/journal_steps.h"
#include "support/type_text.h"
#include "support/window_fixture.h"
#include "toolkit/chart_view.h"
#include "toolkit/page_control.h"
#include "toolkit/result_caption.h"
#include "toolkit/spin_edit.h"

namespace {

// A single event that takes this long is a hang (the slowest real one, a sweep tick under the
// sanitizers, takes milliseconds).
constexpr int kHangSeconds = 60;

// --- the trail of the last events, printed on failure, crash or hang ---

std::mutex trailLock;
std::deque<QByteArray> trail;
std::atomic<quint32> currentSeed{0};
std::atomic<bool> trailPrinted{false};

void PrintTrail(const char *why)
{
    if (trailPrinted.exchange(true))
        return;
    // A crash may come while the trail is being written: then it is printed as it stands.
    std::unique_lock<std::mutex> lock(trailLock, std::try_to_lock);
    std::fprintf(stderr,
                 "monkey: %s; seed %u (MONKEY_SEED=%u repeats it), last events, oldest first:\n",
                 why, currentSeed.load(), currentSeed.load());
    for (const QByteArray &event : trail)
        std::fprintf(stderr, "  %s\n", event.constData());
    std::fflush(stderr);
}

void OnCrash(int signal)
{
    PrintTrail("crashed");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Log(const QString &event)
{
    if (qEnvironmentVariableIsSet("MONKEY_DEBUG"))
        std::fprintf(stderr, "%s\n", event.toUtf8().constData());
    const std::lock_guard<std::mutex> lock(trailLock);
    trail.push_back(event.toUtf8());
    if (trail.size() > 60)
        trail.pop_front();
}

// Watches from a thread of its own that the monkey moves on; a step that never ends (a modal
// loop nobody closes, a handler looping) ends the test program with the trail.
class HangWatch {
public:
    HangWatch()
    {
        thread_ = std::thread([this] {
            int still = 0;
            int last = steps_.load();
            while (!done_.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const int now = steps_.load();
                still = now == last ? still + 1 : 0;
                last = now;
                if (still >= kHangSeconds * 10) {
                    PrintTrail("hung");
                    std::abort();
                }
            }
        });
    }
    ~HangWatch()
    {
        done_ = true;
        thread_.join();
    }
    void step() { ++steps_; }

private:
    std::atomic<int> steps_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// The offscreen platform says so each time a window asks for what it cannot do (raise a
// window, pass size hints to a window manager); that says nothing about the program.
QtMessageHandler testHandler = nullptr;
void DropPlatformChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    testHandler(type, context, message);
}

// Every message that the program's own failures can show in the error box.
bool IsProgramMessage(const QString &text)
{
    static const QRegularExpression known(
        QStringLiteral(
            "^('.*' is not a valid floating point value\\.|Invalid floating point operation\\.|"
            "Floating point division by zero\\.|Floating point overflow\\.|Cannot open "
            "clipboard\\.|"
            "Axis Maximum Value must be >= Minimum\\.|"
            "Крок зміни ємності має бути більшим від нуля\\.)$"),
        QRegularExpression::DotMatchesEverythingOption);
    return known.match(text).hasMatch();
}

QString Name(const QObject *object)
{
    if (!object)
        return QStringLiteral("(nothing)");
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// Keys a student presses to move about and act.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
};
const Key kMoveKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
    {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"},
    {Qt::Key_Escape, Qt::NoModifier, "Esc"},
    {Qt::Key_Return, Qt::NoModifier, "Enter"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_F1, Qt::NoModifier, "F1"},
    {Qt::Key_H, Qt::AltModifier, "Alt+H"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
};
// Editing keys among the typed characters.
const Key kEditKeys[] = {
    {Qt::Key_Backspace, Qt::NoModifier, "<bs>"},  {Qt::Key_Delete, Qt::NoModifier, "<del>"},
    {Qt::Key_Return, Qt::NoModifier, "<enter>"},  {Qt::Key_Up, Qt::NoModifier, "<up>"},
    {Qt::Key_Down, Qt::NoModifier, "<down>"},     {Qt::Key_Home, Qt::NoModifier, "<home>"},
    {Qt::Key_End, Qt::NoModifier, "<end>"},       {Qt::Key_A, Qt::ControlModifier, "<ctrl+a>"},
    {Qt::Key_C, Qt::ControlModifier, "<ctrl+c>"}, {Qt::Key_V, Qt::ControlModifier, "<ctrl+v>"},
};

// What one seed's run reached, so a monkey that no longer gets anywhere is noticed.
struct Reach {
    std::set<int> pages;   // indexes of the pages that were current
    int mostPoints = 0;    // the most points one series held
    int copies = 0;        // pictures put on the clipboard
    int storeFilled = 0;   // steps after which the coil parameter store held values
    int insideReveal = 0;  // events handled while a reveal ran
    int boxes = 0;         // error boxes closed
    int closes = 0;        // windows closed by Close and opened afresh
    int journal = 0;       // events aimed at the shown journal window
};

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomEventsLeaveTheWindowWorking_data();
    void randomEventsLeaveTheWindowWorking();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openWindow();
    void closeModalBoxes();
    void look();
    void oneEvent(int depth);
    void click();
    void drag();
    void pressButton();
    void spinArrow();
    void type();
    void coilReadings();
    void startGraph();
    bool clickTab(int pageIndex);
    void key();
    void tick();
    void tabClick();
    void regionalSettings();
    void journalEvent();
    void queueEvents(int depth);

    QWidget *currentPage() const;
    QList<QWidget *> usableControls() const;
    int pick(int bound) { return int(random_.bounded(quint32(bound))); }

    QRandomGenerator random_;
    QTimer boxCloser_;
    QStringList strangeMessages_;
    Reach reach_;  // this seed's
    Reach all_;    // every seed's together
    bool closeRequested_ = false;
    bool fullRun_ = true;  // the seeds and event count of the suite, not chosen ones
    HangWatch *hangWatch_ = nullptr;
};

void TestMonkey::initTestCase()
{
    std::signal(SIGSEGV, OnCrash);
    std::signal(SIGABRT, OnCrash);
    std::signal(SIGFPE, OnCrash);
    std::signal(SIGBUS, OnCrash);
    testHandler = qInstallMessageHandler(DropPlatformChatter);
    SetRevealPauseForTests(1);
    boxCloser_.setInterval(2);
    connect(&boxCloser_, &QTimer::timeout, this, &TestMonkey::closeModalBoxes);
    boxCloser_.start();
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ++reach_.copies; });
    hangWatch_ = new HangWatch;
}

void TestMonkey::cleanupTestCase()
{
    // A monkey that stopped reaching the graphs or the reveals would pass while testing little.
    // The seeds are judged together: real timer ticks fall between the events as the machine's
    // pace has them, so one seed's sweeps do not draw the same number of points on every run.
    if (fullRun_) {
        QCOMPARE(all_.pages.size(), std::size_t(8));
        QVERIFY2(all_.mostPoints > 0, "no sweep drew a point");
        QVERIFY2(all_.insideReveal > 0, "no event arrived during a reveal");
        QVERIFY2(all_.copies > 0, "no chart was copied");
        QVERIFY2(all_.journal > 0, "no event reached the journal window");
    }
    delete hangWatch_;
    SetRevealPauseForTests(kRevealPauseMs);
    qInstallMessageHandler(testHandler);
}

// A fresh window, watched for the close requests that Close makes.
void TestMonkey::openWindow()
{
    QVERIFY(window.open());
    closeRequested_ = false;
    window.form()->installEventFilter(this);
}

void TestMonkey::closeModalBoxes()
{
    // A menu opened by exec() (the series of accuracy classes) holds the event that opened it
    // until it is answered, as a student answers it: by an item, or by a click beside it. A
    // menu that does not wait (a chart's) is left to the monkey's clicks.
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        menu && QThread::currentThread()->loopLevel() > 0) {
        const QList<QAction *> actions = menu->actions();
        if (!actions.isEmpty() && pick(2) == 0) {
            QAction *action = actions[pick(int(actions.size()))];
            Log(QStringLiteral("    (menu item %1 clicked)").arg(action->text()));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        } else {
            Log(QStringLiteral("    (menu closed)"));
        }
        menu->close();
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal);
        box && (box->objectName() == QStringLiteral("clearQuestion") ||
                box->objectName() == QStringLiteral("replaceQuestion"))) {
        // The journal asks before clearing its table, and before a journal left by an earlier
        // window replaces the one it has: either answer.
        QAbstractButton *answer = box->buttons().value(pick(int(box->buttons().size())));
        Log(QStringLiteral("    (journal question answered: %1)").arg(answer->text()));
        answer->click();
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        ++reach_.boxes;
        if (!IsProgramMessage(box->text()))
            strangeMessages_ << box->text();
        Log(QStringLiteral("    (error box: %1)").arg(box->text()));
    } else {
        Log(QStringLiteral("    (modal %1 closed)").arg(Name(modal)));
    }
    modal->close();
}

// Notes what the last event reached.
void TestMonkey::look()
{
    TForm1 *form = window.form();
    if (!form)
        return;
    auto *pages = window.find<PageControl>("PageControl1");
    reach_.pages.insert(pages->indexOf(pages->currentPage()));
    for (const char *chart : {"Chart1", "Chart2", "Chart3"})
        for (LineSeries *series : window.find<ChartView>(chart)->series())
            reach_.mostPoints = qMax(reach_.mostPoints, series->count());
    if (!window.find<QLineEdit>("Edit6")->text().isEmpty())
        ++reach_.storeFilled;
}

QWidget *TestMonkey::currentPage() const
{
    return window.find<PageControl>("PageControl1")->currentPage();
}

// The enabled, visible, named controls of the shown page that a student could aim at.
QList<QWidget *> TestMonkey::usableControls() const
{
    QList<QWidget *> controls;
    const auto children = currentPage()->findChildren<QWidget *>();
    for (QWidget *w : children)
        if (w->isVisible() && w->isEnabled() && !w->objectName().isEmpty())
            controls << w;
    return controls;
}

void TestMonkey::oneEvent(int depth)
{
    if (RevealDepth() > 0)
        ++reach_.insideReveal;
    const int kind = pick(100);
    if (kind < 20)
        click();
    else if (kind < 23)
        drag();
    else if (kind < 37)
        pressButton();
    else if (kind < 41)
        spinArrow();
    else if (kind < 58)
        type();
    else if (kind < 60)
        coilReadings();
    else if (kind < 62)
        startGraph();
    else if (kind < 74)
        key();
    else if (kind < 84)
        tick();
    else if (kind < 89)
        tabClick();
    else if (kind < 90 && pick(4) == 0)
        regionalSettings();
    else if (kind < 95 && depth == 0)
        queueEvents(depth);
    else if (pick(2) == 0)
        journalEvent();
    else {
        const int ms = 1 + pick(15);
        Log(QStringLiteral("wait %1 ms").arg(ms));
        QTest::qWait(ms);
    }
}

// A left click (now and then a double click) somewhere on the shown page; a click brings the
// window to the front, as it does on a desktop. An open drop-down list takes the click instead,
// or closes as a click beside it closes it.
void TestMonkey::click()
{
    TForm1 *form = window.form();
    if (QWidget *popup = QApplication::activePopupWidget()) {
        if (pick(2) == 0) {
            const QPoint at(pick(popup->width()), pick(popup->height()));
            QWidget *target = popup->childAt(at) ? popup->childAt(at) : popup;
            Log(QStringLiteral("click in the drop-down list at %1,%2").arg(at.x()).arg(at.y()));
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(popup, at));
        } else {
            Log(QStringLiteral("click beside the drop-down list"));
            popup->close();
        }
        return;
    }
    if (!form->isActiveWindow() && !QApplication::activeModalWidget())
        form->activateWindow();
    QWidget *page = currentPage();
    const QPoint at(pick(page->width()), pick(page->height()));
    QWidget *target = page->childAt(at) ? page->childAt(at) : page;
    const QPoint local = target->mapFrom(page, at);
    if (pick(8) == 0) {
        Log(QStringLiteral("double click %1 at %2,%3")
                .arg(Name(target))
                .arg(local.x())
                .arg(local.y()));
        QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    } else {
        Log(QStringLiteral("click %1 at %2,%3").arg(Name(target)).arg(local.x()).arg(local.y()));
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
    }
}

// A drag with the left or right button across the shown page: on a chart that zooms into a
// rectangle, undoes the zoom or pans; elsewhere it is a press, moves and a release.
void TestMonkey::drag()
{
    QWidget *page = currentPage();
    const QPoint from(pick(page->width()), pick(page->height()));
    QWidget *target = page->childAt(from) ? page->childAt(from) : page;
    const Qt::MouseButton button = pick(3) == 0 ? Qt::RightButton : Qt::LeftButton;
    const QPoint start = target->mapFrom(page, from);
    const QPoint end = start + QPoint(pick(401) - 200, pick(301) - 150);
    Log(QStringLiteral("%1 drag on %2 from %3,%4 to %5,%6")
            .arg(button == Qt::LeftButton ? QLatin1String("left") : QLatin1String("right"),
                 Name(target))
            .arg(start.x())
            .arg(start.y())
            .arg(end.x())
            .arg(end.y()));
    QPointer<QWidget> guard(target);
    QTest::mousePress(target, button, {}, start);
    for (int i = 1; i <= 4 && guard; ++i)
        QTest::mouseMove(target, start + (end - start) * i / 4);
    if (guard)
        QTest::mouseRelease(target, button, {}, end);
}

// A button of the page pressed as a student presses it: check boxes, radio buttons, start and
// copy buttons, OK, Abort, Help. Close only now and then, as it ends the window.
void TestMonkey::pressButton()
{
    QList<QAbstractButton *> buttons;
    for (QWidget *w : usableControls())
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            buttons << b;
    if (buttons.isEmpty())
        return;
    QAbstractButton *button = buttons.at(pick(int(buttons.size())));
    if (button->objectName() == QLatin1String("BitBtn1") && pick(20) != 0)
        return;
    if (pick(2) == 0) {
        Log(QStringLiteral("mouse press on %1").arg(button->objectName()));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    } else {
        Log(QStringLiteral("press %1").arg(button->objectName()));
        button->click();
    }
}

// A press on an arrow button of a spin edit of the page, held now and then for a few repeats.
void TestMonkey::spinArrow()
{
    QList<QWidget *> arrows;
    for (SpinEdit *spin : currentPage()->findChildren<SpinEdit *>())
        if (spin->isVisible() && spin->isEnabled())
            arrows << spin->findChild<QWidget *>(QStringLiteral("arrowButtons"));
    arrows.removeAll(nullptr);
    if (arrows.isEmpty())
        return;
    QWidget *arrow = arrows.at(pick(int(arrows.size())));
    const bool up = pick(2) == 0;
    const QPoint at(arrow->width() / 2, up ? arrow->height() / 4 : arrow->height() * 3 / 4);
    const int repeats = pick(4) == 0 ? 1 + pick(5) : 0;
    Log(QStringLiteral("%1 arrow of %2%3")
            .arg(up ? QLatin1String("up") : QLatin1String("down"), Name(arrow->parentWidget()))
            .arg(repeats ? QStringLiteral(", held for %1 repeats").arg(repeats) : QString()));
    QPointer<QWidget> guard(arrow);
    QTest::mousePress(arrow, Qt::LeftButton, {}, at);
    for (int i = 0; i < repeats && guard; ++i) {
        auto *repeat = arrow->findChild<QTimer *>(QStringLiteral("autoRepeat"));
        if (!repeat || !repeat->isActive())
            break;
        QTimerEvent event(repeat->timerId());
        QCoreApplication::sendEvent(repeat, &event);
    }
    if (guard)
        QTest::mouseRelease(arrow, Qt::LeftButton, {}, at);
}

// Typing into whatever has the focus, or into a text field of the page taken with Tab: digits
// mostly, both separators, signs, exponents, blanks, Cyrillic letters and editing keys.
void TestMonkey::type()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || pick(3) == 0) {
        QList<QWidget *> fields;
        for (QWidget *w : usableControls())
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                qobject_cast<QPlainTextEdit *>(w) || qobject_cast<SpinEdit *>(w))
                fields << w;
        if (!fields.isEmpty()) {
            QWidget *field = fields.at(pick(int(fields.size())));
            Log(QStringLiteral("focus %1").arg(field->objectName()));
            field->setFocus(Qt::TabFocusReason);
            focus = QApplication::focusWidget();
        }
    }
    if (!focus)
        return;
    static const QString pool = QStringLiteral("0123456789012345,.,.+-eE aбЖ\u0456");
    const int count = 1 + pick(5);
    QString typed;
    QPointer<QWidget> target(focus);
    for (int i = 0; i < count && target; ++i) {
        const int at = pick(int(pool.size() + std::size(kEditKeys)));
        if (at < pool.size()) {
            const QChar c = pool.at(at);
            typed += c;
            if (c.unicode() < 128) {
                QTest::keyClicks(target, QString(c));
            } else {
                // QTest knows only ASCII keys; a Cyrillic letter comes as its text.
                TypeText(target, QString(c));
            }
        } else {
            const Key &key = kEditKeys[at - pool.size()];
            typed += QLatin1String(key.name);
            QTest::keyClick(target, key.key, key.modifiers);
        }
        if (QApplication::focusWidget())
            target = QApplication::focusWidget();
    }
    Log(QStringLiteral("type %1 into %2").arg(typed, Name(target)));
}

// A whole set of coil readings, as a student types them from the meters: the coil test page,
// each field selected and typed over with the regional separator, then OK or Enter.
void TestMonkey::coilReadings()
{
    clickTab(1);
    const QString separator = QString(QChar(char16_t(DecimalSeparator())));
    const auto reading = [&](int whole, int tenths) {
        return QString::number(whole) + (tenths ? separator + QString::number(tenths) : QString());
    };
    // U~ 20 to 240 V, I~ 0,1 to 4,9 A, f 50 Hz or a few others, U= 5 to 60 V, I= 0,1 to 4,9 A.
    static const int frequencies[] = {50, 50, 50, 60, 400};
    const QString readings[] = {reading(20 + pick(221), pick(10)), reading(pick(5), 1 + pick(9)),
                                QString::number(frequencies[pick(5)]),
                                reading(5 + pick(56), pick(10)), reading(pick(5), 1 + pick(9))};
    const char *fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
    Log(QStringLiteral("coil readings %1")
            .arg(QStringList(std::begin(readings), std::end(readings)).join(u' ')));
    for (int i = 0; i < 5; ++i) {
        QPointer<QLineEdit> edit = window.find<QLineEdit>(fields[i]);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (edit)
            QTest::keyClicks(edit, readings[i]);
    }
    if (pick(2) == 0) {
        Log(QStringLiteral("  and Enter"));
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Return);
    } else {
        Log(QStringLiteral("  and OK"));
        window.find<QAbstractButton>("BitBtn3")->click();
    }
}

// A student's way to a graph: the graphs check box on the experiment page, the graph settings
// page, the graph's check box and its start button, each clicked where it is not so already.
void TestMonkey::startGraph()
{
    const int graph = 1 + pick(3);
    Log(QStringLiteral("on to graph %1").arg(graph));
    clickTab(2);
    auto *graphs = window.find<QCheckBox>("CheckBox1");
    if (!graphs->isChecked())
        QTest::mouseClick(graphs, Qt::LeftButton, {}, graphs->rect().center());
    if (!clickTab(4))
        return;
    auto *box =
        window.find<QCheckBox>(QByteArray("CheckBox" + QByteArray::number(graph + 1)).constData());
    if (!box->isChecked())
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    auto *start =
        window.find<QAbstractButton>(QByteArray("Button" + QByteArray::number(graph)).constData());
    if (start->isEnabled() && start->isVisible())
        QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
}

// Clicks the tab of the page at that place in the page order, if its tab is shown.
bool TestMonkey::clickTab(int pageIndex)
{
    auto *pages = window.find<PageControl>("PageControl1");
    auto *strip = window.find<QTabBar>("PageControl1Tabs");
    const int tab = pages->shownTabCaptions().indexOf(pages->tabCaption(pages->page(pageIndex)));
    if (tab < 0)
        return false;
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab).center());
    return pages->currentPage() == pages->page(pageIndex);
}

// Moving about and acting with the keyboard, wherever the focus is.
void TestMonkey::key()
{
    const Key &key = kMoveKeys[pick(int(std::size(kMoveKeys)))];
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.form();
    Log(QStringLiteral("key %1 on %2").arg(QLatin1String(key.name), Name(target)));
    QTest::keyClick(target, key.key, key.modifiers);
}

// Every running timer of the window fires now, a few times over (sweeps, the zoom animation,
// the clock), and a little real time passes.
void TestMonkey::tick()
{
    QList<QPointer<QTimer>> timers;
    for (QTimer *timer : window.form()->findChildren<QTimer *>())
        if (timer->isActive() && !timer->objectName().isEmpty())
            timers << timer;
    const int times = 1 + pick(5);
    for (int i = 0; i < times; ++i) {
        for (const QPointer<QTimer> &timer : timers) {
            if (!timer || !timer->isActive())
                continue;
            Log(QStringLiteral("tick %1").arg(timer->objectName()));
            QTimerEvent event(timer->timerId());
            QCoreApplication::sendEvent(timer, &event);
        }
    }
    QTest::qWait(1 + pick(4));
}

// Something done in the journal window: opened by Ctrl+J while it is hidden; once shown, a click
// or a key on one of its controls (the table, its buttons, the exploring field and slider, the
// resonance check box), or the window closed.
void TestMonkey::journalEvent()
{
    JournalWindow *journal = FindJournal();
    if (!journal || !journal->isVisible()) {
        Log(QStringLiteral("Ctrl+J"));
        QTest::keyClick(window.form(), Qt::Key_J, Qt::ControlModifier);
        return;
    }
    ++reach_.journal;
    if (pick(30) == 0) {
        Log(QStringLiteral("journal closed"));
        journal->close();
        return;
    }
    QList<QWidget *> controls;
    for (QWidget *w : journal->findChildren<QWidget *>())
        if (w->isVisible() && w->isEnabled() && !w->objectName().isEmpty() && w->width() > 0 &&
            w->height() > 0)
            controls << w;
    if (controls.isEmpty())
        return;
    QWidget *control = controls[pick(int(controls.size()))];
    if (pick(2) == 0) {
        const QPoint at(pick(control->width()), pick(control->height()));
        QWidget *target = control->childAt(at) ? control->childAt(at) : control;
        Log(QStringLiteral("journal click %1 at %2,%3").arg(Name(target)).arg(at.x()).arg(at.y()));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(control, at));
        return;
    }
    static const Key keys[] = {
        {Qt::Key_Delete, Qt::NoModifier, "Delete"}, {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},     {Qt::Key_PageUp, Qt::NoModifier, "PgUp"},
        {Qt::Key_PageDown, Qt::NoModifier, "PgDn"}, {Qt::Key_Home, Qt::NoModifier, "Home"},
        {Qt::Key_End, Qt::NoModifier, "End"},       {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},       {Qt::Key_5, Qt::NoModifier, "5"},
        {Qt::Key_Comma, Qt::NoModifier, ","},       {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    };
    const Key &key = keys[pick(int(std::size(keys)))];
    Log(QStringLiteral("journal key %1 on %2").arg(QLatin1String(key.name), Name(control)));
    QTest::keyClick(control, key.key, key.modifiers);
}

// A shown tab clicked on the strip.
void TestMonkey::tabClick()
{
    auto *strip = window.find<QTabBar>("PageControl1Tabs");
    if (strip->count() == 0)
        return;
    const int tab = pick(strip->count());
    Log(QStringLiteral("tab %1").arg(strip->tabText(tab)));
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab).center());
}

// The system announces changed regional settings: the decimal separator turns from the comma
// of the Ukrainian settings to the point of the English ones, or back.
void TestMonkey::regionalSettings()
{
    const bool comma = QLocale().decimalPoint() == QLatin1String(",");
    const QLocale next = comma ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : QLocale(QLocale::Ukrainian, QLocale::Ukraine);
    Log(QStringLiteral("regional settings now %1").arg(next.name()));
    QLocale::setDefault(next);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(top, &change);
    }
}

// A few events queued one behind the other: the first that starts a reveal or opens an error
// box meets the rest inside it, as a student's quick clicks and keys meet a running reveal.
// Each is chosen when it is handled, on the window as it is then.
void TestMonkey::queueEvents(int depth)
{
    const int count = 2 + pick(5);
    Log(QStringLiteral("queue %1 events").arg(count));
    for (int i = 0; i < count; ++i)
        QMetaObject::invokeMethod(
            window.form(),
            [this, depth] {
                if (window.form() && window.form()->isVisible()) {
                    Log(QStringLiteral("  (queued, reveal depth %1)").arg(RevealDepth()));
                    oneEvent(depth + 1);
                }
            },
            Qt::QueuedConnection);
    // Most often a press of the page's OK button goes first, so the rest meet its reveal.
    if (pick(3) != 0) {
        for (const char *ok : {"BitBtn3", "BitBtn4"}) {
            auto *button = window.find<QAbstractButton>(ok);
            if (button->isVisible() && button->isEnabled()) {
                Log(QStringLiteral("press %1 with events queued").arg(ok));
                button->click();
            }
        }
    }
    QTest::qWait(1 + pick(5));
}

bool TestMonkey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window.form() && event->type() == QEvent::Close)
        closeRequested_ = true;
    return QObject::eventFilter(watched, event);
}

void TestMonkey::randomEventsLeaveTheWindowWorking_data()
{
    QTest::addColumn<quint32>("seed");
    bool fixed = false;
    const quint32 only = qEnvironmentVariableIntValue("MONKEY_SEED", &fixed);
    if (fixed) {
        fullRun_ = false;
        QTest::newRow("chosen seed") << only;
        return;
    }
    for (quint32 seed : {1u, 17u, 2026u, 40961u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestMonkey::randomEventsLeaveTheWindowWorking()
{
    QFETCH(quint32, seed);
    currentSeed = seed;
    trailPrinted = false;
    {
        const std::lock_guard<std::mutex> lock(trailLock);
        trail.clear();
    }
    strangeMessages_.clear();
    reach_ = Reach();
    random_.seed(seed);
    bool set = false;
    int events = qEnvironmentVariableIntValue("MONKEY_EVENTS", &set);
    if (set)
        fullRun_ = false;
    else
        events = 3000;

    // A student's machine: Ukrainian regional settings, the comma as decimal separator, which
    // the step list's texts are written with.
    RegionalSettingsGuard ukrainian(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    openWindow();
    for (int i = 0; i < events; ++i) {
        oneEvent(0);
        hangWatch_->step();
        look();
        if (window.form()->isVisible())
            continue;
        // Only Close (or a close request that waited for a reveal) may end the window.
        if (!closeRequested_) {
            PrintTrail("the window vanished with no close request");
            QFAIL("the window closed by itself");
        }
        Log(QStringLiteral("    (window closed; a fresh one)"));
        ++reach_.closes;
        openWindow();
    }

    // Sweeps still running are left to end with the window; what matters is that the window
    // still answers: no box is left open, pages switch and a typed reading arrives.
    QTest::qWait(20);
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    window.form()->activateWindow();
    auto *pages = window.find<PageControl>("PageControl1");
    QWidget *coilPage = pages->page(1);
    pages->setCurrentPage(coilPage);
    auto *edit = window.find<QLineEdit>("Edit1");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("123"));
    const bool answers = !QApplication::activeModalWidget() && pages->currentPage() == coilPage &&
                         edit->text() == QLatin1String("123");

    std::printf("seed %u: %d events, %d error boxes, %d windows closed by Close, pages reached "
                "%zu of 8, coil store filled after %d events, most points in a series %d, "
                "%d events inside a reveal, %d copies, %d events in the journal\n",
                seed, events, reach_.boxes, reach_.closes, reach_.pages.size(), reach_.storeFilled,
                reach_.mostPoints, reach_.insideReveal, reach_.copies, reach_.journal);
    std::fflush(stdout);
    if (!answers || !strangeMessages_.isEmpty())
        PrintTrail("failed");
    for (const QString &message : std::as_const(strangeMessages_))
        std::fprintf(stderr, "unexpected error box: %s\n", qPrintable(message));
    QVERIFY2(strangeMessages_.isEmpty(),
             "an error box showed a message that no failure of the program has");
    QVERIFY2(answers, "the window no longer answers");

    all_.pages.insert(reach_.pages.begin(), reach_.pages.end());
    all_.mostPoints = qMax(all_.mostPoints, reach_.mostPoints);
    all_.insideReveal += reach_.insideReveal;
    all_.copies += reach_.copies;
    all_.journal += reach_.journal;
    window.close();
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
