#pragma once
// A spin edit: a text field for a whole number with an up and a down arrow button at its right
// end. The text is what the program reads; the value rule only serves stepping and limiting.
//
// - Typed characters are limited to the digits, "+", "-" and the current decimal separator;
//   any other character key beeps and is dropped. Editing keys, control-key shortcuts and
//   paste work as in any text field (paste puts in any text).
// - Enter beeps and is taken by the spin edit, so no default button is pressed.
// - The Up and Down keys and the arrow buttons step the value by the increment, limited to
//   the range, written back as integer text. Holding an arrow button repeats the step.
//   A press on an arrow button gives the spin edit the focus.
// - When the focus leaves, a whole-number text outside the range becomes the nearer limit;
//   any other text stays as it is.
// - Every change of the text, however it comes, emits changed(); a write of the same text
//   emits nothing.
// - A left press in the text area starts a drag that nothing accepts, instead of placing the
//   caret; the text area is reached with Tab or through the arrow buttons.

#include <QColor>
#include <QString>
#include <QWidget>

class QLineEdit;
class QTimer;
class SpinButtons;
class SpinTextArea;

class SpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(int value READ value)
    Q_PROPERTY(int minimum READ minimum)
    Q_PROPERTY(int maximum READ maximum)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
    Q_PROPERTY(QColor backgroundColour READ backgroundColour WRITE setBackgroundColour)
    Q_PROPERTY(QColor textColour READ textColour WRITE setTextColour)

public:
    explicit SpinEdit(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

    void setIncrement(int increment);
    int increment() const { return increment_; }

    QString text() const;
    void setText(const QString &text);

    // The text read as a whole number with an optional sign within the 32-bit signed range;
    // the minimum for any other text. Not held to the range.
    int value() const;

    // Background and text colour of the text area.
    QColor backgroundColour() const;
    void setBackgroundColour(const QColor &colour);
    QColor textColour() const;
    void setTextColour(const QColor &colour);

    QLineEdit *lineEdit() const;

    QSize sizeHint() const override;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class SpinButtons;
    friend class SpinTextArea;

    void stepBy(int direction);
    void limitToRange();
    void layOut();

    SpinTextArea *textArea_;
    SpinButtons *buttons_;
    int minimum_ = 0;
    int maximum_ = 100;
    int increment_ = 1;
};
