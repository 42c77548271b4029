#pragma once
// Catches every error box shown while it lives: records its text, title, icon, buttons,
// modality and owner the moment it is shown, then closes it with its OK button as soon as the
// box's own event loop runs, so a handler that shows one returns and a second box never hangs a
// test. `count()` says how many boxes a handler opened, not only that one came; the single-box
// readers (`text()`, `title()`, ...) read the first box caught since the catcher was made.
// `onShow` runs as each box appears, before it is closed, to look at the window in that instant.
//
//   ErrorBoxCatcher box;
//   QTest::mouseClick(ok, Qt::LeftButton);
//   QCOMPARE(box.count(), 1);
//   QCOMPARE(box.text(), u"Floating point division by zero."_s);

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

class ErrorBoxCatcher : public QObject {
public:
    struct Box {
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        Qt::WindowModality modality = Qt::NonModal;
        QPointer<QWidget> owner;
    };

    explicit ErrorBoxCatcher(std::function<void()> onShow = {}) : onShow_(std::move(onShow))
    {
        qApp->installEventFilter(this);
    }
    ~ErrorBoxCatcher() override { qApp->removeEventFilter(this); }
    ErrorBoxCatcher(const ErrorBoxCatcher &) = delete;
    ErrorBoxCatcher &operator=(const ErrorBoxCatcher &) = delete;

    // Waits for a box that may come later (from a timer, say); true once one has been caught.
    bool wait(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return !boxes_.isEmpty(); }, timeoutMs);
    }

    int count() const { return int(boxes_.size()); }
    const QList<Box> &boxes() const { return boxes_; }
    QStringList texts() const
    {
        QStringList texts;
        for (const Box &box : boxes_)
            texts << box.text;
        return texts;
    }

    // The first box caught; empty values while there is none.
    QString text() const { return first().text; }
    QString title() const { return first().title; }
    QMessageBox::Icon icon() const { return first().icon; }
    QMessageBox::StandardButtons buttons() const { return first().buttons; }
    Qt::WindowModality modality() const { return first().modality; }
    QWidget *owner() const { return first().owner; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (!box || event->type() != QEvent::Show || seen_.contains(box))
            return false;
        seen_ << box;
        boxes_ << Box{box->text(),           box->windowTitle(),
                      box->icon(),           box->standardButtons(),
                      box->windowModality(), box->parentWidget()};
        if (onShow_)
            onShow_();
        QPointer<QMessageBox> shown(box);
        QTimer::singleShot(0, box, [shown] {
            if (!shown)
                return;
            if (QAbstractButton *ok = shown->button(QMessageBox::Ok))
                ok->click();
            else
                shown->reject();
        });
        return false;
    }

private:
    const Box &first() const
    {
        static const Box none;
        return boxes_.isEmpty() ? none : boxes_.first();
    }

    std::function<void()> onShow_;
    QList<Box> boxes_;
    QList<QPointer<QMessageBox>> seen_;
};
