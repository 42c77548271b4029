// libFuzzer target over reading and writing number texts (built with REZONANS_FUZZ, run by
// scripts/fuzz.sh). A broken property is printed and ends the run as a crash, so that libFuzzer
// keeps the input.

#include <cstdio>
#include <cstdlib>

#include "number_text_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        CheckNumberTextProperties(data, size);
    } catch (const PropertyViolation &violation) {
        std::fprintf(stderr, "property broken: %s\n", violation.what());
        std::abort();
    }
    return 0;
}
