// The variants of the virtual bench: a table of keys and record-book numbers against their
// variants written out in full (worked out by the rule as documented, apart from this code), so
// the same key and number give the same bench in every build, on the software extended type and
// on arm64 alike; the texts the rule trims and those it refuses; and what every variant keeps to.
#include <QtTest>
#include <string>

#include "lab/virtual_bench/variant.h"

namespace {

using Doubles = QList<double>;

void Row(const char *name, const char *key, const char *number, const char *fingerprint, double L,
         double Rdc, double Rac, Doubles capacitors, Doubles classes, Doubles errors)
{
    QTest::newRow(name) << QByteArray(key) << QByteArray(number) << QByteArray(fingerprint) << L
                        << Rdc << Rac << capacitors << classes << errors;
}

}  // namespace

class TestVariant : public QObject {
    Q_OBJECT

private slots:
    void variants_data();
    void variants();
    void trimmedTexts();
    void problems_data();
    void problems();
    void everyVariantKeepsItsLimits();
};

void TestVariant::variants_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QByteArray>("fingerprint");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("Rdc");
    QTest::addColumn<double>("Rac");
    QTest::addColumn<Doubles>("capacitors");
    QTest::addColumn<Doubles>("classes");
    // Every meter's fixed errors, range by range, meter by meter in the order of «Прилади».
    QTest::addColumn<Doubles>("errors");
    Row("ЕА-21 весна 2027 / 123456", "ЕА-21 весна 2027", "123456", "61C241C2", 0.746, 16.1,
        16.631300000000003, {0.478, 1.026, 2.066, 4.06, 7.752, 16.544},
        {1.0, 1.5, 0.5, 1.5, 1.0, 1.0, 0.5, 0.5, 1.0},
        {-0.28125,   -0.114,    1.362,     0.00058125, 0.0028275, 0.010215,   -0.013425,  -0.04155,
         -0.012825,  -0.050475, 0.009,     0.00171,    0.0012525, -0.005055,  -0.0076875, -0.033975,
         0.13125,    -0.297,    -1.755,    -6.75e-05,  -0.00311,  0.0044,     0.001525,   -0.001,
         -0.0003825, 0.00126,   -0.000635, 0.0026125,  0.01865,   0.00063875, 0.0013525,  0.000445,
         0.0015125,  -0.00195,  0.1605,    0.501,      0.966,     -1.593});
    Row("ЕА-21 весна 2027 / 123457", "ЕА-21 весна 2027", "123457", "F6439CE5", 1.55, 92.9, 97.4521,
        {0.5235, 0.965, 1.948, 4.068, 7.84, 15.808}, {0.5, 0.5, 1.0, 0.5, 0.5, 1.0, 0.5, 1.5, 0.5},
        {0.13275,    0.18,     -0.099,   0.000335,   -0.00053,  -0.0022,    -0.00625, 0.0199,
         0.0264,     0.09285,  0.1728,   0.00057125, 0.0013925, 0.003455,   0.002975, -0.018525,
         0.028125,   -0.2295,  0.177,    -0.0006425, -0.000575, -0.00444,   0.00425,  0.013,
         0.00030625, 0.00094,  0.002835, -0.0030875, -0.015575, 0.00187125, -0.00414, 0.00132,
         0.0105375,  -0.04995, -0.0609,  -0.158625,  0.06375,   -0.225});
    Row("еа-21 ВЕСНА 2027 / 123456", "еа-21 ВЕСНА 2027", "123456", "546A8F47", 0.537, 92.7,
        95.20290000000001, {0.4885, 1.035, 1.944, 3.92, 8.216, 16.736},
        {0.5, 1.0, 1.0, 1.0, 1.0, 1.5, 1.0, 1.0, 1.0},
        {-0.23925,  -0.252,    -0.462,   0.0005125,   -0.003715, 0.00132,   0.00125,   0.0186,
         -0.0096,   -0.0303,   0.2004,   -0.0004225,  -0.002955, -0.00551,  -0.018425, -0.0275,
         0.2505,    0.663,     -2.325,   -0.00151125, 0.003855,  -0.005985, 0.0002625, -0.057375,
         -7.75e-05, -0.002465, -0.00552, 0.010325,    0.03735,   -0.001715, -0.00018,  0.00599,
         -0.00595,  0.01015,   -0.0408,  0.4665,      0.4845,    -1.914});
    Row("KN-22 autumn 2026 / KN-0042", "KN-22 autumn 2026", "KN-0042", "8687060C", 1.508, 96.1,
        98.1181, {0.513, 1.037, 2.058, 4.052, 7.632, 15.792},
        {1.0, 1.0, 0.5, 0.5, 1.0, 0.5, 0.5, 1.0, 0.5},
        {-0.012,      0.828,     -1.02,     0.000465,   0.001245,  0.00503,   -0.013325,  -0.0213,
         0.0222375,   0.002325,  -0.0234,   -0.0006475, 0.0019175, -0.001445, -0.0032625, -0.011775,
         0.57525,     0.4965,    1.38,      0.00071375, -0.00175,  -0.000105, -0.0002125, 0.009475,
         -0.00069125, 0.0001825, -0.001425, -0.0078375, 0.0102,    0.00097,   0.003595,   0.00698,
         0.01625,     -0.03745,  0.033,     0.12975,    0.288,     -0.5355});
    Row("64 letters / № 77/2025",
        "КККККККККККККККККККККККККККККККККККККККККККККККККККККККККККККККК", "№ 77/2025", "E26C8E44",
        0.418, 73.5, 74.97, {0.5175, 1.019, 2.004, 4.036, 8.336, 16.192},
        {1.0, 0.5, 1.0, 0.5, 0.5, 1.0, 1.5, 0.5, 1.0},
        {0.5925,      -0.339,   0.753,    -0.00098,    0.0011975, 0.00369,    -0.008975, -0.018775,
         -0.049425,   0.06165,  0.0,      -0.00059875, 0.001515,  -0.00129,   0.007475,  -0.0037,
         0.176625,    0.1155,   0.375,    0.0013275,   -0.00213,  0.00499,    0.003,     -0.00345,
         -0.00135375, -0.00282, 0.008445, 0.0259125,   -0.01125,  0.00098125, -0.000145, -0.002715,
         0.004175,    -0.00015, -0.0846,  -0.55875,    -0.0885,   2.076});
}

