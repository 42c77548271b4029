#pragma once
// Everything start-up sets up for the whole application (fonts, style, hints, regional
// settings). main() calls it, and so does every GUI test, so both run the same application.

class QApplication;

void SetUpApplication(QApplication &app);
