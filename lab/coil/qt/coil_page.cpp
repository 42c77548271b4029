// TabSheet2, the coil test: the student types the readings of the coil on alternating and on
// direct current, presses OK and watches the nine coil parameters appear one by one; the six
// that the experiment and the sweeps need are then kept in the coil parameter store.
#include "app/main_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>

#include <algorithm>
#include <tuple>

#include "core/number_text.h"
#include "lab/coil/coil_parameters.h"
#include "lab/coil/coil_quantities.h"
#include "lab/records.h"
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

// A label beside a reading field: blue, right-aligned, no hint of its own. Its right edge stays
// where the layout puts it, next to the field; where our font sets the text wider than the
// layout's width ("f   =" with its three blanks), the label grows to the left instead of
// cutting the text off.
QLabel *ReadingLabel(QWidget *box, const char *name, int left, int top, int width,
                     const QString &caption)
{
    auto *label = new QLabel(caption, box);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(LayoutFont(-13));
    const int needed = label->fontMetrics().horizontalAdvance(caption);
    const int grown = std::max(width, needed);
    label->setGeometry(left + width - grown, top, grown, 16);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, clBlue);
    label->setPalette(palette);
    return label;
}

// A reading field: 33 × 24, blue on silver, under the hand pointer.
QLineEdit *ReadingField(QWidget *box, const char *name, int left, int top, const QString &hint,
                        const QString &startText)
{
    auto *edit = new QLineEdit(startText, box);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, 33, 24);
    edit->setFont(LayoutFont(-13));
    QPalette palette = edit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, clSilver);
        palette.setColor(group, QPalette::Text, clBlue);
    }
    edit->setPalette(palette);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setToolTip(hint);
    return edit;
}

QGroupBox *ReadingBox(QWidget *page, const char *name, const QRect &place, const QString &caption,
                      const QString &hint)
{
    auto *box = new QGroupBox(caption, page);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setFont(LayoutFont(-13));
    box->setToolTip(hint);
    return box;
}

std::string ReadingText(const QLineEdit *field)
{
    return Utf8FromQString(field->text());
}

double ReadReading(const QLineEdit *field)
{
    return ReadNumberText(Utf8FromQString(field->text()));
}

QString FullText(double value)
{
    return QStringFromUtf8(FullNumberText(value));
}

}  // namespace

// The nine coil captions, one row each, in the order in which they fill (kCoilQuantities, which
// says how each writes its parameter and names it in words, the caption's hint): where each
// stands in its group box, its start text and its placeholder. The start texts are the layout's
// own, with five dots (four for Cрез) and a closing period, and never come back; a reset writes the
// placeholders.
struct TForm1::CoilCaptionWidget {
    StaticText *TForm1::*caption;  // on the coil test page
    const char *captionName;
    StaticText *TForm1::*twin;  // on the graph settings page
    const char *twinName;
    int left, top;
    const char16_t *startText;
    const char16_t *placeholder;
};

// clang-format off
const TForm1::CoilCaptionWidget TForm1::kCoilCaptionWidgets[kCoilQuantityCount] = {
    // The impedances.
    {&TForm1::StaticText1, "StaticText1", &TForm1::StaticText25, "StaticText25", 16, 24,
     u"Zк= ..... Ом.", u"Zк=... Ом"},
    {&TForm1::StaticText2, "StaticText2", &TForm1::StaticText26, "StaticText26", 16, 56,
     u"Rк= ..... Ом.", u"Rк=... Ом"},
    {&TForm1::StaticText3, "StaticText3", &TForm1::StaticText27, "StaticText27", 16, 88,
     u"Xк= ..... Ом.", u"Xк=... Ом"},
    // The admittances.
    {&TForm1::StaticText19, "StaticText19", &TForm1::StaticText31, "StaticText31", 184, 24,
     u"Yк= ..... См.", u"Yк=... См"},
    {&TForm1::StaticText20, "StaticText20", &TForm1::StaticText32, "StaticText32", 184, 56,
     u"gк= ..... См.", u"gк=... См"},
    {&TForm1::StaticText21, "StaticText21", &TForm1::StaticText33, "StaticText33", 184, 88,
     u"bк= ..... См.", u"bк=... См"},
    // Inductance, power factor and resonance capacitance. The start text of Cрез begins with
    // the Cyrillic С, unlike its value text.
    {&TForm1::StaticText4, "StaticText4", &TForm1::StaticText28, "StaticText28", 352, 24,
     u"Lк= ..... Гн.", u"Lк=... Гн"},
    {&TForm1::StaticText5, "StaticText5", &TForm1::StaticText29, "StaticText29", 352, 56,
     u"cos (fi) к= ..... .", u"cos(ф)к=... ."},
    {&TForm1::StaticText6, "StaticText6", &TForm1::StaticText30, "StaticText30", 352, 88,
     u"С рез.= .... мкФ.", u"Cрез.=...мкФ"},
};
// clang-format on

