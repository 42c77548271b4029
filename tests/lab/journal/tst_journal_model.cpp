// The journal as data: numbers that stay, the diagram choice through deletes, undo of delete
// and clear, the limit of three diagrams, one call of the listener per change, and the texts
// following the decimal separator.
#include <QtTest>

#include "core/number_text.h"
#include "lab/journal/journal_model.h"
#include "lab/journal/journal_recompute.h"
#include "support/separator_guard.h"

namespace {

// The worked coil (Zк 200 Ом, Rк 120 Ом, Xк 160 Ом; C₀ 12,73 мкФ) with the current separator,
// or with another current typed as given.
CoilTestRecord WorkedCoil(std::string current = {})
{
    if (current.empty())
        current = "0" + DecimalSeparatorText() + "5";
    return RecomputeCoilTest({"100", current, "50", "120", "1"});
}

// An experiment at 200 В with the worked coil at this capacitance as typed.
ExperimentRecord Experiment(const std::string &C)
{
    return RecomputeExperiment(WorkedCoil(), "200", C, "50");
}

std::vector<int> Numbers(const QString &list)
{
    std::vector<int> numbers;
    for (const QString &n : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.push_back(n.trimmed().toInt());
    return numbers;
}

QString Listed(const std::vector<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QLatin1Char(' '));
}

QString RowNumbers(const JournalModel &journal)
{
    std::vector<int> numbers;
    for (const JournalEntry &entry : journal.rows())
        numbers.push_back(entry.number);
    return Listed(numbers);
}

}  // namespace

class TestJournalModel : public QObject {
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void rowsKeepTheirRecordsThroughUndo();
    void fieldsChangeOnce();
    void textsFollowTheSeparator();
    void replacingTakesEverything();
    void selfCheckAnswersAsTyped();
    void repeatedCoilTestIsTheSame();
};

