#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "app/application_setup.h"
#include "support/separator_guard.h"
#include "toolkit/colours.h"
#include "toolkit/result_caption.h"
#include "toolkit/static_text.h"

namespace {

QList<CaptionValue> Constants(const QList<double> &values)
{
    QList<CaptionValue> result;
    for (double v : values)
        result << [v] { return v; };
    return result;
}

// The entries, each given the value of the same place in `values`.
QList<CaptionEntry> Showing(QList<CaptionEntry> entries, const QList<CaptionValue> &values)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries[i].value = values.value(i);
    return entries;
}

// Runs `call` from the event loop: the next event-processing step of a reveal handles it, as
// it would handle a click made during the pause.
template <class F>
void Post(QObject *context, F call)
{
    QMetaObject::invokeMethod(context, call, Qt::QueuedConnection);
}

const QColor kTwinColour = clAqua;

}  // namespace

class TestResultCaption : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void init();
    void cleanup();

    void revealShowsValuesOnWhiteAndTwinsKeepTheirColour();
    void eachCaptionFollowsOneEventPassAndOnePause();
    void resetWritesAllTextsThenAllColoursAndLeavesTwins();
    void valueIsTakenAtItsOwnStep();
    void resetDuringRevealLeavesEarlierCaptionsAsPlaceholders();
    void nestedRevealIsOverwrittenByTheOuterOne();

private:
    QStringList captionTexts() const;

    std::unique_ptr<QWidget> page;
    QList<StaticText *> captions;
    QList<StaticText *> twins;
    QList<CaptionEntry> entries;
    QStringList trace;
    QList<int> pauses;
    std::unique_ptr<SeparatorGuard> separator;
};

// Four captions; the first two have twins on a page of their own colour.
void TestResultCaption::init()
{
    separator = std::make_unique<SeparatorGuard>(U',');
    page = std::make_unique<QWidget>();
    captions.clear();
    twins.clear();
    trace.clear();
    pauses.clear();
    for (int i = 0; i < 4; ++i) {
        auto *caption = new StaticText(page.get());
        caption->setText(QString("initial %1").arg(i));
        captions << caption;
        connect(caption, &StaticText::textChanged, this,
                [this, i] { trace << QString("text %1").arg(i); });
        connect(caption, &StaticText::backgroundColourChanged, this,
                [this, i] { trace << QString("colour %1").arg(i); });
    }
    for (int i = 0; i < 2; ++i) {
        auto *twin = new StaticText(page.get());
        twin->setBackgroundColour(kTwinColour);
        twins << twin;
        connect(twin, &StaticText::textChanged, this,
                [this, i] { trace << QString("twin %1").arg(i); });
        connect(twin, &StaticText::backgroundColourChanged, this,
                [this, i] { trace << QString("twin colour %1").arg(i); });
    }
    entries = {
        {captions[0],
         twins[0],
         QString::fromUtf8("Zк="),
         5,
         QString::fromUtf8(" Ом"),
         QString::fromUtf8("Zк= ... Ом"),
         {}},
        {captions[1], twins[1], "I=", 4, QString::fromUtf8("А"), QString::fromUtf8("I= ... А"), {}},
        {captions[2],
         nullptr,
         QString::fromUtf8("cos(ф)="),
         3,
         QString(),
         QString::fromUtf8("cos(ф)=..."),
         {}},
        {captions[3],
         nullptr,
         QString::fromUtf8("кут(ф)="),
         5,
         "\"",
         QString::fromUtf8("кут(ф)=...\""),
         {}},
    };
    SetRevealTestHooks({[this] { trace << "events"; },
                        [this](int ms) {
                            trace << "pause";
                            pauses << ms;
                        }});
}

void TestResultCaption::cleanup()
{
    SetRevealTestHooks({});
    SetRevealPauseForTests(kRevealPauseMs);
    page.reset();
    separator.reset();
}

QStringList TestResultCaption::captionTexts() const
{
    QStringList texts;
    for (const StaticText *caption : captions)
        texts << caption->text();
    return texts;
}

void TestResultCaption::revealShowsValuesOnWhiteAndTwinsKeepTheirColour()
{
    RevealCaptions(Showing(entries, Constants({48.98979485566356, 0.62413, 0.9996, -61.0571})));

    const QStringList shown = {QString::fromUtf8("Zк=48,99 Ом"), QString::fromUtf8("I=0,6241А"),
                               QString::fromUtf8("cos(ф)=1"),
                               QString::fromUtf8("кут(ф)=-61,057\"")};
    QCOMPARE(captionTexts(), shown);
    for (const StaticText *caption : captions)
        QCOMPARE(caption->backgroundColour(), clWhite);
    QCOMPARE(twins[0]->text(), shown[0]);
    QCOMPARE(twins[1]->text(), shown[1]);
    for (const StaticText *twin : twins)
        QCOMPARE(twin->backgroundColour(), kTwinColour);
    QCOMPARE(RevealDepth(), 0);
}

