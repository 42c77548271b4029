#pragma once
// The group box "Параметри котушки:" with the nine coil captions. The coil test page shows the
// results in one, and the graph settings page repeats them in a second, identical one (the
// twins); both are built here so that the two cannot drift apart.

#include <QString>
#include <array>

class QGroupBox;
class QPoint;
class QWidget;
class StaticText;

struct CoilCaptionBox {
    QGroupBox *box = nullptr;
    // In the order of the nine coil results: Zк, Rк, Xк, Yк, gк, bк, Lк, cos φк, Cрез.
    StaticText *Zk = nullptr, *Rk = nullptr, *Xk = nullptr, *Yk = nullptr, *gk = nullptr,
               *bk = nullptr, *Lk = nullptr, *cosPhik = nullptr, *Cres = nullptr;
};

// Builds the box on `page` at `place` (505 × 129), named `boxName`, with its captions named
// `captionNames` in the order of the results above, each with its start text and hint; the Zк
// caption starts silver, the others show the page colour.
CoilCaptionBox BuildCoilCaptionBox(QWidget *page, const QString &boxName, const QPoint &place,
                                   const std::array<QString, 9> &captionNames);
