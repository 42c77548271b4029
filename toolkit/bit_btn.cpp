/*
 * Gives a push button its picture and its action by kind. For Close and Help, the mouse, key and
 * timer handlers let the base class finish its change of state with signals blocked, then call
 * press(), which holds the action. The other kinds keep Qt's own click path, except that an access
 * letter goes through press() for every kind. An OK button also follows the application's focus
 * changes to decide whether it is drawn as the default.
 */
#include "toolkit/bit_btn.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QSvgRenderer>

#include "toolkit/context_help.h"

namespace {

constexpr int kPictureSize = 18;  // px, the kinds' pictures

QString PicturePath(BitBtn::Kind kind)
{
    switch (kind) {
    case BitBtn::bkOK: return QStringLiteral(":/buttons/ok.svg");
    case BitBtn::bkAbort: return QStringLiteral(":/buttons/abort.svg");
    case BitBtn::bkClose: return QStringLiteral(":/buttons/close.svg");
    case BitBtn::bkHelp: return QStringLiteral(":/buttons/help.svg");
    case BitBtn::bkCustom: break;
    }
    // The empty path of bkCustom loads no picture, so svgPicture() returns a transparent square
    // for it.
    return {};
}

}  // namespace

BitBtn::BitBtn(Kind kind, QWidget *parent) : QPushButton(parent), kind_(kind)
{
    setText(kindCaption(kind));
    setCursor(Qt::PointingHandCursor);
    // Qt turns auto-default on for buttons in a dialog, and then whichever button had the focus
    // would become the default in place of OK.
    setAutoDefault(false);

    setPicture(kindPicture(kind, qApp ? qApp->devicePixelRatio() : 1.0));

    if (kind == bkOK) {
        setDefault(true);
        // With this button as the receiver, the connection ends when the button is destroyed.
        connect(qApp, &QApplication::focusChanged, this, &BitBtn::updateDefaultFrame);
    }
}

BitBtn::BitBtn(const QString &caption, const QString &picturePath, QWidget *parent)
    : QPushButton(parent), kind_(bkCustom)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setPicture(svgPicture(picturePath, qApp ? qApp->devicePixelRatio() : 1.0));
}

void BitBtn::setPicture(const QPixmap &picture)
{
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Active);
    // Without a pixmap for the disabled state, QIcon would have the style make one, and it would
    // look different from the greyed twin.
    icon.addPixmap(greyedPicture(picture), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(kPictureSize, kPictureSize));
}

QString BitBtn::kindCaption(Kind kind)
{
    switch (kind) {
    case bkOK: return QStringLiteral("OK");
    case bkAbort: return QStringLiteral("Abort");
    case bkClose: return QStringLiteral("&Close");
    case bkHelp: return QStringLiteral("&Help");
    case bkCustom: break;
    }
    return {};
}

QPixmap BitBtn::kindPicture(Kind kind, qreal devicePixelRatio)
{
    return svgPicture(PicturePath(kind), devicePixelRatio);
}

