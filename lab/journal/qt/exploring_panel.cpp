#include "lab/journal/qt/exploring_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "core/number_text.h"
#include "core/typed_number.h"
#include "lab/journal/exploring_point.h"
#include "lab/journal/journal_checks.h"
#include "lab/journal/journal_diagrams.h"
#include "lab/journal/journal_table.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/shown_experiment.h"
#include "lab/journal/qt/wrapped_label.h"
#include "lab/measurement/measurement_texts.h"
#include "lab/phasors/qt/phasor_diagram.h"
#include "toolkit/accessible_names.h"
#include "toolkit/utf8_text.h"

ExploringPanel::ExploringPanel(JournalDocument *document, ShownExperiment *shown,
                               PhasorDiagram *diagram, QWidget *parent)
    : QGroupBox(QStringLiteral("Дослідження при будь-якій ємності"), parent), document_(document),
      shown_(shown), diagram_(diagram)
{
    setObjectName(QStringLiteral("exploreBox"));
    auto *layout = new QVBoxLayout(this);

    auto *fieldRow = new QHBoxLayout;
    auto *fieldLabel = new QLabel(QStringLiteral("С ="), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("capacitanceField"));
    field_->setToolTip(
        QStringLiteral("Ємність у мікрофарадах, з кроком 0,01: кома чи крапка однаково; Enter — "
                       "показати"));
    fieldLabel->setBuddy(field_);
    SetAccessibleName(field_, QStringLiteral("Ємність конденсатора, мкФ"));
    fieldRow->addWidget(fieldLabel);
    fieldRow->addWidget(field_, 1);
    fieldRow->addWidget(new QLabel(QStringLiteral("мкФ"), this));
    layout->addLayout(fieldRow);
    message_ = WrappedLabel(this, "capacitanceMessage");
    QPalette warning = message_->palette();
    warning.setColor(QPalette::WindowText, QColor(176, 0, 0));
    message_->setPalette(warning);
    message_->hide();
    layout->addWidget(message_);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("capacitanceSlider"));
    slider_->setSingleStep(1);
    slider_->setPageStep(100);
    slider_->setMaximum(ExploringMaximum(std::nullopt));
    field_->setText(QStringFromUtf8(FieldHundredthsText(0)));
    SetAccessibleName(slider_, QStringLiteral("Ємність конденсатора"));
    SetSliderValueText(slider_, 0.01, [](int hundredths) {
        return QStringFromUtf8(FieldHundredthsText(hundredths)) + QStringLiteral(" мкФ");
    });
    layout->addWidget(slider_);
    rangeLabel_ = WrappedLabel(this, "rangeLabel");
    layout->addWidget(rangeLabel_);
    // C₀ beyond the experiment page, said under the range that reaches it.
    rangeNote_ = WrappedLabel(this, "resonanceRangeNote");
    LetKeyboardRead(rangeNote_);
    layout->addWidget(rangeNote_);
    pointLabel_ = WrappedLabel(this, "exploringPoint");
    QFont bold = pointLabel_->font();
    bold.setBold(true);
    pointLabel_->setFont(bold);
    layout->addWidget(pointLabel_);

    auto *grid = new QGridLayout;
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("exploringQuantity%1").arg(i));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(label, i / 2, i % 2);
        quantities_.append(label);
    }
    layout->addLayout(grid);
    note_ = WrappedLabel(this, "exploringNote");
    layout->addWidget(note_);
    comparison_ = WrappedLabel(this, "measuredComparison");
    comparison_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LetKeyboardRead(comparison_);
    comparison_->hide();
    layout->addWidget(comparison_);
    layout->addStretch(1);

    connect(slider_, &QSlider::valueChanged, this, &ExploringPanel::sliderMoved);
    connect(field_, &QLineEdit::returnPressed, this, &ExploringPanel::fieldCommitted);
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        if (field_->isModified())
            fieldCommitted();
    });
    connect(shown_, &ShownExperiment::changed, this, &ExploringPanel::shownChanged);
    connect(document_, &JournalDocument::changed, this, &ExploringPanel::journalChanged);
    connect(document_, &JournalDocument::textsChanged, this, &ExploringPanel::textsChanged);
    journalChanged(kJournalEverything);
    if (shown_->number() != 0)
        shownChanged();
}

void ExploringPanel::journalChanged(unsigned parts)
{
    // What was measured and the instruments: the comparison, and the measured polygon.
    if (parts & (kJournalInstruments | kJournalMeasured | kJournalCoilTests | kJournalRows)) {
        refreshComparison();
        if (shown_->number() != 0 && !(parts & (kJournalCoilTests | kJournalRows)))
            refreshDiagram();
    }
    // The protocol's fields and diagram choice are the protocol's part to show.
    if (!(parts & (kJournalCoilTests | kJournalRows)))
        return;
    if (parts & kJournalCoilTests) {
        const std::optional<double> c0 = document_->model().resonanceMicrofarads();
        const int coilTests = int(document_->model().coilTests().size());
        refreshRange();
        // The first coil test puts the exploring point at resonance; later ones keep it.
        if (knownCoilTests_ == 0 && coilTests > 0 && c0) {
            const QSignalBlocker blocker(slider_);
            slider_->setValue(int(std::lround(*c0 * 100)));
            field_->setText(QStringFromUtf8(FieldHundredthsText(slider_->value())));
        }
        knownCoilTests_ = coilTests;
    }
    refreshExploring();
    refreshDiagram();
}

