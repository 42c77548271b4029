// The journal file: written and read back to the same journal under every separator, texts
// moved to the current separator, stored numbers that differ from the calculation listed, and
// one table of broken files, each refused with its own message.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "core/number_text.h"
#include "lab/journal/qt/journal_file.h"
#include "lab/journal/journal_recompute.h"
#include "support/separator_guard.h"

namespace {

const QString kName = QStringLiteral("/home/student/журнал.json");

// A number text typed with the current separator: Typed("12,5").
std::string Typed(std::string text)
{
    return WithSeparator(text, U',', DecimalSeparator());
}

CoilTestRecord Coil(const char *current)
{
    return RecomputeCoilTest({"100", Typed(current), "50", "120", "1"});
}

// A journal of an afternoon, typed with the current separator: two coil tests, a row deleted
// (numbers 1, 2, 4, 5), the frequency changed after the second coil test, the fields, and the
// student's diagrams or the automatic ones.
JournalModel Afternoon(bool chosen = true)
{
    JournalModel journal;
    journal.addCoilTest(Coil("0,5"));
    for (const char *C : {"10", "12,5", "14"})
        journal.addExperiment(RecomputeExperiment(Coil("0,5"), "200", Typed(C), "50"));
    journal.deleteRows({3});
    journal.addCoilTest(Coil("0,4"));
    journal.addExperiment(RecomputeExperiment(Coil("0,4"), "150", Typed("7,25"), "60"));
    journal.addExperiment(RecomputeExperiment(Coil("0,4"), "0200", Typed("3,"), "50"));
    journal.setFields({"Петренко Іван", "ЕА-21",
                       "Резонанс настав при C ≈ 12,7 мкФ.\n\"Лапки\", \\ і табуляція\tтеж.", "", "",
                       "petrenko@example.org"});
    if (chosen) {
        journal.setDiagramChoice({false, {1, 4}});
        // Charts drawn: values whose 15-digit texts would not give the doubles back.
        journal.setSweep(
            1, SweepInputs{50, 200, 120, 160, 0.005, 0.003, 0.004, 200, 1, 16, 0.1 + 0.2, 1.0 / 3});
        journal.setSweep(3, SweepInputs{60, 1, 2, 3, 4, 5, 6, 0, 2, 30, 0.25, 2});
    }
    // The instruments and what was read with them: a number typed with the other separator, a slip
    // of the keyboard kept as typed, a row measured in part.
    Instruments instruments;
    instruments.meter(MeterRole::CoilAcVoltage) = {1.5, 150};
    instruments.meter(MeterRole::Current) = {0.5, 2.5};
    instruments.meter(MeterRole::Power) = {1.0, std::nullopt};
    instruments.frequencyDelta = 0.5;
    instruments.capacitorTolerance = 5;
    instruments.sum = UncertaintySum::RootSumSquare;
    journal.setInstruments(instruments);
    journal.setMeasured(1, MeasuredQuantity::I, "0.62");
    journal.setMeasured(1, MeasuredQuantity::Ic, Typed("0,63"));
    journal.setMeasured(1, MeasuredQuantity::P, "12O");
    journal.setMeasured(5, MeasuredQuantity::Ik, " 1 ");
    return journal;
}

// A small journal typed with the comma, as a JSON object to break.
QJsonObject SmallJournal()
{
    SeparatorGuard comma(U',');
    JournalModel journal;
    journal.addCoilTest(Coil("0,5"));
    for (const char *C : {"10", "12,5", "14"})
        journal.addExperiment(RecomputeExperiment(Coil("0,5"), "200", C, "50"));
    return QJsonDocument::fromJson(JournalFileBytes(journal)).object();
}

// `value` put at `path` ("rows", "0", "U") of `node`; an undefined value removes the field.
void PutInto(QJsonValue &node, QStringList path, const QJsonValue &value)
{
    const QString key = path.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        QJsonValue child = array[key.toInt()];
        if (path.isEmpty())
            child = value;
        else
            PutInto(child, path, value);
        array[key.toInt()] = child;
        node = array;
        return;
    }
    QJsonObject object = node.toObject();
    if (path.isEmpty() && value.isUndefined()) {
        object.remove(key);
    } else {
        QJsonValue child = object[key];
        if (path.isEmpty())
            child = value;
        else
            PutInto(child, path, value);
        object[key] = child;
    }
    node = object;
}

QByteArray Changed(const QString &path, const QJsonValue &value)
{
    QJsonValue root = SmallJournal();
    PutInto(root, path.split(QLatin1Char('/')), value);
    return QJsonDocument(root.toObject()).toJson();
}

