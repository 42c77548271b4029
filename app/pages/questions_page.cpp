// Page 4, "Запитання": the seven control questions the student answers after the exercise, in
// one read-only text block over the whole page. The lines are broken by hand, so the spaces at
// their ends belong to the text.

#include "app/main_window.h"
#include "toolkit/accessible_names.h"
#include "toolkit/colours.h"
#include "toolkit/fill_parent.h"
#include "toolkit/fonts.h"
#include "toolkit/memo.h"

void TForm1::BuildTabSheet4()
{
    Memo7 = new Memo(TabSheet4);
    Memo7->setObjectName(QStringLiteral("Memo7"));
    FillParent(Memo7);
    Memo7->setFont(LayoutFont(-19));
    Memo7->setTextColour(clNavy);
    Memo7->setBackgroundColour(clActiveBorder);
    Memo7->setTextAlignment(Qt::AlignLeft);
    Memo7->setBorder(Memo::Border::Sunken);
    SetAccessibleName(Memo7, QStringLiteral("Контрольні запитання"));
    Memo7->setCursorShape(Qt::PointingHandCursor);
    // In question 7 "U" is a Latin letter and "і", "І" are Ukrainian ones.
    Memo7->setLines({
        QString(),
        QStringLiteral("     1.)  Використовуючи результати досліду і розрахунків, показати як "),
        QStringLiteral("    виконується 1 закон Кірхгофа."),
        QString(),
        QStringLiteral("     2.)  Записати закон Ома для визначення загального струму та "),
        QStringLiteral("    струмів у вітках досліджуваного електричного кола."),
        QString(),
        QStringLiteral("     3.)  Навести якісні і кількісні умови, при яких виникає резонанс "),
        QStringLiteral("    струмів."),
        QString(),
        QStringLiteral("     4.)  Які явища виникають при резонансі струмів?"),
        QString(),
        QStringLiteral("     5.)  Як на практиці використовують явище резонансу струмів?"),
        QString(),
        QStringLiteral("     6.)  Проаналізувати отримані дані і зробити висновок."),
        QString(),
        QStringLiteral("     7.)  Побудувати векторні діаграми U і І, а також трикутники "),
        QStringLiteral("    провідностей."),
    });
}
