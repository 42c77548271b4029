#pragma once
// The nine parameters of the coil test in the order of its captions: how the uncertainty texts
// name each, the unit written after it, how its caption writes it (prefix, rounding, suffix) and
// where it stands in the coil's parameters. The coil page, the journal's recompute and the
// measurement texts all read them here, so a caption, a line and a heading always name the
// parameter they hold. No Qt.

#include <iterator>

#include "lab/coil/coil_parameters.h"

struct CoilQuantity {
    // As the uncertainty texts name it: "Zк", "cos φк", "Cрез".
    const char *name;
    // As they write it after the number: "Ом", "" for none, "мкФ".
    const char *unit;
    // How the caption writes the parameter: the prefix, the number rounded to the precision (0
    // is raised to the two significant digits that are the least a rounded text shows) and the
    // suffix.
    const char *captionPrefix;
    int precision;
    const char *suffix;
    double CoilParameters::*member;
    // The quantity in words, the coil test page's hint for its caption: "Повний опір котушки
    // індуктивності".
    const char *title;
};

// The letters as the captions write them: Z, R, X, Y, g, b, L, "cos" and the C of "Cрез" are
// Latin; "к", "ф" and the units are Cyrillic. A lone period after the power factor and no blank
// before "мкФ": "cos(ф)к=0,6." and "Cрез.=19,89мкФ".
// clang-format off
inline constexpr CoilQuantity kCoilQuantities[] = {
    {"Zк",     "Ом",  "Zк=",      5, " Ом", &CoilParameters::Zk,
     "Повний опір котушки індуктивності"},
    {"Rк",     "Ом",  "Rк=",      5, " Ом", &CoilParameters::Rk,
     "Активний опір котушки індуктивності"},
    {"Xк",     "Ом",  "Xк=",      5, " Ом", &CoilParameters::Xk,
     "Реактивний опір котушки індуктивності"},
    {"Yк",     "См",  "Yк=",      0, " См", &CoilParameters::Yk,
     "Повна провідність котушки індуктивності"},
    {"gк",     "См",  "gк=",      0, " См", &CoilParameters::gk,
     "Активна провідність котушки індуктивності"},
    {"bк",     "См",  "bк=",      0, " См", &CoilParameters::bk,
     "Реактивна провідність котушки індуктивності"},
    {"Lк",     "Гн",  "Lк=",      4, " Гн", &CoilParameters::Lk,
     "Індуктивність котушки"},
    {"cos φк", "",    "cos(ф)к=", 3, ".",   &CoilParameters::cosPhik,
     "Коефіцієнт потужності котушки"},
    {"Cрез",   "мкФ", "Cрез.=",   4, "мкФ", &CoilParameters::Cres,
     "Резонансна ємність"},
};
// clang-format on
inline constexpr int kCoilQuantityCount = 9;
static_assert(int(std::size(kCoilQuantities)) == kCoilQuantityCount);
