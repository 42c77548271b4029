// The x87 extended format in software against the x87 unit itself. Where this build's long
// double is the x87 format (x86-64), every random operation is worked out both ways and the bits
// compared. On every processor the software's results over the same operations are hashed and
// compared with the hash recorded here, which the x86-64 builds show to be the x87 unit's: so a
// build for aarch64 shows that it gives the same bits without an x87 unit to ask.

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <QtTest>

#include "core/extended_type.h"
#include "core/soft_extended.h"
#include "lab/constants.h"
#include "support/exact_double.h"

// This build's long double is the x87 format, so the software can be checked against it.
#define HARDWARE_X87 (LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)

namespace {

constexpr int kOperations = 200000;

QString Shown(SoftExtended x)
{
    return QString::asprintf("%04X:%016llX", x.signExponent(),
                             static_cast<unsigned long long>(x.significand()));
}

// FNV-1a over the results, byte by byte in a fixed order, so that the hash is the same on every
// processor.
class Digest {
public:
    void add(std::uint64_t value, int bytes = 8)
    {
        for (int i = 0; i < bytes; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    // Every NaN as the one NaN: the x87 unit passes an operand's payload on, and no step of the
    // program looks at it.
    void add(SoftExtended x)
    {
        if (x.isNaN())
            x = std::numeric_limits<SoftExtended>::quiet_NaN();
        add(x.significand());
        add(x.signExponent(), 2);
    }
    void add(double d) { add(std::bit_cast<std::uint64_t>(d)); }
    QString text() const
    {
        return QString::asprintf("%016llX", static_cast<unsigned long long>(hash_));
    }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// A fixed sequence of operands (std::mt19937_64 gives the same numbers on every processor).
class Operands {
public:
    std::uint64_t raw() { return random_(); }
    std::uint64_t below(std::uint64_t n) { return random_() % n; }

    // A quarter typical values of the lab's arithmetic (doubles between 10⁻⁶ and 10⁶), a quarter
    // values of the same range with all 64 bits of the significand used, a quarter from anywhere
    // in the extended range (denormals, zeros and the largest values included), and a quarter the
    // previous operand with its last bits changed, for the cancellations of a subtraction and the
    // quotients near 1.
    SoftExtended next()
    {
        const std::uint16_t sign = below(2) ? 0x8000 : 0;
        std::uint64_t significand = raw() | (std::uint64_t(1) << 63);
        switch (below(4)) {
        case 0:
            significand &= ~std::uint64_t(0x7FF);  // a double's 53 bits
            return last_ = SoftExtended::FromBits(sign | Typical(), significand);
        case 1: return last_ = SoftExtended::FromBits(sign | Typical(), significand);
        case 2: {
            std::uint16_t exponent = static_cast<std::uint16_t>(below(0x7FFF));
            switch (below(8)) {
            case 0: exponent = 0; break;
            case 1: exponent = static_cast<std::uint16_t>(0x7FFE - below(64)); break;
            case 2: exponent = static_cast<std::uint16_t>(1 + below(64)); break;
            }
            if (exponent == 0)  // a denormal, or now and then a zero
                significand = below(8) == 0 ? 0 : significand >> (1 + below(63));
            return last_ = SoftExtended::FromBits(sign | exponent, significand);
        }
        default:
            return SoftExtended::FromBits(last_.signExponent() ^ sign,
                                          last_.significand() ^ below(4096));
        }
    }

    // A value to store as a double: in the lab's range, in the double's denormals or at its
    // largest values, with its last 11 bits random, exactly half way between two doubles, or one
    // bit either side of that.
    SoftExtended toStore()
    {
        const std::uint16_t sign = below(2) ? 0x8000 : 0;
        std::uint16_t exponent = Typical();
        switch (below(4)) {
        case 0: exponent = static_cast<std::uint16_t>(16383 - 1080 + below(62)); break;
        case 1: exponent = static_cast<std::uint16_t>(16383 + 1020 + below(6)); break;
        }
        std::uint64_t significand = raw() | (std::uint64_t(1) << 63);
        const std::uint64_t low[] = {significand & 0x7FF, 0x400, 0x3FF, 0x401};
        significand = (significand & ~std::uint64_t(0x7FF)) | low[below(4)];
        return SoftExtended::FromBits(sign | exponent, significand);
    }

    // A decimal in the C form: up to 25 digits, with an exponent in the lab's range, anywhere in
    // the extended range or at its ends.
    std::string decimal()
    {
        std::string text = below(2) ? "-" : "";
        const int digits = 1 + static_cast<int>(below(25));
        for (int i = 0; i < digits; ++i)
            text += static_cast<char>('0' + below(10));
        if (below(2))
            text.insert(text.size() - below(digits), ".");
        long long exponent = static_cast<long long>(below(41)) - 20;
        switch (below(4)) {
        case 0: exponent = static_cast<long long>(below(9901)) - 4950; break;
        case 1: exponent = (below(2) ? 4932 : -4951) - static_cast<long long>(below(25)); break;
        }
        return text + "e" + std::to_string(exponent);
    }

private:
    std::uint16_t Typical() { return static_cast<std::uint16_t>(16383 - 20 + below(40)); }

    std::mt19937_64 random_{20261217};
    SoftExtended last_ = 1;
};

#if HARDWARE_X87
struct X87Layout {
    std::uint64_t significand;
    std::uint16_t signExponent;
    unsigned char padding[sizeof(long double) - 10];
};

long double Hardware(SoftExtended x)
{
    return std::bit_cast<long double>(X87Layout{x.significand(), x.signExponent(), {}});
}

SoftExtended Software(long double x)
{
    const auto layout = std::bit_cast<X87Layout>(x);
    return SoftExtended::FromBits(layout.signExponent, layout.significand);
}

bool Same(SoftExtended a, long double b)
{
    const SoftExtended h = Software(b);
    return a.isNaN() ? h.isNaN()
                     : a.signExponent() == h.signExponent() && a.significand() == h.significand();
}
#endif

enum class Kind { Add, Subtract, Multiply, Divide, SquareRoot, Store, Load, Decimal, Compare };

int Order(std::partial_ordering order)
{
    return order < 0 ? 0 : order == 0 ? 1 : order > 0 ? 2 : 3;
}

}  // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(SoftExtended)

class TestExtended : public QObject {
    Q_OBJECT

private slots:
    void constantsAreTheirDecimals_data();
    void constantsAreTheirDecimals();
    void conversions_data();
    void conversions();
    void randomOperations_data();
    void randomOperations();
    void arctangent();
};

void TestExtended::constantsAreTheirDecimals_data()
{
    QTest::addColumn<SoftExtended>("constant");
    QTest::addColumn<QString>("decimal");
    const auto row = [](const char *name, Extended constant, const char *decimal) {
        const ExtendedBits bits = BitsOf(constant);
        QTest::newRow(name) << SoftExtended::FromBits(bits.signExponent, bits.significand)
                            << QString(decimal);
    };
    row("two pi", kAngularFactor, "6.2831852");
    row("microfarads to farads", kMicrofaradsToFarads, "1e-6");
    row("farads to microfarads", kFaradsToMicrofarads, "1000000");
    row("degrees per radian", kDegreesPerRadian, "57.29578049044296832");
}

void TestExtended::constantsAreTheirDecimals()
{
    QFETCH(SoftExtended, constant);
    QFETCH(QString, decimal);
    QCOMPARE(Shown(constant), Shown(SoftExtended::FromDecimal(decimal.toStdString())));
#if HARDWARE_X87
    // The literals the constants were written as before their bits were.
    QCOMPARE(Shown(constant), Shown(Software(std::strtold(qPrintable(decimal), nullptr))));
#endif
}

void TestExtended::conversions_data()
{
    QTest::addColumn<SoftExtended>("value");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<double>("stored");  // the value stored as a double

    const auto row = [](const char *name, SoftExtended value, const char *bits, double stored) {
        QTest::newRow(name) << value << QString(bits) << stored;
    };
    row("one", 1.0, "3FFF:8000000000000000", 1);
    row("minus zero keeps its sign", -0.0, "8000:0000000000000000", -0.0);
    row("the integer -1", -1, "BFFF:8000000000000000", -1);
    row("the largest 64-bit integer", UINT64_MAX, "403E:FFFFFFFFFFFFFFFF", 18446744073709551616.0);
    row("the smallest 64-bit integer", INT64_MIN, "C03E:8000000000000000", -9223372036854775808.0);
    row("the largest double", DBL_MAX, "43FE:FFFFFFFFFFFFF800", DBL_MAX);
    row("the smallest double, a normal extended value", 4.9406564584124654e-324,
        "3BCD:8000000000000000", 4.9406564584124654e-324);
    row("infinity", HUGE_VAL, "7FFF:8000000000000000", HUGE_VAL);
    row("half way between doubles goes to the even one",
        SoftExtended::FromBits(0x3FFF, 0x8000000000000400), "3FFF:8000000000000400", 1);
    row("just above half way goes up", SoftExtended::FromBits(0x3FFF, 0x8000000000000401),
        "3FFF:8000000000000401", 1.0000000000000002);
    row("half way above an odd double goes up", SoftExtended::FromBits(0x3FFF, 0x8000000000000C00),
        "3FFF:8000000000000C00", 1.0000000000000004);
    row("beyond the double range", std::numeric_limits<SoftExtended>::max(),
        "7FFE:FFFFFFFFFFFFFFFF", HUGE_VAL);
    row("half way above the largest double", SoftExtended::FromBits(0x43FE, 0xFFFFFFFFFFFFFC00),
        "43FE:FFFFFFFFFFFFFC00", HUGE_VAL);
    row("a denormal double, rounded to its fewer bits",
        SoftExtended::FromBits(0x3BCD, 0xC000000000000000), "3BCD:C000000000000000",
        2 * 4.9406564584124654e-324);
    row("below half the smallest double", SoftExtended::FromBits(0x3BCB, 0xFFFFFFFFFFFFFFFF),
        "3BCB:FFFFFFFFFFFFFFFF", 0);
    row("an extended denormal", std::numeric_limits<SoftExtended>::denorm_min(),
        "0000:0000000000000001", 0);
}

void TestExtended::conversions()
{
    QFETCH(SoftExtended, value);
    QFETCH(QString, bits);
    QFETCH(double, stored);
    QCOMPARE(Shown(value), bits);
    QCOMPARE(ExactDouble{static_cast<double>(value)}, ExactDouble{stored});
#if HARDWARE_X87
    QCOMPARE(ExactDouble{static_cast<double>(Hardware(value))}, ExactDouble{stored});
#endif
}

void TestExtended::randomOperations_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("digest");  // of the x87 unit's results
    QTest::newRow("addition") << Kind::Add << "6D40CF9615AC9A5E";
    QTest::newRow("subtraction") << Kind::Subtract << "F8C271EFB450DECE";
    QTest::newRow("multiplication") << Kind::Multiply << "14DF2682A373F1CC";
    QTest::newRow("division") << Kind::Divide << "105599A61B8ACEC9";
    QTest::newRow("square root") << Kind::SquareRoot << "02B7271FAA5B1B47";
    QTest::newRow("store to double") << Kind::Store << "2FE105A53A195756";
    QTest::newRow("load from double and integer") << Kind::Load << "8E8D443C41BB04CF";
    QTest::newRow("decimal reading") << Kind::Decimal << "6DF8F8CB856B625F";
    QTest::newRow("comparison") << Kind::Compare << "3C434BD4C789790F";
}

void TestExtended::randomOperations()
{
    QFETCH(Kind, kind);
    QFETCH(QString, digest);

    Operands operands;
    Digest results;
    int differing = 0;
    QString first;
    for (int i = 0; i < kOperations; ++i) {
        const SoftExtended a = operands.next();
        const SoftExtended b = operands.next();
        QString what;
        bool same = true;
        switch (kind) {
        case Kind::Add:
        case Kind::Subtract:
        case Kind::Multiply:
        case Kind::Divide: {
            const SoftExtended r = kind == Kind::Add        ? a + b
                                   : kind == Kind::Subtract ? a - b
                                   : kind == Kind::Multiply ? a * b
                                                            : a / b;
            results.add(r);
#if HARDWARE_X87
            const long double x = Hardware(a), y = Hardware(b);
            const long double h = kind == Kind::Add        ? x + y
                                  : kind == Kind::Subtract ? x - y
                                  : kind == Kind::Multiply ? x * y
                                                           : x / y;
            same = Same(r, h);
            what = Shown(a) + " " + Shown(b) + ": " + Shown(r) + ", the x87 unit " +
                   Shown(Software(h));
#endif
            break;
        }
        case Kind::SquareRoot: {
            // Mostly of values that have one; a negative one gives a NaN.
            const SoftExtended x = a.negative() && operands.below(8) ? -a : a;
            const SoftExtended r = sqrt(x);
            results.add(r);
#if HARDWARE_X87
            const long double h = sqrtl(Hardware(x));
            same = Same(r, h);
            what = Shown(x) + ": " + Shown(r) + ", the x87 unit " + Shown(Software(h));
#endif
            break;
        }
        case Kind::Store: {
            const SoftExtended x = operands.toStore();
            const double r = static_cast<double>(x);
            results.add(r);
#if HARDWARE_X87
            const double h = static_cast<double>(Hardware(x));
            same = ExactDouble{r} == ExactDouble{h};
            what = Shown(x) + QString::asprintf(": %.17g, the x87 unit %.17g", r, h);
#endif
            break;
        }
        case Kind::Load: {
            const double d = std::bit_cast<double>(operands.raw());
            const auto n = static_cast<std::int64_t>(operands.raw() >> operands.below(64));
            const SoftExtended r = d, s = n;
            results.add(r);
            results.add(s);
#if HARDWARE_X87
            same = Same(r, static_cast<long double>(d)) && Same(s, static_cast<long double>(n));
            what = QString::asprintf("%a and %lld", d, static_cast<long long>(n));
#endif
            break;
        }
        case Kind::Decimal: {
            const std::string text = operands.decimal();
            const SoftExtended r = SoftExtended::FromDecimal(text);
            results.add(r);
#if HARDWARE_X87
            const long double h = std::strtold(text.c_str(), nullptr);
            same = Same(r, h);
            what = QString::fromStdString(text) + ": " + Shown(r) + ", the x87 unit " +
                   Shown(Software(h));
#endif
            break;
        }
        case Kind::Compare: {
            const int r = Order(a <=> b);
            results.add(static_cast<std::uint64_t>(r), 1);
#if HARDWARE_X87
            const long double x = Hardware(a), y = Hardware(b);
            const int h = x < y ? 0 : x == y ? 1 : x > y ? 2 : 3;
            same = r == h;
            what = Shown(a) + " " + Shown(b) + QString::asprintf(": %d, the x87 unit %d", r, h);
#endif
            break;
        }
        }
        if (!same && differing++ == 0)
            first = what;
    }
    QVERIFY2(differing == 0, qPrintable(QString::number(differing) + " of " +
                                        QString::number(kOperations) + " differ, first " + first));
    QCOMPARE(results.text(), digest);
}

// The x87 unit's FPATAN is not correctly rounded; the software's arctangent is. Over arguments
// such as the phase angle takes ((bк − bc) / gк: small near resonance, large far from it) and
// from the whole range, the two are never more than one unit in the last place apart, and how
// often they are is reported, with how often that changes a phase angle stored as a double. The
// stored angles of the lab's own calculations are checked in tst_exact_results.
void TestExtended::arctangent()
{
    Operands operands;
    Digest results;
#if HARDWARE_X87
    const ExtendedBits bits = BitsOf(kDegreesPerRadian);
    const SoftExtended degreesPerRadian =
        SoftExtended::FromBits(bits.signExponent, bits.significand);
    int oneUlp = 0, storedDiffer = 0;
#endif
    for (int i = 0; i < kOperations; ++i) {
        SoftExtended x = operands.next();
        if (i % 2 == 0) {
            // |x| from 10⁻¹² to 10⁴, as the quotients of the circuits are.
            const auto exponent = static_cast<std::uint16_t>(16383 - 40 + operands.below(54));
            x = SoftExtended::FromBits(exponent | (x.signExponent() & 0x8000),
                                       x.significand() | (std::uint64_t(1) << 63));
        }
        const SoftExtended r = atan(x);
        results.add(r);
#if HARDWARE_X87
        const SoftExtended h = Software(atanl(Hardware(x)));
        if (!Same(r, Hardware(h))) {
            // Neighbours in the x87 format differ by one in the significand, or at a power of two
            // step to the next exponent.
            const bool neighbours =
                r.signExponent() == h.signExponent()
                    ? (r.significand() > h.significand() ? r.significand() - h.significand()
                                                         : h.significand() - r.significand()) == 1
                    : (r.significand() == UINT64_MAX && h.significand() == (1ull << 63)) ||
                          (h.significand() == UINT64_MAX && r.significand() == (1ull << 63));
            QVERIFY2(neighbours, qPrintable("atan " + Shown(x) + ": " + Shown(r) +
                                            ", the x87 unit " + Shown(h)));
            ++oneUlp;
            const double degrees = static_cast<double>(r * degreesPerRadian);
            const double hardwareDegrees =
                static_cast<double>(Hardware(h) * Hardware(degreesPerRadian));
            if (!(ExactDouble{degrees} == ExactDouble{hardwareDegrees}))
                ++storedDiffer;
        }
#endif
    }
#if HARDWARE_X87
    qInfo("arctangent: %d of %d arguments one extended unit in the last place apart from the x87 "
          "unit; %d of those change the angle in degrees stored as a double",
          oneUlp, kOperations, storedDiffer);
#endif
    // The software's own arctangent, the same on every processor.
    QCOMPARE(results.text(), QString("A5E67736117E108F"));
}

QTEST_GUILESS_MAIN(TestExtended)
#include "tst_extended.moc"
