#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "app/window_report.h"
#include "lab/class_view/qt/class_check_command.h"
#include "lab/class_view/qt/class_window.h"
#include "lab/journal/qt/journal_link.h"
#include "lab/virtual_bench/variant_command.h"

int main(int argc, char *argv[])
{
    // A teacher's check of a folder of hand-ins needs no window and no display.
    if (AsksForClassCheck(argc, argv)) {
        QCoreApplication app(argc, argv);
        return RunClassCheck(app.arguments(), stdout, stderr);
    }
    // The teacher's answer sheet of a variant: plain text, no window and no display.
    if (argc >= 2 && std::strcmp(argv[1], "--variant") == 0) {
        const CommandResult result =
            VariantCommand(std::vector<std::string>(argv + 2, argv + argc));
        std::fputs(result.output.c_str(), stdout);
        std::fputs(result.errors.c_str(), stderr);
        return result.exitCode;
    }
    QApplication app(argc, argv);
    SetUpApplication(app);
    // The teacher's class view alone, without the exercise's window.
    if (const QStringList arguments = app.arguments();
        arguments.contains(QStringLiteral("--class"))) {
        const qsizetype at = arguments.indexOf(QStringLiteral("--class"));
        const QString folder = at + 1 < arguments.size() && !arguments[at + 1].startsWith(u'-')
                                   ? arguments[at + 1]
                                   : QString();
        ClassWindow::showWindow(folder)->setAttribute(Qt::WA_QuitOnClose, true);
        return app.exec();
    }
    TForm1 form;
    // The installation check starts the installed program this way to see its window come up.
    if (qEnvironmentVariableIntValue("REZONANS_PRINT_WINDOW") == 1)
        PrintWindowOnceShown(form);
    form.show();
    // A journal file given to the program (a double click on one): the program starts as
    // without it, then shows that journal in the journal window.
    const QStringList arguments = app.arguments().mid(1);
    for (const QString &argument : arguments)
        if (!argument.startsWith(u'-')) {
            OpenJournalFileAtStart(form, argument);
            break;
        }
    return app.exec();
}
