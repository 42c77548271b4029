#include "app/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "app/application_setup.h"
#include "app/regional_settings.h"
#include "app/window_keys.h"
#include "lab/course_texts.h"
#include "toolkit/context_help.h"
#include "toolkit/owner_window.h"
#include "toolkit/page_control.h"
#include "toolkit/result_caption.h"
#include "toolkit/utf8_text.h"

namespace {

// The reveal sequence of the result captions pumps pending events; a close request that arrives
// in the middle of it waits until the outermost reveal's handler has returned.
bool RevealRunning()
{
    return RevealDepth() > 0;
}

}  // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringFromUtf8(kCourseName));
    setWindowIcon(ProgramIcon());
    setFixedSize(788, 528);
    // Help context 1 for the whole window: every control inside has none of its own.
    SetHelpContext(this, 1);
    SetHelpFile(this, QStringLiteral("Vilmora.hlp"));
    SetOwnerWindow(this);

    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->move(0, 0);
    TabSheet1 = PageControl1->addPage(QStringLiteral("Інформація"), QStringLiteral("TabSheet1"));
    TabSheet2 =
        PageControl1->addPage(QStringLiteral("Випробування котушки"), QStringLiteral("TabSheet2"));
    TabSheet3 = PageControl1->addPage(QStringLiteral("Дослідження резонансу струмів"),
                                      QStringLiteral("TabSheet3"));
    TabSheet4 = PageControl1->addPage(QStringLiteral("Запитання"), QStringLiteral("TabSheet4"));
    // The graph settings and chart pages start with their tabs hidden.
    TabSheet5 = PageControl1->addPage(QStringLiteral("Параметри графіків"),
                                      QStringLiteral("TabSheet5"), false);
    TabSheet6 =
        PageControl1->addPage(QStringLiteral("Графік 1"), QStringLiteral("TabSheet6"), false);
    TabSheet7 =
        PageControl1->addPage(QStringLiteral("Графік 2"), QStringLiteral("TabSheet7"), false);
    // The layout's caption of the third graph page, misspelt as it stands.
    TabSheet8 =
        PageControl1->addPage(QStringLiteral("Грфік 3"), QStringLiteral("TabSheet8"), false);
    PageControl1->setCurrentPage(TabSheet1);

    BuildTabSheet1();
    BuildTabSheet2();
    BuildTabSheet3();
    BuildTabSheet4();
    BuildTabSheet5();
    BuildChartPages();

    new WindowKeys(this, PageControl1);

    // No control is named as the first to be focused: the first in the tab order, the tab
    // strip, has the focus when the window is shown.
    PageControl1->tabStrip()->setFocus(Qt::OtherFocusReason);

    CentreOnScreen();

    connect(RevealNotifier(), &RevealNotifierObject::outermostRevealFinished, this,
            &TForm1::CarryOutPendingClose, Qt::QueuedConnection);
}

TForm1::~TForm1() = default;

void TForm1::closeEvent(QCloseEvent *event)
{
    // A reveal in progress finishes at its usual pace with the window still shown; the close
    // is carried out once the outermost reveal has returned.
    if (RevealRunning()) {
        closePending_ = true;
        event->ignore();
        return;
    }
    closePending_ = false;
    event->accept();
}

void TForm1::CarryOutPendingClose()
{
    if (closePending_ && !RevealRunning())
        close();
}

void TForm1::CentreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window's position is that of its frame, whose size is known only once the window
    // system has one for it; until then it is the client area's.
    const QRect area = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    move(area.x() + (area.width() - frame.width()) / 2,
         area.y() + (area.height() - frame.height()) / 2);
}

bool TForm1::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LocaleChange: ApplyRegionalSettings(); break;
    case QEvent::Show:
        if (!shownOnce_) {
            shownOnce_ = true;
            CentreOnScreen();
        }
        break;
    default: break;
    }
    return QWidget::event(event);
}
