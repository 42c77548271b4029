// libFuzzer target over what the class view reads (built with REZONANS_FUZZ, run by
// scripts/fuzz.sh class_view). A broken property is printed and ends the run as a crash, so
// that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

#include "class_view_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        CheckClassViewProperties(data, size);
    } catch (const ClassViewPropertyViolation &violation) {
        std::fprintf(stderr, "property broken: %s\n", violation.what());
        std::abort();
    }
    return 0;
}