// The group box "Параметри котушки:" with the nine coil captions: the coil test page shows the
// results in one, and the graph settings page repeats them in a second, identical one (the
// twins). Both are built from the one table, so the two cannot drift apart. The Zк caption
// starts silver, the others show the page colour.
QGroupBox *TForm1::BuildCoilCaptionBox(QWidget *page, const char *boxName, QPoint place, bool twins)
{
    constexpr int kCaptionWidth = 137;  // px
    constexpr int kCaptionHeight = 20;  // px

    auto *box = new QGroupBox(QStringLiteral("Параметри котушки:"), page);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setGeometry(place.x(), place.y(), 505, 129);
    box->setFont(LayoutFont(-13));
    box->setToolTip(QStringLiteral("Результати випробування котушки індуктивності"));

    for (int i = 0; i < kCoilQuantityCount; ++i) {
        const CoilCaptionWidget &row = kCoilCaptionWidgets[i];
        auto *caption = new StaticText(box);
        caption->setObjectName(QString::fromLatin1(twins ? row.twinName : row.captionName));
        caption->setGeometry(row.left, row.top, kCaptionWidth, kCaptionHeight);
        caption->setSunken(true);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(LayoutFont(-15));
        caption->setTextColour(clNavy);
        caption->setToolTip(QString::fromUtf8(kCoilQuantities[i].title));
        caption->setText(QString::fromUtf16(row.startText));
        // Heard by its quantity's name beside the symbol, from its hint.
        NameByQuantity(caption);
        this->*(twins ? row.twin : row.caption) = caption;
    }
    (this->*(twins ? kCoilCaptionWidgets[0].twin : kCoilCaptionWidgets[0].caption))
        ->setBackgroundColour(clSilver);
    return box;
}

