// What the virtual bench's meters read: every reading within its meter's ±Δ of the variant's
// true circuit, overloads, a switched-off or other stage's meter at zero, any settings giving a
// finite reading; and the worked check that a coil test typed from the bench's readings gives
// the variant's Zк within the uncertainty the journal propagates.
#include <QtTest>
#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "lab/journal/journal_recompute.h"
#include "lab/measurement/uncertainty.h"
#include "lab/virtual_bench/bench_circuit.h"
#include "support/separator_guard.h"

namespace {

const Variant &Sample()
{
    static const Variant variant = MakeVariant("ЕА-21 весна 2027", "123456");
    return variant;
}

// The reading a student takes from a pointer: to a fifth of a division.
double ReadToAFifth(const MeterReading &reading)
{
    const double divisions = reading.scaleFraction * reading.divisions;
    return std::round(divisions * 5) / 5 * reading.range / reading.divisions;
}

}  // namespace

class TestBenchCircuit : public QObject {
    Q_OBJECT

private slots:
    void readingsWithinTheirClass();
    void theTrueCircuit();
    void overloadAndStops();
    void offAndOtherStagesReadZero();
    void anySettingsReadFinite();
    void instrumentsOfTheReadings();
    void coilTestFromTheReadingsGivesTheVariantsZk_data();
    void coilTestFromTheReadingsGivesTheVariantsZk();
};

void TestBenchCircuit::readingsWithinTheirClass()
{
    // Every stage, every range of every meter, voltages over the sources' span and every
    // combination of capacitors: within Δ = class · range / 100 of the true value.
    for (int n = 0; n < 20; ++n) {
        const Variant v = MakeVariant("КН-11", std::to_string(n));
        for (int stage = 0; stage < kBenchStageCount; ++stage)
            for (unsigned caps = 0; caps < 64; caps += 7)
                for (double fraction = 0; fraction <= 1; fraction += 0.125) {
                    BenchSettings s;
                    s.stage = static_cast<BenchStage>(stage);
                    s.switchedOn = true;
                    s.acVoltage = fraction * kAutotransformerMax;
                    s.dcVoltage = fraction * kDcSourceMax;
                    s.capacitors = caps;
                    for (MeterRole role : StageMeters(s.stage)) {
                        const BenchMeter &meter = v.meter(role);
                        for (std::size_t r = 0; r < meter.ranges.size(); ++r) {
                            s.range[static_cast<int>(role)] = int(r);
                            const MeterReading reading = ReadMeter(v, s, role);
                            const double delta = meter.accuracyClass * meter.ranges[r] / 100;
                            QVERIFY(std::abs(reading.shown - reading.trueValue) <= delta);
                            QVERIFY(reading.shown >= 0);
                            QCOMPARE(reading.range, meter.ranges[r]);
                        }
                    }
                }
    }
}

void TestBenchCircuit::theTrueCircuit()
{
    // At resonance by the true capacitance the total current is U·gк and least; the coil's
    // current does not depend on C, the capacitor's grows with it; P = U²·gк.
    const Variant &v = Sample();
    BenchSettings s;
    s.stage = BenchStage::Resonance;
    s.switchedOn = true;
    s.acVoltage = 200;
    const double Z = CoilImpedance(v);
    const double g = v.Rac / (Z * Z);
    double least = std::numeric_limits<double>::infinity();
    unsigned leastAt = 0;
    for (unsigned caps = 0; caps < 64; ++caps) {
        s.capacitors = caps;
        const double I = ReadMeter(v, s, MeterRole::Current).trueValue;
        if (I < least) {
            least = I;
            leastAt = caps;
        }
        QCOMPARE(ReadMeter(v, s, MeterRole::CoilCurrent).trueValue, 200 / Z);
        QCOMPARE(ReadMeter(v, s, MeterRole::CapacitorCurrent).trueValue,
                 200 * BenchOmega() * TrueCapacitance(v, caps) * 1e-6);
        QCOMPARE(ReadMeter(v, s, MeterRole::Power).trueValue, 200 * 200 * g);
        QVERIFY(I >= 200 * g * (1 - 1e-12));
    }
    // The bank's switch nearest C₀ by the true capacitance gives the least current.
    double nearest = 1e9;
    unsigned nearestAt = 0;
    for (unsigned caps = 0; caps < 64; ++caps)
        if (std::abs(TrueCapacitance(v, caps) - ResonanceMicrofarads(v)) < nearest) {
            nearest = std::abs(TrueCapacitance(v, caps) - ResonanceMicrofarads(v));
            nearestAt = caps;
        }
    QCOMPARE(leastAt, nearestAt);
    // The DC test reads R= (not R~).
    s.stage = BenchStage::CoilDc;
    s.dcVoltage = 12;
    QCOMPARE(ReadMeter(v, s, MeterRole::CoilDcCurrent).trueValue, 12 / v.Rdc);
}

