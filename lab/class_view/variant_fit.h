#pragma once
// Whether a journal was measured on the student's own variant of the virtual bench: the variant
// worked out again from the course's key (the teacher's) and the student's record-book number,
// and each coil test's impedance U~/I~ and resistance U=/I= set against the variant's coil within
// what the bench's meters allow (their class on the range the reading needs, and a fifth of a
// division). A journal done on the bench with another variant's fingerprint, or whose readings
// fit another student's variant and not the student's own, is named by that student. No Qt.

#include <array>
#include <optional>
#include <string>
#include <vector>

// A journal as the fit takes it.
struct VariantFitInput {
    std::string recordBook;                  // the protocol's; empty: not checked
    std::optional<std::string> fingerprint;  // the bench's, where it was done on the bench
    // Each coil test's readings U~, I~, f, U=, I=.
    std::vector<std::array<double, 5>> coilReadings;
};

struct VariantFit {
    enum class Kind { Fits, Another, NotFitting };
    Kind kind = Kind::Fits;
    int other = -1;  // Another: the position of the student whose variant it is; -1 for none known
    std::vector<int> coilTests;  // NotFitting: the coil tests (numbers) that do not fit
};

// The fit of every input, in order; none where there is nothing to check (no record-book number
// or one the variant's rule refuses, no coil test and no fingerprint).
std::vector<std::optional<VariantFit>> FitVariants(const std::string &key,
                                                   const std::vector<VariantFitInput> &inputs);
