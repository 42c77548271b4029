#include "lab/self_check/qt/self_check_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>
#include <cmath>

#include "core/number_text.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/shown_experiment.h"
#include "lab/self_check/journal_self_check.h"
#include "toolkit/utf8_text.h"

namespace {

QString ItemName(const SelfCheckItem &item)
{
    const QString name = QString::fromUtf8(item.name);
    const QString unit = QString::fromUtf8(item.unit);
    return unit.isEmpty() ? name : name + QStringLiteral(", ") + unit;
}

// The verdict's colour: green right, blue right by the student's own values, maroon a slip,
// red wrong (the program's named colours).
QColor VerdictColour(const Verdict &verdict)
{
    switch (verdict.judgement.kind) {
    case VerdictKind::Right: return QColor("#008000");
    case VerdictKind::RightByOwn: return QColor("#000080");
    case VerdictKind::Slip: return QColor("#800000");
    case VerdictKind::Wrong: return QColor("#ff0000");
    case VerdictKind::Blank: break;
    }
    return QColor("#800000");  // the note of a text that is not a number
}

// A field whose text is not taken: reddish, as the journal marks such cells.
void MarkRefused(QLineEdit *field, bool refused)
{
    if (!refused) {
        field->setPalette(QPalette());  // the window's again
        return;
    }
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, QColor(0xff, 0xd0, 0xd0));
    field->setPalette(colours);
}

// The tolerance with the journal's separator: "1", "0,5".
QString ToleranceText(double percent, char32_t separator)
{
    std::string text = RoundedNumberText(percent, 4);
    for (char &c : text)
        if (c == '.' || c == ',')
            c = separator == U',' ? ',' : '.';
    return QStringFromUtf8(text);
}

// The field just left shows what the journal keeps of it ("200.5" typed, "200,5" kept).
void ShowStored(QLineEdit *field, const std::string &stored)
{
    const QString text = QStringFromUtf8(stored);
    if (field->text() != text)
        field->setText(text);
}

void SetFieldText(QLineEdit *field, const std::string &text)
{
    const QString wanted = QStringFromUtf8(text);
    // The field the student is in keeps what they type until they leave it.
    if (field->text() != wanted && !field->hasFocus())
        field->setText(wanted);
}

}  // namespace

