#include "lab/journal/journal_checks.h"

#include <algorithm>

#include "core/number_text.h"
#include "lab/measurement/measurement_texts.h"

void JournalChecks::update(const JournalModel &journal, unsigned parts)
{
    constexpr unsigned kRead =
        kJournalCoilTests | kJournalRows | kJournalInstruments | kJournalMeasured;
    revision_ = journal.revision();
    if (worked_ && !(parts & kRead))
        return;
    worked_ = true;
    numbers_.clear();
    rows_.clear();
    for (const JournalEntry &entry : journal.rows()) {
        numbers_.push_back(entry.number);
        rows_.push_back(CheckJournalRow(journal, entry));
    }
    coilTests_.clear();
    for (const CoilTestRecord &coil : journal.coilTests())
        coilTests_.push_back(CoilTestUncertainties(coil, journal.instruments()));
}

const RowCheck &JournalChecks::row(int number) const
{
    const auto at = std::lower_bound(numbers_.begin(), numbers_.end(), number);
    if (at == numbers_.end() || *at != number)
        return rowAt(-1);
    return rows_[std::size_t(at - numbers_.begin())];
}

const RowCheck &JournalChecks::rowAt(int position) const
{
    static const RowCheck none;
    if (position < 0 || std::size_t(position) >= rows_.size())
        return none;
    return rows_[std::size_t(position)];
}

const std::optional<CoilUncertainties> &JournalChecks::coilTest(int number) const
{
    static const std::optional<CoilUncertainties> none;
    if (number < 1 || std::size_t(number) > coilTests_.size())
        return none;
    return coilTests_[std::size_t(number) - 1];
}

RowCheck CheckJournalRow(const JournalModel &journal, const JournalEntry &entry)
{
    const CoilTestRecord *coil = journal.coilTest(entry.coilTest);
    if (!coil)
        return {};
    return CheckRow(*coil, entry.experiment, entry.measured, journal.instruments());
}

MeasuredChartPoints MeasuredPointsOf(const JournalModel &journal, const JournalChecks &checks)
{
    MeasuredChartPoints points;
    const int latest = journal.currentCoilTest();
    for (const JournalEntry &entry : journal.rows()) {
        if (entry.coilTest != latest || latest == 0 || entry.measured.empty())
            continue;
        const std::optional<double> C = ReadTypedNumber(entry.experiment.C);
        if (!C)
            continue;
        const RowCheck &check = checks.row(entry.number);
        const std::optional<double> dx =
            check.capacitanceDelta > 0 ? std::optional(check.capacitanceDelta) : std::nullopt;
        std::vector<MeasuredPoint> *currents[] = {&points.I, &points.Ik, &points.Ic};
        for (int current = 0; current < 3; ++current) {
            const MeasuredReading &reading = check.currents[current].measured;
            if (reading.value)
                currents[current]->push_back({*C, *reading.value, dx, reading.delta, entry.number});
        }
        if (check.cosPhi)
            points.cosPhi.push_back(
                {*C, check.cosPhi->value, dx, check.cosPhi->delta, entry.number});
        if (check.phiDegrees)
            points.phi.push_back({*C, *check.phiDegrees, dx, check.phiDelta, entry.number});
    }
    return points;
}

std::optional<MeasuredPhasors> MeasuredPhasorsOf(const RowCheck &check)
{
    const auto value = [&](int current) { return check.currents[current].measured.value; };
    if (!value(0) || !value(1) || !value(2))
        return std::nullopt;
    return MeasuredPhasors{*value(0), *value(1), *value(2), check.phiDegrees};
}