QByteArray Removed(const QString &path)
{
    return Changed(path, QJsonValue(QJsonValue::Undefined));
}

QByteArray Bytes(const QJsonValue &root)
{
    return root.isArray() ? QJsonDocument(root.toArray()).toJson()
                          : QJsonDocument(root.toObject()).toJson();
}

// A valid journal file grown with blanks at its end to `size` bytes.
QByteArray PaddedTo(qint64 size)
{
    QByteArray bytes = QJsonDocument(SmallJournal()).toJson();
    bytes.append(QByteArray(size - bytes.size(), ' '));
    return bytes;
}

// A journal of more than 10 MB of rows: the rows of the small journal again and again, each
// with a number of its own.
QByteArray TenMegabytesOfRows()
{
    const QJsonObject small = SmallJournal();
    const QByteArray row = QJsonDocument(small[QStringLiteral("rows")].toArray()[0].toObject())
                               .toJson(QJsonDocument::Compact);
    QByteArray rows;
    for (int n = 1; rows.size() <= 10'000'000; ++n) {
        QByteArray numbered = row;
        numbered.replace("\"number\":1", "\"number\":" + QByteArray::number(n));
        rows += (n > 1 ? "," : "") + numbered;
    }
    QJsonObject head = small;
    head[QStringLiteral("rows")] = QStringLiteral("ROWS");
    return QJsonDocument(head).toJson().replace("\"ROWS\"", "[" + rows + "]");
}

}  // namespace

class TestJournalFile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void otherSeparator_data();
    void otherSeparator();
    void storedNumbersThatDifferAreListed();
    void brokenFiles_data();
    void brokenFiles();
    void cutShortAnywhere();
    void journalWithoutInstruments();
    void virtualBenchKept();
    void selfCheckKeptAsTyped();
    void fixedFilesOfEveryVersion();
};

void TestJournalFile::roundTrip_data()
{
    QTest::addColumn<uint>("separator");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("comma, the student's diagrams") << uint(U',') << true;
    QTest::newRow("point, automatic diagrams") << uint(U'.') << false;
    QTest::newRow("a separator of two bytes") << uint(U'\u066B') << true;
}

void TestJournalFile::roundTrip()
{
    QFETCH(uint, separator);
    QFETCH(bool, chosen);
    SeparatorGuard guard(separator);
    const JournalModel journal = Afternoon(chosen);
    const QByteArray bytes = JournalFileBytes(journal);

    const JournalFileReading reading = ReadJournalFile(bytes, kName);
    QVERIFY2(reading.opened, qPrintable(reading.failure));
    const OpenedJournal &opened = *reading.opened;
    QVERIFY(opened.differences.isEmpty());
    QVERIFY(opened.differingRows.empty() && opened.differingCoilTests.empty());
    // The same journal: every text, value, number, field and choice.
    QVERIFY(opened.journal.content() == journal.content());
    QCOMPARE(opened.journal.diagramNumbers(), journal.diagramNumbers());
    // And the same file again.
    QCOMPARE(JournalFileBytes(opened.journal), bytes);
    // The file says what it is, and is text a teacher can read.
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(root["format"].toString(), QString("rezonans-journal"));
    QCOMPARE(root["version"].toInt(), 1);
    QCOMPARE(root["separator"].toString(), QString(QChar(separator)));
    QVERIFY(bytes.contains("Петренко Іван"));
}

void TestJournalFile::otherSeparator_data()
{
    QTest::addColumn<uint>("written");
    QTest::addColumn<uint>("read");
    for (char32_t written : {U',', U'.', U'\u066B'})
        for (char32_t read : {U',', U'.', U'\u066B'})
            if (written != read)
                QTest::addRow("%s to %s", qPrintable(QString::fromUcs4(&written, 1)),
                              qPrintable(QString::fromUcs4(&read, 1)))
                    << uint(written) << uint(read);
}

// A file written under one separator opens under another with every text in the current one:
// the journal is the one the student would have made under it.
void TestJournalFile::otherSeparator()
{
    QFETCH(uint, written);
    QFETCH(uint, read);
    QByteArray bytes;
    {
        SeparatorGuard guard(written);
        bytes = JournalFileBytes(Afternoon());
    }
    SeparatorGuard guard(read);
    const JournalFileReading reading = ReadJournalFile(bytes, kName);
    QVERIFY2(reading.opened, qPrintable(reading.failure));
    QVERIFY(reading.opened->differences.isEmpty());
    const JournalModel made = Afternoon();
    QVERIFY(reading.opened->journal.content() == made.content());
    QCOMPARE(reading.opened->journal.rows()[1].experiment.C, Typed("12,5"));
    QCOMPARE(reading.opened->journal.rows()[0].measured.I, Typed("0,62"));
    QCOMPARE(reading.opened->journal.rows()[0].measured.P, std::string("12O"));
    QCOMPARE(JournalFileBytes(reading.opened->journal), JournalFileBytes(made));
}

