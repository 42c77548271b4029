#include "lab/coil/coil_caption_box.h"

#include <QGroupBox>
#include <QPoint>

#include "toolkit/colours.h"
#include "toolkit/fonts.h"
#include "toolkit/static_text.h"

namespace {

struct CaptionPlace {
    StaticText *CoilCaptionBox::*slot;
    int left, top;
    const char16_t *hint;
    const char16_t *startText;
};

// Three columns: impedances, admittances, then inductance, power factor and resonance
// capacitance. The start texts are the layout's own, with five dots (four for Cрез) and a
// closing period, unlike the placeholders that a reset writes.
const CaptionPlace kCaptions[9] = {
    {&CoilCaptionBox::Zk, 16, 24, u"Повний опір котушки індуктивності", u"Zк= ..... Ом."},
    {&CoilCaptionBox::Rk, 16, 56, u"Активний опір котушки індуктивності", u"Rк= ..... Ом."},
    {&CoilCaptionBox::Xk, 16, 88, u"Реактивний опір котушки індуктивності", u"Xк= ..... Ом."},
    {&CoilCaptionBox::Yk, 184, 24, u"Повна провідність котушки індуктивності", u"Yк= ..... См."},
    {&CoilCaptionBox::gk, 184, 56, u"Активна провідність котушки індуктивності", u"gк= ..... См."},
    {&CoilCaptionBox::bk, 184, 88, u"Реактивна провідність котушки індуктивності", u"bк= ..... См."},
    {&CoilCaptionBox::Lk, 352, 24, u"Індуктивність котушки", u"Lк= ..... Гн."},
    {&CoilCaptionBox::cosPhik, 352, 56, u"Коефіцієнт потужності котушки", u"cos (fi) к= ..... ."},
    // Begins with the Cyrillic С, unlike the Latin C of the caption's value text.
    {&CoilCaptionBox::Cres, 352, 88, u"Резонансна ємність", u"С рез.= .... мкФ."},
};

constexpr int kCaptionWidth = 137;   // px
constexpr int kCaptionHeight = 20;   // px

}  // namespace

CoilCaptionBox BuildCoilCaptionBox(QWidget *page, const QString &boxName, const QPoint &place,
                                   const std::array<QString, 9> &captionNames)
{
    CoilCaptionBox result;
    auto *box = new QGroupBox(QStringLiteral("Параметри котушки:"), page);
    box->setObjectName(boxName);
    box->setGeometry(place.x(), place.y(), 505, 129);
    box->setFont(LayoutFont(-13));
    box->setToolTip(QStringLiteral("Результати випробування котушки індуктивності"));
    result.box = box;

    for (int i = 0; i < 9; ++i) {
        const CaptionPlace &c = kCaptions[i];
        auto *caption = new StaticText(box);
        caption->setObjectName(captionNames[i]);
        caption->setGeometry(c.left, c.top, kCaptionWidth, kCaptionHeight);
        caption->setSunken(true);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(LayoutFont(-15));
        caption->setFontColor(clNavy);
        caption->setToolTip(QString::fromUtf16(c.hint));
        caption->setText(QString::fromUtf16(c.startText));
        result.*(c.slot) = caption;
    }
    result.Zk->setColor(clSilver);
    return result;
}
