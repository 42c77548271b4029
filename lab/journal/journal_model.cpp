#include "lab/journal/journal_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/failure.h"
#include "core/number_text.h"
#include "lab/journal/journal_recompute.h"

JournalModel::JournalModel()
{
    content_.separator = DecimalSeparator();
}

// The content is taken as it stands, with its own separator; its rows must already ascend by
// number for positionOf() to find them.
JournalModel::JournalModel(JournalContent content) : content_(std::move(content)) {}

// Numbers count from 1, so 0, which a row made before any coil test carries, gives null.
const CoilTestRecord *JournalModel::coilTest(int number) const
{
    if (number < 1 || number > int(content_.coilTests.size()))
        return nullptr;
    return &content_.coilTests[number - 1];
}

int JournalModel::currentCoilTest() const
{
    return current_ > 0 ? current_ : int(content_.coilTests.size());
}

const CoilTestRecord *JournalModel::latestCoilTest() const
{
    return coilTest(currentCoilTest());
}

std::optional<double> JournalModel::resonanceMicrofarads() const
{
    const CoilTestRecord *coil = latestCoilTest();
    return coil ? ResonanceMicrofarads(*coil) : std::nullopt;
}

// Positions and numbers part ways once rows are deleted: with rows 1, 2 and 5 left, number 5 is at
// position 2, and number 3 stops at row 5, doesn't match and gives -1.
int JournalModel::positionOf(int number) const
{
    const auto &rows = content_.rows;
    const auto at = std::lower_bound(
        rows.begin(), rows.end(), number,
        [](const JournalEntry &entry, int wanted) { return entry.number < wanted; });
    return at != rows.end() && at->number == number ? int(at - rows.begin()) : -1;
}

const JournalEntry *JournalModel::row(int number) const
{
    const int position = positionOf(number);
    return position < 0 ? nullptr : &content_.rows[position];
}

std::vector<JournalRow> JournalModel::journalRows() const
{
    std::vector<JournalRow> rows;
    rows.reserve(content_.rows.size());
    for (const JournalEntry &entry : content_.rows)
        rows.push_back(entry.row());
    return rows;
}

// An automatic choice is worked out anew on each call from the rows and the latest coil test, and
// its positions are turned into row numbers.
std::vector<int> JournalModel::diagramNumbers() const
{
    if (!content_.diagrams.automatic)
        return content_.diagrams.numbers;
    std::vector<int> numbers;
    for (int position : DefaultDiagramRows(journalRows(), resonanceMicrofarads()))
        numbers.push_back(content_.rows[position].number);
    return numbers;
}

void JournalModel::changed(unsigned parts)
{
    ++revision_;
    if (listener_.call)
        listener_.call(parts);
}

void JournalModel::convertTexts(char32_t from, char32_t to)
{
    for (CoilTestRecord &coil : content_.coilTests) {
        for (std::string &reading : coil.readings)
            reading = WithSeparator(reading, from, to);
        for (int i = 0; i < CoilTestRecord::kParameters; ++i)
            coil.shownTexts[i] = CoilShownTextWithSeparator(i, coil.shownTexts[i], from, to);
    }
    const auto convertTyped = [&](std::string &text) {
        text = TypedNumberWithSeparator(WithSeparator(text, from, to), to);
    };
    for (auto &[number, answers] : content_.coilAnswers) {
        std::for_each(answers.values.begin(), answers.values.end(), convertTyped);
        std::for_each(answers.deltas.begin(), answers.deltas.end(), convertTyped);
    }
    const auto convertRow = [&](JournalEntry &entry) {
        ExperimentRecord &e = entry.experiment;
        for (std::string *text : {&e.U, &e.C, &e.f})
            *text = WithSeparator(*text, from, to);
        for (int q = 0; q < kMeasuredCount; ++q)
            convertTyped(MeasuredText(entry.measured, MeasuredQuantity(q)));
        std::for_each(entry.answers.values.begin(), entry.answers.values.end(), convertTyped);
    };
    std::for_each(content_.rows.begin(), content_.rows.end(), convertRow);
    for (Step &step : undoSteps_)
        std::for_each(step.removed.begin(), step.removed.end(), convertRow);
}

unsigned JournalModel::followSeparator()
{
    const char32_t now = DecimalSeparator();
    if (now == content_.separator)
        return 0;
    convertTexts(content_.separator, now);
    content_.separator = now;
    // Only the texts changed, so only parts that have some are shown anew.
    return (content_.coilTests.empty() ? 0u : kJournalCoilTests) |
           (content_.rows.empty() ? 0u : kJournalRows | kJournalSelfCheck);
}

