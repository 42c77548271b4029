#pragma once
// Result captions and the paced reveal. A calculating page lists its captions as caption
// entries, in the order in which the student sees them fill; RevealCaptions shows one value
// per entry, one at a time, and ResetCaptions puts them all back to their placeholders.
//
// A caption is in one of three states: the text and colour of the layout (until the first
// reveal or reset), its placeholder on clSilver, or its value text on clWhite. A twin caption
// (on another page) receives the same value text but keeps its own background, and no reset
// touches it.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class StaticText;

// Gives an entry's value at the moment the entry is revealed, not before.
using CaptionValue = std::function<double()>;

struct CaptionEntry {
    StaticText *caption;
    StaticText *twin;     // may be null
    QString prefix;       // text before the number, blanks included
    int precision;        // for RoundedNumberText
    QString suffix;       // text after the number
    QString placeholder;  // shown after a reset
    CaptionValue value;   // what a reveal shows; a reset needs none
};

// What an entry's caption shows for `value`: prefix + rounded number + suffix.
QString CaptionText(const CaptionEntry &entry, double value);

// For each entry in order: process every pending event, pause the thread for the reveal
// pause, set the caption's text to prefix + rounded number + suffix (and its twin's text), and
// turn the caption white. Nothing follows the last entry: its text is painted when the
// handler returns to the event loop. The event processing runs other handlers in the middle
// of a reveal (a reset, a nested reveal, timer ticks); the reveal then carries on with its own
// entries. Nothing here can fail, and nothing here catches.
// Returns whether every caption still shows the text this reveal gave it, on white, when the
// reveal returns: false when a reset or another reveal run in the middle changed one.
bool RevealCaptions(const QList<CaptionEntry> &entries);

// Every caption to its placeholder, in order, then every caption to clSilver, in order.
// No events are processed and nothing pauses. Twins are left alone.
void ResetCaptions(const QList<CaptionEntry> &entries);

// How many reveals are running, a nested one counted with the one it runs inside.
int RevealDepth();

class RevealNotifierObject : public QObject {
    Q_OBJECT
signals:
    // The outermost running reveal has returned; whatever was put off until no reveal runs
    // (a close of the window) can be done now.
    void outermostRevealFinished();
};

// The one RevealNotifierObject of the program.
RevealNotifierObject *RevealNotifier();

// Length of the pause before each caption. Students watch the values appear one after another
// at this pace; it is part of the exercise, not a delay to tune.
inline constexpr int kRevealPauseMs = 200;

// Test seams. SetRevealPauseForTests shortens the pause (kRevealPauseMs restores it).
// afterEventPass is called after each event-processing step; pause, when set, is called
// in place of the thread sleep with the pause length. An empty RevealTestHooks restores the
// program's own behaviour.
void SetRevealPauseForTests(int ms);

struct RevealTestHooks {
    std::function<void()> afterEventPass;
    std::function<void(int ms)> pause;
};
void SetRevealTestHooks(RevealTestHooks hooks);