void TForm1::BuildTabSheet2()
{
    QWidget *page = TabSheet2;

    Bevel2 = new Bevel(page, Bevel::Shape::Box, Bevel::Style::Lowered);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    FillParent(Bevel2);

    Panel2 = new Panel(page);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(384, 64, 353, 201);

    Label9 = new QLabel(QStringLiteral("Схема досліду випробування котушки"), Panel2);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(32, 4, 287, 20);
    Label9->setFont(LayoutFont(-16));
    {
        QPalette palette = Label9->palette();
        palette.setColor(QPalette::WindowText, clRed);
        Label9->setPalette(palette);
    }

    Image1 = new Picture(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(56, 46, 237, 113);
    Image1->setSource(QStringLiteral(":/images/coil_test.svg"));

    Memo4 = new Memo(page);
    Memo4->setObjectName(QStringLiteral("Memo4"));
    Memo4->setGeometry(40, 26, 289, 71);
    Memo4->setBorder(Memo::Border::None);
    Memo4->setFont(LayoutFont(-16));
    Memo4->setTextColour(clMaroon);
    Memo4->setBackgroundColour(clActiveBorder);
    Memo4->setEditable(true);
    // The blanks at both ends are the layout's: the first line is indented by hand.
    Memo4->setLines({QStringLiteral("   Параметри котушки індуктивності "),
                     QStringLiteral("визначити методом її випробування "),
                     QStringLiteral("на постійному і на змінному струмі.")});

    GroupBox1 =
        ReadingBox(page, "GroupBox1", QRect(24, 128, 129, 129), QStringLiteral("Змінний струм:"),
                   QStringLiteral("Випробування котушки на змінному струмі"));
    // "Uк=" has the Latin U, "Ік =" the Cyrillic І.
    Label1 = ReadingLabel(GroupBox1, "Label1", 17, 27, 24, QStringLiteral("Uк="));
    Label2 = ReadingLabel(GroupBox1, "Label2", 21, 59, 20, QStringLiteral("Ік ="));
    Label3 = ReadingLabel(GroupBox1, "Label3", 22, 91, 19, QStringLiteral("f   ="));
    Label4 = ReadingLabel(GroupBox1, "Label4", 93, 27, 12, QStringLiteral("В."));
    Label5 = ReadingLabel(GroupBox1, "Label5", 93, 59, 12, QStringLiteral("А."));
    Label6 = ReadingLabel(GroupBox1, "Label6", 95, 91, 18, QStringLiteral("Гц."));
    Edit1 = ReadingField(GroupBox1, "Edit1", 48, 24, QStringLiteral("Напруга котушки"),
                         QStringLiteral("100"));
    Edit2 = ReadingField(GroupBox1, "Edit2", 48, 56, QStringLiteral("Струм котушки"),
                         QStringLiteral("0"));
    Edit3 = ReadingField(GroupBox1, "Edit3", 48, 88, QStringLiteral("Частота змінного струму"),
                         QStringLiteral("50"));

    GroupBox2 =
        ReadingBox(page, "GroupBox2", QRect(192, 128, 145, 89), QStringLiteral("Постійний струм:"),
                   QStringLiteral("Випробування котушки на постійному струмі"));
    Label7 = ReadingLabel(GroupBox2, "Label7", 25, 27, 24, QStringLiteral("Uк="));
    Label8 = ReadingLabel(GroupBox2, "Label8", 29, 59, 20, QStringLiteral("Ік ="));
    Label10 = ReadingLabel(GroupBox2, "Label10", 101, 27, 12, QStringLiteral("В."));
    Label11 = ReadingLabel(GroupBox2, "Label11", 101, 59, 12, QStringLiteral("А."));
    Edit4 = ReadingField(GroupBox2, "Edit4", 56, 24, QStringLiteral("Напруга котушки"),
                         QStringLiteral("0"));
    Edit5 = ReadingField(GroupBox2, "Edit5", 56, 56, QStringLiteral("Струм котушки"),
                         QStringLiteral("1"));

    GroupBox3 = BuildCoilCaptionBox(page, "GroupBox3", QPoint(200, 336), false);

    BitBtn3 = new BitBtn(BitBtn::bkOK, page);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setGeometry(48, 424, 97, 33);
    BitBtn3->setToolTip(QStringLiteral("Натиснути тільки після введення параметрів"));

    // Screen readers speak a reading field by its label and unit, and the two Uк and Ік fields
    // by their current as well, which only their boxes tell apart on the page:
    // "Uк змінного струму, В".
    SetAccessibleName(Memo4, QStringLiteral("Завдання"));
    const QString alternating = QStringLiteral("змінного струму");
    const QString direct = QStringLiteral("постійного струму");
    const std::tuple<QLineEdit *, QLabel *, QString, QLabel *> readings[] = {
        {Edit1, Label1, alternating, Label4}, {Edit2, Label2, alternating, Label5},
        {Edit3, Label3, QString(), Label6},   {Edit4, Label7, direct, Label10},
        {Edit5, Label8, direct, Label11},
    };
    for (const auto &[field, label, which, unit] : readings)
        SetAccessibleName(field, ReadingName(label->text(), which, unit->text()));

    // The page's keyboard order: the task memo, the five readings, OK.
    QWidget::setTabOrder(Memo4, Edit1);
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, Edit3);
    QWidget::setTabOrder(Edit3, Edit4);
    QWidget::setTabOrder(Edit4, Edit5);
    QWidget::setTabOrder(Edit5, BitBtn3);

    connect(BitBtn3, &QAbstractButton::clicked, this, Guarded(this, &TForm1::BitBtn3Click));
    connect(Edit1, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit1Change));
    connect(Edit2, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit2Change));
    connect(Edit3, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit3Change));
    connect(Edit4, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit4Change));
    connect(Edit5, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit5Change));
}