void TestVariant::variants()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, number);
    const Variant v = MakeVariant(key.toStdString(), number.toStdString());
    QFETCH(QByteArray, fingerprint);
    QCOMPARE(QByteArray::fromStdString(v.fingerprint), fingerprint);
    QFETCH(double, L);
    QFETCH(double, Rdc);
    QFETCH(double, Rac);
    QFETCH(Doubles, capacitors);
    QFETCH(Doubles, classes);
    QFETCH(Doubles, errors);
    // Bit for bit: every value is made of integers by a division or two, the same in IEEE
    // arithmetic everywhere.
    QVERIFY(v.L == L);
    QVERIFY(v.Rdc == Rdc);
    QVERIFY(v.Rac == Rac);
    QCOMPARE(v.recordBook, number.trimmed().toStdString());
    for (int i = 0; i < kCapacitorCount; ++i)
        QVERIFY2(v.capacitors[i] == capacitors[i], qPrintable(QString::number(i)));
    int e = 0;
    for (int m = 0; m < kMeterCount; ++m) {
        QVERIFY(v.meters[m].accuracyClass == classes[m]);
        for (const double error : v.meters[m].errors)
            QVERIFY2(error == errors[e++], qPrintable(QStringLiteral("meter %1").arg(m)));
    }
    QCOMPARE(e, int(errors.size()));
}

void TestVariant::trimmedTexts()
{
    // Blanks at the ends go, the letters stay as they are.
    const Variant plain = MakeVariant("ЕА-21 весна 2027", "123456");
    QCOMPARE(MakeVariant("  ЕА-21 весна 2027\t", "\xC2\xA0"
                                                 "123456 \n"),
             plain);
    QVERIFY(MakeVariant("ЕА-21 Весна 2027", "123456").fingerprint != plain.fingerprint);
    QCOMPARE(TrimmedVariantText(" \xC2\xA0 а б \xC2\xA0"), std::string("а б"));
    QCOMPARE(TrimmedVariantText(" \t "), std::string());
}

