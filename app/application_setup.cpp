#include "app/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QPalette>
#include <QStyle>
#include <QTranslator>

#include "app/regional_settings.h"
#include "toolkit/accessible_interfaces.h"
#include "toolkit/group_box_style.h"
#include "toolkit/colours.h"
#include "toolkit/fonts.h"
#include "toolkit/hints.h"
#include "toolkit/picture.h"

namespace {

QPalette ApplicationPalette(const QPalette &base)
{
    QPalette palette = base;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, clBtnFace);
        palette.setColor(group, QPalette::Button, clBtnFace);
        palette.setColor(group, QPalette::WindowText, clWindowText);
        palette.setColor(group, QPalette::ButtonText, clWindowText);
        palette.setColor(group, QPalette::Text, clWindowText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, clBtnFace);
    palette.setColor(QPalette::Disabled, QPalette::Button, clBtnFace);
    return palette;
}

// Qt's own texts in Ukrainian: the file dialog, the buttons of the message boxes of the windows
// beside the main one, the menus of edit fields. The main window's own texts are ours and go
// through no translation; the error box pins its button's text. Without the translations
// installed, Qt's texts stay English.
void InstallQtTranslations(QApplication &app)
{
    const QString name = QStringLiteral("qtTranslations");
    if (app.findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (translator->load(QStringLiteral("qtbase_uk"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace

QIcon ProgramIcon()
{
    return QIcon(PngResource(QStringLiteral(":/icons/rezonans.png")));
}

void SetUpApplication(QApplication &app)
{
    // The layout's font names, for any control that asks for them by name.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("PT Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    app.setStyle(QStringLiteral("Fusion"));
    InstallHints(app);
    InstallClassicGroupBoxes(app);
    app.setPalette(ApplicationPalette(app.style()->standardPalette()));
    app.setFont(LayoutFont(-11));
    app.setWindowIcon(ProgramIcon());
    // The desktop finds the program's menu entry and icon for its windows by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(REZONANS_APP_ID));

    InstallQtTranslations(app);
    InstallAccessibleInterfaces(app);
    ApplyRegionalSettings();
}