void JournalModel::useCurrentSeparator()
{
    if (const unsigned parts = followSeparator())
        changed(parts);
}

void JournalModel::addCoilTest(const CoilTestRecord &record)
{
    const unsigned converted = followSeparator();
    const auto &tests = content_.coilTests;
    // The same coil measured again (the same readings, worked out alike): the same coil test.
    const auto same = std::find(tests.begin(), tests.end(), record);
    if (same != tests.end()) {
        const int number = int(same - tests.begin()) + 1;
        current_ = number == int(tests.size()) ? 0 : number;
    } else {
        content_.coilTests.push_back(record);
        current_ = 0;
    }
    // A new C₀ may move the rows the protocol's rule picks.
    changed(converted | kJournalCoilTests | (content_.diagrams.automatic ? kJournalDiagrams : 0u));
}

int JournalModel::addExperiment(const ExperimentRecord &record)
{
    const unsigned converted = followSeparator();
    const int number = content_.nextNumber++;
    content_.rows.push_back({number, currentCoilTest(), record, {}});
    changed(converted | kJournalRows | (content_.diagrams.automatic ? kJournalDiagrams : 0u));
    return number;
}

// Numbers without a row are ignored; if none matches, no undo step is made and the result is
// false.
bool JournalModel::deleteRows(const std::vector<int> &numbers)
{
    const auto doomed = [&](int number) {
        return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
    };
    Step step{UndoKind::Delete, {}, content_.diagrams, {}};
    std::vector<JournalEntry> kept;
    for (JournalEntry &entry : content_.rows)
        (doomed(entry.number) ? step.removed : kept).push_back(std::move(entry));
    // Must come before the early return: the loop has moved every entry out, even when nothing was
    // to be deleted.
    content_.rows = std::move(kept);
    if (step.removed.empty())
        return false;
    std::erase_if(content_.diagrams.numbers, doomed);
    // Taken after the deleted numbers are dropped, so undo() can tell whether the choice has been
    // altered since.
    step.choiceAfter = content_.diagrams;
    undoSteps_.push_back(std::move(step));
    changed(kJournalRows | kJournalDiagrams);
    return true;
}

bool JournalModel::clear()
{
    if (content_.rows.empty())
        return false;
    undoSteps_.push_back(
        {UndoKind::Clear, std::exchange(content_.rows, {}), content_.diagrams, DiagramChoice{}});
    content_.diagrams = DiagramChoice{};
    changed(kJournalRows | kJournalDiagrams);
    return true;
}

std::optional<JournalModel::UndoStep> JournalModel::nextUndo() const
{
    if (undoSteps_.empty())
        return std::nullopt;
    return UndoStep{undoSteps_.back().kind, int(undoSteps_.back().removed.size())};
}

bool JournalModel::undo()
{
    if (undoSteps_.empty())
        return false;
    Step step = std::move(undoSteps_.back());
    undoSteps_.pop_back();
    // The rows made since have higher numbers than any brought back, but rows brought back by
    // a delete may stand between rows that stayed: merged by number.
    std::vector<JournalEntry> rows;
    rows.reserve(content_.rows.size() + step.removed.size());
    // Both lists must ascend: rows 1 and 4 merged with removed 2 and 3 give 1, 2, 3, 4.
    std::merge(std::make_move_iterator(content_.rows.begin()),
               std::make_move_iterator(content_.rows.end()),
               std::make_move_iterator(step.removed.begin()),
               std::make_move_iterator(step.removed.end()), std::back_inserter(rows),
               [](const JournalEntry &a, const JournalEntry &b) { return a.number < b.number; });
    content_.rows = std::move(rows);
    // A choice the student made since the step is the student's latest word, and stays.
    if (content_.diagrams == step.choiceAfter)
        content_.diagrams = step.choiceBefore;
    changed(kJournalRows | kJournalDiagrams);
    return true;
}

void JournalModel::forgetUndo()
{
    undoSteps_.clear();
}

void JournalModel::setFields(const ProtocolFields &fields)
{
    if (fields == content_.fields)
        return;
    content_.fields = fields;
    changed(kJournalFields);
}

void JournalModel::setInstruments(const Instruments &instruments)
{
    if (instruments == content_.instruments)
        return;
    content_.instruments = instruments;
    changed(kJournalInstruments);
}

void JournalModel::setVirtualBench(const VirtualBenchUse &use)
{
    if (content_.virtualBench == use)
        return;
    content_.virtualBench = use;
    changed(kJournalFields);
}