// A journal kept before the instruments were kept: opened with none of its own, every row
// unmeasured.
void TestJournalFile::journalWithoutInstruments()
{
    SeparatorGuard comma(U',');
    QJsonValue root = SmallJournal();
    PutInto(root, {"instruments"}, QJsonValue(QJsonValue::Undefined));
    const JournalFileReading reading = ReadJournalFile(Bytes(root), kName);
    QVERIFY2(reading.opened, qPrintable(reading.failure));
    QVERIFY(!reading.opened->hasInstruments);
    QVERIFY(reading.opened->journal.instruments() == Instruments{});
    QVERIFY(ReadJournalFile(Bytes(SmallJournal()), kName).opened->hasInstruments);
}

// The record-book number and the virtual bench's variant are kept where there are any; a journal
// without them is written as before, with neither key.
void TestJournalFile::virtualBenchKept()
{
    SeparatorGuard comma(U',');
    JournalModel journal = Afternoon();
    const QByteArray before = JournalFileBytes(journal);
    QVERIFY(!before.contains("recordBook") && !before.contains("virtualBench"));
    ProtocolFields fields = journal.fields();
    fields.recordBook = "№ 77/2025";
    journal.setFields(fields);
    journal.setVirtualBench({"61C241C2"});
    const QByteArray bytes = JournalFileBytes(journal);
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(root["protocol"].toObject()["recordBook"].toString(), QStringLiteral("№ 77/2025"));
    QCOMPARE(root["virtualBench"].toObject()["fingerprint"].toString(), QStringLiteral("61C241C2"));
    QCOMPARE(root["version"].toInt(), 1);
    const JournalFileReading reading = ReadJournalFile(bytes, kName);
    QVERIFY2(reading.opened, qPrintable(reading.failure));
    QVERIFY(reading.opened->journal.content() == journal.content());
    QCOMPARE(JournalFileBytes(reading.opened->journal), bytes);
}

// The student's own values go into the file as typed with the tolerance, and come back; their
// verdicts never go into it. A file without them reads as before.
void TestJournalFile::selfCheckKeptAsTyped()
{
    SeparatorGuard comma(U',');
    JournalModel journal = Afternoon();
    journal.setCoilAnswer(1, 0, false, "201");
    journal.setCoilAnswer(1, 9, true, "0,4");
    journal.setRowAnswer(2, 13, "кут ще рахую");
    journal.setSelfCheckTolerance(2.5);
    const QByteArray bytes = JournalFileBytes(journal);
    QVERIFY(!bytes.contains("правильно"));
    const JournalFileReading reading = ReadJournalFile(bytes, kName);
    QVERIFY2(reading.opened, qPrintable(reading.failure));
    QVERIFY(reading.opened->journal.content() == journal.content());
    QCOMPARE(reading.opened->journal.coilAnswers(1).deltas[9], "0,4");
    QCOMPARE(reading.opened->journal.row(2)->answers.values[13], "кут ще рахую");
    {
        SeparatorGuard point(U'.');
        const JournalFileReading again = ReadJournalFile(bytes, kName);
        QCOMPARE(again.opened->journal.coilAnswers(1).deltas[9], "0.4");
    }

    const JournalFileReading older = ReadJournalFile(Bytes(SmallJournal()), kName);
    QVERIFY2(older.opened, qPrintable(older.failure));
    QVERIFY(older.opened->journal.content().coilAnswers.empty());
    QCOMPARE(older.opened->journal.selfCheckTolerance(), kDefaultTolerancePercent);
    QVERIFY(!JournalFileBytes(older.opened->journal).contains("selfCheck"));
}

