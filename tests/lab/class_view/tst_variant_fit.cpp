// The fit of a journal's readings to the student's variant of the virtual bench: the student's
// own readings fit; a neighbour's readings, or a journal done on the bench with a neighbour's
// variant, are named by that neighbour; readings of no one's variant do not fit; nothing is
// checked without a record-book number or a key the variant's rule takes.
#include <QtTest>

#include "lab/class_view/variant_fit.h"
#include "lab/virtual_bench/variant.h"

namespace {

const std::string kKey = "ЕА-21 весна";

// The coil test readings the bench gives a student of this record-book number (the meters' own
// errors left out): 100 В on alternating current, 20 В on direct.
std::array<double, 5> Readings(const std::string &recordBook, double off = 1)
{
    const Variant v = MakeVariant(kKey, recordBook);
    return {100, 100 / CoilImpedance(v) * off, kBenchFrequency, 20, 20 / v.Rdc};
}

}  // namespace

class TestVariantFit : public QObject {
    Q_OBJECT

private slots:
    void fits();
};

void TestVariantFit::fits()
{
    std::vector<VariantFitInput> inputs(6);
    inputs[0] = {"1001", std::nullopt, {Readings("1001")}};
    inputs[1] = {"1002", std::nullopt, {Readings("1001")}};           // 1001's readings
    inputs[2] = {"1003", MakeVariant(kKey, "1001").fingerprint, {}};  // done on 1001's bench
    inputs[3] = {"1004", std::nullopt, {Readings("1004"), Readings("1004", 1.5)}};
    inputs[4] = {"", std::nullopt, {Readings("1001")}};  // no record-book number
    inputs[5] = {"1006", MakeVariant(kKey, "1006").fingerprint, {Readings("1006")}};
    const std::vector<std::optional<VariantFit>> fits = FitVariants(kKey, inputs);
    QCOMPARE(fits.size(), 6u);
    QVERIFY(fits[0] && fits[0]->kind == VariantFit::Kind::Fits);
    QVERIFY(fits[1] && fits[1]->kind == VariantFit::Kind::Another);
    QCOMPARE(fits[1]->other, 0);
    QVERIFY(fits[2] && fits[2]->kind == VariantFit::Kind::Another);
    QCOMPARE(fits[2]->other, 0);
    QVERIFY(fits[3] && fits[3]->kind == VariantFit::Kind::NotFitting);
    QCOMPARE(fits[3]->coilTests, std::vector<int>{2});
    QVERIFY(!fits[4]);
    QVERIFY(fits[5] && fits[5]->kind == VariantFit::Kind::Fits);
    // Without a key the variant's rule takes, nothing is checked.
    for (const std::optional<VariantFit> &fit : FitVariants("", inputs))
        QVERIFY(!fit);
}

QTEST_GUILESS_MAIN(TestVariantFit)
#include "tst_variant_fit.moc"
