#pragma once
// Everything start-up sets up for the whole application (fonts, style, hints, regional
// settings, Qt's own texts in Ukrainian). main() calls it, and so does every GUI test, so both
// run the same application.

class QApplication;
class QIcon;

void SetUpApplication(QApplication &app);

// The program's icon, for the application and the window.
QIcon ProgramIcon();