// The coil captions with their twins, in the order in which they fill; with `shown`, each
// also gives its result of that coil test.
QList<CaptionEntry> TForm1::CoilCaptionEntries(const CoilParameters *shown) const
{
    QList<CaptionEntry> entries;
    for (int i = 0; i < kCoilQuantityCount; ++i) {
        const CoilCaptionWidget &row = kCoilCaptionWidgets[i];
        const CoilQuantity &quantity = kCoilQuantities[i];
        CaptionValue value;
        if (shown)
            value = [v = shown->*quantity.member] { return v; };
        entries.append({this->*row.caption, this->*row.twin,
                        QString::fromUtf8(quantity.captionPrefix), quantity.precision,
                        QString::fromUtf8(quantity.suffix), QString::fromUtf16(row.placeholder),
                        value});
    }
    return entries;
}

CoilStore TForm1::CoilStoreTexts() const
{
    return {Utf8FromQString(Edit6->text()),  Utf8FromQString(Edit7->text()),
            Utf8FromQString(Edit8->text()),  Utf8FromQString(Edit9->text()),
            Utf8FromQString(Edit10->text()), Utf8FromQString(Edit11->text())};
}

// The coil test. The step order matters: a failing reading or calculation leaves exactly the
// earlier steps done, and the store is written only after the last caption, so that whatever
// runs during the reveal still sees the coil of the previous test.
void TForm1::BitBtn3Click()
{
    // The readings as this test reads them; an edit during the reveal does not change them.
    const CoilTestRecord::Readings readings = {ReadingText(Edit1), ReadingText(Edit2),
                                               ReadingText(Edit3), ReadingText(Edit4),
                                               ReadingText(Edit5)};
    const double Uac = ReadReading(Edit1);
    // The graph settings page takes the experiment's voltage and the start capacitance as they
    // stand now: the sweeps begin from here.
    StaticText34->setText(FullText(SpinEdit1->value()));
    RestartSweepCapacitance();
    const double Iac = ReadReading(Edit2);
    const double f = ReadReading(Edit3);
    const double Udc = ReadReading(Edit4);
    const double Idc = ReadReading(Edit5);

    // Everything is computed before anything is shown: a failing calculation changes no caption.
    const CoilParameters p = ComputeCoilParameters(Uac, Iac, f, Udc, Idc);

    const QList<CaptionEntry> entries = CoilCaptionEntries(&p);
    RevealCaptions(entries);

    Edit6->setText(FullText(p.Zk));
    Edit7->setText(FullText(p.Rk));
    Edit8->setText(FullText(p.Xk));
    Edit9->setText(FullText(p.Yk));
    Edit10->setText(FullText(p.gk));
    Edit11->setText(FullText(p.bk));

    CoilTestRecord record{readings, p, f, {}};
    for (int i = 0; i < CoilTestRecord::kParameters; ++i)
        record.shownTexts[i] = Utf8FromQString(CaptionText(entries[i], entries[i].value()));
    emit coilTestFinished(record);
}

// Any change of a reading makes the shown parameters stale: back to the placeholders. The store,
// the twins and the graph settings mirrors keep the last test's values.
void TForm1::Edit1Change()
{
    ResetCaptions(CoilCaptionEntries());
}

void TForm1::Edit2Change()
{
    ResetCaptions(CoilCaptionEntries());
}

void TForm1::Edit3Change()
{
    ResetCaptions(CoilCaptionEntries());
}

void TForm1::Edit4Change()
{
    ResetCaptions(CoilCaptionEntries());
}

void TForm1::Edit5Change()
{
    ResetCaptions(CoilCaptionEntries());
}
