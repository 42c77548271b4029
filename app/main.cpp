#include <QApplication>

#include "app/application_setup.h"
#include "app/main_window.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    TForm1 form;
    form.show();
    return app.exec();
}
