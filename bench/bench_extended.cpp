// What the extended type costs: a coil test's calculation (its five readings and the nine
// parameters), an experiment's (nine texts and the fifteen quantities) and a sweep tick of each
// graph, in this build's type (the x87 long double, or the software type where the build asks
// for it or the processor has no x87 unit); and each operation on its own in the software type
// and, where long double is the x87 format, in the hardware's, taking turns in one run.
// scripts/bench_extended.sh runs the hardware and the software build's in turns.
//
//   bench_extended [rounds]   (default 15; every figure is the median of the rounds)

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/extended_type.h"
#include "core/number_text.h"
#include "core/soft_extended.h"
#include "lab/coil/coil_parameters.h"
#include "lab/graphs/sweep.h"
#include "lab/resonance/circuit.h"

namespace {

volatile double sink;

// The median over the rounds of the time of one call, in nanoseconds, each round long enough
// (about 20 ms) for the clock's resolution not to matter.
double Median(int rounds, const std::function<double()> &call)
{
    using Clock = std::chrono::steady_clock;
    int calls = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            sink = call();
        if (Clock::now() - start > std::chrono::milliseconds(20))
            break;
        calls *= 2;
    }
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            sink = call();
        const std::chrono::duration<double, std::nano> took = Clock::now() - start;
        times.push_back(took.count() / calls);
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[rounds / 2];
}

const char *const kReadings[] = {"100", "2", "50", "10", "1"};

double CoilTest()
{
    const double Uac = ReadNumberText(kReadings[0]);
    const double Iac = ReadNumberText(kReadings[1]);
    const double f = ReadNumberText(kReadings[2]);
    const double Udc = ReadNumberText(kReadings[3]);
    const double Idc = ReadNumberText(kReadings[4]);
    return ComputeCoilParameters(Uac, Iac, f, Udc, Idc).Cres;
}

// The coil above as the coil test leaves it in the store, at 200 V and 13 µF, near resonance.
const CircuitTexts kCircuit{
    "200", "13", "50", "50", "10", "48.9897948556636", "0.02", "0.004", "0.0195959179422654"};

double Experiment()
{
    WorkingValues working;
    return ComputeCircuit(kCircuit, working).phi;
}

double Tick(int graph)
{
    const SweepTexts texts{
        "50",  "50",  "10",  "48.9897948556636", "0.02", "0.004", "0.0195959179422654", "200", "1",
        "100", "0.1", "62.3"};
    WorkingValues working;
    return SweepTick(graph, texts, working).points.front().y;
}

// Operands of a calculation's size, read anew at every call so that the compiler cannot work
// the result out beforehand.
volatile double operandA = 48.9897948556636, operandB = 0.0195959179422654;

const char *const kOperationNames[] = {"+", "-", "*", "/", "sqrt", "atan"};

// One operation with the two loads from double and the store to double around it.
double SoftwareOperation(int which)
{
    const SoftExtended a = operandA, b = operandB;
    switch (which) {
    case 0: return static_cast<double>(a + b);
    case 1: return static_cast<double>(a - b);
    case 2: return static_cast<double>(a * b);
    case 3: return static_cast<double>(a / b);
    case 4: return static_cast<double>(sqrt(a));
    default: return static_cast<double>(atan(b));
    }
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
double HardwareOperation(int which)
{
    const long double a = operandA, b = operandB;
    switch (which) {
    case 0: return static_cast<double>(a + b);
    case 1: return static_cast<double>(a - b);
    case 2: return static_cast<double>(a * b);
    case 3: return static_cast<double>(a / b);
    case 4: return static_cast<double>(sqrtl(a));
    default: return static_cast<double>(atanl(b));
    }
}
#endif

}  // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    SetDecimalSeparator(U'.');
    std::printf("extended type of this build: %s\n",
                REZONANS_SOFTWARE_EXTENDED ? "SoftExtended (MPFR)" : "long double (x87)");
    std::printf("coil test (five readings, nine parameters): %.0f ns\n", Median(rounds, CoilTest));
    std::printf("experiment (nine texts, fifteen quantities): %.0f ns\n",
                Median(rounds, Experiment));
    for (int graph = 1; graph <= 3; ++graph)
        std::printf("sweep tick of graph %d: %.0f ns\n", graph,
                    Median(rounds, [graph] { return Tick(graph); }));
    for (int which = 0; which < 6; ++which) {
        const double software = Median(rounds, [which] { return SoftwareOperation(which); });
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
        const double hardware = Median(rounds, [which] { return HardwareOperation(which); });
        std::printf("%-4s with the loads and the store: software %.1f ns, x87 %.1f ns (%.0f x)\n",
                    kOperationNames[which], software, hardware, software / hardware);
#else
        std::printf("%-4s with the loads and the store: software %.1f ns\n", kOperationNames[which],
                    software);
#endif
    }
    return 0;
}
