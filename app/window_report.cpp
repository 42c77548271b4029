/*
 * Turns a window's title and page tabs into text, and can attach a one-shot event filter that
 * prints this text and ends the event loop.
 */
#include "app/window_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextStream>
#include <QWidget>

#include "toolkit/page_control.h"

namespace {

// Waits for the window's first paint; the report follows it, from the event loop.
class FirstPaintReporter : public QObject {
public:
    explicit FirstPaintReporter(QWidget &window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == &window_ && event->type() == QEvent::Paint) {
            // Removed at once, so a second paint arriving before the queued call cannot queue
            // another report.
            window_.removeEventFilter(this);
            // The filter runs before the window handles the paint; a direct call would report and
            // quit with nothing painted yet.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The temporary stream flushes when destroyed at the end of this statement,
                    // before quit().
                    QTextStream(stdout) << WindowReport(window_);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget &window_;
};

}  // namespace

QString WindowReport(const QWidget &window)
{
    QString report = QStringLiteral("title: %1\n").arg(window.windowTitle());
    // Without a PageControl among its descendants, the window yields the title line alone.
    if (const auto *pages = window.findChild<const PageControl *>()) {
        for (int i = 0; i < pages->count(); ++i) {
            const QWidget *page = pages->page(i);
            report += QStringLiteral("page: %1 (%2)\n")
                          .arg(pages->tabCaption(page), pages->isTabVisible(page)
                                                            ? QStringLiteral("shown")
                                                            : QStringLiteral("hidden"));
        }
    }
    return report;
}

void PrintWindowOnceShown(QWidget &window)
{
    // The window, as parent, deletes the reporter.
    new FirstPaintReporter(window);
}
