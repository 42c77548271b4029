#pragma once
// A coil test and an experiment worked out again from their inputs as typed, with the pages'
// own calculations, so that a journal read from a file holds exactly what the pages would have
// shown for its inputs. No Qt.

#include <array>
#include <string>

#include "core/typed_number.h"
#include "lab/records.h"

// The nine texts the coil captions show for these parameters (kCoilQuantities), with the
// current separator.
std::array<std::string, CoilTestRecord::kParameters> CoilShownTexts(const CoilParameters &p);

// The record the coil test page gives for these readings (U~, I~, f, U=, I=, as typed with the
// current separator). Raises the page's Failure at the same step: the first reading that is not
// a number, or the first step of the calculation that fails.
CoilTestRecord RecomputeCoilTest(const CoilTestRecord::Readings &readings);

// The record the experiment page gives for U, C and f as typed with this coil test's
// parameters in the coil parameter store (as full number texts, as the coil test writes them).
// Raises the experiment's Failure.
ExperimentRecord RecomputeExperiment(const CoilTestRecord &coil, const std::string &U,
                                     const std::string &C, const std::string &f);

// The coil caption text number `parameter` (0…8) with its number's separator changed; a text
// that is not in the caption's form stays as it is (the prefix of Cрез holds a period of its
// own, so the whole text is never converted).
std::string CoilShownTextWithSeparator(int parameter, const std::string &text, char32_t from,
                                       char32_t to);