// A script of steps, separated by ";":
//   coil          the worked coil tested
//   add N         N experiments; each at C = its row's number (µF, so C₀ 12,73 lies at 13)
//   delete a,b    rows of these numbers deleted
//   clear, undo   as the buttons
//   tick n / untick n / choose a,b / auto    the diagram choice
// and then the rows' numbers, the diagrams' numbers, whether the student chose them, the next
// number, and what the last step returned ("" where it returns nothing).
void TestJournalModel::operations_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("diagrams");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("last");

    const QString all15 = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";
    // Rows get their numbers in order; the automatic choice is around C₀ (12, 13, 14), and the
    // latest three while no coil test gives a C₀.
    QTest::newRow("numbers in order") << "coil; add 15" << all15 << "12 13 14" << false << 16 << "";
    QTest::newRow("no C₀: the latest three") << "add 5"
                                             << "1 2 3 4 5"
                                             << "3 4 5" << false << 6 << "";
    // A delete leaves the other numbers and the next one alone.
    QTest::newRow("delete keeps numbers") << "add 5; delete 3; add 1"
                                          << "1 2 4 5 6"
                                          << "4 5 6" << false << 7 << "";
    QTest::newRow("delete of the latest: its number is not given again")
        << "add 3; delete 3; add 1"
        << "1 2 4"
        << "1 2 4" << false << 5 << "";
    QTest::newRow("delete of an unknown number") << "add 2; delete 7"
                                                 << "1 2"
                                                 << "1 2" << false << 3 << "false";
    // The student's choice: kept through a delete of other rows (the fault seen: 8, 11, 13
    // became the automatic 12, 13, 14); a deleted row leaves it alone.
    QTest::newRow("delete keeps the choice") << "coil; add 15; choose 8,11,13; delete 5"
                                             << "1 2 3 4 6 7 8 9 10 11 12 13 14 15"
                                             << "8 11 13" << true << 16 << "true";
    QTest::newRow("a deleted row leaves the choice") << "coil; add 15; choose 8,11,13; delete 11,2"
                                                     << "1 3 4 5 6 7 8 9 10 12 13 14 15"
                                                     << "8 13" << true << 16 << "true";
    QTest::newRow("the last chosen row deleted: none chosen") << "coil; add 15; choose 8; delete 8"
                                                              << "1 2 3 4 5 6 7 9 10 11 12 13 14 15"
                                                              << "" << true << 16 << "true";
    QTest::newRow("automatic follows the rows") << "coil; add 15; delete 13"
                                                << "1 2 3 4 5 6 7 8 9 10 11 12 14 15"
                                                << "11 12 14" << false << 16 << "true";
    // Undo brings rows back with their numbers and the choice as it was.
    QTest::newRow("undo after delete") << "coil; add 15; choose 8,11,13; delete 11,12; undo"
                                       << all15 << "8 11 13" << true << 16 << "true";
    QTest::newRow("undo after clear")
        << "coil; add 15; choose 1; clear; undo" << all15 << "1" << true << 16 << "true";
    QTest::newRow("clear: rows go, the next number stays") << "add 3; choose 2; clear; add 1"
                                                           << "4"
                                                           << "4" << false << 5 << "";
    QTest::newRow("undo after delete then clear, once")
        << "add 5; choose 1,4; delete 2; clear; undo"
        << "1 3 4 5"
        << "1 4" << true << 6 << "true";
    QTest::newRow("undo after delete then clear, twice")
        << "add 5; choose 1,4; delete 2,4; clear; undo; undo"
        << "1 2 3 4 5"
        << "1 4" << true << 6 << "true";
    QTest::newRow("undo keeps rows made since") << "add 3; delete 2; add 2; undo"
                                                << "1 2 3 4 5"
                                                << "3 4 5" << false << 6 << "true";
    QTest::newRow("undo keeps a choice made since") << "add 5; choose 1,2; delete 2; tick 3; undo"
                                                    << "1 2 3 4 5"
                                                    << "1 3" << true << 6 << "true";
    QTest::newRow("nothing to undo") << "add 2; undo"
                                     << "1 2"
                                     << "1 2" << false << 3 << "false";
    QTest::newRow("undo of an empty clear") << "clear; add 1; undo"
                                            << "1"
                                            << "1" << false << 2 << "false";
    // Ticking starts from what is shown; a fourth diagram is refused and changes nothing.
    QTest::newRow("untick from automatic")
        << "coil; add 15; untick 13; tick 1" << all15 << "1 12 14" << true << 16 << "true";
    QTest::newRow("a fourth refused") << "add 5; choose 1,2,3; tick 4"
                                      << "1 2 3 4 5"
                                      << "1 2 3" << true << 6 << "false";
    QTest::newRow("a fourth refused while automatic")
        << "coil; add 15; tick 1" << all15 << "12 13 14" << false << 16 << "false";
    QTest::newRow("ticking a shown one keeps it") << "add 5; choose 2; tick 2"
                                                  << "1 2 3 4 5"
                                                  << "2" << true << 6 << "true";
    QTest::newRow("an unknown row refused") << "add 2; tick 9"
                                            << "1 2"
                                            << "1 2" << false << 3 << "false";
    QTest::newRow("a deleted row refused") << "add 3; delete 2; choose 1,2"
                                           << "1 3"
                                           << "1 3" << false << 4 << "false";
    QTest::newRow("a row twice refused") << "add 3; choose 1,1"
                                         << "1 2 3"
                                         << "1 2 3" << false << 4 << "false";
    QTest::newRow("four refused") << "add 5; choose 1,2,3,4"
                                  << "1 2 3 4 5"
                                  << "3 4 5" << false << 6 << "false";
    QTest::newRow("back to automatic") << "add 5; choose 1; auto"
                                       << "1 2 3 4 5"
                                       << "3 4 5" << false << 6 << "true";
}

