// The coil test, the experiment and the sweep ticks on thousands of random rows (half of the
// experiments and ticks at or near resonance, where bк − bc cancels and the arctangent's
// argument is tiny), every stored double and every failure hashed. The hashes recorded here are
// those of the x87 unit (the x86-64 build, whose extended type is the hardware's, checks them);
// a build with the software type, on x86-64 or on aarch64, gives the very same doubles and
// failures or fails here.

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include <QtTest>

#include "core/failure.h"
#include "core/number_text.h"
#include "lab/circuit_steps.h"
#include "lab/coil/coil_parameters.h"
#include "lab/graphs/sweep.h"
#include "lab/resonance/circuit.h"
#include "support/separator_guard.h"

namespace {

constexpr int kRows = 5000;

// FNV-1a, byte by byte in a fixed order, so that the hash is the same on every processor.
class Digest {
public:
    void add(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    void add(double d) { add(std::bit_cast<std::uint64_t>(d)); }
    void add(const std::string &text)
    {
        for (const char c : text) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001B3ull;
        }
        add(std::uint64_t(text.size()));
    }
    QString text() const
    {
        return QString::asprintf("%016llX", static_cast<unsigned long long>(hash_));
    }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Texts as a student types them, from a fixed sequence (std::mt19937_64 gives the same numbers
// on every processor).
class Rows {
public:
    struct Readings {
        double Uac = 0, Iac = 0, f = 0, Udc = 0, Idc = 0;
    };

    std::uint64_t below(std::uint64_t n) { return random_() % n; }

    // A number between lowest and lowest + span with up to three decimals.
    std::string number(int lowest, int span)
    {
        const int decimals = static_cast<int>(below(4));
        int scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        const auto units = static_cast<long long>(lowest) * scale +
                           static_cast<long long>(below(std::uint64_t(span) * scale + 1));
        return FullNumberText(static_cast<double>(units) / scale);
    }

    // Readings of a coil test.
    Readings coil()
    {
        Readings r;
        r.Uac = ReadNumberText(number(20, 380));
        r.Iac = ReadNumberText(number(1, 9)) / 4;
        r.f = ReadNumberText(below(4) ? "50" : number(40, 20));
        r.Idc = ReadNumberText(number(1, 4));
        // Rк as a fraction of Zк: mostly between, now and then none (at resonance the circuit
        // then has no conductance at all: 0/0) or more than Zк.
        const std::uint64_t kind = below(16);
        const double fraction = kind == 0   ? 1.2
                                : kind == 1 ? 0
                                            : 0.05 + 0.9 * static_cast<double>(below(1000)) / 1000;
        r.Udc = ReadNumberText(RoundedNumberText(r.Idc * r.Uac / r.Iac * fraction, 4));
        return r;
    }

    // A capacitance for the coil in microfarads: anywhere from 0.5 to 100 µF, or the resonance
    // capacitance written with 3 to 15 digits.
    std::string capacitance(double resonance)
    {
        if (below(2)) {
            const std::string anywhere = number(0, 100);
            return anywhere == "0" ? "0.5" : anywhere;
        }
        return RoundedNumberText(resonance, 3 + static_cast<int>(below(13)));
    }

private:
    std::mt19937_64 random_{17122026};
};

// Runs a row; a failure is hashed by its message and counted.
template <typename Call>
void HashFailureOr(Digest &digest, int &failures, Call &&call)
{
    try {
        call();
    } catch (const Failure &failure) {
        digest.add(failure.message());
        ++failures;
    }
}

// The coil store's texts, as the coil test writes them.
struct Coil {
    std::string f, Zk, Rk, Xk, Yk, gk, bk;
    double resonance = 0;  // C₀ in microfarads
};

bool CoilOf(Rows &rows, Coil &coil)
{
    const Rows::Readings r = rows.coil();
    try {
        const CoilParameters p = ComputeCoilParameters(r.Uac, r.Iac, r.f, r.Udc, r.Idc);
        coil = {FullNumberText(r.f),  FullNumberText(p.Zk),
                FullNumberText(p.Rk), FullNumberText(p.Xk),
                FullNumberText(p.Yk), FullNumberText(p.gk),
                FullNumberText(p.bk), static_cast<double>(ResonanceCapacitance(r.f, p.bk))};
        return true;
    } catch (const Failure &) {
        return false;
    }
}

}  // namespace

class TestExactResults : public QObject {
    Q_OBJECT

private slots:
    void coilTests();
    void experiments();
    void sweepTicks();
};

void TestExactResults::coilTests()
{
    SeparatorGuard guard(U'.');
    Rows rows;
    Digest digest;
    int failures = 0;
    for (int i = 0; i < kRows; ++i) {
        const Rows::Readings r = rows.coil();
        HashFailureOr(digest, failures, [&] {
            const CoilParameters p = ComputeCoilParameters(r.Uac, r.Iac, r.f, r.Udc, r.Idc);
            for (double v : {p.Zk, p.Rk, p.Xk, p.Lk, p.Cres, p.gk, p.bk, p.Yk, p.cosPhik})
                digest.add(v);
        });
    }
    qInfo("%d of %d coil tests failed", failures, kRows);
    QCOMPARE(digest.text(), QString("A9AEF5AB3451FDD3"));
}

void TestExactResults::experiments()
{
    SeparatorGuard guard(U'.');
    Rows rows;
    Digest digest;
    int failures = 0;
    int made = 0;
    while (made < kRows) {
        Coil coil;
        if (!CoilOf(rows, coil))
            continue;
        ++made;
        const CircuitTexts texts{rows.number(1, 300),
                                 rows.capacitance(coil.resonance),
                                 coil.f,
                                 coil.Zk,
                                 coil.Rk,
                                 coil.Xk,
                                 coil.Yk,
                                 coil.gk,
                                 coil.bk};
        HashFailureOr(digest, failures, [&] {
            WorkingValues working;
            const CircuitResults r = ComputeCircuit(texts, working);
            for (double v : {r.Xc, r.bc, r.Ik, r.Ic, r.Y, r.Z, r.I, r.S, r.P, r.Qk, r.Qc, r.Q,
                             r.cosPhi, r.phi, r.bk})
                digest.add(v);
        });
    }
    qInfo("%d of %d experiments failed", failures, kRows);
    QCOMPARE(digest.text(), QString("2E9ADA6B402638B3"));
}

void TestExactResults::sweepTicks()
{
    SeparatorGuard guard(U'.');
    Rows rows;
    Digest digest;
    int failures = 0;
    int made = 0;
    while (made < kRows) {
        Coil coil;
        if (!CoilOf(rows, coil))
            continue;
        const int graph = 1 + made++ % 3;
        const SweepTexts texts{coil.f,  coil.Zk, coil.Rk, coil.Xk,
                               coil.Yk, coil.gk, coil.bk, rows.number(1, 300),
                               "0.5",   "100",   "0.1",   rows.capacitance(coil.resonance)};
        HashFailureOr(digest, failures, [&] {
            WorkingValues working;
            const SweepTickResult r = SweepTick(graph, texts, working);
            for (const SweepPoint &p : r.points)
                digest.add(p.y);
            digest.add(r.nextC.value_or("-"));
        });
    }
    qInfo("%d of %d sweep ticks failed", failures, kRows);
    QCOMPARE(digest.text(), QString("449E652B26C513F6"));
}

QTEST_GUILESS_MAIN(TestExactResults)
#include "tst_exact_results.moc"
