// The instruments through the real windows: the instruments typed into «Прилади», the coil test's
// uncertainties in the journal and the protocol's PDF, measured values typed into the table
// with their marks, and the measured points on the charts.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_table_model.h"
#include "lab/journal/qt/journal_window.h"
#include "lab/protocol/qt/protocol_page.h"
#include "lab/measurement/uncertainty.h"
#include "lab/measurement/uncertainty_texts.h"
#include "support/error_box_catcher.h"
#include "support/journal_steps.h"
#include "support/pdf_text.h"
#include "support/separator_guard.h"
#include "support/window_fixture.h"
#include "toolkit/chart_view.h"
#include "toolkit/result_caption.h"
#include "toolkit/save_file.h"

namespace {

// `text` with the other of "," and "." than the current separator: the journal takes both.
QString OtherSeparator(QString text, char32_t separator)
{
    return text.replace(separator == U',' ? u',' : u'.', separator == U',' ? u'.' : u',');
}

void Type(QLineEdit *field, const QString &text)
{
    QVERIFY(field);
    field->setText(text);
    emit field->editingFinished();
}

}  // namespace

class TestInstrumentsWindow : public QObject {
    Q_OBJECT
    WindowFixture window;
    QTemporaryDir dir;

private slots:
    void init() { QVERIFY(window.open(WindowFixture::kInstantReveal)); }
    void cleanup() { window.finish(); }

    void workedExample_data();
    void workedExample();
    void measuredCellsAreMarked();
    void measuredPointsOnTheCharts();
    void fieldsAreHeardByColumnAndQuantity_data();
    void fieldsAreHeardByColumnAndQuantity();
    void anotherChoiceLeavesTheFieldsAsTyped();

private:
    JournalWindow *journal() const { return OpenJournal(window); }
    template <class T>
    T *inJournal(const char *name) const
    {
        return journal()->findChild<T *>(QString::fromLatin1(name));
    }
    // A meter of «Прилади»: its class chosen or typed, its range typed.
    void setMeter(const char *key, const QString &accuracyClass, const QString &range)
    {
        Type(inJournal<QLineEdit>(qPrintable(QString::fromLatin1(key) + "ClassField")),
             accuracyClass);
        Type(inJournal<QLineEdit>(qPrintable(QString::fromLatin1(key) + "RangeField")), range);
    }
    QTableView *table() const { return inJournal<QTableView>("measurementTable"); }
    QModelIndex measuredCell(int row, MeasuredQuantity quantity) const
    {
        return table()->model()->index(row, JournalTableModel::kMeasuredColumn + int(quantity));
    }
};

void TestInstrumentsWindow::workedExample_data()
{
    QTest::addColumn<uint>("separator");
    QTest::newRow("comma") << uint(U',');
    QTest::newRow("point") << uint(U'.');
}

// The coil 100 В, 2 А, 50 Гц, 10 В, 1 А on the meters of the worked example, typed with either
// separator: the journal and the PDF say the uncertainties worked out by hand.
void TestInstrumentsWindow::workedExample()
{
    QFETCH(uint, separator);
    SeparatorGuard guard(separator);
    // The decimal commas of a text in the separator of the case.
    const auto sep = [separator](QString text) {
        return text.replace(QRegularExpression(QStringLiteral("(\\d),(\\d)")),
                            QStringLiteral("\\1") + QChar(char16_t(separator)) +
                                QStringLiteral("\\2"));
    };
    journal();
    setMeter("coilAcVoltage", OtherSeparator(sep("1,5"), separator), "150");
    setMeter("coilAcCurrent", sep("1,0"), OtherSeparator(sep("2,5"), separator));
    setMeter("coilDcVoltage", sep("1,0"), "15");
    setMeter("coilDcCurrent", sep("1,0"), sep("1,5"));
    const Meter acVoltage = FindJournal()->model().instruments().meter(MeterRole::CoilAcVoltage);
    QCOMPARE(acVoltage.accuracyClass, 1.5);
    QCOMPARE(inJournal<QLabel>("coilAcVoltageDeltaLabel")->text(), sep("Δ = 2,25 В"));

    const char *readings[][2] = {
        {"Edit1", "100"}, {"Edit2", "2"}, {"Edit3", "50"}, {"Edit4", "10"}, {"Edit5", "1"}};
    for (const auto &[name, text] : readings)
        window.find<QLineEdit>(name)->setText(QString::fromUtf8(text));
    window.find<BitBtn>("BitBtn3")->click();

    const QStringList expected = {sep("Zк = (50,0 ± 1,8) Ом, δ = 3,5 %"),
                                  sep("Rк = (10,0 ± 0,3) Ом"), sep("Xк = (49,0 ± 1,8) Ом"),
                                  sep("C₀ = (62,4 ± 2,2) мкФ")};
    const QStringList labels = {"coilUncertainty0", "coilUncertainty1", "coilUncertainty2",
                                "coilUncertainty9"};
    for (int i = 0; i < expected.size(); ++i) {
        const QString text = inJournal<QLabel>(qPrintable(labels[i]))->text();
        QVERIFY2(text.startsWith(expected[i]), qPrintable(text));
    }
    QVERIFY(inJournal<QLabel>("coilUncertaintyMissing")->isHidden());

    const QString path = dir.filePath(QStringLiteral("протокол.pdf"));
    SetSavePathChooserForTests(
        [path](QWidget *, const QString &, const QString &, const QStringList &) {
            return SavePathChoice{path, 0};
        });
    ErrorBoxCatcher boxes;
    journal()
        ->findChild<ProtocolPage *>("protocolPage")
        ->findChild<QPushButton *>("savePdfButton")
        ->click();
    QCOMPARE(boxes.count(), 0);
    const QString pdf = PdfText(path);
    QVERIFY2(pdf.contains(sep("Zк = (50,0 ± 1,8) Ом, δ = 3,5 %")), qPrintable(pdf));
    QVERIFY(pdf.contains(sep("C₀ = (62,4 ± 2,2) мкФ")));
    QVERIFY(pdf.contains(QStringLiteral("Оцінка похибок")));
    QVERIFY(pdf.contains(QStringLiteral("Прилади")));
}

