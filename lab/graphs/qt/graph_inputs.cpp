// The part of the graph settings page that the coil test and the sweeps share: the twins of the
// coil captions, the input voltage mirror, the start, end and step of the capacitance sweep,
// and the hidden sweep capacitance itself.
#include "app/main_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QStyledItemDelegate>

#include "core/number_text.h"
#include "toolkit/accessible_names.h"
#include "toolkit/colours.h"
#include "toolkit/fonts.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"
#include "toolkit/utf8_text.h"

namespace {

// The steps on offer, in microfarads; the student may also type another.
const char16_t *const kSteps[] = {u"0,1", u"0,2", u"0,25", u"0,5", u"1,0", u"2,0"};

constexpr int kStepItemHeight = 16;  // px, one row of the step list

// Rows of the step list at their fixed height, whatever the style would make of them.
class FixedHeightItems : public QStyledItemDelegate {
public:
    FixedHeightItems(int height, QObject *parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

// A label of the inputs box: blue, right-aligned, as wide as its text.
QLabel *InputLabel(QWidget *box, const char *name, int left, int top, const QString &caption)
{
    auto *label = new QLabel(caption, box);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(LayoutFont(-13));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, clBlue);
    label->setPalette(palette);
    label->move(left, top);
    label->adjustSize();
    return label;
}

SpinEdit *CapacitanceField(QWidget *box, const char *name, int top, int minimum, int maximum,
                           const QString &startText)
{
    auto *spin = new SpinEdit(box);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setGeometry(122, top, 49, 26);
    spin->setRange(minimum, maximum);
    spin->setIncrement(1);
    spin->setText(startText);
    spin->setFont(LayoutFont(-13));
    spin->setBackgroundColour(clSilver);
    spin->setTextColour(clBlue);
    spin->setCursor(Qt::PointingHandCursor);
    spin->setToolTip(QStringLiteral("Ємність конденсатора"));
    return spin;
}

}  // namespace

void TForm1::BuildGraphInputs()
{
    QWidget *page = TabSheet5;

    GroupBox6 = BuildCoilCaptionBox(page, "GroupBox6", QPoint(16, 16), true);

    GroupBox7 = new QGroupBox(QStringLiteral("Вхідні параметри:"), page);
    GroupBox7->setObjectName(QStringLiteral("GroupBox7"));
    GroupBox7->setGeometry(544, 16, 225, 201);
    GroupBox7->setFont(LayoutFont(-13));

    // "Uвх=" has the Latin U; the C of the capacitance labels is the Cyrillic С.
    Label17 = InputLabel(GroupBox7, "Label17", 12, 27, QStringLiteral("Uвх="));
    StaticText34 = new StaticText(GroupBox7);
    StaticText34->setObjectName(QStringLiteral("StaticText34"));
    StaticText34->move(122, 24);
    StaticText34->setSunken(true);
    StaticText34->setFont(LayoutFont(-16));
    StaticText34->setTextColour(clNavy);
    StaticText34->setAutoSize(true);
    StaticText34->setText(QStringLiteral("0"));
    Label19 = InputLabel(GroupBox7, "Label19", 176, 27, QStringLiteral("В."));

    Label18 = InputLabel(GroupBox7, "Label18", 11, 75, QStringLiteral("С(початкова)="));
    SpinEdit4 = CapacitanceField(GroupBox7, "SpinEdit4", 71, 1, 10, QStringLiteral("1"));
    Label20 = InputLabel(GroupBox7, "Label20", 174, 75, QStringLiteral("мкФ."));

    Label21 = InputLabel(GroupBox7, "Label21", 15, 123, QStringLiteral("С(кінцева)="));
    SpinEdit5 = CapacitanceField(GroupBox7, "SpinEdit5", 119, 1, 30, QStringLiteral("16"));
    Label22 = InputLabel(GroupBox7, "Label22", 174, 123, QStringLiteral("мкФ."));

    Label24 = InputLabel(GroupBox7, "Label24", 13, 163, QStringLiteral("Крок зміни С ="));
    ComboBox1 = new QComboBox(GroupBox7);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(120, 160, 49, 24);
    ComboBox1->setEditable(true);
    // The sweeps read the text as it stands: a typed step is neither completed to one on the
    // list nor added to the list by Enter.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setFont(LayoutFont(-13));
    {
        QPalette palette = ComboBox1->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, clMenu);
            palette.setColor(group, QPalette::Text, clBlue);
        }
        ComboBox1->setPalette(palette);
    }
    ComboBox1->setItemDelegate(new FixedHeightItems(kStepItemHeight, ComboBox1));
    for (const char16_t *step : kSteps)
        ComboBox1->addItem(QString::fromUtf16(step));
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEditText(QStringLiteral("0,1"));
    Label25 = InputLabel(GroupBox7, "Label25", 174, 163, QStringLiteral("мкФ."));
    SetAccessibleName(SpinEdit4, ReadingName(Label18->text(), Label20->text()));
    SetAccessibleName(SpinEdit5, ReadingName(Label21->text(), Label22->text()));
    // A screen reader speaks a combo box by its text and says what it is from the label it is
    // labelled by: the step's label. The label has no access letter, so this adds no key.
    Label24->setBuddy(ComboBox1);
    SetAccessibleName(ComboBox1, ReadingName(Label24->text(), Label25->text()));
    SetAccessibleName(ComboBox1->lineEdit(), ComboBox1->accessibleName());

    // The sweep capacitance carries a sweep from tick to tick; the student never sees it.
    StaticText35 = new StaticText(page);
    StaticText35->setObjectName(QStringLiteral("StaticText35"));
    StaticText35->move(666, 220);
    StaticText35->setAutoSize(true);
    StaticText35->setText(QStringLiteral("0"));
    StaticText35->hide();
}

// The next sweep of any graph starts at the start capacitance as it stands now.
void TForm1::RestartSweepCapacitance()
{
    StaticText35->setText(QStringFromUtf8(FullNumberText(SpinEdit4->value())));
}
