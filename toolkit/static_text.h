#pragma once
// A static text: a line of text on its own background, with or without a sunken edge. The
// result captions and the voltage mirror are static texts; a page sets their font and places
// them. Text and background colour are properties, and writing either with the value it
// already has changes nothing: no repaint, no signal. Screen readers speak the whole text as
// the control's name, and QLabel announces each change of it to them (NameChanged).

#include <QColor>
#include <QLabel>
#include <QString>

class StaticText : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor backgroundColour READ backgroundColour WRITE setBackgroundColour NOTIFY
                   backgroundColourChanged)
    Q_PROPERTY(QColor textColour READ textColour WRITE setTextColour)
    Q_PROPERTY(bool sunken READ isSunken WRITE setSunken)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)

public:
    explicit StaticText(QWidget *parent = nullptr);

    QString text() const { return QLabel::text(); }
    void setText(const QString &text);

    // The background, read from the palette (QPalette::Window). Until a colour is written the
    // text shows its parent's background.
    QColor backgroundColour() const;
    void setBackgroundColour(const QColor &colour);

    QColor textColour() const;
    void setTextColour(const QColor &colour);

    // A 1-pixel sunken edge around the text: shadow on top and left, highlight on bottom and
    // right. The text keeps clear of it.
    bool isSunken() const { return sunken_; }
    void setSunken(bool sunken);

    // Sized to its text (and edge) after every change of text, font or edge; otherwise the
    // size is the one the page gives.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

signals:
    void textChanged();
    void backgroundColourChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToText();

    bool sunken_ = false;
    bool autoSize_ = false;
};