// What the student types into a measured cell is kept as typed; a text the table cannot take
// and a value further from the calculation than both uncertainties are marked and say why, and
// nothing else of the row changes.
void TestInstrumentsWindow::measuredCellsAreMarked()
{
    SeparatorGuard guard(U',');
    TestWorkedCoil(window);
    DoExperiment(window, "200", "12");
    journal();
    for (const char *key :
         {"coilAcVoltage", "coilAcCurrent", "coilDcVoltage", "coilDcCurrent", "U", "I", "Ik", "Ic"})
        setMeter(key, "1,0", key[0] == 'U' || QByteArray(key).contains("Voltage") ? "250" : "2");
    QAbstractItemModel *model = table()->model();
    QCOMPARE(model->rowCount(), 1);
    QStringList before;
    for (int c = 0; c < JournalTableModel::kMeasuredColumn; ++c)
        before << model->index(0, c).data().toString();

    // `spoken`: how a listener hears the edit confirmed, from its start.
    struct Case {
        MeasuredQuantity quantity;
        QString typed, shown;
        int marked;  // 1 marked, 0 plain, -1 either
        QString note;
        QString spoken;
    };
    const Case cases[] = {
        {MeasuredQuantity::I, "0.74", "0,74", -1, "Виміряно 0,740 ± 0,020 А",
         "виміряний струм і, дослід № 1: 0,74 ампера, прийнято"},
        {MeasuredQuantity::I, "сорок", "сорок", 1, "Не прийнято: не число",
         "виміряний струм і, дослід № 1: сорок, не прийнято: не число"},
        {MeasuredQuantity::I, "-0,7", "-0,7", 1, "Не прийнято: від’ємне",
         "виміряний струм і, дослід № 1: -0,7, не прийнято: від’ємне значення"},
        {MeasuredQuantity::I, "3", "3", 1, "понад межу приладу",
         "виміряний струм і, дослід № 1: 3, не прийнято: понад межу приладу (2 А)"},
        {MeasuredQuantity::Ik, "1,5", "1,5", 1, kBeyondMark,
         QStringLiteral("виміряний струм котушки і ка, дослід № 1: 1,5 ампера, прийнято; ") +
             kBeyondMark},
        {MeasuredQuantity::Ic, "0,75", "0,75", 0, "розраховано",
         "виміряний струм конденсатора і ес, дослід № 1: 0,75 ампера, прийнято"},
        {MeasuredQuantity::P, "150", "150", 0,
         "P = ", "виміряна потужність пе, дослід № 1: 150 ват, прийнято"},
        {MeasuredQuantity::Ic, "", "", 0, "",
         "виміряний струм конденсатора і ес, дослід № 1: не "
         "виміряно"},
    };
    const auto *journalTable = qobject_cast<JournalTableModel *>(model);
    QVERIFY(journalTable);
    ErrorBoxCatcher boxes;
    for (const Case &c : cases) {
        QVERIFY(model->setData(measuredCell(0, c.quantity), c.typed));
        const QModelIndex cell = measuredCell(0, c.quantity);
        QCOMPARE(cell.data().toString(), c.shown);
        if (c.marked >= 0)
            QCOMPARE(cell.data(Qt::BackgroundRole).isValid(), c.marked == 1);
        const QString note = cell.data(Qt::ToolTipRole).toString();
        QVERIFY2(note.contains(c.note), qPrintable(note));
        const QString spoken = journalTable->spokenEdit(cell);
        QVERIFY2(spoken.startsWith(c.spoken), qPrintable(spoken));
    }
    QVERIFY(journalTable->spokenEdit(model->index(0, 4)).isEmpty());
    QCOMPARE(boxes.count(), 0);
    for (int c = 0; c < JournalTableModel::kMeasuredColumn; ++c)
        QCOMPARE(model->index(0, c).data().toString(), before[c]);
    // The journal keeps what was typed, the slip included, for the file.
    QCOMPARE(FindJournal()->model().rows()[0].measured.I, std::string("3"));
    QCOMPARE(FindJournal()->model().rows()[0].measured.Ik, std::string("1,5"));
}

