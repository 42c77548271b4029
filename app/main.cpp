#include <QApplication>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "app/window_report.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    TForm1 form;
    // The installation check starts the installed program this way to see its window come up.
    if (qEnvironmentVariableIntValue("REZONANS_PRINT_WINDOW") == 1)
        PrintWindowOnceShown(form);
    form.show();
    return app.exec();
}
