#include "toolkit/fonts.h"

namespace {

// The layout's heights are negative character heights in pixels; Qt's pixel size is the same
// quantity, so -11 becomes 11 px. Setting the pixel size (not the point size) keeps the layout
// exact whatever dots per inch the screen reports.
QFont MakeFont(const char *family, int height)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(height < 0 ? -height : height);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace

QFont LayoutFont(int height)
{
    return MakeFont("PT Sans", height);
}

QFont ArialFont(int height)
{
    return MakeFont("Liberation Sans", height);
}
