#include "lab/journal/qt/instruments_page.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QStyle>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/number_text.h"
#include "lab/measurement/measurement_texts.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_file.h"
#include "toolkit/accessible_names.h"
#include "toolkit/spoken_text.h"
#include "toolkit/utf8_text.h"

namespace {

// The mark of a field whose text the table cannot take; the tooltip says why.
// Only what differs is written: a screen reader hears of every name, hint and text that is set,
// and a change of one choice refreshes every row of the page.
void MarkField(QWidget *field, const QString &why)
{
    const QString sheet = why.isEmpty() ? QString() : QStringLiteral("background: #ffd0d0;");
    if (field->styleSheet() != sheet)
        field->setStyleSheet(sheet);
    if (field->toolTip() != why)
        field->setToolTip(why);
    if (field->accessibleDescription() != why)
        field->setAccessibleDescription(why);
}

void WriteText(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

// A meter as a listener hears it: an experiment's meter by its symbol as a teacher says it and
// by the quantity it reads ("Амперметр Iк" is "Амперметр і ка, струм котушки індуктивності");
// the coil test's meters are named in words already.
QString HeardMeterName(MeterRole role)
{
    const QString written = QString::fromUtf8(MeterName(role));
    const char16_t *read = nullptr;
    switch (role) {
    case MeterRole::Voltage: read = u"вхідна напруга"; break;
    case MeterRole::Current: read = u"струм у електричному колі"; break;
    case MeterRole::CoilCurrent: read = u"струм котушки індуктивності"; break;
    case MeterRole::CapacitorCurrent: read = u"струм конденсатора"; break;
    case MeterRole::Power: read = u"активна потужність електричного кола"; break;
    default: return written;
    }
    const qsizetype space = written.indexOf(u' ');
    return written.left(space) + u' ' + SpokenSymbol(written.mid(space + 1)) +
           QStringLiteral(", ") + QString::fromUtf16(read);
}

QString NumberText(double value)
{
    return QStringFromUtf8(FullNumberText(value));
}

}  // namespace

InstrumentsPage::InstrumentsPage(JournalDocument *journal, QWidget *parent)
    : QWidget(parent), journal_(journal)
{
    setObjectName(QStringLiteral("instrumentsPage"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringFromUtf8(InstrumentsIntroText()), this);
    intro->setWordWrap(true);
    intro->setObjectName(QStringLiteral("instrumentsIntro"));
    layout->addWidget(intro);

    layout->addWidget(buildMeters(QStringLiteral("Випробування котушки"),
                                  int(MeterRole::CoilAcVoltage), int(MeterRole::CoilDcCurrent),
                                  &frequencyDelta_, QStringLiteral("Похибка частоти Δf:"),
                                  QStringLiteral("Гц"), QStringLiteral("Похибка частоти Δf, Гц")));
    layout->addWidget(buildMeters(
        QStringLiteral("Дослідження резонансу струмів"), int(MeterRole::Voltage),
        int(MeterRole::Power), &tolerance_, QStringLiteral("Допуск ємності батареї конденсаторів:"),
        QStringLiteral("%"), QStringLiteral("Допуск ємності батареї конденсаторів, %")));
    frequencyDelta_->setObjectName(QStringLiteral("frequencyDeltaField"));
    tolerance_->setObjectName(QStringLiteral("capacitorToleranceField"));
    connect(frequencyDelta_, &QLineEdit::editingFinished, this,
            &InstrumentsPage::frequencyDeltaEdited);
    connect(tolerance_, &QLineEdit::editingFinished, this, &InstrumentsPage::toleranceEdited);

    auto *sumRow = new QHBoxLayout;
    auto *sumLabel = new QLabel(QStringLiteral("&Похибки сумувати:"), this);
    sum_ = new QComboBox(this);
    sum_->setObjectName(QStringLiteral("uncertaintySumBox"));
    sum_->addItem(QStringLiteral("граничні (сума модулів внесків)"));
    sum_->addItem(QStringLiteral("середньоквадратичні (корінь із суми квадратів)"));
    sum_->setAccessibleName(QStringLiteral("Похибки сумувати"));
    sumLabel->setBuddy(sum_);
    sumRow->addWidget(sumLabel);
    sumRow->addWidget(sum_);
    sumRow->addStretch(1);
    layout->addLayout(sumRow);
    connect(sum_, &QComboBox::activated, this, [this](int index) {
        Instruments instruments = journal_->model().instruments();
        instruments.sum = index == 1 ? UncertaintySum::RootSumSquare : UncertaintySum::Limiting;
        setInstruments(instruments);
    });
    layout->addStretch(1);
    connect(journal_, &JournalDocument::changed, this, [this](unsigned parts) {
        if (parts & kJournalInstruments)
            refresh();
    });
    refresh();
}

QWidget *InstrumentsPage::buildMeters(const QString &title, int first, int last, QLineEdit **extra,
                                      const QString &extraText, const QString &extraUnit,
                                      const QString &extraName)
{
    auto *box = new QGroupBox(title, this);
    auto *grid = new QGridLayout(box);
    const QString headings[] = {QStringLiteral("Прилад"), QStringLiteral("Клас точності"),
                                QStringLiteral("Межа вимірювання"), QString(),
                                QStringLiteral("Похибка показу Δ")};
    for (int column = 0; column < 5; ++column) {
        auto *heading = new QLabel(headings[column], box);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        grid->addWidget(heading, 0, column);
    }
    int line = 1;
    for (int m = first; m <= last; ++m, ++line) {
        const auto role = MeterRole(m);
        const QString name = QString::fromUtf8(MeterName(role));
        const QString unit = QString::fromUtf8(MeterUnit(role));
        const QString key = QString::fromLatin1(MeterKey(role));
        auto *label = new QLabel(name, box);
        MeterRow &row = rows_[m];
        // A field rather than an editable list, so that a screen reader hears it by its name
        // (an editable list is spoken by its text); the arrow in it offers the series.
        row.accuracyClass = new QLineEdit(box);
        row.accuracyClass->setObjectName(key + QStringLiteral("ClassField"));
        const QString heard = HeardMeterName(role);
        row.accuracyClass->setAccessibleName(QStringLiteral("Клас точності: ") + heard);
        row.accuracyClass->setAccessibleDescription(
            QStringLiteral("Введіть клас точності або виберіть його зі стандартного ряду"));
        row.accuracyClass->setMaxLength(12);
        row.accuracyClass->setFixedWidth(
            row.accuracyClass->fontMetrics().horizontalAdvance(QStringLiteral("0,05")) * 2 + 36);
        QAction *series = row.accuracyClass->addAction(style()->standardIcon(QStyle::SP_ArrowDown),
                                                       QLineEdit::TrailingPosition);
        series->setToolTip(QStringLiteral("Стандартний ряд класів точності"));
        connect(series, &QAction::triggered, this, [this, m] {
            QMenu menu(this);
            for (double accuracyClass : kAccuracyClasses) {
                const QString text = QStringFromUtf8(AccuracyClassText(accuracyClass));
                menu.addAction(text, this, [this, m, text] {
                    rows_[m].accuracyClass->setText(text);
                    classEdited(m);
                });
            }
            QLineEdit *field = rows_[m].accuracyClass;
            menu.exec(field->mapToGlobal(QPoint(0, field->height())));
        });
        row.range = new QLineEdit(box);
        row.range->setObjectName(key + QStringLiteral("RangeField"));
        row.range->setAccessibleName(
            QStringLiteral("Межа вимірювання: %1, %2").arg(heard, SpokenUnit(unit)));
        row.range->setPlaceholderText(QStringLiteral("не задано"));
        row.range->setMaxLength(24);
        row.delta = new QLabel(box);
        row.delta->setObjectName(key + QStringLiteral("DeltaLabel"));
        row.delta->setTextInteractionFlags(Qt::TextSelectableByMouse);
        LetKeyboardRead(row.delta);
        label->setBuddy(row.accuracyClass);
        grid->addWidget(label, line, 0);
        grid->addWidget(row.accuracyClass, line, 1);
        grid->addWidget(row.range, line, 2);
        grid->addWidget(new QLabel(unit, box), line, 3);
        grid->addWidget(row.delta, line, 4);
        connect(row.accuracyClass, &QLineEdit::editingFinished, this,
                [this, m] { classEdited(m); });
        connect(row.range, &QLineEdit::editingFinished, this, [this, m] { rangeEdited(m); });
    }
    auto *extraLabel = new QLabel(extraText, box);
    *extra = new QLineEdit(box);
    (*extra)->setAccessibleName(extraName);
    (*extra)->setMaxLength(24);
    extraLabel->setBuddy(*extra);
    grid->addWidget(extraLabel, line, 0);
    grid->addWidget(*extra, line, 2);
    grid->addWidget(new QLabel(extraUnit, box), line, 3);
    grid->setColumnStretch(4, 1);
    // The two boxes' columns stand one under another: the names' column as wide as the
    // longest name of either box.
    int widest = 0;
    for (int m = 0; m < kMeterCount; ++m)
        widest = std::max(
            widest, fontMetrics().horizontalAdvance(QString::fromUtf8(MeterName(MeterRole(m)))));
    for (const QString &text : {QStringLiteral("Похибка частоти Δf:"),
                                QStringLiteral("Допуск ємності батареї конденсаторів:")})
        widest = std::max(widest, fontMetrics().horizontalAdvance(text));
    grid->setColumnMinimumWidth(0, widest + 8);
    return box;
}

void InstrumentsPage::refresh()
{
    const Instruments &instruments = journal_->model().instruments();
    for (int m = 0; m < kMeterCount; ++m) {
        MeterRow &row = rows_[m];
        WriteText(row.accuracyClass,
                  QStringFromUtf8(AccuracyClassText(instruments.meters[m].accuracyClass)));
        MarkField(row.accuracyClass, {});
        WriteText(row.range, instruments.meters[m].range ? NumberText(*instruments.meters[m].range)
                                                         : QString());
        MarkField(row.range, {});
    }
    WriteText(frequencyDelta_, NumberText(instruments.frequencyDelta));
    MarkField(frequencyDelta_, {});
    WriteText(tolerance_, NumberText(instruments.capacitorTolerance));
    MarkField(tolerance_, {});
    sum_->setCurrentIndex(instruments.sum == UncertaintySum::RootSumSquare ? 1 : 0);
    refreshDeltas();
}

void InstrumentsPage::refreshDeltas()
{
    const Instruments &instruments = journal_->model().instruments();
    for (int m = 0; m < kMeterCount; ++m) {
        const QString text = QStringFromUtf8(MeterDeltaText(instruments, MeterRole(m)));
        const QString name = QStringLiteral("Похибка показу: ") + HeardMeterName(MeterRole(m)) +
                             QStringLiteral(", ") + text;
        if (rows_[m].delta->text() != text)
            rows_[m].delta->setText(text);
        if (rows_[m].delta->accessibleName() != name)
            rows_[m].delta->setAccessibleName(name);
    }
}

void InstrumentsPage::setInstruments(const Instruments &instruments)
{
    journal_->model().setInstruments(instruments);
    refreshDeltas();
}

void InstrumentsPage::classEdited(int meter)
{
    QLineEdit *box = rows_[meter].accuracyClass;
    const std::optional<double> value = ReadTypedNumber(Utf8FromQString(box->text()));
    if (!value || *value <= 0 || *value > kMostAccuracyClass) {
        MarkField(box, QStringLiteral("Клас точності — число, більше за 0 і не більше за %1 "
                                      "(наприклад, 1,5). Прилад лишився з класом %2.")
                           .arg(kMostAccuracyClass)
                           .arg(QStringFromUtf8(AccuracyClassText(
                               journal_->model().instruments().meters[meter].accuracyClass))));
        return;
    }
    MarkField(box, {});
    Instruments instruments = journal_->model().instruments();
    instruments.meters[meter].accuracyClass = *value;
    setInstruments(instruments);
}

void InstrumentsPage::rangeEdited(int meter)
{
    QLineEdit *field = rows_[meter].range;
    Instruments instruments = journal_->model().instruments();
    if (field->text().trimmed().isEmpty()) {
        MarkField(field, {});
        instruments.meters[meter].range.reset();
        setInstruments(instruments);
        return;
    }
    const std::optional<double> value = ReadTypedNumber(Utf8FromQString(field->text()));
    if (!value || *value <= 0 || *value > kMostRange) {
        MarkField(field, QStringLiteral("Межа вимірювання — додатне число (верхня межа шкали, "
                                        "на якій знято показ), не більше за %1.")
                             .arg(kMostRange, 0, 'f', 0));
        return;
    }
    MarkField(field, {});
    instruments.meters[meter].range = *value;
    setInstruments(instruments);
}

void InstrumentsPage::frequencyDeltaEdited()
{
    const std::optional<double> value = ReadTypedNumber(Utf8FromQString(frequencyDelta_->text()));
    if (!value || *value < 0 || *value > kMostFrequencyDelta) {
        MarkField(frequencyDelta_, QStringLiteral("Похибка частоти — число від 0 до %1 Гц.")
                                       .arg(kMostFrequencyDelta, 0, 'f', 0));
        return;
    }
    MarkField(frequencyDelta_, {});
    Instruments instruments = journal_->model().instruments();
    instruments.frequencyDelta = *value;
    setInstruments(instruments);
}

void InstrumentsPage::toleranceEdited()
{
    const std::optional<double> value = ReadTypedNumber(Utf8FromQString(tolerance_->text()));
    if (!value || *value < 0 || *value > kMostTolerance) {
        MarkField(
            tolerance_,
            QStringLiteral("Допуск ємності — число від 0 до %1 %.").arg(kMostTolerance, 0, 'f', 0));
        return;
    }
    MarkField(tolerance_, {});
    Instruments instruments = journal_->model().instruments();
    instruments.capacitorTolerance = *value;
    setInstruments(instruments);
}
