#pragma once
// The phasor diagrams of the journal: of a circuit with a coil test, of a row and of the
// exploring point. The labels read as the table and the exploring panel do: where a row or the
// point has its fifteen quantities, they are its numbers; the rest (the parts of Iк, the
// conductances) are rounded as the caption of a quantity of the same kind rounds. No Qt.

#include <string>

#include "lab/journal/journal_model.h"
#include "lab/phasors/diagram_texts.h"
#include "lab/records.h"

// The diagram of a circuit drawn from `input` with `coil`'s parameters, its labels from
// `record` where there is one (a row, a computed exploring point) and else from `input`. Without
// a note of its own, it says so at current resonance.
DiagramTexts CircuitDiagram(const PhasorInput &input, const ExperimentRecord *record,
                            const CoilTestRecord &coil, std::string caption, std::string note);

// Row № entry.number: "Дослід № 7: U = 200 В, C = 12 мкФ (котушка № 1)", with the coil test it
// was made with; none: a caption and a note that says so.
DiagramTexts RowDiagram(const JournalEntry &entry, const CoilTestRecord *coil);

// The exploring point at a voltage as typed and a capacitance in hundredths of a microfarad,
// with the latest coil test (none: only the caption and why).
DiagramTexts ExploringDiagram(const CoilTestRecord *coil, const std::string &voltage,
                              int hundredths);