// Files kept as they were written, by hand and not by this writer, one of each kind a version
// has had: a key renamed on the writing and the reading side alike fails here, where a round
// trip through the same code would not notice.
void TestJournalFile::fixedFilesOfEveryVersion()
{
    SeparatorGuard comma(U',');
    const QString folder = QStringLiteral(REZONANS_JOURNAL_FILES);

    // Version 1 as the first journals wrote it: no instruments, nothing measured.
    const JournalFileReading first = ReadJournalFileAt(folder + "/first-journal.json");
    QVERIFY2(first.opened, qPrintable(first.failure));
    QVERIFY(first.opened->differences.isEmpty());
    QVERIFY(!first.opened->hasInstruments);
    const JournalModel &a = first.opened->journal;
    QCOMPARE(a.coilTests().size(), std::size_t(1));
    QVERIFY(a.coilTests()[0].readings ==
            (CoilTestRecord::Readings{"100", "0,5", "50", "120", "1"}));
    QCOMPARE(a.rows().size(), std::size_t(2));
    QCOMPARE(a.rows()[1].number, 3);
    QCOMPARE(a.rows()[1].coilTest, 1);
    QCOMPARE(a.rows()[1].experiment.C, std::string("14"));
    QVERIFY(a.rows()[1].experiment == RecomputeExperiment(Coil("0,5"), "200", "14", "50"));
    QVERIFY(a.rows()[0].measured.empty());
    QCOMPARE(a.nextNumber(), 4);
    QVERIFY(a.fields() == (ProtocolFields{"Петренко Іван", "ЕА-21", "Висновок.", "", ""}));
    QVERIFY(a.diagramChoice() == (DiagramChoice{false, {1, 3}}));
    QVERIFY(!first.opened->origin);

    // Version 1 with the instruments and the measured values, written under the point.
    const JournalFileReading later = ReadJournalFileAt(folder + "/with-instruments.json");
    QVERIFY2(later.opened, qPrintable(later.failure));
    QVERIFY(later.opened->differences.isEmpty());
    QVERIFY(later.opened->hasInstruments);
    const JournalModel &b = later.opened->journal;
    QCOMPARE(b.rows()[0].experiment.U, std::string("200"));
    QVERIFY(b.rows()[0].measured == (MeasuredValues{"0,62", "1,02", "0,63", "118"}));
    QVERIFY(b.rows()[1].measured == (MeasuredValues{"", "", "", "12O"}));
    QCOMPARE(b.nextNumber(), 6);
    QVERIFY(b.fields() == (ProtocolFields{"Коваль Олена", "ЕМ-12", "", "Зараховано.", ""}));
    QVERIFY(b.diagramChoice().automatic);
    const Instruments &instruments = b.instruments();
    QVERIFY(instruments.sum == UncertaintySum::RootSumSquare);
    QCOMPARE(instruments.frequencyDelta, 0.5);
    QCOMPARE(instruments.capacitorTolerance, 5.0);
    const std::pair<double, std::optional<double>> meters[kMeterCount] = {
        {1.5, 150}, {1.0, 1},   {0.5, 150}, {0.5, 1.5},         {1.0, 250},
        {0.5, 1},   {1.0, 2.5}, {2.5, 1},   {0.5, std::nullopt}};
    for (int m = 0; m < kMeterCount; ++m) {
        QVERIFY2(instruments.meters[m].accuracyClass == meters[m].first, MeterKey(MeterRole(m)));
        QVERIFY2(instruments.meters[m].range == meters[m].second, MeterKey(MeterRole(m)));
    }
    QVERIFY(!b.hasSweeps());

    // Version 1 with the sweeps that drew the charts: graphs 1 and 3 drawn, 2 not.
    const JournalFileReading drawn = ReadJournalFileAt(folder + "/with-sweeps.json");
    QVERIFY2(drawn.opened, qPrintable(drawn.failure));
    const JournalModel &c = drawn.opened->journal;
    QVERIFY(c.sweep(1) ==
            (SweepInputs{50, 200, 120, 160, 0.005, 0.003, 0.004, 200, 1, 16, 0.1, 1}));
    QVERIFY(!c.sweep(2));
    QVERIFY(c.sweep(3) ==
            (SweepInputs{50, 200, 120, 160, 0.005, 0.003, 0.004, 0, 5, 30, 0.5, 5.5}));

    // A recovery file of a journal saved to a file of the student's: the first journal's
    // content, and which file it is, with the digest of that file's bytes.
    const JournalFileReading recovered = ReadJournalFileAt(folder + "/recovery-with-file.json");
    QVERIFY2(recovered.opened, qPrintable(recovered.failure));
    QVERIFY(recovered.opened->journal.content() == first.opened->journal.content());
    QVERIFY(recovered.opened->origin ==
            (JournalFileOrigin{QStringLiteral("/home/student/Журнали/журнал.rezonans"),
                               QByteArray::fromHex("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b8"
                                                   "22cd15d6c15b0f00a08")}));
    // The journal the student saves never names a file.
    QVERIFY(!JournalFileBytes(recovered.opened->journal).contains("journalFile"));
}

