#pragma once
// Properties of what the class view reads from a folder of hand-ins that hold for any bytes
// whatever: a student's journal file summed up for the class table, a grading worksheet filled
// in, the class file read. Checked by the fuzz target on the inputs it makes up, and replayed
// over its stored corpus and the journal reader's by an ordinary test.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

struct ClassViewPropertyViolation : std::logic_error {
    using std::logic_error::logic_error;
};

// Decodes one input (byte 0: bits 0-1 the current decimal separator as the journal reader's
// inputs have it, bits 2-3 what the rest is: 0 a journal file, 1 a grading worksheet, 2 a
// class file) and checks it. Throws ClassViewPropertyViolation, saying what broke.
void CheckClassViewProperties(const std::uint8_t *data, std::size_t size);
