// TabSheet3, the current-resonance experiment: the voltage and capacitance inputs, OK and
// Abort, the fifteen experiment captions, the laboratory set-up diagram, the check box that
// opens the graphs, and the coil parameter store hidden under the diagram.
#include "app/main_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "lab/coil/coil_parameters.h"
#include "lab/records.h"
#include "lab/resonance/circuit.h"
#include "lab/resonance/quantities.h"
#include "lab/resonance/resonance_capacitance.h"
#include "toolkit/accessible_names.h"
#include "toolkit/bevel.h"
#include "toolkit/bit_btn.h"
#include "toolkit/colours.h"
#include "toolkit/error_box.h"
#include "toolkit/fill_parent.h"
#include "toolkit/fonts.h"
#include "toolkit/memo.h"
#include "toolkit/panel.h"
#include "toolkit/picture.h"
#include "toolkit/result_caption.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"
#include "toolkit/utf8_text.h"

namespace {

// One experiment caption: where it stands in GroupBox5, its hint, its start text and the text
// a reset gives it. The rows are in the order of the reveal and of every reset, which is the
// order of the experiment's quantities; each shows its quantity as its name, "=", the number and
// the unit.
struct ExperimentCaption {
    const char *name;
    int left, top, width;
    const char *hint;
    const char *startText;
    const char *placeholder;
    // The unit after the number where the caption writes one of its own: the angle's degrees as
    // a double quote, the Latin "A" of the coil's and the capacitor's currents. None: the
    // quantity's.
    const char *ownUnit = nullptr;
};

// Letters matter here: the start texts and placeholders mix Latin and Cyrillic letters that look
// alike (I and І, c and с, P and Р, X and Х, A and А), each as the lab's sheets write it.
// clang-format off
constexpr ExperimentCaption kCaptions[] = {
    {"StaticText7", 24, 24, 113, "Струм у електричному колі.", "І= ..... А.", "I= ... А"},
    {"StaticText8", 24, 64, 113, "Струм котушки індуктивності", "Ік= ..... А.", "Iк= ... A", "A"},
    {"StaticText9", 24, 104, 113, "Струм конденсатора", "Іc= ..... А.", "Iс= ... A", "A"},
    {"StaticText10", 149, 24, 113, "Повна потужність електричного кола",
     "S= ..... ВА.", "S= ... ВА"},
    {"StaticText11", 149, 64, 113, "Активна потужність електричного кола",
     "Р= ..... Вт.", "P= ... Вт"},
    {"StaticText12", 149, 104, 113, "Реактивна потужність котушки",
     "Qк= ..... вар.", "Qк= ... вар"},
    {"StaticText13", 277, 24, 113, "Реактивна потужність конденсатора",
     "Qc= ..... вар.", "Qс= ... вар"},
    {"StaticText14", 277, 64, 113, "Реактивна потужність електричного кола",
     "Q= ..... вар.", "Q= ... вар"},
    {"StaticText15", 277, 104, 113, "Реактивний опір конденсатора", "Хс= ..... Ом.", "Xc= ... Ом"},
    {"StaticText16", 405, 24, 108, "Провідність конденсатора", "bc= ..... См.", "bc= ... См"},
    {"StaticText17", 405, 64, 108, "Повний опір електричного кола", "Z= .... Ом.", "Z= ... Ом"},
    {"StaticText18", 405, 104, 108, "Повна провідність електричного кола",
     "Y= .... См.", "Y= ... См"},
    {"StaticText22", 525, 24, 108, "Коефіцієнт потужності електричного кола",
     "cos(fi)= .....", "cos(ф)=..."},
    {"StaticText23", 525, 64, 108, "Кут (fi) між векторами напруги і загального струму ",
     "кут(fi)= ..... \".", "кут(ф)=...\"", "\""},
    {"StaticText24", 525, 104, 108, "Провідність котушки індуктивності",
     "bк= ..... См.", "bк= ... См"},
};
// clang-format on
static_assert(std::size(kCaptions) == std::size(kExperimentQuantities));

constexpr int kCaptionHeight = 20;  // px

QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A label of the input row: right-aligned blue text.
QLabel *InputLabel(QWidget *parent, const char *name, const char *text, const QRect &place)
{
    auto *label = new QLabel(Text(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setFont(LayoutFont(-13));
    SetTextColour(label, clBlue);
    return label;
}

SpinEdit *InputSpinEdit(QWidget *parent, const char *name, const QRect &place, int minimum,
                        int maximum, int increment, const QString &start, const char *hint)
{
    auto *spin = new SpinEdit(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setGeometry(place);
    spin->setRange(minimum, maximum);
    spin->setIncrement(increment);
    spin->setText(start);
    spin->setBackgroundColour(clSilver);
    spin->setFont(LayoutFont(-13));
    spin->setTextColour(clBlue);
    spin->setCursor(Qt::PointingHandCursor);
    spin->setToolTip(Text(hint));
    return spin;
}

QGroupBox *GroupBox(QWidget *parent, const char *name, const char *caption, const QRect &place)
{
    auto *box = new QGroupBox(Text(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setFont(LayoutFont(-13));
    return box;
}

// The coil parameter store lives on this page, under the set-up diagram's panel. The student
// never sees these fields, so they take neither the focus nor typed text: a stray Tab and a
// few keys must not quietly change the coil that the experiment and the sweeps use.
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
    // Controls are made in the page's keyboard order, which is also the order Tab follows:
    // Memo5, SpinEdit1, SpinEdit2, BitBtn4, BitBtn5, CheckBox1, and the journal's button.
    QWidget *page = TabSheet3;

    Bevel3 = new Bevel(page, Bevel::Shape::Box, Bevel::Style::Lowered);
    Bevel3->setObjectName(QStringLiteral("Bevel3"));
    FillParent(Bevel3);

    Memo5 = new Memo(page);
    Memo5->setObjectName(QStringLiteral("Memo5"));
    Memo5->setGeometry(40, 45, 281, 60);
    Memo5->setBorder(Memo::Border::None);
    Memo5->setBackgroundColour(clActiveBorder);
    Memo5->setFont(LayoutFont(-13));
    Memo5->setTextColour(clMaroon);
    Memo5->setLines({Text("   Для моделювання явища резонансу на "),
                     Text("вхід електричного кола подаємо напругу "),
                     Text("і змінюємо ємність конденсатора.")});
    Memo5->setEditable(true);

    GroupBox4 = GroupBox(page, "GroupBox4", "Вхідні параметри:", QRect(24, 144, 281, 65));
    Label13 = InputLabel(GroupBox4, "Label13", "Uвх=", QRect(20, 27, 31, 16));
    SpinEdit1 = InputSpinEdit(GroupBox4, "SpinEdit1", QRect(53, 24, 49, 26), 0, 380, 5,
                              QStringLiteral("200"), "Вхідна напруга");
    Label15 = InputLabel(GroupBox4, "Label15", "В.", QRect(104, 27, 12, 16));
    Label14 = InputLabel(GroupBox4, "Label14", "С =", QRect(158, 27, 19, 16));
    SpinEdit2 =
        InputSpinEdit(GroupBox4, "SpinEdit2", QRect(186, 23, 49, 26), kExperimentLeastMicrofarads,
                      kExperimentMostMicrofarads, 1, QStringLiteral("1"), "Ємність конденсатора");
    Label16 = InputLabel(GroupBox4, "Label16", "мкФ.", QRect(238, 27, 30, 16));

    SetAccessibleName(Memo5, Text("Завдання"));
    SetAccessibleName(SpinEdit1, ReadingName(Label13->text(), Label15->text()));
    SetAccessibleName(SpinEdit2, ReadingName(Label14->text(), Label16->text()));

    BitBtn4 = new BitBtn(BitBtn::bkOK, page);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setGeometry(544, 440, 97, 33);
    BitBtn4->setAccessibleDescription(
        Text("Провести дослід: розрахувати струми, потужності й провідності кола"));

    GroupBox5 =
        GroupBox(page, "GroupBox5", "Параметри електричного кола:", QRect(48, 264, 657, 145));
    GroupBox5->setToolTip(Text("Результати досліду:"));
    StaticText **captions[] = {&StaticText7,  &StaticText8,  &StaticText9,  &StaticText10,
                               &StaticText11, &StaticText12, &StaticText13, &StaticText14,
                               &StaticText15, &StaticText16, &StaticText17, &StaticText18,
                               &StaticText22, &StaticText23, &StaticText24};
    for (int i = 0; i < int(std::size(kCaptions)); ++i) {
        const ExperimentCaption &row = kCaptions[i];
        auto *caption = new StaticText(GroupBox5);
        caption->setObjectName(QString::fromLatin1(row.name));
        caption->setGeometry(row.left, row.top, row.width, kCaptionHeight);
        caption->setAutoSize(false);
        caption->setSunken(true);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(LayoutFont(-15));
        caption->setTextColour(clNavy);
        caption->setToolTip(Text(row.hint));
        caption->setText(Text(row.startText));
        // Heard by its quantity's name beside the symbol, from its hint.
        NameByQuantity(caption);
        *captions[i] = caption;
    }

    Edit6 = StoreEdit(page, "Edit6", 504, 96);     // Zk
    Edit7 = StoreEdit(page, "Edit7", 504, 120);    // Rk
    Edit8 = StoreEdit(page, "Edit8", 504, 144);    // Xk
    Edit9 = StoreEdit(page, "Edit9", 568, 96);     // Yk
    Edit10 = StoreEdit(page, "Edit10", 568, 120);  // gk
    Edit11 = StoreEdit(page, "Edit11", 568, 144);  // bk
    // To a screen reader the store is what it is, not six fields to type into.
    const std::pair<QLineEdit *, const char *> stored[] = {
        {Edit6, "Zк"}, {Edit7, "Rк"}, {Edit8, "Xк"}, {Edit9, "Yк"}, {Edit10, "gк"}, {Edit11, "bк"}};
    for (const auto &[field, quantity] : stored)
        PresentAsCoveredStore(field, QString::fromUtf8(quantity) +
                                         QStringLiteral(", збережений параметр котушки"));

    // Made after the store fields, so it lies over them.
    Panel3 = new Panel(page);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(392, 32, 345, 209);
    Panel3->setOuterBevel(Panel::Edge::Raised);
    Label12 = new QLabel(Text("Схема лабораторної установки"), Panel3);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setGeometry(80, 20, 235, 20);
    Label12->setFont(LayoutFont(-16));
    SetTextColour(Label12, clRed);
    Image3 = new Picture(Panel3);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(64, 56, 221, 118);
    Image3->setSource(QStringLiteral(":/images/lab_setup.svg"));

    BitBtn5 = new BitBtn(BitBtn::bkAbort, page);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setGeometry(656, 440, 97, 33);
    BitBtn5->setAccessibleDescription(Text("Скасувати результати досліду"));

    CheckBox1 = new QCheckBox(Text("Відобразити результати досліду у вигляді графіків"), page);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(40, 440, 369, 17);
    CheckBox1->setFont(LayoutFont(-13));

    BuildJournal(page);

    connect(BitBtn4, &QAbstractButton::clicked, this, Guarded(this, &TForm1::BitBtn4Click));
    connect(BitBtn5, &QAbstractButton::clicked, this, Guarded(this, &TForm1::BitBtn5Click));
    connect(SpinEdit1, &SpinEdit::changed, this, Guarded(this, &TForm1::SpinEdit1Change));
    connect(SpinEdit2, &SpinEdit::changed, this, Guarded(this, &TForm1::SpinEdit2Change));
}

// The fifteen captions in reveal and reset order; with `shown`, each also gives its quantity of
// that calculation.
QList<CaptionEntry> TForm1::ExperimentCaptions(const CircuitResults *shown) const
{
    StaticText *const captions[] = {StaticText7,  StaticText8,  StaticText9,  StaticText10,
                                    StaticText11, StaticText12, StaticText13, StaticText14,
                                    StaticText15, StaticText16, StaticText17, StaticText18,
                                    StaticText22, StaticText23, StaticText24};
    QList<CaptionEntry> entries;
    for (int i = 0; i < kExperimentQuantityCount; ++i) {
        const ExperimentCaption &row = kCaptions[i];
        const ExperimentQuantity &quantity = kExperimentQuantities[i];
        CaptionValue value;
        // The coil's susceptance is read from the working values when its caption's turn comes,
        // so an OK pressed meanwhile leaves the bk of its own calculation there.
        if (shown && i == qBk)
            value = [this] { return working.bk; };
        else if (shown)
            value = [v = shown->*quantity.result] { return v; };
        entries.append({captions[i], nullptr, Text(quantity.name) + QLatin1Char('='),
                        quantity.precision, Text(row.ownUnit ? row.ownUnit : quantity.unit),
                        Text(row.placeholder), value});
    }
    return entries;
}

// OK: the whole circuit calculation first, so a failure leaves every caption as it was; then
// the fifteen captions one by one.
void TForm1::BitBtn4Click()
{
    const std::string U = Utf8FromQString(SpinEdit1->text());
    const std::string C = Utf8FromQString(SpinEdit2->text());
    const std::string f = Utf8FromQString(Edit3->text());
    const CoilStore store = CoilStoreTexts();
    const CircuitResults r = ComputeCircuit(
        {U, C, f, store.Zk, store.Rk, store.Xk, store.Yk, store.gk, store.bk}, working);
    const QList<CaptionEntry> entries = ExperimentCaptions(&r);
    if (!RevealCaptions(entries))
        return;
    // The record holds the values as the captions were given them: the coil's susceptance is
    // still the one its caption read at its step, as nothing ran after it.
    CircuitResults shown = r;
    shown.bk = entries[qBk].value();
    ExperimentRecord record = RecordOfResults(U, C, shown);
    record.f = f;
    emit experimentRevealed(record);
}

void TForm1::ExperimentReset()
{
    ResetCaptions(ExperimentCaptions());
}

void TForm1::BitBtn5Click()
{
    ExperimentReset();
}

// The voltage set here is also the voltage of the graphs, mirrored on their settings page
// character for character.
void TForm1::SpinEdit1Change()
{
    ExperimentReset();
    StaticText34->setText(SpinEdit1->text());
}

void TForm1::SpinEdit2Change()
{
    ExperimentReset();
}