QPixmap BitBtn::svgPicture(const QString &path, qreal devicePixelRatio)
{
    // The side is in device pixels: 18 at ratio 1, 27 at 1.5, 36 at 2.
    const int side = qRound(kPictureSize * devicePixelRatio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    // A picture that cannot be loaded leaves the image transparent but full-sized, so the caption
    // keeps its place.
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // The ratio makes a 27-pixel image at 1.5 take up 18 logical pixels; without it the picture
    // would count as 27 wide.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap BitBtn::greyedPicture(const QPixmap &picture)
{
    // The classic greyed picture: the picture's darker pixels become a grey shape with a white
    // shadow one pixel down and to the right; light and transparent pixels vanish.
    const QImage source = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = picture.devicePixelRatio();
    // The shadow moves by about one logical pixel, so by 2 device pixels at ratio 2, and never by
    // less than one.
    const int offset = qMax(1, qRound(ratio));
    QImage shape(source.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(shape.scanLine(y));
        // A pixel joins the shape when it is at least half opaque and darker than grey 192, so
        // black at alpha 200 stays while white, grey 255, drops out. The source is not
        // premultiplied, so qGray sees the true colour of half-transparent pixels.
        for (int x = 0; x < source.width(); ++x)
            if (qAlpha(in[x]) >= 128 && qGray(in[x]) < 192)
                out[x] = qRgba(0, 0, 0, 255);
    }
    QImage greyed(source.size(), QImage::Format_ARGB32_Premultiplied);
    greyed.fill(Qt::transparent);
    QPainter painter(&greyed);
    auto paintShape = [&](const QColor &colour, int dx) {
        QImage tinted = shape;
        QPainter tint(&tinted);
        // SourceIn keeps the shape's alpha and replaces its colour, so the fill tints only the
        // marked pixels.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), colour);
        tint.end();
        painter.drawImage(dx, dx, tinted);
    };
    // White goes first so that the grey shape covers it wherever the two overlap, leaving only the
    // shifted edge visible.
    paintShape(Qt::white, offset);
    paintShape(QColor(128, 128, 128), 0);
    painter.end();
    QPixmap result = QPixmap::fromImage(greyed);
    result.setDevicePixelRatio(ratio);
    return result;
}

void BitBtn::press()
{
    // click() ignores a disabled button by itself, but closing the window or opening help would
    // not.
    if (!isEnabled())
        return;
    switch (kind_) {
    case bkClose:
        // A button outside any window has nothing to close and acts as a plain button.
        if (parentWidget())
            window()->close();
        else
            click();
        return;
    case bkHelp:
        // A false result means no help was opened, and the click handlers run instead.
        if (!OpenContextHelp(this))
            click();
        return;
    case bkOK:
    case bkAbort:
    case bkCustom: click(); return;
    }
}

bool BitBtn::event(QEvent *event)
{
    // The access letter presses the button at once, as a click would.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        // Qt's own handling would animate the click and finish it later. An ambiguous letter,
        // shared by several controls, goes on to the base class, which only moves the focus.
        press();
        return true;
    }
    return QPushButton::event(event);
}

// Close and Help must not emit clicked(): the release is passed on with signals blocked, and
// the kind's action runs where the button would have clicked.
void BitBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (!actsByKind())
        return QPushButton::mouseReleaseEvent(event);
    // Worked out before the base class sees the release, because that clears the down state. A
    // release outside the button does not count.
    const bool clicks =
        event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint());
    {
        // The blocker's scope ends before press() runs, so a click() made there as the fallback
        // still reaches its handlers.
        const QSignalBlocker blocker(this);
        QPushButton::mouseReleaseEvent(event);
    }
    if (clicks)
        press();
}

void BitBtn::keyReleaseEvent(QKeyEvent *event)
{
    if (!actsByKind())
        return QPushButton::keyReleaseEvent(event);
    // Auto-repeat releases are left out, so holding Space down gives one press, when the key is
    // really let go.
    const bool clicks = (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
                        !event->isAutoRepeat() && isDown();
    {
        const QSignalBlocker blocker(this);
        QPushButton::keyReleaseEvent(event);
    }
    if (clicks)
        press();
}

void BitBtn::timerEvent(QTimerEvent *event)
{
    // animateClick() ends in a timer that clicks.
    if (!actsByKind())
        return QPushButton::timerEvent(event);
    // Other timers arrive here too, so only a change from down to up during the base call counts
    // as the end of the animated click.
    const bool wasDown = isDown();
    {
        const QSignalBlocker blocker(this);
        QPushButton::timerEvent(event);
    }
    if (wasDown && !isDown())
        press();
}

void BitBtn::updateDefaultFrame()
{
    // The heavier frame passes to another button while that one has the focus.
    const QWidget *focus = QApplication::focusWidget();
    // Only a push button in the same window takes the frame away. With the focus in a text field,
    // in another window or nowhere, OK stays the default.
    const bool otherButton = focus && focus != this && qobject_cast<const QPushButton *>(focus) &&
                             focus->window() == window();
    setDefault(!otherButton);
}
