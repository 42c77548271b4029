#pragma once
// A picture: a vector drawing from the program's resources, drawn at its own size from the
// control's top left corner. Only the drawing's strokes and fills are painted, so its white
// background shows whatever lies beneath (a panel's colour, the page's). It is drawn afresh
// for the screen's pixel ratio, so lines stay sharp on any screen. It takes no focus and no
// mouse input.

#include <QString>
#include <QWidget>

class QSvgRenderer;

class Picture : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)

public:
    explicit Picture(QWidget *parent = nullptr);
    ~Picture() override;

    // A ":/" path of an SVG resource; an unreadable one draws nothing.
    QString source() const { return source_; }
    void setSource(const QString &path);

    // The drawing's own size in pixels (empty when there is none).
    QSize pictureSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString source_;
    QSvgRenderer *renderer_ = nullptr;
};
