#pragma once
// The checks of the journal against its instruments, worked out once for each change and read
// by every view: each row's check (measured against calculated, the measured power factor,
// Kirchhoff's first law) and each coil test's uncertainties. The journal document keeps them
// for the journal's current revision; the table, the window's parts, the charts' points and the
// protocol read them instead of working them out again. No Qt.
//
//   JournalChecks checks;
//   checks.update(journal);              // after every change; cheap when nothing it reads changed
//   const RowCheck &check = checks.row(7);

#include <cstdint>
#include <optional>
#include <vector>

#include "lab/graphs/measured_points.h"
#include "lab/journal/journal_model.h"
#include "lab/measurement/uncertainty.h"
#include "lab/phasors/phasor_geometry.h"

class JournalChecks {
public:
    // Works every check out again for `journal` where the parts a change touched (JournalPart)
    // are ones the checks read (the coil tests, the rows, the instruments, what was measured, or
    // the separator through them); a change of the fields or the diagram choice keeps them.
    void update(const JournalModel &journal, unsigned parts = kJournalEverything);

    // The journal revision the checks were last worked out for.
    std::uint64_t revision() const { return revision_; }

    // The check of row № `number`; an empty check (nothing measured, nothing to compare) for a
    // number the journal has not or a row made without a coil test.
    const RowCheck &row(int number) const;
    // The same by the row's position in the journal's rows.
    const RowCheck &rowAt(int position) const;
    // Coil test № `number`'s parameters and C₀ with their uncertainties; none where they cannot
    // be worked out (see CoilTestUncertainties) or for a number the journal has not.
    const std::optional<CoilUncertainties> &coilTest(int number) const;

private:
    std::uint64_t revision_ = 0;
    bool worked_ = false;
    std::vector<int> numbers_;  // the rows' numbers, ascending, as the journal's
    std::vector<RowCheck> rows_;
    std::vector<std::optional<CoilUncertainties>> coilTests_;
};

// The check of a row of the journal against its coil test and the journal's instruments; a row
// made without a coil test (which the program does not make) has nothing to check against.
RowCheck CheckJournalRow(const JournalModel &journal, const JournalEntry &entry);

// The measured values of the rows of the latest coil test as points on the three charts, with
// their error bars: the currents over graph 1, cos φ and φ (where P is measured) over graphs 2
// and 3. Refused values make no point; a value without its meter's range has no vertical bar.
MeasuredChartPoints MeasuredPointsOf(const JournalModel &journal, const JournalChecks &checks);

// The measured polygon of a row's phasor diagram: only where all three currents were measured
// and taken; the measured φ where P was measured too.
std::optional<MeasuredPhasors> MeasuredPhasorsOf(const RowCheck &check);
