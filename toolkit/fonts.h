#pragma once
// Fonts of the layout. The layout names "MS Sans Serif" (and "Arial" for chart titles), which
// Linux lacks; they map to free fonts with full Cyrillic coverage that the set-up installs.
// Heights are the layout's: negative character heights in pixels (-11 is the window's 8 pt).

#include <QFont>

QFont LayoutFont(int height = -11);  // "MS Sans Serif"
QFont ArialFont(int height);         // "Arial"