void ExploringPanel::shownChanged()
{
    if (shown_->number() != 0)
        followShownRow();
    refreshExploring();
    refreshDiagram();
}

void ExploringPanel::textsChanged()
{
    if (shown_->number() == 0)
        field_->setText(QStringFromUtf8(FieldHundredthsText(slider_->value())));
    refreshRange();
    refreshExploring();
    refreshDiagram();
}

void ExploringPanel::setVoltageText(const QString &text)
{
    voltageText_ = text;
    refreshRange();
    if (shown_->number() == 0) {
        refreshExploring();
        refreshDiagram();
    }
}

void ExploringPanel::sliderMoved(int hundredths)
{
    field_->setText(QStringFromUtf8(FieldHundredthsText(hundredths)));
    field_->setModified(false);
    message_->hide();
    // Showing the exploring point draws it; already shown, it is drawn at the new capacitance.
    if (!shown_->showExploringPoint()) {
        refreshExploring();
        refreshDiagram();
    }
}

void ExploringPanel::fieldCommitted()
{
    field_->setModified(false);
    const CapacitanceReading reading =
        ReadExploringCapacitance(Utf8FromQString(field_->text()), slider_->maximum());
    if (!reading.refusal.empty()) {
        // What was typed stays as it was, beside the reason it was not taken.
        message_->setText(QStringFromUtf8(reading.refusal));
        message_->show();
        return;
    }
    const QString typed = field_->text();
    {
        const QSignalBlocker blocker(slider_);
        slider_->setValue(reading.hundredths);
    }
    sliderMoved(reading.hundredths);
    // The field keeps the student's own digits, in the regional separator as the journal
    // writes every number ("12.5" is "12,5" under a decimal comma).
    const char32_t separator = DecimalSeparator();
    field_->setText(QStringFromUtf8(
        WithSeparator(Utf8FromQString(typed), separator == U',' ? U'.' : U',', separator)));
}

void ExploringPanel::followShownRow()
{
    const JournalEntry *entry = document_->model().row(shown_->number());
    if (!entry)
        return;
    const CapacitanceReading reading =
        ReadExploringCapacitance(entry->experiment.C, slider_->maximum());
    const QSignalBlocker blocker(slider_);
    if (reading.refusal.empty())
        slider_->setValue(reading.hundredths);
    field_->setText(QStringFromUtf8(entry->experiment.C));
    field_->setModified(false);
    message_->hide();
}

void ExploringPanel::refreshRange()
{
    const JournalModel &journal = document_->model();
    const int maximum = ExploringMaximum(journal.resonanceMicrofarads());
    if (slider_->maximum() != maximum) {
        const QSignalBlocker blocker(slider_);
        slider_->setMaximum(maximum);
        if (shown_->number() == 0)
            field_->setText(QStringFromUtf8(FieldHundredthsText(slider_->value())));
    }
    rangeLabel_->setText(QStringFromUtf8(ExploringRangeText(
        maximum, journal.latestCoilTest() != nullptr, Utf8FromQString(voltageText_))));
    const std::optional<double> c0 = journal.resonanceMicrofarads();
    const std::string range = c0 ? ResonanceRangeNote(*c0, journal.separator()) : std::string();
    rangeNote_->setText(QStringFromUtf8(range));
    rangeNote_->setVisible(!range.empty());
}

void ExploringPanel::refreshComparison()
{
    const JournalModel &journal = document_->model();
    const JournalEntry *entry = shown_->number() ? journal.row(shown_->number()) : nullptr;
    if (!entry || entry->measured.empty()) {
        comparison_->clear();
        comparison_->hide();
        return;
    }
    const std::vector<std::string> lines = RowComparisonLines(
        document_->checks().row(entry->number), entry->measured, journal.separator());
    QString text = QStringLiteral("Виміряне й розраховане (дослід № %1):").arg(entry->number);
    for (const std::string &line : lines)
        text += QLatin1Char('\n') + QStringFromUtf8(line);
    comparison_->setText(text);
    comparison_->show();
}

void ExploringPanel::refreshExploring()
{
    refreshComparison();
    const JournalModel &journal = document_->model();
    const JournalEntry *entry = shown_->number() ? journal.row(shown_->number()) : nullptr;
    const std::string voltage = Utf8FromQString(voltageText_);
    const ExploringPoint point =
        entry ? PointOfRow(*entry) : Explore(journal.latestCoilTest(), voltage, slider_->value());
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i)
        quantities_[i]->setText(QStringFromUtf8(ExploringQuantityText(point, i)));
    note_->setText(QStringFromUtf8(ExploringNote(point)));
    pointLabel_->setText(QStringFromUtf8(entry ? RowPointText(*entry, shown_->selected())
                                               : SliderPointText(voltage, slider_->value())));
}

void ExploringPanel::refreshDiagram()
{
    const JournalModel &journal = document_->model();
    const JournalEntry *entry = shown_->number() ? journal.row(shown_->number()) : nullptr;
    DiagramTexts content = entry
                               ? RowDiagram(*entry, coilOf(entry->number))
                               : ExploringDiagram(journal.latestCoilTest(),
                                                  Utf8FromQString(voltageText_), slider_->value());
    if (entry)
        content.measured = MeasuredPhasorsOf(document_->checks().row(entry->number));
    diagram_->setContent(content);
}

const CoilTestRecord *ExploringPanel::coilOf(int number) const
{
    const JournalEntry *entry = document_->model().row(number);
    return entry ? document_->model().coilTest(entry->coilTest) : nullptr;
}
