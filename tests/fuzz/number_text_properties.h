#pragma once
// Properties of the number texts that hold for any input whatever: checked by the fuzz target
// on the inputs it makes up, and replayed over the stored corpus by an ordinary test.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

struct PropertyViolation : std::logic_error {
    using std::logic_error::logic_error;
};

// Decodes one input (its layout is described in the .cpp), sets the decimal separator it names
// and checks reading and writing on it. Throws PropertyViolation, saying what broke and on which
// text, where a property does not hold; any other exception escaping is a fault as well.
void CheckNumberTextProperties(const std::uint8_t *data, std::size_t size);
