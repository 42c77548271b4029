#pragma once
// Spoken announcements: a text a screen reader speaks at once, where the focus is, without the
// focus moving and without anything shown. A result that appears on a caption is announced, so a
// listener hears it as a sighted student sees it fill.
//
// Qt 6.4 has no announcement event of its own; the text is told as a notification of the window
// that appears (what screen readers speak of a notification: its text, once). Nothing is made,
// sent or spoken where no assistive technology listens.

class QString;
class QWidget;

// Announces `text` as a notification of the control `from` (a caption that shows a result).
// Announcements of different controls are each spoken; of one control, the newest.
void Announce(QWidget *from, const QString &text);

// The last text announced for `from`; empty when none was.
QString LastAnnouncement(QWidget *from);