SelfCheckPage::SelfCheckPage(JournalDocument *journal, ShownExperiment *shown, QWidget *parent)
    : QWidget(parent), journal_(journal), shown_(shown)
{
    setObjectName(QStringLiteral("selfCheckPage"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(
        QStringLiteral("Впишіть свої результати розрахунку — програма перевірить кожен крок так, "
                       "як перевіряє викладач: якщо значення неправильне лише через вашу "
                       "попередню помилку, воно зараховується «за вашими попередніми "
                       "значеннями». Порожні поля не перевіряються."),
        this);
    intro->setWordWrap(true);
    intro->setObjectName(QStringLiteral("selfCheckIntro"));
    layout->addWidget(intro);

    auto *toleranceRow = new QHBoxLayout;
    auto *toleranceLabel = new QLabel(QStringLiteral("&Допуск:"), this);
    tolerance_ = new QLineEdit(this);
    tolerance_->setObjectName(QStringLiteral("selfCheckToleranceField"));
    tolerance_->setAccessibleName(QStringLiteral("Допуск самоперевірки, %"));
    tolerance_->setMaxLength(12);
    tolerance_->setFixedWidth(tolerance_->fontMetrics().horizontalAdvance(QStringLiteral("0,15")) +
                              24);
    toleranceLabel->setBuddy(tolerance_);
    toleranceNote_ = new QLabel(
        QStringLiteral("% (від 0,1 до 10 %; значення, ближче до обчисленого програмою, ніж на "
                       "допуск або на одиницю останнього розряду, який вона показує, — "
                       "правильне)"),
        this);
    toleranceNote_->setWordWrap(true);
    toleranceRow->addWidget(toleranceLabel);
    toleranceRow->addWidget(tolerance_);
    toleranceRow->addWidget(toleranceNote_, 1);
    layout->addLayout(toleranceRow);
    connect(tolerance_, &QLineEdit::editingFinished, this, &SelfCheckPage::toleranceEdited);

    layout->addWidget(buildCoilBox());
    layout->addWidget(buildRowBox());
    layout->addStretch(1);

    connect(journal_, &JournalDocument::changed, this, [this](unsigned parts) {
        if (parts & (kJournalCoilTests | kJournalRows | kJournalInstruments | kJournalMeasured |
                     kJournalSelfCheck))
            refresh();
    });
    connect(shown_, &ShownExperiment::changed, this, [this] {
        if (shown_->number() != row_) {
            row_ = shown_->number();
            refresh();
        }
    });
    row_ = shown_->number();
    refresh();
}

SelfCheckPage::Line SelfCheckPage::makeLine(QWidget *box, const QString &key, const QString &name,
                                            bool withDelta)
{
    Line line;
    line.name = new QLabel(name, box);
    line.value = new QLineEdit(box);
    line.value->setObjectName(QStringLiteral("selfCheck_") + key);
    line.value->setMaxLength(40);
    line.value->setFixedWidth(
        line.value->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 12 + 12);
    line.name->setBuddy(line.value);
    // The name beside its field, both at the top of their line.
    line.name->setMinimumHeight(line.value->sizeHint().height());
    line.verdict = new QLabel(box);
    line.verdict->setObjectName(QStringLiteral("selfCheckVerdict_") + key);
    line.verdict->setWordWrap(true);
    line.verdict->setMinimumWidth(360);
    // Room for a verdict of two lines from the start, so the lines below move only for a longer
    // one while the student types.
    line.verdict->setMinimumHeight(2 * line.verdict->fontMetrics().lineSpacing());
    line.verdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (withDelta) {
        line.delta = new QLineEdit(box);
        line.delta->setObjectName(QStringLiteral("selfCheckDelta_") + key);
        line.delta->setMaxLength(40);
        line.delta->setFixedWidth(line.value->width());
        line.deltaVerdict = new QLabel(box);
        line.deltaVerdict->setObjectName(QStringLiteral("selfCheckDeltaVerdict_") + key);
        line.deltaVerdict->setWordWrap(true);
        line.deltaVerdict->setMinimumWidth(200);
        line.deltaVerdict->setMinimumHeight(2 * line.deltaVerdict->fontMetrics().lineSpacing());
        line.deltaVerdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return line;
}

QGroupBox *SelfCheckPage::buildCoilBox()
{
    coilBox_ = new QGroupBox(this);
    coilBox_->setObjectName(QStringLiteral("selfCheckCoilBox"));
    auto *layout = new QVBoxLayout(coilBox_);
    coilNote_ = new QLabel(coilBox_);
    coilNote_->setWordWrap(true);
    coilNote_->setObjectName(QStringLiteral("selfCheckCoilNote"));
    layout->addWidget(coilNote_);
    auto *grid = new QGridLayout;
    const QString headings[] = {QStringLiteral("Величина"), QStringLiteral("Ваше значення"),
                                QStringLiteral("Перевірка"), QStringLiteral("Ваша похибка Δ"),
                                QStringLiteral("Перевірка похибки")};
    for (int column = 0; column < 5; ++column) {
        auto *heading = new QLabel(headings[column], coilBox_);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        grid->addWidget(heading, 0, column);
        if (column >= 3)
            deltaHeadings_[std::size_t(column - 3)] = heading;
    }
    for (int i = 0; i < kCoilAnswerCount; ++i) {
        Line &line = coilLines_[i];
        line = makeLine(coilBox_, QString::fromLatin1(kCoilAnswerKeys[i]),
                        ItemName(kCoilSelfCheckItems[i]), true);
        grid->addWidget(line.name, i + 1, 0, Qt::AlignTop);
        grid->addWidget(line.value, i + 1, 1, Qt::AlignTop);
        grid->addWidget(line.verdict, i + 1, 2);
        grid->addWidget(line.delta, i + 1, 3, Qt::AlignTop);
        grid->addWidget(line.deltaVerdict, i + 1, 4);
        connect(line.value, &QLineEdit::editingFinished, this, [this, i] {
            const int coil = coilNumber();
            if (coil && journal_->model().setCoilAnswer(
                            coil, i, false, Utf8FromQString(coilLines_[i].value->text())))
                ShowStored(coilLines_[i].value, journal_->model().coilAnswers(coil).values[i]);
        });
        connect(line.delta, &QLineEdit::editingFinished, this, [this, i] {
            const int coil = coilNumber();
            if (coil && journal_->model().setCoilAnswer(
                            coil, i, true, Utf8FromQString(coilLines_[i].delta->text())))
                ShowStored(coilLines_[i].delta, journal_->model().coilAnswers(coil).deltas[i]);
        });
    }
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(4, 2);
    coilGrid_ = grid;
    layout->addLayout(grid);
    coilTally_ = new QLabel(coilBox_);
    coilTally_->setObjectName(QStringLiteral("selfCheckCoilTally"));
    layout->addWidget(coilTally_);
    return coilBox_;
}

QGroupBox *SelfCheckPage::buildRowBox()
{
    rowBox_ = new QGroupBox(this);
    rowBox_->setObjectName(QStringLiteral("selfCheckRowBox"));
    auto *layout = new QVBoxLayout(rowBox_);
    rowNote_ = new QLabel(rowBox_);
    rowNote_->setWordWrap(true);
    rowNote_->setObjectName(QStringLiteral("selfCheckRowNote"));
    layout->addWidget(rowNote_);
    auto *grid = new QGridLayout;
    const QString headings[] = {QStringLiteral("Величина"), QStringLiteral("Ваше значення"),
                                QStringLiteral("Перевірка")};
    for (int column = 0; column < 3; ++column) {
        auto *heading = new QLabel(headings[column], rowBox_);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        grid->addWidget(heading, 0, column);
    }
    for (int i = 0; i < kRowAnswerCount; ++i) {
        Line &line = rowLines_[i];
        line = makeLine(rowBox_, QString::fromLatin1(kRowAnswerKeys[i]),
                        ItemName(kRowSelfCheckItems[i]), false);
        grid->addWidget(line.name, i + 1, 0, Qt::AlignTop);
        grid->addWidget(line.value, i + 1, 1, Qt::AlignTop);
        grid->addWidget(line.verdict, i + 1, 2);
        connect(line.value, &QLineEdit::editingFinished, this, [this, i] {
            JournalModel &model = journal_->model();
            if (model.setRowAnswer(row_, i, Utf8FromQString(rowLines_[i].value->text())))
                ShowStored(rowLines_[i].value, model.row(row_)->answers.values[i]);
        });
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    rowTally_ = new QLabel(rowBox_);
    rowTally_->setObjectName(QStringLiteral("selfCheckRowTally"));
    layout->addWidget(rowTally_);
    return rowBox_;
}

int SelfCheckPage::coilNumber() const
{
    const JournalModel &model = journal_->model();
    if (const JournalEntry *entry = model.row(row_); entry && model.coilTest(entry->coilTest))
        return entry->coilTest;
    return int(model.coilTests().size());
}

void SelfCheckPage::showVerdict(QLineEdit *field, QLabel *label, const Verdict &verdict,
                                const QString &fieldName)
{
    const QString text = QStringFromUtf8(verdict.text);
    label->setText(text);
    // Colours through the palette, not a style sheet, so the labels and fields keep the
    // window's font.
    QPalette labelColours = label->palette();
    labelColours.setColor(QPalette::WindowText, VerdictColour(verdict));
    label->setPalette(labelColours);
    const bool refused =
        verdict.problem == AnswerProblem::NotNumber || verdict.problem == AnswerProblem::OutOfRange;
    MarkRefused(field, refused);
    // Only what differs is set: a screen reader hears of every name and hint that is, and one
    // change of the journal gives every field its verdict again.
    if (const QString tip = refused ? text : QString(); field->toolTip() != tip)
        field->setToolTip(tip);
    // The screen reader says the field and its verdict together.
    if (field->accessibleName() != fieldName)
        field->setAccessibleName(fieldName);
    if (const QString said = text.isEmpty() ? QStringLiteral("не заповнено") : text;
        field->accessibleDescription() != said)
        field->setAccessibleDescription(said);
}

void SelfCheckPage::refresh()
{
    const JournalModel &model = journal_->model();
    const JournalChecks &checks = journal_->checks();
    const char32_t separator = model.separator();
    if (!tolerance_->hasFocus())
        tolerance_->setText(ToleranceText(model.selfCheckTolerance(), separator));

    // The coil test.
    const int coil = coilNumber();
    const std::optional<CoilSelfCheck> coilCheck = SelfCheckOfCoilTest(model, checks, coil);
    coilBox_->setTitle(coil ? QStringLiteral("Випробування котушки № %1").arg(coil)
                            : QStringLiteral("Випробування котушки"));
    coilNote_->setVisible(!coilCheck);
    coilNote_->setText(QStringLiteral("Котушку ще не випробувано: виконайте випробування на "
                                      "сторінці «Випробування котушки», і тут можна буде "
                                      "перевірити свій розрахунок її параметрів."));
    const CoilAnswers &coilAnswers = model.coilAnswers(coil);
    SelfCheckTally coilTally;
    for (int i = 0; i < kCoilAnswerCount; ++i) {
        Line &line = coilLines_[i];
        line.value->setEnabled(bool(coilCheck));
        SetFieldText(line.value, coilAnswers.values[i]);
        SetFieldText(line.delta, coilAnswers.deltas[i]);
        const QString name = ItemName(kCoilSelfCheckItems[i]);
        if (!coilCheck) {
            line.delta->setEnabled(false);
            showVerdict(line.value, line.verdict, Verdict{},
                        QStringLiteral("Котушка, ваше значення ") + name);
            showVerdict(line.delta, line.deltaVerdict, Verdict{},
                        QStringLiteral("Котушка, ваша похибка Δ") + name);
            continue;
        }
        const Verdict &value = coilCheck->values[i];
        const Verdict &delta = coilCheck->deltas[i];
        coilTally.add(value);
        coilTally.add(delta);
        showVerdict(line.value, line.verdict, value,
                    QStringLiteral("Котушка, ваше значення ") + name);
        // Without the instruments' ranges there is no uncertainty to check; a text typed
        // before stays to be seen.
        line.delta->setEnabled(delta.available || !coilAnswers.deltas[i].empty());
        Verdict shownDelta = delta;
        if (!delta.available && !coilAnswers.deltas[i].empty() && delta.text.empty())
            shownDelta.text = "похибку програма не визначила: задайте межі вимірювання приладів "
                              "на вкладці «Прилади»";
        showVerdict(line.delta, line.deltaVerdict, shownDelta,
                    QStringLiteral("Котушка, ваша похибка Δ") + name);
    }
    coilTally_->setText(QStringFromUtf8(TallyText(coilTally)));
    // The uncertainties' column only where the instruments give one, or one was typed before.
    bool deltas = false;
    for (int i = 0; i < kCoilAnswerCount; ++i)
        deltas = deltas || !coilAnswers.deltas[i].empty() ||
                 (coilCheck && coilCheck->deltas[i].available);
    for (QLabel *heading : deltaHeadings_)
        heading->setVisible(deltas);
    coilGrid_->setColumnStretch(4, deltas ? 2 : 0);
    for (Line &line : coilLines_) {
        line.delta->setVisible(deltas);
        line.deltaVerdict->setVisible(deltas);
    }

    // The row shown.
    const JournalEntry *entry = model.row(row_);
    const std::optional<RowSelfCheck> rowCheck =
        entry ? SelfCheckOfRow(model, checks, row_) : std::nullopt;
    rowBox_->setTitle(
        entry ? QStringLiteral("Дослід № %1: U = %2 В, C = %3 мкФ")
                    .arg(row_)
                    .arg(QStringFromUtf8(entry->experiment.U), QStringFromUtf8(entry->experiment.C))
              : QStringLiteral("Дослід"));
    rowNote_->setVisible(!rowCheck);
    rowNote_->setText(QStringLiteral("Виберіть рядок у таблиці на вкладці «Вимірювання», щоб "
                                     "перевірити свій розрахунок його величин."));
    SelfCheckTally rowTally;
    for (int i = 0; i < kRowAnswerCount; ++i) {
        Line &line = rowLines_[i];
        const std::string typed = entry ? entry->answers.values[i] : std::string();
        SetFieldText(line.value, typed);
        line.value->setEnabled(bool(rowCheck));
        const QString name = ItemName(kRowSelfCheckItems[i]);
        const Verdict verdict = rowCheck ? rowCheck->values[i] : Verdict{};
        // The measured values' lines only where the instruments were read (or something was
        // typed into them before).
        const bool measuredLine = i >= kExperimentQuantityCount;
        const bool shown = !measuredLine || verdict.available || !typed.empty();
        line.name->setVisible(shown);
        line.value->setVisible(shown);
        line.verdict->setVisible(shown);
        rowTally.add(verdict);
        showVerdict(line.value, line.verdict, verdict,
                    QStringLiteral("Дослід, ваше значення ") + name);
    }
    rowTally_->setText(QStringFromUtf8(TallyText(rowTally)));
}

void SelfCheckPage::toleranceEdited()
{
    const StudentValue read = ReadStudentValue(Utf8FromQString(tolerance_->text()));
    if (!read.value || *read.value < kLeastTolerancePercent ||
        *read.value > kMostTolerancePercent) {
        const JournalModel &model = journal_->model();
        const QString why = QStringLiteral("Допуск — число від 0,1 до 10 %; залишено %1 %")
                                .arg(ToleranceText(model.selfCheckTolerance(), model.separator()));
        MarkRefused(tolerance_, true);
        tolerance_->setToolTip(why);
        tolerance_->setAccessibleDescription(why);
        return;
    }
    MarkRefused(tolerance_, false);
    tolerance_->setToolTip(QString());
    tolerance_->setAccessibleDescription(QString());
    journal_->model().setSelfCheckTolerance(*read.value);
}
