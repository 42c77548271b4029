#include "toolkit/picture.h"

#include <QPainter>
#include <QSvgRenderer>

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
    renderer_ = new QSvgRenderer(path, this);
    update();
}

QSize Picture::pictureSize() const
{
    return renderer_ && renderer_->isValid() ? renderer_->defaultSize() : QSize();
}

void Picture::paintEvent(QPaintEvent *)
{
    if (!renderer_ || !renderer_->isValid())
        return;
    // Drawn straight onto the widget at its own size: the painter's device carries the
    // screen's pixel ratio, so no bitmap is scaled on the way.
    QPainter painter(this);
    renderer_->render(&painter, QRectF(QPointF(0, 0), QSizeF(pictureSize())));
}