void TestBenchCircuit::overloadAndStops()
{
    // 250 В on the 75 В range: overloaded, the pointer's place beyond the scale's end; a range
    // too coarse reads far down its scale.
    const Variant &v = Sample();
    BenchSettings s;
    s.switchedOn = true;
    s.acVoltage = 250;
    const MeterReading over = ReadMeter(v, s, MeterRole::CoilAcVoltage);
    QVERIFY(over.overloaded);
    QVERIFY(over.scaleFraction > 1);
    s.range[static_cast<int>(MeterRole::CoilAcVoltage)] = 2;
    const MeterReading fits = ReadMeter(v, s, MeterRole::CoilAcVoltage);
    QVERIFY(!fits.overloaded);
    QVERIFY(fits.scaleFraction > 0.8 && fits.scaleFraction < 0.87);
    s.range[static_cast<int>(MeterRole::CoilAcCurrent)] = 4;  // 5 А for about 1 А
    const MeterReading coarse = ReadMeter(v, s, MeterRole::CoilAcCurrent);
    QVERIFY(!coarse.overloaded);
    QVERIFY(coarse.scaleFraction < 0.25);
}

void TestBenchCircuit::offAndOtherStagesReadZero()
{
    const Variant &v = Sample();
    BenchSettings s;
    s.stage = BenchStage::CoilAc;
    s.acVoltage = 200;
    s.dcVoltage = 20;
    s.capacitors = 63;
    for (int m = 0; m < kMeterCount; ++m)
        QCOMPARE(ReadMeter(v, s, static_cast<MeterRole>(m)).shown, 0.0);
    s.switchedOn = true;
    for (MeterRole role : {MeterRole::CoilDcVoltage, MeterRole::CoilDcCurrent, MeterRole::Voltage,
                           MeterRole::Current, MeterRole::Power})
        QCOMPARE(ReadMeter(v, s, role).shown, 0.0);
    // At zero volts every meter stands at zero: its error does not lift the pointer.
    s.acVoltage = 0;
    QCOMPARE(ReadMeter(v, s, MeterRole::CoilAcVoltage).shown, 0.0);
    QCOMPARE(ReadMeter(v, s, MeterRole::CoilAcCurrent).shown, 0.0);
}

