#pragma once
// Properties of reading a journal file that hold for any bytes whatever: checked by the fuzz
// target on the files it makes up, and replayed over its stored corpus by an ordinary test.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

struct JournalPropertyViolation : std::logic_error {
    using std::logic_error::logic_error;
};

// Decodes one input (byte 0 names the current decimal separator, the rest is the file), sets
// the separator and reads the file. Throws JournalPropertyViolation, saying what broke, where a
// property does not hold; any other exception escaping is a fault as well.
void CheckJournalFileProperties(const std::uint8_t *data, std::size_t size);