// Ticked, the measured values of the latest coil test's rows go onto the charts; unticked, the
// charts have none.
void TestInstrumentsWindow::measuredPointsOnTheCharts()
{
    SeparatorGuard guard(U',');
    TestWorkedCoil(window);
    DoExperiment(window, "200", "10");
    DoExperiment(window, "200", "14");
    journal();
    QAbstractItemModel *model = table()->model();
    QVERIFY(model->setData(measuredCell(0, MeasuredQuantity::I), "0,62"));
    QVERIFY(model->setData(measuredCell(1, MeasuredQuantity::I), "0,6"));
    QVERIFY(model->setData(measuredCell(1, MeasuredQuantity::P), "120"));
    QVERIFY(model->setData(measuredCell(1, MeasuredQuantity::Ic), "не знаю"));
    const auto measuredCount = [this](const char *chart) {
        qsizetype count = 0;
        for (const ChartMeasuredSeries &s : window.find<ChartView>(chart)->model().measured)
            count += s.points.size();
        return count;
    };
    QCOMPARE(measuredCount("Chart1"), 0);
    inJournal<QCheckBox>("measuredPointsBox")->setChecked(true);
    QCOMPARE(measuredCount("Chart1"), 2);  // I at both rows; the refused Iс makes none
    QCOMPARE(measuredCount("Chart2"), 1);  // cos φ where P was measured
    QCOMPARE(measuredCount("Chart3"), 1);
    // A value typed later goes onto the charts at once.
    QVERIFY(model->setData(measuredCell(0, MeasuredQuantity::Ik), "1"));
    QCOMPARE(measuredCount("Chart1"), 3);
    inJournal<QCheckBox>("measuredPointsBox")->setChecked(false);
    QCOMPARE(measuredCount("Chart1") + measuredCount("Chart2") + measuredCount("Chart3"), 0);
}

void TestInstrumentsWindow::fieldsAreHeardByColumnAndQuantity_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("accuracyClass");
    QTest::addColumn<QString>("range");
    QTest::newRow("coil test's voltmeter")
        << "coilAcVoltage"
        << "Клас точності: Вольтметр змінного струму (котушка)"
        << "Межа вимірювання: Вольтметр змінного струму (котушка), вольт";
    QTest::newRow("coil's ammeter")
        << "Ik"
        << "Клас точності: Амперметр і ка, струм котушки індуктивності"
        << "Межа вимірювання: Амперметр і ка, струм котушки індуктивності, ампер";
    QTest::newRow("wattmeter") << "P"
                               << "Клас точності: Ватметр пе, активна потужність електричного кола"
                               << "Межа вимірювання: Ватметр пе, активна потужність електричного "
                                  "кола, ват";
}

// A field is named by its column and its meter, the meter's symbol said as a teacher says it and
// the quantity it reads in words, its unit in words: espeak-ng reads "Iк" and "Вт" letter by
// letter.
void TestInstrumentsWindow::fieldsAreHeardByColumnAndQuantity()
{
    QFETCH(QString, key);
    QFETCH(QString, accuracyClass);
    QFETCH(QString, range);
    QCOMPARE(inJournal<QLineEdit>(qPrintable(key + "ClassField"))->accessibleName(), accuracyClass);
    QCOMPARE(inJournal<QLineEdit>(qPrintable(key + "RangeField"))->accessibleName(), range);
}

// A choice made elsewhere on the page writes only what it changes: a field it leaves as it was
// keeps its cursor where the student left it (written again, it would jump to the end).
void TestInstrumentsWindow::anotherChoiceLeavesTheFieldsAsTyped()
{
    auto *field = inJournal<QLineEdit>("UClassField");
    QVERIFY(field);
    const QString shown = field->text();
    QVERIFY(shown.size() > 1);
    field->setCursorPosition(1);
    auto *sum = inJournal<QComboBox>("uncertaintySumBox");
    sum->setCurrentIndex(1);
    emit sum->activated(1);
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->cursorPosition(), 1);
}

QTEST_MAIN(TestInstrumentsWindow)
#include "tst_instruments_window.moc"