// n entries: n event passes and n pauses, the first before the first caption is set, none
// after the last. The pause asked for is the reveal pace, 200 ms.
void TestResultCaption::eachCaptionFollowsOneEventPassAndOnePause()
{
    QTimer::singleShot(0, this, [this] { trace << "pending event"; });

    RevealCaptions(Showing(entries, Constants({1, 2, 3, 4})));

    const QStringList expected = {"pending event", "events", "pause",  "text 0",  "twin 0",
                                  "colour 0",      "events", "pause",  "text 1",  "twin 1",
                                  "colour 1",      "events", "pause",  "text 2",  "colour 2",
                                  "events",        "pause",  "text 3", "colour 3"};
    QCOMPARE(trace, expected);
    QCOMPARE(pauses, QList<int>({200, 200, 200, 200}));
}

void TestResultCaption::resetWritesAllTextsThenAllColoursAndLeavesTwins()
{
    RevealCaptions(Showing(entries, Constants({1, 2, 3, 4})));
    trace.clear();

    ResetCaptions(entries);

    QCOMPARE(trace, QStringList({"text 0", "text 1", "text 2", "text 3", "colour 0", "colour 1",
                                 "colour 2", "colour 3"}));
    QCOMPARE(captionTexts(),
             QStringList({QString::fromUtf8("Zк= ... Ом"), QString::fromUtf8("I= ... А"),
                          QString::fromUtf8("cos(ф)=..."), QString::fromUtf8("кут(ф)=...\"")}));
    for (const StaticText *caption : captions)
        QCOMPARE(caption->backgroundColour(), clSilver);
    QCOMPARE(twins[0]->text(), QString::fromUtf8("Zк=1 Ом"));
    QCOMPARE(twins[1]->text(), QString::fromUtf8("I=2А"));

    // A second reset writes nothing: every text and colour is already what it writes.
    trace.clear();
    ResetCaptions(entries);
    QVERIFY(trace.isEmpty());
}

// The experiment's last value comes from a working value that a handler run in the event
// processing may change; the caption shows it as it stands at its own step.
void TestResultCaption::valueIsTakenAtItsOwnStep()
{
    double working = 1;
    SetRevealTestHooks({{}, [&](int) { working += 1; }});
    const CaptionValue current = [&] { return working; };

    RevealCaptions(Showing(entries, {current, current, current, current}));

    QCOMPARE(captionTexts(),
             QStringList({QString::fromUtf8("Zк=2 Ом"), QString::fromUtf8("I=3А"),
                          QString::fromUtf8("cos(ф)=4"), QString::fromUtf8("кут(ф)=5\"")}));
}

// A reset clicked during the pause of the third caption is handled at the start of the fourth
// step: the three captions shown so far go back to placeholders, the fourth shows its value.
void TestResultCaption::resetDuringRevealLeavesEarlierCaptionsAsPlaceholders()
{
    int pauseCount = 0;
    SetRevealTestHooks({{}, [&](int) {
                            if (++pauseCount == 3)
                                Post(page.get(), [this] { ResetCaptions(entries); });
                        }});

    RevealCaptions(Showing(entries, Constants({1, 2, 3, 4})));

    QCOMPARE(captionTexts(),
             QStringList({QString::fromUtf8("Zк= ... Ом"), QString::fromUtf8("I= ... А"),
                          QString::fromUtf8("cos(ф)=..."), QString::fromUtf8("кут(ф)=4\"")}));
    QCOMPARE(captions[0]->backgroundColour(), clSilver);
    QCOMPARE(captions[2]->backgroundColour(), clSilver);
    QCOMPARE(captions[3]->backgroundColour(), clWhite);
    QCOMPARE(twins[1]->text(), QString::fromUtf8("I=2А"));
}

// A second OK during the first pause runs a whole reveal inside the outer one. The outer
// reveal then goes on with its own values from its second caption; the notifier fires once,
// when the outer reveal returns.
void TestResultCaption::nestedRevealIsOverwrittenByTheOuterOne()
{
    int depthInNested = 0;
    QList<CaptionValue> nested = Constants({10, 20, 30, 40});
    nested[0] = [&] {
        depthInNested = RevealDepth();
        return 10.0;
    };
    bool posted = false;
    SetRevealTestHooks({{}, [&](int) {
                            if (!posted) {
                                posted = true;
                                Post(page.get(), [&] { RevealCaptions(Showing(entries, nested)); });
                            }
                        }});
    QStringList atFinish;
    int depthAtFinish = -1;
    RevealNotifierObject *notifier = RevealNotifier();
    connect(notifier, &RevealNotifierObject::outermostRevealFinished, page.get(), [&] {
        atFinish = captionTexts();
        depthAtFinish = RevealDepth();
    });
    QSignalSpy finished(notifier, &RevealNotifierObject::outermostRevealFinished);

    RevealCaptions(Showing(entries, Constants({1, 2, 3, 4})));

    const QStringList expected = {QString::fromUtf8("Zк=10 Ом"), QString::fromUtf8("I=2А"),
                                  QString::fromUtf8("cos(ф)=3"), QString::fromUtf8("кут(ф)=4\"")};
    QCOMPARE(captionTexts(), expected);
    QCOMPARE(twins[0]->text(), QString::fromUtf8("Zк=10 Ом"));
    QCOMPARE(twins[1]->text(), QString::fromUtf8("I=2А"));
    QCOMPARE(depthInNested, 2);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(atFinish, expected);
    QCOMPARE(depthAtFinish, 0);
}

QTEST_MAIN(TestResultCaption)
#include "tst_result_caption.moc"