void TestVariant::problems_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("recordBook");  // empty: taken
    QTest::addColumn<QString>("key");
    QTest::newRow("a number") << QByteArray("123456") << QString() << QString();
    QTest::newRow("64 Cyrillic letters") << QByteArray("Ж").repeated(64) << QString() << QString();
    QTest::newRow("empty") << QByteArray() << QStringLiteral("Введіть номер залікової книжки.")
                           << QStringLiteral("Введіть ключ варіанта, який дав викладач.");
    QTest::newRow("blanks only") << QByteArray(" \t\xC2\xA0")
                                 << QStringLiteral("Введіть номер залікової книжки.")
                                 << QStringLiteral("Введіть ключ варіанта, який дав викладач.");
    QTest::newRow("65 letters") << QByteArray("Ж").repeated(65)
                                << QStringLiteral(
                                       "Номер залікової книжки задовгий: не більше 64 символів.")
                                << QStringLiteral("Ключ варіанта задовгий: не більше 64 символів.");
    QTest::newRow("64 letters and blanks around")
        << " " + QByteArray("q").repeated(64) + "  " << QString() << QString();
    QTest::newRow("not UTF-8")
        << QByteArray("12\xFF")
        << QStringLiteral("Номер залікової книжки має бути текстом у кодуванні UTF-8.")
        << QStringLiteral("Ключ варіанта має бути текстом у кодуванні UTF-8.");
    QTest::newRow("cut UTF-8")
        << QByteArray("\xD0")
        << QStringLiteral("Номер залікової книжки має бути текстом у кодуванні UTF-8.")
        << QStringLiteral("Ключ варіанта має бути текстом у кодуванні UTF-8.");
}

void TestVariant::problems()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, recordBook);
    QFETCH(QString, key);
    const auto said = [](const std::optional<std::string> &problem) {
        return problem ? QString::fromStdString(*problem) : QString();
    };
    QCOMPARE(said(RecordBookProblem(text.toStdString())), recordBook);
    QCOMPARE(said(VariantKeyProblem(text.toStdString())), key);
}

void TestVariant::everyVariantKeepsItsLimits()
{
    // Over many numbers of one key: the coil in its ranges, C₀ with room on both sides within
    // the experiment's 1 to 30 мкФ, R~ a few per cent above R=, the capacitors within 5 %, the
    // meters' errors within four fifths of their class.
    for (int n = 0; n < 2000; ++n) {
        const Variant v = MakeVariant("ЕА-21 весна 2027", std::to_string(100000 + n));
        QVERIFY(v.L >= 0.35 && v.L <= 2);
        QVERIFY(v.Rdc >= 5 && v.Rdc <= 100);
        QVERIFY(v.Rac >= v.Rdc * 1.02 * (1 - 1e-12) && v.Rac <= v.Rdc * 1.06 * (1 + 1e-12));
        QVERIFY(ResonanceMicrofarads(v) >= 6 && ResonanceMicrofarads(v) <= 22);
        for (int i = 0; i < kCapacitorCount; ++i)
            QVERIFY(std::abs(v.capacitors[i] / kNominalCapacitors[i] - 1) <= 0.05 + 1e-12);
        for (const BenchMeter &meter : v.meters) {
            QVERIFY(meter.accuracyClass == 0.5 || meter.accuracyClass == 1.0 ||
                    meter.accuracyClass == 1.5);
            QCOMPARE(meter.errors.size(), meter.ranges.size());
            for (std::size_t r = 0; r < meter.ranges.size(); ++r)
                QVERIFY(std::abs(meter.errors[r]) <=
                        0.8 * meter.accuracyClass * meter.ranges[r] / 100 * (1 + 1e-12));
        }
    }
}

QTEST_APPLESS_MAIN(TestVariant)
#include "tst_variant.moc"
