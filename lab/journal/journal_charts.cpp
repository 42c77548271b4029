#include "lab/journal/journal_charts.h"

#include <cmath>
#include <iterator>

#include "core/number_text.h"
#include "core/typed_number.h"
#include "lab/journal/journal_model.h"
#include "lab/resonance/resonance_capacitance.h"

namespace {

// The steps of the graph settings' list and coarser ones for wide ranges, microfarads.
constexpr double kSteps[] = {0.1, 0.2, 0.25, 0.5, 1, 2, 5, 10, 20, 50};
// About as many points as the page's default sweep (1 to 16 by 0,1) draws.
constexpr double kMostPoints = 200;

// What the coil parameter store holds after the coil test: each value as its full number text
// reads back.
double AsStored(double value)
{
    return ReadNumberText(FullNumberText(value));
}

}  // namespace

std::optional<WorkedOutSweep> WorkedOutSweepOf(const JournalModel &journal)
{
    if (journal.rows().empty())
        return std::nullopt;
    const JournalEntry &latest = journal.rows().back();
    const CoilTestRecord *coil = journal.coilTest(latest.coilTest);
    if (!coil)
        return std::nullopt;
    const std::optional<double> U = TryReadNumberText(latest.experiment.U);
    const std::optional<double> f = latest.experiment.f.empty()
                                        ? std::optional<double>(coil->f)
                                        : TryReadNumberText(latest.experiment.f);
    if (!U || !f)
        return std::nullopt;

    // The capacitances of the rows made with this coil, and C₀.
    std::optional<double> least = ResonanceMicrofarads(*coil), most = least;
    for (const JournalEntry &entry : journal.rows()) {
        if (entry.coilTest != latest.coilTest)
            continue;
        if (const std::optional<double> C = TryReadNumberText(entry.experiment.C)) {
            least = least ? std::min(*least, *C) : *C;
            most = most ? std::max(*most, *C) : *C;
        }
    }
    if (!least || !(*most > 0) || !std::isfinite(*most))
        return std::nullopt;

    // Whole microfarads from half the smallest to half as much again as the largest, so the
    // curves show the way to resonance and beyond it.
    const double start = std::max(0.0, std::floor(*least / 2));
    const double end = std::ceil(*most * 1.5);
    double step = kSteps[std::size(kSteps) - 1];
    for (double s : kSteps)
        if ((end - start) / s <= kMostPoints) {
            step = s;
            break;
        }

    WorkedOutSweep sweep;
    sweep.coilTest = latest.coilTest;
    const CoilParameters &p = coil->parameters;
    sweep.inputs = {*f,
                    AsStored(p.Zk),
                    AsStored(p.Rk),
                    AsStored(p.Xk),
                    AsStored(p.Yk),
                    AsStored(p.gk),
                    AsStored(p.bk),
                    *U,
                    start,
                    end,
                    step,
                    start};
    return sweep;
}

std::string WorkedOutChartsNote(const WorkedOutSweep &sweep, char32_t separator)
{
    const SweepInputs &in = sweep.inputs;
    return "У цьому запуску програми графіків не будували, тож їх розраховано за журналом: "
           "котушка з випробування № " +
           std::to_string(sweep.coilTest) + ", U = " + FullNumberText(in.U, separator) +
           " В, ємність C від " + FullNumberText(in.Cs, separator) + " до " +
           FullNumberText(in.Ce, separator) + " мкФ із кроком " + FullNumberText(in.h, separator) +
           " мкФ, щоб охопити всі досліди з цією котушкою і C₀.";
}
