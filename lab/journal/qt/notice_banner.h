#pragma once
// Strips across the top of the journal window that tell of something and wait for an answer:
// NoticeBanner says what the student should know (a journal read with differences, a recovery file
// that cannot be written) until "Зрозуміло" is pressed.

#include <QFrame>

class JournalDocument;
class QLabel;

// Gives `banner` the look of the window's strips (a pale yellow panel) and hides it.
void StyleAsBanner(QFrame *banner, const char *name);

class NoticeBanner : public QFrame {
    Q_OBJECT

public:
    // It says itself when the journal's recovery file cannot be written.
    explicit NoticeBanner(JournalDocument *document, QWidget *parent = nullptr);

    void say(const QString &text);

protected:
    // Its message is announced as it appears, to a listener whose focus is elsewhere.
    void showEvent(QShowEvent *event) override;

private:
    QLabel *text_ = nullptr;
};
