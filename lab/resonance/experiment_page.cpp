// TabSheet3, the current-resonance experiment: the voltage and capacitance inputs, the OK and
// Abort buttons, the fifteen experiment captions, the set-up diagram, and the coil parameter
// store hidden under the diagram.
#include "app/main_window.h"

#include <QLineEdit>

namespace {

// The coil parameter store lives on this page, under the set-up diagram's panel. The student
// never sees these fields, so they take neither the focus nor typed text: a stray Tab and a few
// keys must not quietly change the coil that the experiment and the sweeps use.
QLineEdit *StoreEdit(QWidget *page, const char *name, int left, int top)
{
    auto *edit = new QLineEdit(page);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, 57, 21);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

void TForm1::BuildTabSheet3()
{
    QWidget *page = TabSheet3;

    Edit6 = StoreEdit(page, "Edit6", 504, 96);    // Zk
    Edit7 = StoreEdit(page, "Edit7", 504, 120);   // Rk
    Edit8 = StoreEdit(page, "Edit8", 504, 144);   // Xk
    Edit9 = StoreEdit(page, "Edit9", 568, 96);    // Yk
    Edit10 = StoreEdit(page, "Edit10", 568, 120); // gk
    Edit11 = StoreEdit(page, "Edit11", 568, 144); // bk
}
