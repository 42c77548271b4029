#pragma once
// A bitmap button: a push button whose caption, 18 × 18 picture and click action come from its
// kind. The picture stands left of the caption, the two centred together; a greyed twin of the
// picture shows while the button is disabled.
//
//   bkOK     "OK"      runs the click handlers; the default button of its page: Enter presses
//                      it, and it is drawn with a heavier frame while no other button has the
//                      focus
//   bkAbort  "Abort"   runs the click handlers
//   bkClose  "&Close"  closes the window that holds it; click handlers are not run
//   bkHelp   "&Help"   opens context help for the button; click handlers run only when no
//                      control from the button up to its window has a help context
//   bkCustom (its own) a caption and picture of its own; runs the click handlers

#include <QPushButton>

class BitBtn : public QPushButton {
    Q_OBJECT

public:
    enum Kind { bkOK, bkAbort, bkClose, bkHelp, bkCustom };
    Q_ENUM(Kind)

    BitBtn(Kind kind, QWidget *parent);
    // A bkCustom button: `caption` beside the SVG picture at `picturePath` (drawn at 18 × 18).
    BitBtn(const QString &caption, const QString &picturePath, QWidget *parent);

    Kind kind() const { return kind_; }

    // What a click does, by kind; keys and the mouse come here too.
    void press();

    // The kind's caption and picture, and the picture's greyed twin.
    static QString kindCaption(Kind kind);
    static QPixmap kindPicture(Kind kind, qreal devicePixelRatio = 1.0);
    static QPixmap greyedPicture(const QPixmap &picture);
    static QPixmap svgPicture(const QString &path, qreal devicePixelRatio = 1.0);

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // Close and Help act on their own; the others run their click handlers.
    bool actsByKind() const { return kind_ == bkClose || kind_ == bkHelp; }
    void updateDefaultFrame();
    void setPicture(const QPixmap &picture);

    Kind kind_;
};
