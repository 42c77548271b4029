#include "toolkit/page_control.h"

#include <QApplication>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QWheelEvent>

#include "toolkit/accessible_interfaces.h"

namespace {

// The strip is 24 px high; the page frame starts 2 px above its foot so the selected tab joins
// the frame, and the page area sits 4 px inside the frame on the left, right and bottom.
constexpr int kStripHeight = 24;
constexpr int kFrameTop = kStripHeight - 2;
constexpr int kPageLeft = 4;
constexpr int kPageTop = kStripHeight;

}  // namespace

PageTabStrip::PageTabStrip(QWidget *parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("PageControl1Tabs"));
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void PageTabStrip::setNoSelection(bool none)
{
    if (noSelection_ == none)
        return;
    noSelection_ = none;
    update();
}

QSize PageTabStrip::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    size.setHeight(kStripHeight);
    return size;
}

void PageTabStrip::initStyleOption(QStyleOptionTab *option, int tabIndex) const
{
    QTabBar::initStyleOption(option, tabIndex);
    if (noSelection_) {
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        option->selectedPosition = QStyleOptionTab::NotAdjacent;
    }
}

void PageTabStrip::wheelEvent(QWheelEvent *event)
{
    // Pages change by a click or the keyboard only.
    event->ignore();
}

PageControl::PageControl(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    strip_ = new PageTabStrip(this);
    strip_->setGeometry(0, 0, kWidth, kStripHeight);
    setFocusProxy(strip_);

    connect(strip_, &QTabBar::currentChanged, this, [this](int tab) {
        if (!rebuilding_ && tab >= 0)
            changeCurrent(pageOfTab(tab));
    });
    // A press on the tab that the strip still holds as current while the current page's tab
    // is hidden changes no index, so presses are followed too.
    connect(strip_, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab >= 0)
            changeCurrent(pageOfTab(tab));
    });
}

QWidget *PageControl::addPage(const QString &caption, const QString &objectName, bool tabShown)
{
    auto *widget = new QWidget(this);
    widget->setObjectName(objectName);
    widget->setAutoFillBackground(true);
    widget->setGeometry(kPageLeft, kPageTop, kPageWidth, kPageHeight);
    widget->hide();
    pages_.append(Page{widget, caption, tabShown});
    // The new page is the last, so its tab goes at the end of the strip and the others stay as
    // they are: the strip comes out as a rebuild would make it, without measuring every tab
    // again for every page added.
    if (tabShown) {
        rebuilding_ = true;
        {
            const QSignalBlocker blocker(strip_);
            strip_->addTab(caption);
            const int tab = tabOfPage(current_);
            strip_->setCurrentIndex(tab >= 0 ? tab : 0);
            strip_->setNoSelection(tab < 0);
        }
        rebuilding_ = false;
    }
    if (current_ < 0)
        changeCurrent(0);
    return widget;
}

int PageControl::indexOf(const QWidget *page) const
{
    for (int i = 0; i < pages_.size(); ++i)
        if (pages_[i].widget == page)
            return i;
    return -1;
}

QString PageControl::tabCaption(const QWidget *page) const
{
    const int index = indexOf(page);
    return index < 0 ? QString() : pages_[index].caption;
}

void PageControl::setCurrentPage(QWidget *page)
{
    const int index = indexOf(page);
    if (index >= 0)
        changeCurrent(index);
}

void PageControl::setTabVisible(QWidget *page, bool visible)
{
    const int index = indexOf(page);
    if (index < 0 || pages_[index].tabShown == visible)
        return;
    const int tabBefore = tabOfPage(index);
    pages_[index].tabShown = visible;
    rebuildTabs();
    if (!visible && index == current_ && strip_->count() > 0)
        changeCurrent(pageOfTab(qMin(tabBefore, strip_->count() - 1)));
}

bool PageControl::isTabVisible(const QWidget *page) const
{
    const int index = indexOf(page);
    return index >= 0 && pages_[index].tabShown;
}

QStringList PageControl::shownTabCaptions() const
{
    QStringList captions;
    for (int tab = 0; tab < strip_->count(); ++tab)
        captions << strip_->tabText(tab);
    return captions;
}

int PageControl::selectedTab() const
{
    return strip_->noSelection() ? -1 : strip_->currentIndex();
}

void PageControl::selectNextPage(bool forward)
{
    const int n = int(pages_.size());
    if (n == 0)
        return;
    const int step = forward ? 1 : n - 1;
    for (int i = (current_ + step) % n; i != current_; i = (i + step) % n) {
        if (pages_[i].tabShown) {
            changeCurrent(i);
            return;
        }
    }
}

void PageControl::rebuildTabs()
{
    rebuilding_ = true;
    {
        const QSignalBlocker blocker(strip_);
        while (strip_->count() > 0)
            strip_->removeTab(strip_->count() - 1);
        for (const Page &page : pages_)
            if (page.tabShown)
                strip_->addTab(page.caption);
        const int tab = tabOfPage(current_);
        if (tab >= 0)
            strip_->setCurrentIndex(tab);
        strip_->setNoSelection(tab < 0);
    }
    rebuilding_ = false;
}

void PageControl::changeCurrent(int index)
{
    if (index < 0 || index >= pages_.size())
        return;
    const bool changed = index != current_;
    if (changed) {
        QWidget *old = currentPage();
        QWidget *next = pages_[index].widget;
        // The focus must not stay in a page that is about to be hidden: it goes to the tab
        // strip, from where Tab leads into the new page.
        QWidget *focus = QApplication::focusWidget();
        if (old && focus && (focus == old || old->isAncestorOf(focus)))
            strip_->setFocus(Qt::OtherFocusReason);
        current_ = index;
        next->show();
        next->raise();
        if (old)
            old->hide();
        // Qt tells only of the page itself: a screen reader that reviews the window must also
        // learn that the controls on the page now show, and those on the old one no longer do.
        if (old)
            TellShowingOfContents(old, false);
        TellShowingOfContents(next, true);
    }
    const int tab = tabOfPage(current_);
    {
        const QSignalBlocker blocker(strip_);
        if (tab >= 0)
            strip_->setCurrentIndex(tab);
    }
    strip_->setNoSelection(tab < 0);
    if (changed)
        emit currentPageChanged(currentPage());
}

int PageControl::pageOfTab(int tab) const
{
    for (int i = 0; i < pages_.size(); ++i)
        if (pages_[i].tabShown && tab-- == 0)
            return i;
    return -1;
}

int PageControl::tabOfPage(int index) const
{
    if (index < 0 || index >= pages_.size() || !pages_[index].tabShown)
        return -1;
    int tab = 0;
    for (int i = 0; i < index; ++i)
        if (pages_[i].tabShown)
            ++tab;
    return tab;
}

void PageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, kFrameTop, kWidth, kHeight - kFrameTop);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    frame.tabBarSize = strip_->sizeHint();
    frame.leftCornerWidgetSize = QSize();
    frame.rightCornerWidgetSize = QSize();
    const int tab = selectedTab();
    if (tab >= 0)
        frame.selectedTabRect = strip_->tabRect(tab);
    frame.tabBarRect = strip_->geometry();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}
