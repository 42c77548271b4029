#pragma once
// Keeps a test from hanging on a modal window nobody answers: a box or dialog still open after
// `limitMs` fails the running test with its title and text and is closed, so the test goes on
// to its end (and its next checks say what followed). Lives as long as a test's fixture.
//
//   ModalWatchdog watchdog;  // a member, started in init()

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

class ModalWatchdog : public QObject {
public:
    explicit ModalWatchdog(int limitMs = 15000) : limitMs_(limitMs)
    {
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
    }

    void start()
    {
        watched_.clear();
        timer_.start();
    }
    void stop() { timer_.stop(); }

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != watched_) {
            watched_ = modal;
            since_.start();
            return;
        }
        if (!modal || since_.elapsed() < limitMs_)
            return;
        QString what = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            what += QStringLiteral(": ") + box->text();
        watched_.clear();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QTest::qFail(qPrintable(QStringLiteral("a modal window nobody answered: ") + what),
                     __FILE__, __LINE__);
    }

    int limitMs_;
    QTimer timer_;
    QPointer<QWidget> watched_;
    QElapsedTimer since_;
};