void TestJournalFile::storedNumbersThatDifferAreListed()
{
    SeparatorGuard comma(U',');
    QJsonValue root = SmallJournal();
    PutInto(root, {"rows", "1", "shown", "I"}, "0,7404");
    PutInto(root, {"coilTests", "0", "shown", "Zk"}, "Zк=201 Ом");
    const JournalFileReading reading = ReadJournalFile(Bytes(root), kName);
    QVERIFY2(reading.opened, qPrintable(reading.failure));
    QCOMPARE(reading.opened->differences,
             QStringList({"Випробування котушки № 1: збережені числа не збігаються з розрахунком",
                          "Дослід № 2: збережені числа не збігаються з розрахунком"}));
    QCOMPARE(reading.opened->differingCoilTests, std::vector<int>{1});
    QCOMPARE(reading.opened->differingRows, std::vector<int>{2});
    // The journal holds what the inputs give.
    const JournalModel &journal = reading.opened->journal;
    QCOMPARE(journal.coilTests()[0].shownTexts[0], std::string("Zк=200 Ом"));
    QVERIFY(journal.rows()[1].experiment == RecomputeExperiment(Coil("0,5"), "200", "12,5", "50"));
    // A notice says them in a line each; many rows differing take one line, not one each.
    QCOMPARE(DifferencesNotice(*reading.opened), reading.opened->differences.join(u'\n'));
    PutInto(root, {"rows", "0", "shown", "I"}, "0,1");
    const JournalFileReading more = ReadJournalFile(Bytes(root), kName);
    QCOMPARE(DifferencesNotice(*more.opened),
             QStringLiteral("Випробування котушки № 1: збережені числа не збігаються з "
                            "розрахунком\nДосліди № 1, 2: збережені числа не збігаються з "
                            "розрахунком"));
}

