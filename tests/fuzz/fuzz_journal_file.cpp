// libFuzzer target over reading journal files (built with REZONANS_FUZZ, run by
// scripts/fuzz.sh journal_file). A broken property is printed and ends the run as a crash, so
// that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

#include "journal_file_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        CheckJournalFileProperties(data, size);
    } catch (const JournalPropertyViolation &violation) {
        std::fprintf(stderr, "property broken: %s\n", violation.what());
        std::abort();
    }
    return 0;
}
