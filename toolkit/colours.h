#pragma once
// The toolkit's named colours. Colours written 0xBBGGRR in the layout go through FromBgr.

#include <QColor>

inline const QColor clBlack{0, 0, 0};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clGreen{0, 128, 0};
inline const QColor clNavy{0, 0, 128};
inline const QColor clGray{128, 128, 128};
inline const QColor clSilver{192, 192, 192};
inline const QColor clRed{255, 0, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clFuchsia{255, 0, 255};
inline const QColor clAqua{0, 255, 255};
inline const QColor clWhite{255, 255, 255};

// System colours follow the desktop scheme; these are the classic scheme's shades, which the
// application palette also uses.
inline const QColor clBtnFace{240, 240, 240};
inline const QColor clWindowText{0, 0, 0};
inline const QColor clActiveBorder{180, 180, 180};
inline const QColor clMenu{240, 240, 240};

// The four shades of the classic 3D edges: sunken fields and static edges draw their shadow on
// top and left and their highlight on bottom and right; raised buttons the other way round.
inline const QColor clBtnHighlight{255, 255, 255};
inline const QColor cl3DLight{227, 227, 227};
inline const QColor clBtnShadow{160, 160, 160};
inline const QColor cl3DDkShadow{105, 105, 105};

inline QColor FromBgr(unsigned bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
