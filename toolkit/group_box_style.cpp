/*
 * Replaces the geometry and painting of group boxes through a proxy style and hands other controls
 * to the wrapped style. Painting asks subControlRect for the frame and caption rectangles, so a
 * change to the geometry there also moves what is drawn.
 */
#include "toolkit/group_box_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>

#include "toolkit/colours.h"

namespace {

// The caption starts 8 px in from the frame's left edge, with 2 px of the box's colour on
// either side of the text, where the frame line is broken.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionGap = 2;

class ClassicGroupBoxStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QFontMetrics metrics = box->fontMetrics;
        const int captionHeight = metrics.height();
        const QRect whole = box->rect;
        switch (sub) {
        case SC_GroupBoxLabel: {
            if (box->text.isEmpty())
                return {};
            const int width = metrics.horizontalAdvance(box->text) + 2 * kCaptionGap;
            // In a box 100 px wide, a 30 px text gives a caption 34 px wide starting at x = 8; a
            // longer text is held to 92 px, so it ends at the box's right edge.
            return QRect(whole.left() + kCaptionIndent, whole.top(),
                         qMin(width, whole.width() - kCaptionIndent), captionHeight);
        }
        case SC_GroupBoxFrame:
            // With a 15 px caption height the frame starts 7 px down; without a text it takes the
            // whole box.
            return whole.adjusted(0, box->text.isEmpty() ? 0 : captionHeight / 2, 0, 0);
        // The caption's height is kept free at the top even when the text is empty.
        case SC_GroupBoxContents: return whole.adjusted(2, captionHeight, -2, -2);
        case SC_GroupBoxCheckBox: return {};
        default: return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect frame = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
        const QRect caption = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
        painter->save();
        // The etched frame: a shadow line with a highlight line 1 px below and to the right.
        QRegion clip(box->rect);
        // Cutting the caption out of the clip, not painting over the line, leaves the background
        // behind the text untouched.
        if (!caption.isEmpty())
            clip -= QRegion(caption);
        painter->setClipRegion(clip);
        painter->setPen(clBtnShadow);
        painter->setBrush(Qt::NoBrush);
        // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and
        // height, so taking off 2 leaves the last column and row free for the highlight.
        painter->drawRect(frame.adjusted(0, 0, -2, -2));
        painter->setPen(clBtnHighlight);
        painter->drawLine(frame.left() + 1, frame.top() + 1, frame.right() - 2, frame.top() + 1);
        painter->drawLine(frame.left() + 1, frame.top() + 1, frame.left() + 1, frame.bottom() - 2);
        painter->drawLine(frame.left(), frame.bottom(), frame.right(), frame.bottom());
        painter->drawLine(frame.right(), frame.top(), frame.right(), frame.bottom());
        // The text lies in the very area the clip excludes, so clipping must end before it is
        // drawn.
        painter->setClipping(false);
        if (!caption.isEmpty()) {
            const QColor text = box->state & State_Enabled
                                    ? box->palette.color(QPalette::Active, QPalette::WindowText)
                                    : box->palette.color(QPalette::Disabled, QPalette::WindowText);
            painter->setPen(text);
            painter->drawText(caption.adjusted(kCaptionGap, 0, 0, 0),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->text);
        }
        painter->restore();
    }
};

}  // namespace

void InstallClassicGroupBoxes(QApplication &app)
{
    // The proxy becomes the owner of the current style, so setStyle does not delete it when it
    // replaces the application's style.
    app.setStyle(new ClassicGroupBoxStyle(app.style()));
}
