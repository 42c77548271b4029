#include "app/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

#include "toolkit/colours.h"
#include "toolkit/fonts.h"
#include "app/regional_settings.h"

namespace {

// Hints appear after the pointer has rested this long on a control.
constexpr int kHintPauseMs = 500;

class HintStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kHintPauseMs;
        // A second hint shows after the same pause, not at once as Qt's "fall asleep" rule
        // would have it, so every control behaves alike.
        if (hint == SH_ToolTip_FallAsleepDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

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

}  // namespace

void SetUpApplication(QApplication &app)
{
    // The layout's font names, for any control that asks for them by name.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("PT Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    app.setStyle(new HintStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    app.setPalette(ApplicationPalette(app.style()->standardPalette()));
    app.setFont(LayoutFont(-11));
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/rezonans.png")));

    ApplyRegionalSettings();
}
