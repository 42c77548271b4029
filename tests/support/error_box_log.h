#pragma once
// Logs every error box shown while it lives and closes each one with its OK button as soon as
// the box's own event loop runs, so a test sees how many boxes a handler opened (not only the
// first) and never hangs on a second one. `onShow` runs the moment a box appears, before it is
// closed, to look at the window in that instant.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class ErrorBoxLog : public QObject {
public:
    explicit ErrorBoxLog(std::function<void()> onShow = {}) : onShow_(std::move(onShow))
    {
        qApp->installEventFilter(this);
    }
    ~ErrorBoxLog() override { qApp->removeEventFilter(this); }

    const QStringList &texts() const { return texts_; }
    int count() const { return int(texts_.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Show && !seen_.contains(box)) {
            seen_ << box;
            texts_ << box->text();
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
        }
        return false;
    }

private:
    std::function<void()> onShow_;
    QStringList texts_;
    QList<QPointer<QMessageBox>> seen_;
};
