#pragma once
// A page control: one row of tabs along the top and a stack of pages below, of which one, the
// current page, is shown. Tabs can be hidden and shown again; a page whose tab is hidden cannot
// be reached by the user, but the program may still make it current, and then no tab is
// selected. Every page area is 780 × 500 pixels inside a control of 788 × 528.

#include <QList>
#include <QTabBar>
#include <QWidget>

// The tab strip. It shows the tabs of the shown pages only; while the current page's tab is
// hidden it draws no tab as selected.
class PageTabStrip : public QTabBar {
    Q_OBJECT

public:
    explicit PageTabStrip(QWidget *parent);

    void setNoSelection(bool none);
    bool noSelection() const { return noSelection_; }

protected:
    QSize tabSizeHint(int index) const override;
    void initStyleOption(QStyleOptionTab *option, int tabIndex) const override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool noSelection_ = false;
};

class PageControl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 788;
    static constexpr int kHeight = 528;
    static constexpr int kPageWidth = 780;
    static constexpr int kPageHeight = 500;

    explicit PageControl(QWidget *parent);

    // Adds a page at the end of the order, its tab shown or hidden. The first page becomes
    // current.
    QWidget *addPage(const QString &caption, const QString &objectName, bool tabShown = true);

    int count() const { return int(pages_.size()); }
    QWidget *page(int index) const { return pages_.value(index).widget; }
    int indexOf(const QWidget *page) const;
    QString tabCaption(const QWidget *page) const;

    QWidget *currentPage() const { return page(current_); }
    void setCurrentPage(QWidget *page);

    // Hiding the current page's tab makes the page of the tab that takes its place current
    // (the next shown one, or the last shown one when it was last), as the strip itself would.
    void setTabVisible(QWidget *page, bool visible);
    bool isTabVisible(const QWidget *page) const;

    // The captions of the shown tabs, left to right, and which of them is selected (-1: none).
    QStringList shownTabCaptions() const;
    int selectedTab() const;

    // The next (or previous) page whose tab is shown, after the last the first; none shown:
    // nothing happens.
    void selectNextPage(bool forward);

    PageTabStrip *tabStrip() const { return strip_; }

signals:
    void currentPageChanged(QWidget *page);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Page {
        QWidget *widget = nullptr;
        QString caption;
        bool tabShown = true;
    };

    void rebuildTabs();
    void changeCurrent(int index);
    int pageOfTab(int tab) const;
    int tabOfPage(int index) const;

    PageTabStrip *strip_ = nullptr;
    QList<Page> pages_;
    int current_ = -1;
    bool rebuilding_ = false;
};