void TestBenchCircuit::anySettingsReadFinite()
{
    const Variant &v = Sample();
    const double odd[] = {-1e300, -1, 1e9, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    for (int stage = 0; stage < kBenchStageCount; ++stage)
        for (const double volts : odd) {
            BenchSettings s;
            s.stage = static_cast<BenchStage>(stage);
            s.switchedOn = true;
            s.acVoltage = volts;
            s.dcVoltage = volts;
            s.capacitors = ~0u;
            s.range.fill(stage == 1 ? -7 : 99);
            for (int m = 0; m < kMeterCount; ++m) {
                const MeterReading r = ReadMeter(v, s, static_cast<MeterRole>(m));
                QVERIFY(std::isfinite(r.shown) && std::isfinite(r.scaleFraction));
                QVERIFY(r.shown >= 0 && r.range > 0);
            }
        }
}

void TestBenchCircuit::instrumentsOfTheReadings()
{
    // At the start the bench's classes and no ranges (none read yet); then each stage switched on
    // gives its meters' classes and present ranges, the other meters as they were.
    const Variant &v = Sample();
    Instruments lab;
    lab.frequencyDelta = 0.2;
    lab.sum = UncertaintySum::RootSumSquare;
    for (Meter &meter : lab.meters)
        meter = {2.5, 10};
    std::array<int, kMeterCount> none;
    none.fill(-1);
    const Instruments start = BenchInstruments(v, none, lab);
    for (int m = 0; m < kMeterCount; ++m) {
        QCOMPARE(start.meters[m].accuracyClass, v.meters[m].accuracyClass);
        QVERIFY(!start.meters[m].range);
    }
    QCOMPARE(start.frequencyDelta, 0.2);
    QCOMPARE(start.sum, UncertaintySum::RootSumSquare);
    QCOMPARE(start.capacitorTolerance, 5.0);

    BenchSettings s;
    s.stage = BenchStage::CoilDc;
    s.range[static_cast<int>(MeterRole::CoilDcVoltage)] = 1;
    s.range[static_cast<int>(MeterRole::CoilDcCurrent)] = 3;
    QCOMPARE(InstrumentsRead(v, s, start), start);  // switched off: nothing read
    s.switchedOn = true;
    const Instruments read = InstrumentsRead(v, s, start);
    QCOMPARE(read.meter(MeterRole::CoilDcVoltage).range, std::optional<double>(15));
    QCOMPARE(read.meter(MeterRole::CoilDcCurrent).range, std::optional<double>(2.5));
    QVERIFY(!read.meter(MeterRole::CoilAcVoltage).range);
    QVERIFY(!read.meter(MeterRole::Power).range);

    // Read again on a finer range: the larger one stays, so what was read on it stays within
    // the range; a larger range than before is taken.
    s.range[static_cast<int>(MeterRole::CoilDcCurrent)] = 1;
    const Instruments finer = InstrumentsRead(v, s, read);
    QCOMPARE(finer.meter(MeterRole::CoilDcCurrent).range, std::optional<double>(2.5));
    s.range[static_cast<int>(MeterRole::CoilDcVoltage)] = 2;
    const Instruments larger = InstrumentsRead(v, s, finer);
    QCOMPARE(larger.meter(MeterRole::CoilDcVoltage).range,
             std::optional<double>(v.meter(MeterRole::CoilDcVoltage).ranges[2]));
}

void TestBenchCircuit::coilTestFromTheReadingsGivesTheVariantsZk_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<double>("volts");
    QTest::newRow("123456 at 200 В") << QByteArray("123456") << 200.0;
    QTest::newRow("123457 at 220 В") << QByteArray("123457") << 220.0;
    QTest::newRow("777 at 150 В") << QByteArray("777") << 150.0;
}

void TestBenchCircuit::coilTestFromTheReadingsGivesTheVariantsZk()
{
    // The student picks for each meter the lowest range that is not overloaded, reads each
    // pointer to a fifth of a division and types the readings into the coil test: the journal's
    // Zк ± ΔZк holds the variant's true Zк.
    QFETCH(QByteArray, number);
    QFETCH(double, volts);
    const SeparatorGuard guard(U',');
    const Variant v = MakeVariant("ЕА-21 весна 2027", number.toStdString());
    BenchSettings s;
    s.switchedOn = true;
    s.acVoltage = volts;
    s.dcVoltage = 10;
    const auto read = [&](BenchStage stage, MeterRole role) {
        s.stage = stage;
        const BenchMeter &meter = v.meter(role);
        int &range = s.range[static_cast<int>(role)];
        for (range = 0; range + 1 < int(meter.ranges.size()); ++range)
            if (!ReadMeter(v, s, role).overloaded)
                break;
        return ReadToAFifth(ReadMeter(v, s, role));
    };
    const double Uac = read(BenchStage::CoilAc, MeterRole::CoilAcVoltage);
    const double Iac = read(BenchStage::CoilAc, MeterRole::CoilAcCurrent);
    const double Udc = read(BenchStage::CoilDc, MeterRole::CoilDcVoltage);
    const double Idc = read(BenchStage::CoilDc, MeterRole::CoilDcCurrent);
    const CoilTestRecord coil = RecomputeCoilTest(
        {FullNumberText(Uac), FullNumberText(Iac), "50", FullNumberText(Udc), FullNumberText(Idc)});
    const Instruments instruments = BenchInstruments(v, s.range, Instruments{});
    const std::optional<CoilUncertainties> u = CoilTestUncertainties(coil, instruments);
    QVERIFY(u);
    const Uncertain &Zk = u->parameters[0];
    QVERIFY(Zk.delta);
    QVERIFY2(std::abs(Zk.value - CoilImpedance(v)) <= *Zk.delta,
             qPrintable(QStringLiteral("Zк %1 ± %2, true %3")
                            .arg(Zk.value)
                            .arg(*Zk.delta)
                            .arg(CoilImpedance(v))));
    // Rк from the DC test is R=, within its uncertainty too.
    const Uncertain &Rk = u->parameters[1];
    QVERIFY(Rk.delta && std::abs(Rk.value - v.Rdc) <= *Rk.delta);
}

QTEST_APPLESS_MAIN(TestBenchCircuit)
#include "tst_bench_circuit.moc"
