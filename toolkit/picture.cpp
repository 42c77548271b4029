#include "toolkit/picture.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QPixmap PngResource(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

Picture::Picture(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Picture::~Picture() = default;

void Picture::setSource(const QString &path)
{
    source_ = path;
    delete renderer_;
    renderer_ = nullptr;
    update();
}

// The drawing is read when it is first needed: the diagrams stand on pages that are not shown
// at start, and reading them while the window is built would hold up its first appearance.
QSvgRenderer *Picture::renderer() const
{
    if (!renderer_ && !source_.isEmpty())
        renderer_ = new QSvgRenderer(source_, const_cast<Picture *>(this));
    return renderer_;
}

QSize Picture::pictureSize() const
{
    QSvgRenderer *drawing = renderer();
    return drawing && drawing->isValid() ? drawing->defaultSize() : QSize();
}

void Picture::paintEvent(QPaintEvent *)
{
    QSvgRenderer *drawing = renderer();
    if (!drawing || !drawing->isValid())
        return;
    // Drawn straight onto the widget at its own size: the painter's device carries the
    // screen's pixel ratio, so no bitmap is scaled on the way.
    QPainter painter(this);
    drawing->render(&painter, QRectF(QPointF(0, 0), QSizeF(pictureSize())));
}
