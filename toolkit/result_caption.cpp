#include "toolkit/result_caption.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include "core/number_text.h"
#include "toolkit/announcement.h"
#include "toolkit/colours.h"
#include "toolkit/spoken_text.h"
#include "toolkit/static_text.h"
#include "toolkit/utf8_text.h"

namespace {

int revealDepth = 0;

RevealNotifierObject &TheNotifier()
{
    static RevealNotifierObject notifier;
    return notifier;
}
int revealPauseMs = kRevealPauseMs;
RevealTestHooks testHooks;

// Counts a reveal as running from its first step until it returns, however it returns.
class RunningReveal {
public:
    RunningReveal() { ++revealDepth; }
    ~RunningReveal()
    {
        if (--revealDepth == 0)
            emit TheNotifier().outermostRevealFinished();
    }
    RunningReveal(const RunningReveal &) = delete;
    RunningReveal &operator=(const RunningReveal &) = delete;
};

void ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (testHooks.afterEventPass)
        testHooks.afterEventPass();
}

// The whole user interface stands still during the pause: nothing is painted or handled.
void Pause()
{
    if (testHooks.pause)
        testHooks.pause(revealPauseMs);
    else
        QThread::msleep(static_cast<unsigned long>(revealPauseMs));
}

}  // namespace

QString CaptionText(const CaptionEntry &entry, double value)
{
    return entry.prefix + QStringFromUtf8(RoundedNumberText(value, entry.precision)) + entry.suffix;
}

bool RevealCaptions(const QList<CaptionEntry> &entries)
{
    RunningReveal running;
    QStringList shown;
    for (const CaptionEntry &entry : entries) {
        Q_ASSERT(entry.value);
        ProcessPendingEvents();
        Pause();
        // The value is read only now: a handler run during the event processing may have
        // changed what it comes from.
        const double value = entry.value();
        const QString text = CaptionText(entry, value);
        entry.caption->setText(text);
        if (entry.twin)
            entry.twin->setText(text);
        entry.caption->setBackgroundColour(clWhite);
        // A listener hears the result as it appears, named by the caption's hint.
        Announce(entry.caption,
                 SpokenResult(entry.caption->toolTip(), entry.prefix,
                              QStringFromUtf8(RoundedNumberText(value, entry.precision)),
                              entry.suffix));
        shown << text;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].caption->text() != shown[i] ||
            entries[i].caption->backgroundColour() != clWhite)
            return false;
    }
    return true;
}

void ResetCaptions(const QList<CaptionEntry> &entries)
{
    for (const CaptionEntry &entry : entries)
        entry.caption->setText(entry.placeholder);
    for (const CaptionEntry &entry : entries)
        entry.caption->setBackgroundColour(clSilver);
}

int RevealDepth()
{
    return revealDepth;
}

RevealNotifierObject *RevealNotifier()
{
    return &TheNotifier();
}

void SetRevealPauseForTests(int ms)
{
    revealPauseMs = ms;
}

void SetRevealTestHooks(RevealTestHooks hooks)
{
    testHooks = std::move(hooks);
}
