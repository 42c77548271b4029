/*
 * Opens a help document at the anchor of a control's context number. Contexts and file names are
 * kept as dynamic properties on the widgets themselves, so the setters and getters share no table.
 * A request climbs from the control to the nearest nonzero context, takes the file name from the
 * control's window, records the request, then shows the document in one reused window.
 */
#include "toolkit/context_help.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include "toolkit/fonts.h"
#include "toolkit/owner_window.h"

namespace {

constexpr char kContextProperty[] = "helpContext";
constexpr char kFileProperty[] = "helpFile";

HelpRequest lastRequest;
int requestCount = 0;

// The help window: one per owner, reused while it exists.
QTextBrowser *HelpWindow(QWidget *owner)
{
    // The pointer turns null when the owner destroys its child window, so a dead window is never
    // reused; a different owner gets a new one.
    static QPointer<QTextBrowser> window;
    if (window && window->parentWidget() == owner)
        return window;
    delete window.data();
    window = new QTextBrowser(owner);
    window->setWindowFlags(Qt::Window);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setWindowTitle(QStringLiteral("Довідка"));
    window->setOpenLinks(true);
    window->setOpenExternalLinks(false);
    window->setFont(LayoutFont(-13));
    // First placed over the middle of its owner, inside the screen; the user may move it.
    const QSize size(560, 480);
    window->resize(size);
    if (owner) {
        QRect place(QPoint(0, 0), size);
        place.moveCenter(owner->frameGeometry().center());
        if (const QScreen *screen = owner->screen()) {
            const QRect area = screen->availableGeometry();
            // The inner qMax keeps the upper bound from falling below the lower on a screen
            // narrower than the window, where the left edge wins. With area 0 to 1919 and width
            // 560, a left of 1500 becomes 1359.
            place.moveLeft(
                qBound(area.left(), place.left(), qMax(area.left(), area.right() - size.width())));
            place.moveTop(
                qBound(area.top(), place.top(), qMax(area.top(), area.bottom() - size.height())));
        }
        window->move(place.topLeft());
    }
    return window;
}

}  // namespace

void SetHelpContext(QWidget *control, int context)
{
    control->setProperty(kContextProperty, context);
}

int HelpContext(const QWidget *control)
{
    // An unset property converts to 0, which the climb in OpenContextHelp reads as no context.
    return control->property(kContextProperty).toInt();
}

void SetHelpFile(QWidget *window, const QString &fileName)
{
    window->setProperty(kFileProperty, fileName);
}

QString HelpFile(const QWidget *window)
{
    return window->property(kFileProperty).toString();
}

bool OpenContextHelp(QWidget *from)
{
    const QWidget *control = from;
    while (control && HelpContext(control) == 0)
        control = control->parentWidget();
    if (!control || !from)
        return false;
    const int context = HelpContext(control);
    const QString fileName = HelpFile(from->window());
    if (fileName.isEmpty())
        return false;

    // Recorded before the document is looked for, so a request whose file is missing still counts.
    lastRequest = {fileName, context};
    ++requestCount;

    // The document is looked for among the program's own resources only, by its bare name.
    const QString path = QStringLiteral(":/help/") + QFileInfo(fileName).fileName();
    QWidget *owner = OwnerWindow() ? OwnerWindow() : from->window();
    QTextBrowser *window = HelpWindow(owner);
    if (QFile::exists(path)) {
        // ":/help/a.html" with context 12 becomes "qrc:/help/a.html#context-12".
        QUrl url(QStringLiteral("qrc") + path);
        url.setFragment(QStringLiteral("context-%1").arg(context));
        window->setSource(url, QTextDocument::HtmlResource);
    } else {
        window->setPlainText(QStringLiteral("Файл довідки «%1» не знайдено.").arg(fileName));
    }
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

HelpRequest LastHelpRequest()
{
    return lastRequest;
}

int HelpRequestCount()
{
    return requestCount;
}
