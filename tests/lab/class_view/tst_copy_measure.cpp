// The copy check: which pairs of journals it takes for copies (the same file, the same coil
// readings, 85 % of the measured cells of each), and that a value is one cell however typed.
#include <QtTest>

#include "lab/class_view/copy_measure.h"
#include "support/class_journals.h"
#include "support/separator_guard.h"

namespace {

// Cells 0 … n−1 shifted by `from`.
std::vector<std::uint64_t> Run(int from, int n)
{
    std::vector<std::uint64_t> cells;
    for (int i = 0; i < n; ++i)
        cells.push_back(std::uint64_t(from + i));
    return cells;
}

}  // namespace

class TestCopyMeasure : public QObject {
    Q_OBJECT

private slots:
    void pairs_data();
    void pairs();
    void cellsOfValues();
    void manyAlike();
};

void TestCopyMeasure::pairs_data()
{
    QTest::addColumn<int>("firstFrom");
    QTest::addColumn<int>("firstCount");
    QTest::addColumn<int>("secondFrom");
    QTest::addColumn<int>("secondCount");
    QTest::addColumn<bool>("sameCoil");
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<int>("kind");  // -1 for no pair
    QTest::addColumn<int>("percent");
    const int none = -1, file = int(CopyKind::SameFile), coil = int(CopyKind::SameCoilReadings),
              measured = int(CopyKind::SameMeasured);
    QTest::newRow("apart") << 0 << 20 << 100 << 20 << false << false << none << 0;
    QTest::newRow("all the same cells") << 0 << 20 << 0 << 20 << false << false << measured << 100;
    QTest::newRow("85 % of each") << 0 << 20 << 3 << 20 << false << false << measured << 85;
    QTest::newRow("80 %: not yet") << 0 << 20 << 4 << 20 << false << false << none << 0;
    // All of the smaller in the larger is not enough when the larger holds much of its own.
    QTest::newRow("a part copied into more") << 0 << 10 << 0 << 20 << false << false << none << 0;
    QTest::newRow("four cells are chance") << 0 << 4 << 0 << 4 << false << false << none << 0;
    QTest::newRow("five are not") << 0 << 5 << 0 << 5 << false << false << measured << 100;
    QTest::newRow("same coil readings") << 0 << 20 << 100 << 20 << true << false << coil << 0;
    QTest::newRow("same file first") << 0 << 20 << 0 << 20 << true << true << file << 0;
}

void TestCopyMeasure::pairs()
{
    QFETCH(int, firstFrom);
    QFETCH(int, firstCount);
    QFETCH(int, secondFrom);
    QFETCH(int, secondCount);
    QFETCH(bool, sameCoil);
    QFETCH(bool, sameFile);
    QFETCH(int, kind);
    QFETCH(int, percent);
    // A third journal, apart from both, sits between them.
    CopyCells a{{1000}, Run(firstFrom, firstCount)};
    CopyCells b{{sameCoil ? 1000u : 2000u}, Run(secondFrom, secondCount)};
    CopyCells c{{3000}, Run(500, 20)};
    const std::vector<CopyInput> inputs{
        {1, true, &a}, {3, true, &c}, {sameFile ? 1u : 2u, true, &b}};
    const std::vector<CopyPair> pairs = FindCopies(inputs);
    if (kind < 0) {
        QVERIFY(pairs.empty());
        return;
    }
    QCOMPARE(pairs.size(), 1u);
    QCOMPARE(pairs[0].first, 0);
    QCOMPARE(pairs[0].second, 2);
    QCOMPARE(int(pairs[0].kind), kind);
    QCOMPARE(pairs[0].percent, percent);
}

void TestCopyMeasure::cellsOfValues()
{
    SeparatorGuard comma(U',');
    JournalModel first = HonestJournal(1), retyped = HonestJournal(1), other = HonestJournal(2);
    // "0,740" is the same value as "0,74"; a measured value at another capacitance is not.
    const std::string I = MeasuredText(first.rows()[0].measured, MeasuredQuantity::I);
    retyped.setMeasured(1, MeasuredQuantity::I, I + "0");
    QCOMPARE(CopyCellsOf(retyped).measured, CopyCellsOf(first).measured);
    QCOMPARE(CopyCellsOf(first).measured.size(), 32u);
    QCOMPARE(CopyCellsOf(first).coilReadings.size(), 1u);
    QVERIFY(CopyCellsOf(first).coilReadings != CopyCellsOf(other).coilReadings);
    std::vector<std::uint64_t> shared;
    const CopyCells a = CopyCellsOf(first), b = CopyCellsOf(other);
    std::set_intersection(a.measured.begin(), a.measured.end(), b.measured.begin(),
                          b.measured.end(), std::back_inserter(shared));
    QVERIFY(shared.size() < a.measured.size() * kCopyShare / 100);
}

void TestCopyMeasure::manyAlike()
{
    // Forty journals of the very same cells: every pair found once, each by its strongest kind.
    const CopyCells same{{7}, Run(0, 30)};
    std::vector<CopyInput> inputs(40, CopyInput{5, true, &same});
    inputs[10].fileHash = 6;
    const std::vector<CopyPair> pairs = FindCopies(inputs);
    QCOMPARE(pairs.size(), 40u * 39 / 2);
    for (const CopyPair &pair : pairs) {
        QVERIFY(pair.first < pair.second);
        const bool otherFile = pair.first == 10 || pair.second == 10;
        QCOMPARE(pair.kind, otherFile ? CopyKind::SameCoilReadings : CopyKind::SameFile);
    }
}

QTEST_GUILESS_MAIN(TestCopyMeasure)
#include "tst_copy_measure.moc"
