#pragma once
// A picture: a vector drawing from the program's resources, drawn at its own size from the
// control's top left corner. Only the drawing's strokes and fills are painted, so its white
// background shows whatever lies beneath (a panel's colour, the page's). It is drawn afresh
// for the screen's pixel ratio, so lines stay sharp on any screen. It takes no focus and no
// mouse input.

#include <QString>
#include <QWidget>

class QPixmap;
class QSvgRenderer;

// A PNG resource. The program's own pictures (256 colours, as their scripts make them) are read
// here without an image reader: a reader, even one told the format, first reads the
// descriptions of all the image plug-ins, and one left to find out the format itself loads
// them all (a tenth of the program's start-up). Any other PNG goes to Qt's PNG reader.
QPixmap PngResource(const QString &path);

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
    QSvgRenderer *renderer() const;

    QString source_;
    mutable QSvgRenderer *renderer_ = nullptr;
};