bool JournalModel::setMeasured(int number, MeasuredQuantity quantity, const std::string &text)
{
    const int position = positionOf(number);
    if (position < 0)
        return false;
    const unsigned converted = followSeparator();
    std::string &held = MeasuredText(content_.rows[position].measured, quantity);
    const std::string typed = TypedNumberWithSeparator(text, content_.separator);
    if (typed == held) {
        if (converted)
            changed(converted);
        return true;
    }
    held = typed;
    changed(converted | kJournalMeasured);
    return true;
}

bool JournalModel::setCoilAnswer(int number, int index, bool delta, const std::string &text)
{
    if (!coilTest(number) || index < 0 || index >= kCoilAnswerCount)
        return false;
    const unsigned converted = followSeparator();
    const std::string typed = TypedNumberWithSeparator(text, content_.separator);
    const auto at = content_.coilAnswers.find(number);
    const std::string held = at == content_.coilAnswers.end()
                                 ? std::string()
                                 : (delta ? at->second.deltas : at->second.values)[index];
    if (typed == held) {
        if (converted)
            changed(converted);
        return true;
    }
    CoilAnswers &answers = content_.coilAnswers[number];
    (delta ? answers.deltas : answers.values)[index] = typed;
    if (answers.empty())
        content_.coilAnswers.erase(number);
    changed(converted | kJournalSelfCheck);
    return true;
}

bool JournalModel::setRowAnswer(int number, int index, const std::string &text)
{
    const int position = positionOf(number);
    if (position < 0 || index < 0 || index >= kRowAnswerCount)
        return false;
    const unsigned converted = followSeparator();
    std::string &held = content_.rows[position].answers.values[index];
    const std::string typed = TypedNumberWithSeparator(text, content_.separator);
    if (typed == held) {
        if (converted)
            changed(converted);
        return true;
    }
    held = typed;
    changed(converted | kJournalSelfCheck);
    return true;
}

const CoilAnswers &JournalModel::coilAnswers(int number) const
{
    static const CoilAnswers none;
    const auto at = content_.coilAnswers.find(number);
    return at == content_.coilAnswers.end() ? none : at->second;
}

void JournalModel::setSweep(int graph, const std::optional<SweepInputs> &sweep)
{
    if (graph < 1 || graph > int(content_.sweeps.size()))
        return;
    std::optional<SweepInputs> &kept = content_.sweeps[std::size_t(graph - 1)];
    if (kept == sweep)
        return;
    kept = sweep;
    changed(kJournalSweeps);
}

std::optional<SweepInputs> JournalModel::sweep(int graph) const
{
    if (graph < 1 || graph > int(content_.sweeps.size()))
        return std::nullopt;
    return content_.sweeps[std::size_t(graph - 1)];
}

bool JournalModel::hasSweeps() const
{
    for (const std::optional<SweepInputs> &kept : content_.sweeps)
        if (kept)
            return true;
    return false;
}

void JournalModel::setSelfCheckTolerance(double percent)
{
    const double within = TolerancePercentWithin(percent);
    if (within == content_.selfCheckTolerance)
        return;
    content_.selfCheckTolerance = within;
    changed(kJournalSelfCheck);
}

// Starts from the diagrams shown now, so a tick turns an automatic choice into a fixed one: if the
// rule picks 3, 7 and 8, unticking 7 leaves 3 and 8.
bool JournalModel::tickDiagram(int number, bool shown)
{
    if (!row(number))
        return false;
    std::vector<int> numbers = diagramNumbers();
    const auto at = std::find(numbers.begin(), numbers.end(), number);
    if (shown && at == numbers.end())
        numbers.push_back(number);
    else if (!shown && at != numbers.end())
        numbers.erase(at);
    return setDiagramChoice({false, std::move(numbers)});
}

// A fixed choice with too many numbers, a repeated one or one without a row is refused whole, and
// the held choice stays.
bool JournalModel::setDiagramChoice(DiagramChoice choice)
{
    if (choice.automatic) {
        choice.numbers.clear();
    } else {
        // Sorting puts repeats side by side for adjacent_find and makes the comparison below
        // independent of the order of ticking.
        std::sort(choice.numbers.begin(), choice.numbers.end());
        if (int(choice.numbers.size()) > kMostDiagrams ||
            std::adjacent_find(choice.numbers.begin(), choice.numbers.end()) !=
                choice.numbers.end() ||
            std::any_of(choice.numbers.begin(), choice.numbers.end(),
                        [this](int number) { return !row(number); }))
            return false;
    }
    if (choice == content_.diagrams)
        return true;
    content_.diagrams = std::move(choice);
    changed(kJournalDiagrams);
    return true;
}

void JournalModel::replaceWith(const JournalModel &other)
{
    content_ = other.content_;
    current_ = other.current_;
    undoSteps_.clear();
    followSeparator();
    changed(kJournalEverything);
}
