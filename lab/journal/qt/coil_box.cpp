#include "lab/journal/qt/coil_box.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "lab/journal/journal_checks.h"
#include "lab/journal/journal_table.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_settings.h"
#include "lab/measurement/measurement_texts.h"
#include "toolkit/accessible_names.h"
#include "toolkit/spoken_text.h"
#include "toolkit/utf8_text.h"

namespace {

// A wrapped note in the scrolled measurements page: it takes the height its lines need at the
// width it is given, but tells the layout no height-for-width, which would make the page ask for
// its preferred height instead of fitting the window.
class NoteLabel : public QLabel {
public:
    explicit NoteLabel(QWidget *parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("resonanceNote"));
        setWordWrap(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override { return {0, linesHeight(width())}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        if (linesHeight(width()) != height())
            updateGeometry();
    }
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            updateGeometry();
    }

private:
    int linesHeight(int width) const
    {
        // Before the first layout, as wide as a small window gives it.
        return QLabel::heightForWidth(width > 100 ? width : 900);
    }
};

}  // namespace

CoilBox::CoilBox(JournalDocument *document, QWidget *parent)
    : QGroupBox(QStringLiteral("Випробування котушки"), parent), document_(document)
{
    setObjectName(QStringLiteral("coilBox"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    layout->setContentsMargins(9, 4, 9, 4);
    // The readings, and on the same line the heading of the uncertainties beside the values.
    auto *readingsRow = new QHBoxLayout;
    readings_ = new QLabel(this);
    readings_->setObjectName(QStringLiteral("coilReadings"));
    readings_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LetKeyboardRead(readings_);
    readingsRow->addWidget(readings_, 1);
    uncertaintyHeading_ = new QLabel(this);
    uncertaintyHeading_->setObjectName(QStringLiteral("coilUncertaintyHeading"));
    readingsRow->addWidget(uncertaintyHeading_);
    layout->addLayout(readingsRow);
    // Three columns as on the coil test page: impedances, admittances, the rest; each value
    // with its uncertainty from the meters (the table "Прилади") beside it, so that setting the
    // meters adds no line. One line each: a wrapped text would make the scrolled page ask for
    // its preferred height rather than fit the window.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    const auto line = [this](const QString &name) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        LetKeyboardRead(label);
        return label;
    };
    for (int i = 0; i < CoilTestRecord::kParameters; ++i) {
        parameters_.append(line(QStringLiteral("coilParameter%1").arg(i)));
        // Heard by the quantity's name beside its symbol: "повний опір котушки індуктивності зет
        // ка, 50 ом".
        NameByQuantity(parameters_.back(), QStringFromUtf8(kCoilQuantities[i].title));
        grid->addWidget(parameters_.back(), i % 3, 2 * (i / 3));
    }
    for (int i = 0; i <= CoilTestRecord::kParameters; ++i)
        uncertainties_.append(line(QStringLiteral("coilUncertainty%1").arg(i)));
    for (int i = 0; i < CoilTestRecord::kParameters; ++i)
        grid->addWidget(uncertainties_[i], i % 3, 2 * (i / 3) + 1);
    for (int column = 1; column < 6; column += 2)
        grid->setColumnStretch(column, 1);
    layout->addLayout(grid);
    uncertaintyMissing_ = new QLabel(this);
    uncertaintyMissing_->setObjectName(QStringLiteral("coilUncertaintyMissing"));
    LetKeyboardRead(uncertaintyMissing_);
    layout->addWidget(uncertaintyMissing_);

    // The resonance capacitance belongs to the coil: beside it its uncertainty, and the line on
    // the charts.
    auto *resonanceRow = new QHBoxLayout;
    resonanceRow->setSpacing(10);
    resonanceLabel_ = new QLabel(this);
    resonanceLabel_->setObjectName(QStringLiteral("resonanceLabel"));
    resonanceLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LetKeyboardRead(resonanceLabel_);
    resonanceLabel_->setToolTip(QStringFromUtf8(ResonanceCapacitanceNote()));
    markerBox_ = new QCheckBox(QStringLiteral("Позначати резонанс на графіках"), this);
    markerBox_->setObjectName(QStringLiteral("resonanceMarkerBox"));
    pointsBox_ = new QCheckBox(QStringLiteral("Показувати виміряні точки"), this);
    pointsBox_->setObjectName(QStringLiteral("measuredPointsBox"));
    pointsBox_->setToolTip(QStringLiteral(
        "Виміряні на стенді значення рядків останнього випробування котушки — точками з "
        "похибками на трьох графіках"));
    resonanceRow->addWidget(resonanceLabel_);
    resonanceRow->addWidget(uncertainties_.back());
    resonanceRow->addStretch(1);
    resonanceRow->addWidget(markerBox_);
    resonanceRow->addWidget(pointsBox_);
    layout->addLayout(resonanceRow);
    // Why Cрез above and C₀ here are two capacitances, under them both.
    resonanceNote_ = new NoteLabel(this);
    LetKeyboardRead(resonanceNote_);
    resonanceNote_->setText(QStringFromUtf8(ResonanceCapacitanceNote()));
    layout->addWidget(resonanceNote_);
    // Ticked as the student left them, in this run or the one before.
    markerBox_->setChecked(MarksResonance());
    pointsBox_->setChecked(ShowsMeasuredPoints());
    connect(markerBox_, &QCheckBox::toggled, this, [this](bool ticked) {
        RememberMarksResonance(ticked);
        refreshMarker();
    });
    connect(pointsBox_, &QCheckBox::toggled, this, [this](bool ticked) {
        RememberShowsMeasuredPoints(ticked);
        refreshMeasuredPoints();
    });

    connect(document_, &JournalDocument::changed, this, &CoilBox::journalChanged);
    connect(document_, &JournalDocument::textsChanged, this, [this] {
        refreshCoil();
        refreshMarker();
    });
    journalChanged(kJournalEverything);
}

void CoilBox::journalChanged(unsigned parts)
{
    // The uncertainties and the points follow the meters and what was measured too.
    if (parts & (kJournalInstruments | kJournalMeasured | kJournalCoilTests | kJournalRows)) {
        if (!(parts & kJournalCoilTests))
            refreshUncertainty();
        refreshMeasuredPoints();
    }
    if (parts & kJournalCoilTests) {
        refreshCoil();
        refreshMarker();
    }
}

void CoilBox::refreshCoil()
{
    const JournalModel &journal = document_->model();
    const CoilTestRecord *coil = journal.latestCoilTest();
    if (!coil) {
        setTitle(QStringLiteral("Випробування котушки"));
        readings_->setText(QStringLiteral("Котушку ще не випробувано: виконайте випробування "
                                          "на сторінці «Випробування котушки»."));
        for (QLabel *label : parameters_) {
            label->clear();
            label->hide();
        }
        // No coil, no uncertainties: their lines hide too, rather than stand empty in the Tab
        // order, where a listener would meet them as blank stops.
        refreshUncertainty();
        return;
    }
    setTitle(QStringLiteral("Випробування котушки № %1").arg(journal.currentCoilTest()));
    readings_->setText(QStringFromUtf8(CoilReadingsText(*coil)));
    for (int i = 0; i < CoilTestRecord::kParameters; ++i) {
        parameters_[i]->setText(QStringFromUtf8(coil->shownTexts[i]));
        // Cрез stands here, C₀ below, and the reason for two under them; on either, one hover
        // away too.
        if (kCoilQuantities[i].member == &CoilParameters::Cres)
            parameters_[i]->setToolTip(QStringFromUtf8(ResonanceCapacitanceNote()));
        parameters_[i]->show();
    }
    refreshUncertainty();
}

void CoilBox::refreshUncertainty()
{
    const JournalModel &journal = document_->model();
    const int latest = journal.currentCoilTest();
    const CompactCoilUncertainty compact =
        latest > 0 ? CompactCoilUncertaintyOf(document_->checks().coilTest(latest),
                                              journal.instruments(), journal.separator())
                   : CompactCoilUncertainty{};
    const bool shown = !compact.lines.empty();
    uncertaintyHeading_->setVisible(shown);
    uncertaintyHeading_->setText(
        QStringLiteral("З похибками приладів (%1):")
            .arg(QString::fromUtf8(UncertaintySumName(journal.instruments().sum))));
    for (int i = 0; i < int(uncertainties_.size()); ++i) {
        uncertainties_[i]->setVisible(shown);
        uncertainties_[i]->setText(shown ? QStringFromUtf8(compact.lines.at(i)) : QString());
    }
    uncertaintyMissing_->setVisible(!compact.missing.empty());
    uncertaintyMissing_->setText(QStringFromUtf8(compact.missing));
}

void CoilBox::refreshMarker()
{
    const std::optional<double> c0 = document_->model().resonanceMicrofarads();
    resonanceNote_->setVisible(c0.has_value());
    resonanceLabel_->setText(
        c0 ? QStringLiteral("Резонанс струмів у цьому колі: ") +
                 QStringFromUtf8(ResonanceLabel(*c0, DecimalSeparator())) +
                 QStringLiteral(" (bк / ω)")
           : QStringLiteral("Резонансну ємність C₀ буде відомо після випробування котушки."));
    // Heard with the symbol and the unit in words, which espeak-ng would spell letter by letter.
    if (c0) {
        const QString number = QStringFromUtf8(ResonanceCapacitanceText(*c0, DecimalSeparator()));
        resonanceLabel_->setAccessibleName(
            QStringLiteral("Резонанс струмів у цьому колі: ємність це нуль, %1 %2, бе ка на омегу")
                .arg(number, SpokenUnit(QStringLiteral("мкФ"), number)));
    } else {
        resonanceLabel_->setAccessibleName(
            QStringLiteral("Резонансну ємність це нуль буде відомо після випробування котушки."));
    }
    if (markerBox_->isChecked() && c0)
        emit resonanceMarkerChanged(c0, QStringFromUtf8(ResonanceLabel(*c0, DecimalSeparator())));
    else
        emit resonanceMarkerChanged(std::nullopt, {});
}

void CoilBox::sayChartMarks()
{
    refreshMarker();
    emit measuredPointsChanged(shownPoints_);
}

void CoilBox::refreshMeasuredPoints()
{
    MeasuredChartPoints points;
    if (pointsBox_->isChecked())
        points = MeasuredPointsOf(document_->model(), document_->checks());
    if (points == shownPoints_)
        return;
    shownPoints_ = points;
    emit measuredPointsChanged(shownPoints_);
}
