#pragma once
// Context help. A control's help context is a number (0: none); the help that a control asks
// for is that of the first control, walking up from it through its parents, whose context is
// not 0. The window's help file names a document compiled into the program (":/help/<name>"),
// shown at the anchor "context-N" in a help window of our own, owned by the main window.

#include <QString>

class QWidget;

void SetHelpContext(QWidget *control, int context);
int HelpContext(const QWidget *control);

// The bare file name of the help document of a window ("Vilmora.hlp").
void SetHelpFile(QWidget *window, const QString &fileName);
QString HelpFile(const QWidget *window);

// Opens help for the control: false (and nothing opened) when no control from it up to its
// window has a nonzero context or the window has no help file.
bool OpenContextHelp(QWidget *from);

// The last help request, for tests: the file asked for and the context number.
struct HelpRequest {
    QString fileName;
    int context = 0;
};
HelpRequest LastHelpRequest();
int HelpRequestCount();
