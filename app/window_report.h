#pragma once
// The installation check's view of the program: with REZONANS_PRINT_WINDOW=1 in the
// environment, main() has the window print its title and the captions of its pages to standard
// output once it has been painted, and the program quits. Nothing else reads the variable.

class QString;
class QWidget;

// "title: <title>" and one "page: <caption> (shown|hidden)" line per page, in page order.
QString WindowReport(const QWidget &window);

// Prints WindowReport(window) after the window's first paint, then quits the application.
void PrintWindowOnceShown(QWidget &window);
