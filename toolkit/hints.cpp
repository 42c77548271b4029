#include "toolkit/hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace {

class HintPauseStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kHintPauseMs;
        // Every hint waits the full pause, also right after another one has been shown.
        if (hint == SH_ToolTip_FallAsleepDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Shows each hint for the same time, whatever its length (Qt would scale it with the text).
class HintDuration : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        // A control without a hint of its own lets the event travel on to its parent, where
        // this filter sees it again; controls that answer hints themselves keep doing so.
        if (event->type() != QEvent::ToolTip || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (widget->toolTip().isEmpty())
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), kHintShowMs);
        return true;
    }
};

}  // namespace

void InstallHints(QApplication &app)
{
    app.setStyle(new HintPauseStyle(app.style()->name()));
    app.installEventFilter(new HintDuration(&app));
}