void TestJournalModel::operations()
{
    QFETCH(QString, script);
    QFETCH(QString, rows);
    QFETCH(QString, diagrams);
    QFETCH(bool, chosen);
    QFETCH(int, next);
    QFETCH(QString, last);
    SeparatorGuard separator(U'.');

    JournalModel journal;
    int calls = 0;
    journal.setListener([&calls](unsigned parts) {
        QVERIFY(parts != 0);
        ++calls;
    });
    QString returned;
    for (const QString &step : script.split(QLatin1Char(';'))) {
        const QStringList words = step.trimmed().split(QLatin1Char(' '));
        const QString &verb = words[0];
        const QString argument = words.value(1);
        const int callsBefore = calls;
        const std::uint64_t revisionBefore = journal.revision();
        const std::optional<JournalContent> before = journal.content();
        std::optional<bool> result;
        if (verb == "coil") {
            journal.addCoilTest(WorkedCoil());
        } else if (verb == "add") {
            for (int i = 0; i < argument.toInt(); ++i) {
                const int number = journal.nextNumber();
                QCOMPARE(journal.addExperiment(Experiment(std::to_string(number))), number);
            }
        } else if (verb == "delete") {
            result = journal.deleteRows(Numbers(argument));
        } else if (verb == "clear") {
            result = journal.clear();
        } else if (verb == "undo") {
            result = journal.undo();
        } else if (verb == "tick" || verb == "untick") {
            result = journal.tickDiagram(argument.toInt(), verb == "tick");
        } else if (verb == "choose") {
            result = journal.setDiagramChoice({false, Numbers(argument)});
        } else if (verb == "auto") {
            result = journal.setDiagramChoice({});
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
        returned = result ? (*result ? "true" : "false") : "";
        // The listener hears of every change once (an "add N" is N changes) and of nothing
        // else; a refused or empty step changes nothing at all.
        const int changes = verb == "add" ? argument.toInt() : 1;
        const bool changedContent = journal.content() != *before;
        QCOMPARE(calls - callsBefore, changedContent ? changes : 0);
        QCOMPARE(journal.revision() - revisionBefore, std::uint64_t(calls - callsBefore));
        if (result == false)
            QVERIFY2(!changedContent, qPrintable(step));
    }
    QCOMPARE(RowNumbers(journal), rows);
    QCOMPARE(Listed(journal.diagramNumbers()), diagrams);
    QCOMPARE(!journal.diagramChoice().automatic, chosen);
    QCOMPARE(journal.nextNumber(), next);
    QCOMPARE(returned, last);
}

void TestJournalModel::rowsKeepTheirRecordsThroughUndo()
{
    SeparatorGuard separator(U'.');
    JournalModel journal;
    journal.addCoilTest(WorkedCoil());
    for (const char *C : {"5", "12.5", "20"})
        journal.addExperiment(Experiment(C));
    journal.addCoilTest(WorkedCoil("0.4"));
    journal.addExperiment(RecomputeExperiment(WorkedCoil("0.4"), "100", "7", "60"));
    const JournalContent whole = journal.content();
    QCOMPARE(journal.rows()[3].coilTest, 2);

    QVERIFY(journal.deleteRows({2, 4}));
    QCOMPARE(journal.nextUndo()->kind, JournalModel::UndoKind::Delete);
    QCOMPARE(journal.nextUndo()->rows, 2);
    QVERIFY(journal.clear());
    QCOMPARE(journal.nextUndo()->kind, JournalModel::UndoKind::Clear);
    QCOMPARE(journal.nextUndo()->rows, 2);
    QVERIFY(journal.undo());
    QVERIFY(journal.undo());
    QVERIFY(!journal.nextUndo());
    // Every row as it was: its number, its coil test, its texts and values.
    QVERIFY(journal.content() == whole);
    QCOMPARE(journal.row(2)->experiment.C, std::string("12.5"));
    QCOMPARE(journal.positionOf(4), 3);
    QCOMPARE(journal.positionOf(7), -1);

    // Once forgotten (the window closed), nothing comes back.
    QVERIFY(journal.deleteRows({1}));
    journal.forgetUndo();
    QVERIFY(!journal.undo());
    QCOMPARE(RowNumbers(journal), QString("2 3 4"));
}

void TestJournalModel::fieldsChangeOnce()
{
    JournalModel journal;
    std::vector<unsigned> heard;
    journal.setListener([&heard](unsigned parts) { heard.push_back(parts); });
    ProtocolFields fields{"Петренко Іван", "ЕА-21", "Резонанс\nнастав при C₀.", "", ""};
    journal.setFields(fields);
    journal.setFields(fields);  // the same again: no change
    fields.teacher = "Коваль О. П.";
    journal.setFields(fields);
    QCOMPARE(heard, (std::vector<unsigned>{kJournalFields, kJournalFields}));
    QVERIFY(journal.fields() == fields);
    QVERIFY(journal.empty());  // fields alone are no journal to restore
}

void TestJournalModel::textsFollowTheSeparator()
{
    JournalModel journal;
    {
        SeparatorGuard comma(U',');
        journal.addCoilTest(WorkedCoil("0,5"));
        for (const char *C : {"12,5", "13"})
            journal.addExperiment(Experiment(C));
        journal.deleteRows({1});  // a row an undo would bring back
    }
    SeparatorGuard point(U'.');
    int calls = 0;
    journal.setListener([&calls](unsigned) { ++calls; });
    journal.addExperiment(Experiment("14.5"));
    QCOMPARE(calls, 1);  // the texts changed with the addition, in one change
    journal.useCurrentSeparator();
    QCOMPARE(calls, 1);  // nothing more to change
    QVERIFY(journal.undo());

    // Every text now reads with the point, and the journal is the one made under it.
    JournalModel made;
    made.addCoilTest(WorkedCoil("0.5"));
    for (const char *C : {"12.5", "13", "14.5"})
        made.addExperiment(Experiment(C));
    QVERIFY(journal.content() == made.content());
    // The caption whose prefix holds a period of its own kept it.
    QCOMPARE(journal.coilTests()[0].shownTexts[8], std::string("Cрез.=19.89мкФ"));
}

void TestJournalModel::replacingTakesEverything()
{
    SeparatorGuard separator(U'.');
    JournalModel opened;
    opened.addCoilTest(WorkedCoil());
    opened.addExperiment(Experiment("12"));
    opened.setFields({"Петренко Іван", "ЕА-21", "", "", ""});

    JournalModel journal;
    journal.addExperiment(Experiment("3"));
    journal.addExperiment(Experiment("4"));
    journal.deleteRows({1});
    std::vector<unsigned> heard;
    journal.setListener([&heard](unsigned parts) { heard.push_back(parts); });
    journal.replaceWith(opened);
    QCOMPARE(heard, std::vector<unsigned>{kJournalEverything});
    QVERIFY(journal.content() == opened.content());
    QVERIFY(!journal.undo());  // the replaced journal's delete is not this one's

    // A copy is a journal of its own: the window's listener does not hear of its changes.
    JournalModel copy = journal;
    copy.addExperiment(Experiment("5"));
    copy = opened;
    copy.clear();
    QCOMPARE(heard.size(), std::size_t(1));
}

// The student's own values are kept as typed, go with their row through delete and undo, follow
// the separator like the measured values, and each change tells the listener once.
void TestJournalModel::selfCheckAnswersAsTyped()
{
    SeparatorGuard separator(U',');
    JournalModel journal;
    std::vector<unsigned> heard;
    journal.setListener([&](unsigned parts) { heard.push_back(parts); });
    QVERIFY(!journal.setCoilAnswer(1, 0, false, "200"));  // no coil test yet
    journal.addCoilTest(WorkedCoil());
    const int number = journal.addExperiment(Experiment("10"));
    heard.clear();

    QVERIFY(journal.setCoilAnswer(1, 0, false, " 200.5 "));
    QVERIFY(journal.setCoilAnswer(1, 9, true, "0,2 мкФ"));  // not a number: kept as it is
    QVERIFY(journal.setRowAnswer(number, 13, "15.97"));
    QVERIFY(journal.setRowAnswer(number, 13, "15,97"));  // the same text: no change
    QVERIFY(!journal.setCoilAnswer(1, kCoilAnswerCount, false, "1"));
    QVERIFY(!journal.setRowAnswer(number + 1, 0, "1"));
    QCOMPARE(heard, std::vector<unsigned>(3, kJournalSelfCheck));
    QCOMPARE(journal.coilAnswers(1).values[0], "200,5");
    QCOMPARE(journal.coilAnswers(1).deltas[9], "0,2 мкФ");
    QCOMPARE(journal.row(number)->answers.values[13], "15,97");

    journal.deleteRows({number});
    journal.undo();
    QCOMPARE(journal.row(number)->answers.values[13], "15,97");
    {
        SeparatorGuard point(U'.');
        journal.useCurrentSeparator();
        QCOMPARE(journal.coilAnswers(1).values[0], "200.5");
        QCOMPARE(journal.row(number)->answers.values[13], "15.97");
    }
    // Blank again: the coil test holds nothing typed.
    journal.setCoilAnswer(1, 0, false, "");
    journal.setCoilAnswer(1, 9, true, "  ");
    QVERIFY(journal.content().coilAnswers.empty());

    heard.clear();
    journal.setSelfCheckTolerance(25);
    QCOMPARE(journal.selfCheckTolerance(), 10.0);
    journal.setSelfCheckTolerance(10);  // as it is: nothing to tell
    journal.setSelfCheckTolerance(0.01);
    QCOMPARE(journal.selfCheckTolerance(), 0.1);
    QCOMPARE(heard, std::vector<unsigned>(2, kJournalSelfCheck));
}

// A coil tested again with the readings of a coil test the journal has is that coil test: no
// new number, and the rows made after it are made with it; other readings make a new one.
void TestJournalModel::repeatedCoilTestIsTheSame()
{
    SeparatorGuard separator(U'.');
    JournalModel journal;
    journal.addCoilTest(WorkedCoil());
    journal.addCoilTest(WorkedCoil("0.4"));
    journal.addExperiment(Experiment("5"));
    unsigned told = 0;
    journal.setListener([&](unsigned parts) { told |= parts; });
    journal.addCoilTest(WorkedCoil());
    QVERIFY(told & kJournalCoilTests);
    QCOMPARE(int(journal.coilTests().size()), 2);
    QCOMPARE(journal.currentCoilTest(), 1);
    QVERIFY(*journal.latestCoilTest() == WorkedCoil());
    QCOMPARE(journal.addExperiment(Experiment("7")), 2);
    QCOMPARE(journal.row(2)->coilTest, 1);
    QCOMPARE(journal.row(1)->coilTest, 2);
    journal.addCoilTest(WorkedCoil("0.4"));
    QCOMPARE(journal.currentCoilTest(), 2);
    journal.addCoilTest(WorkedCoil("0.3"));
    QCOMPARE(int(journal.coilTests().size()), 3);
    QCOMPARE(journal.currentCoilTest(), 3);
}

QTEST_GUILESS_MAIN(TestJournalModel)
#include "tst_journal_model.moc"