void TestJournalFile::brokenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");  // after "Файл «…» не відкрито: "

    const QString notANumber = "не є числом, яке прийняла б програма.";
    const QString whole = "має бути цілим числом від 1 до 999999999.";
    QByteArray half = QJsonDocument(SmallJournal()).toJson();
    half.truncate(half.size() / 2);
    QByteArray notUtf8 = QJsonDocument(SmallJournal()).toJson();
    notUtf8.replace("Zк=", "Z\xFF=");
    QByteArray halfCharacter = Changed("protocol/student", "HALF");
    halfCharacter.replace("HALF", "\\ud800");

    // What is not a journal at all.
    QTest::newRow("empty") << QByteArray() << "він порожній.";
    QTest::newRow("a letter") << QByteArray("Шановний викладачу,\nце мій журнал.")
                              << "це не журнал: його текст не є документом JSON (помилка в "
                                 "рядку 1, знак 1).";
    QTest::newRow("broken JSON inside")
        << QByteArray("{\"format\": \"rezonans-journal\",\n  \"version\": 1,,\n}")
        << "це не журнал: його текст не є документом JSON (помилка в рядку 2, знак 16).";
    QTest::newRow("cut short") << half
                               << "він обривається: кінця журналу в ньому немає (мабуть, файл "
                                  "записано не до кінця).";
    QTest::newRow("not UTF-8") << notUtf8 << "його текст не в кодуванні UTF-8, тож це не журнал.";
    QTest::newRow("a list") << QByteArray("[1, 2]")
                            << "це не журнал: у ньому немає назви формату «rezonans-journal».";
    QTest::newRow("no format name") << Removed("format")
                                    << "це не журнал: у ньому немає назви формату "
                                       "«rezonans-journal».";
    QTest::newRow("a format name that is no text")
        << Changed("format", 1) << "це не журнал: у ньому немає назви формату «rezonans-journal».";
    QTest::newRow("another format") << Changed("format", "rezonans-notes")
                                    << "це не журнал: його формат «rezonans-notes», а не "
                                       "«rezonans-journal».";
    QTest::newRow("a newer version") << Changed("version", 2)
                                     << "журнал записано новішою версією програми (версія "
                                        "формату 2, а ця програма читає версію 1). Відкрийте "
                                        "його новішою версією.";
    QTest::newRow("a version in words")
        << Changed("version", "1") << "у журналі поле «version» має бути цілим числом від 1.";
    QTest::newRow("version 0") << Changed("version", 0)
                               << "у журналі поле «version» має бути цілим числом від 1.";
    // The size, looked at before anything is parsed.
    QTest::newRow("10 MB of rows") << TenMegabytesOfRows()
                                   << "він завеликий для журналу: 10 МБ, а журнал буває не "
                                      "більшим за 8 МБ.";
    QTest::newRow("a byte over 8 MiB") << PaddedTo(kMostJournalBytes + 1)
                                       << "він завеликий для журналу: 9 МБ, а журнал буває не "
                                          "більшим за 8 МБ.";
    QTest::newRow("8 MiB exactly") << PaddedTo(kMostJournalBytes) << "";

    // Fields missing or of the wrong kind, named where they stand.
    QTest::newRow("no rows") << Removed("rows") << "у журналі немає поля «rows».";
    QTest::newRow("rows not a list")
        << Changed("rows", QJsonObject()) << "у журналі поле «rows» має бути списком.";
    QTest::newRow("a row not an object") << Changed("rows/1", 5)
                                         << "у журналі дослід у рядку 2 списку «rows» має бути "
                                            "набором полів.";
    QTest::newRow("a coil test not an object") << Changed("coilTests/0", "100")
                                               << "у журналі випробування котушки № 1 має бути "
                                                  "набором полів.";
    QTest::newRow("no reading") << Removed("coilTests/0/readings/acCurrent")
                                << "у випробуванні котушки № 1 немає поля «readings.acCurrent».";
    QTest::newRow("readings a list") << Changed("coilTests/0/readings", QJsonArray{"100"})
                                     << "у випробуванні котушки № 1 поле «readings» має бути "
                                        "набором полів.";
    QTest::newRow("no shown number")
        << Removed("rows/2/shown/phi") << "у досліді № 3 немає поля «shown.phi».";
    QTest::newRow("U as a number")
        << Changed("rows/0/U", 200) << "у досліді № 1 поле «U» має бути текстом.";
    QTest::newRow("no row number")
        << Removed("rows/0/number") << "у рядку 1 списку «rows» немає поля «number».";
    QTest::newRow("a row number in words")
        << Changed("rows/0/number", "1") << "у рядку 1 списку «rows» поле «number» " + whole;
    QTest::newRow("a fractional row number")
        << Changed("rows/0/number", 1.5) << "у рядку 1 списку «rows» поле «number» " + whole;
    QTest::newRow("a huge row number")
        << Changed("rows/2/number", 1e300) << "у рядку 3 списку «rows» поле «number» " + whole;
    // Numbers count from 1: 0 is no row, coil test or diagram.
    QTest::newRow("row number 0") << Changed("rows/0/number", 0)
                                  << "у рядку 1 списку «rows» поле «number» " + whole;
    QTest::newRow("coil test 0") << Changed("rows/1/coilTest", 0)
                                 << "у досліді № 2 поле «coilTest» " + whole;
    QTest::newRow("next number 0")
        << Changed("nextNumber", 0) << "у журналі поле «nextNumber» " + whole;
    QTest::newRow("next number 0 of no rows")
        << Changed("rows", QJsonArray()).replace("\"nextNumber\": 4", "\"nextNumber\": 0")
        << "у журналі поле «nextNumber» " + whole;
    QTest::newRow("diagram 0")
        << Changed("diagrams", QJsonArray{0, 1})
        << "у журналі поле «diagrams» має бути словом «automatic» або списком номерів дослідів.";
    QTest::newRow("a huge next number")
        << Changed("nextNumber", 4294967296.0) << "у журналі поле «nextNumber» " + whole;
    QTest::newRow("no protocol field")
        << Removed("protocol/teacher") << "у журналі немає поля «protocol.teacher».";
    QTest::newRow("half a character") << halfCharacter
                                      << "у журналі поле «protocol.student» містить неправильний "
                                         "знак.";
    QTest::newRow("a separator of two characters") << Changed("separator", ",,")
                                                   << "роздільник дробової частини «,,» "
                                                      "непридатний: це має бути один знак, що не "
                                                      "є ні цифрою, ні буквою, ні знаком числа.";
    QTest::newRow("a letter for a separator") << Changed("separator", "E")
                                              << "роздільник дробової частини «E» непридатний: "
                                                 "це має бути один знак, що не є ні цифрою, ні "
                                                 "буквою, ні знаком числа.";

    // Values the program would refuse when typed, or could not compute.
    QTest::newRow("a reading in words") << Changed("coilTests/0/readings/acCurrent", "пів ампера")
                                        << "у випробуванні котушки № 1 показ Ік на змінному "
                                           "струмі «пів ампера» " +
                                               notANumber;
    QTest::newRow("a reading with the other separator")
        << Changed("coilTests/0/readings/acCurrent", "0.5")
        << "у випробуванні котушки № 1 показ Ік на змінному струмі «0.5» " + notANumber;
    QTest::newRow("a reading too large to read")
        << Changed("coilTests/0/readings/acVoltage", "1E400")
        << "у випробуванні котушки № 1 показ Uк на змінному струмі «1E400» " + notANumber;
    QTest::newRow("a coil test that does not compute")
        << Changed("coilTests/0/readings/acCurrent", "0")
        << "у випробуванні котушки № 1 параметри котушки з цих показів не обчислюються: ділення "
           "на нуль.";
    QTest::newRow("C in words") << Changed("rows/1/C", "12,5 мкФ")
                                << "у досліді № 2 ємність C «12,5 мкФ» " + notANumber;
    QTest::newRow("f with the other separator")
        << Changed("rows/1/f", "50.0") << "у досліді № 2 частота f «50.0» " + notANumber;
    QTest::newRow("U too large to read")
        << Changed("rows/0/U", "1e999") << "у досліді № 1 напруга U «1e999» " + notANumber;
    QTest::newRow("a row that does not compute") << Changed("rows/0/C", "0")
                                                 << "у досліді № 1 величини кола не "
                                                    "обчислюються: ділення на нуль.";
    QTest::newRow("U so large its powers overflow") << Changed("rows/0/U", "1E305")
                                                    << "у досліді № 1 величини кола не "
                                                       "обчислюються: числа завеликі "
                                                       "(переповнення).";

    // Numbers that do not fit together.
    QTest::newRow("numbers not ascending") << Changed("rows/2/number", 2)
                                           << "номери дослідів мають зростати, а дослід № 2 "
                                              "стоїть після досліду № 2.";
    QTest::newRow("a coil test the journal has not") << Changed("rows/0/coilTest", 2)
                                                     << "дослід № 1 зроблено з випробуванням "
                                                        "котушки № 2, якого в журналі немає.";
    QTest::newRow("the next number already given") << Changed("nextNumber", 3)
                                                   << "наступний номер досліду (3) має бути "
                                                      "більшим за номер останнього досліду (3).";
    QTest::newRow("four diagrams") << Changed("diagrams", QJsonArray{1, 2, 3, 1})
                                   << "у протоколі не більше трьох діаграм, а у файлі їх вибрано "
                                      "4.";
    QTest::newRow("the diagram of no row") << Changed("diagrams", QJsonArray{1, 7})
                                           << "для протоколу вибрано діаграму досліду № 7, якого "
                                              "в журналі немає.";
    QTest::newRow("a diagram twice") << Changed("diagrams", QJsonArray{2, 2})
                                     << "діаграму досліду № 2 вибрано для протоколу двічі.";
    QTest::newRow("diagrams in another word")
        << Changed("diagrams", "auto")
        << "у журналі поле «diagrams» має бути словом «automatic» або списком номерів дослідів.";
    QTest::newRow("a diagram in words")
        << Changed("diagrams", QJsonArray{"1"})
        << "у журналі поле «diagrams» має бути словом «automatic» або списком номерів дослідів.";

    // A set of instruments no table could have held.
    QTest::newRow("an unknown sum")
        << Changed("instruments/sum", "average")
        << "у журналі поле «instruments.sum» має бути словом «limiting» або «rootSumSquare».";
    QTest::newRow("class 0")
        << Changed("instruments/meters/I/class", 0)
        << "у журналі поле «instruments.meters.I.class» має бути числом, більшим за 0 і не "
           "більшим за 10.";
    QTest::newRow("a negative range")
        << Changed("instruments/meters/U/range", -5)
        << "у журналі поле «instruments.meters.U.range» має бути числом, більшим за 0 і не "
           "більшим за 1000000.";
    QTest::newRow("a range in words")
        << Changed("instruments/meters/U/range", "150")
        << "у журналі поле «instruments.meters.U.range» має бути числом, більшим за 0 і не "
           "більшим за 1000000.";
    QTest::newRow("no meter") << Removed("instruments/meters/P")
                              << "у журналі немає поля «instruments.meters.P».";
    QTest::newRow("a tolerance too large")
        << Changed("instruments/capacitorTolerance", 80)
        << "у журналі поле «instruments.capacitorTolerance» має бути числом від 0 до 50.";
    // The virtual bench's variant is its fingerprint, never anything longer (the key).
    QTest::newRow("a fingerprint in small letters")
        << Changed("virtualBench", QJsonObject{{"fingerprint", "61c241c2"}})
        << "у журналі поле «virtualBench.fingerprint» має бути вісьмома шістнадцятковими цифрами.";
    QTest::newRow("a key for a fingerprint")
        << Changed("virtualBench", QJsonObject{{"fingerprint", "ЕА-21 весна 2027"}})
        << "у журналі поле «virtualBench.fingerprint» має бути вісьмома шістнадцятковими цифрами.";
    QTest::newRow("a bench without its fingerprint")
        << Changed("virtualBench", QJsonObject{})
        << "у журналі немає поля «virtualBench.fingerprint».";
    QTest::newRow("a record-book number in numbers")
        << Changed("protocol/recordBook", 123456)
        << "у журналі поле «protocol.recordBook» має бути текстом.";
    QTest::newRow("a self-check tolerance too fine")
        << Changed("selfCheckTolerance", 0.05)
        << "у журналі поле «selfCheckTolerance» має бути числом від 0.1 до 10.";
    QTest::newRow("a self-check value in numbers")
        << Changed("rows/0/selfCheck", QJsonObject{{"I", 0.6}})
        << "у досліді № 1 поле «selfCheck.I» має бути текстом.";
    QTest::newRow("a measured value in numbers")
        << Changed("rows/0/measured", QJsonObject{{"I", 0.6}})
        << "у досліді № 1 поле «measured.I» має бути текстом.";
    // The sweeps that drew the charts: a graph of the three, once each, a step that ends.
    QJsonObject sweep{{"graph", 1},  {"f", 50},     {"Zk", 200},   {"Rk", 120}, {"Xk", 160},
                      {"Yk", 0.005}, {"gk", 0.003}, {"bk", 0.004}, {"U", 200},  {"Cs", 1},
                      {"Ce", 16},    {"h", 0.1},    {"C", 1}};
    const auto with = [&sweep](const char *key, const QJsonValue &value) {
        QJsonObject changed = sweep;
        changed.insert(QLatin1String(key), value);
        return changed;
    };
    QTest::newRow("a sweep") << Changed("sweeps", QJsonArray{sweep}) << "";
    QTest::newRow("a graph drawn twice") << Changed("sweeps", QJsonArray{sweep, sweep})
                                         << "у журналі побудову графіка 1 записано двічі.";
    QTest::newRow("a fourth graph") << Changed("sweeps", QJsonArray{with("graph", 4)})
                                    << "у рядку 1 списку «sweeps» поле «graph» має бути числом "
                                       "від 1 до 3.";
    QTest::newRow("half a graph") << Changed("sweeps", QJsonArray{with("graph", 1.5)})
                                  << "у рядку 1 списку «sweeps» поле «graph» має бути цілим "
                                     "числом від 1 до 3.";
    QTest::newRow("a step of nothing")
        << Changed("sweeps", QJsonArray{with("h", 0)})
        << "у рядку 1 списку «sweeps» поле «h» має бути числом, більшим за 0 і не більшим за "
           "1000000000000.";
    QTest::newRow("a voltage in words")
        << Changed("sweeps", QJsonArray{with("U", "200")})
        << "у рядку 1 списку «sweeps» поле «U» має бути числом від -1000000000000 до "
           "1000000000000.";
    const QString sha = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    QTest::newRow("a recovery file's journal file by a relative path")
        << Changed("journalFile", QJsonObject{{"path", "журнал.rezonans"}, {"sha256", sha}})
        << "у журналі поле «journalFile.path» має бути повним шляхом до файлу журналу.";
    QTest::newRow("a recovery file's digest cut short")
        << Changed("journalFile",
                   QJsonObject{{"path", "/home/журнал.rezonans"}, {"sha256", sha.chopped(2)}})
        << "у журналі поле «journalFile.sha256» має бути 64 шістнадцятковими цифрами.";
    QTest::newRow("a sweep that is no object")
        << Changed("sweeps", QJsonArray{1})
        << "у журналі побудова графіка в рядку 1 списку «sweeps» має бути набором полів.";
}

void TestJournalFile::brokenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    SeparatorGuard comma(U',');
    const JournalFileReading reading = ReadJournalFile(bytes, kName);
    if (message.isEmpty()) {
        QVERIFY2(reading.opened, qPrintable(reading.failure));
        return;
    }
    QVERIFY(!reading.opened);
    QCOMPARE(reading.failure, "Файл «" + kName + "» не відкрито: " + message);
}

// Wherever a file ends too early, even in the middle of a character, it is cut short.
void TestJournalFile::cutShortAnywhere()
{
    SeparatorGuard comma(U',');
    const QByteArray bytes = QJsonDocument(SmallJournal()).toJson();
    const QString message = "Файл «" + kName +
                            "» не відкрито: він обривається: кінця журналу в ньому немає "
                            "(мабуть, файл записано не до кінця).";
    for (qsizetype size = 1; size <= bytes.lastIndexOf('}'); ++size) {
        const JournalFileReading reading = ReadJournalFile(bytes.left(size), kName);
        QVERIFY2(reading.failure == message,
                 qPrintable(QString::number(size) + ": " + reading.failure));
    }
}

QTEST_GUILESS_MAIN(TestJournalFile)
#include "tst_journal_file.moc"
