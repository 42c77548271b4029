// The journal window through the real main window: rows after full reveals only, cells exactly
// as the captions, delete and clear, the exploring point, the diagram it is given, bad input,
// and the resonance line on the charts.
#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>
#include <cmath>

#include "core/number_text.h"
#include "lab/journal/exploring_point.h"
#include "lab/journal/journal_table.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_file.h"
#include "lab/journal/qt/journal_recovery.h"
#include "lab/journal/qt/journal_window.h"
#include "lab/journal/qt/notice_banner.h"
#include "lab/measurement/instruments.h"
#include "lab/resonance/resonance_capacitance.h"
#include "lab/phasors/qt/phasor_diagram.h"
#include "support/error_box_catcher.h"
#include "support/journal_steps.h"
#include "support/same_number.h"
#include "support/separator_guard.h"
#include "support/type_text.h"
#include "support/window_fixture.h"
#include "toolkit/bit_btn.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/result_caption.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

namespace {

// The experiment's captions in the order of the journal's quantities.
const char *const kCaptionNames[ExperimentRecord::kQuantities] = {
    "StaticText7",  "StaticText8",  "StaticText9",  "StaticText10", "StaticText11",
    "StaticText12", "StaticText13", "StaticText14", "StaticText15", "StaticText16",
    "StaticText17", "StaticText18", "StaticText22", "StaticText23", "StaticText24"};
const char *const kCoilCaptionNames[CoilTestRecord::kParameters] = {
    "StaticText1",  "StaticText2", "StaticText3", "StaticText19", "StaticText20",
    "StaticText21", "StaticText4", "StaticText5", "StaticText6"};

// Answers the journal's question with the button of that text once it shows.
void AnswerQuestionWith(const QString &button)
{
    QTimer::singleShot(0, [button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button)
                return b->click();
        QFAIL("no such button");
    });
}

// An exploring line ("Iк = 0,75 А", as the caption writes it) of the cell's number: the cell
// keeps the trailing zeros ("0,7500").
bool ReadsAsCell(const QString &line, int quantity, const QString &cell)
{
    const QString named = QString::fromUtf8(kExperimentQuantities[quantity].name) + " = ";
    const QChar sep(DecimalSeparator());
    return line.startsWith(named) &&
           SameNumberAsPrecise(cell, LeadingNumber(line.mid(named.size()), sep), sep);
}

}  // namespace

class TestJournalWindow : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void init() { QVERIFY(window.open(WindowFixture::kInstantReveal)); }
    void cleanup()
    {
        window.finish();
        QVERIFY2(!FindJournal(), "the journal outlives its main window");
    }

    void buttonAndShortcutOpenIt();
    void noBlankFocusStopBeforeACoilTest();
    void rowOnlyAfterAFullReveal_data();
    void rowOnlyAfterAFullReveal();
    void cellsAreTheCaptionsNumbers_data();
    void cellsAreTheCaptionsNumbers();
    void tableHeardAsShown();
    void newCoilTestKeepsTheRows();
    void deleteAndClear();
    void exploringGivesTheExperimentsTexts();
    void diagramOfTheWorkedExperiment();
    void badInputSaysWhyInsteadOfFailing_data();
    void badInputSaysWhyInsteadOfFailing();
    void failingCoilTestKeepsTheLastCoil();
    void resonanceLineOnTheCharts();
    void selectedRowIsTheExploringPoint();
    void capacitanceFieldTakesWhatIsTyped_data();
    void capacitanceFieldTakesWhatIsTyped();
    void tableGrowsWithTheWindow();
    void closedWhileAFieldIsEdited();
    void resonanceBeyondTheExperimentPage();
    void fitsASmallScreen_data();
    void fitsASmallScreen();

private:
    // The journal, opened by its button if it is not yet.
    JournalWindow *Journal() const { return OpenJournal(window); }
    QTableView *table() const { return Journal()->findChild<QTableView *>("measurementTable"); }
    int rowCount() const { return table()->model()->rowCount(); }
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }

    void testCoil(const char *current = "0,5") { TestWorkedCoil(window, current); }
    void experiment(const QString &U, const QString &C) { DoExperiment(window, U, C); }
    void explore(int hundredths)
    {
        Journal()->findChild<QSlider *>("capacitanceSlider")->setValue(hundredths);
    }
    QString pointText() const { return Journal()->findChild<QLabel *>("exploringPoint")->text(); }
    QString exploring(int quantity) const
    {
        return Journal()
            ->findChild<QLabel *>(QStringLiteral("exploringQuantity%1").arg(quantity))
            ->text();
    }
};

// Before any coil test, no line of the coil box that Tab reaches stands empty: a listener would
// meet it as a blank stop.
void TestJournalWindow::noBlankFocusStopBeforeACoilTest()
{
    JournalWindow *journal = Journal();
    journal->show();
    QVERIFY(QTest::qWaitForWindowExposed(journal));
    const auto labels = journal->findChildren<QLabel *>();
    for (QLabel *label : labels)
        if (label->isVisible() && (label->focusPolicy() & Qt::TabFocus))
            QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
}

// The journal is built when first opened and takes every record made before; Ctrl+J opens it
// again from a control of the main window.
void TestJournalWindow::buttonAndShortcutOpenIt()
{
    SeparatorGuard separator(U',');
    QVERIFY(!FindJournal());
    testCoil();
    experiment("200", "12");
    testCoil("0,4");
    experiment("200", "13");

    auto *button = window.find<BitBtn>("journalButton");
    QCOMPARE(button->text(), QStringLiteral("Журнал"));
    QCOMPARE(button->parentWidget(), window.page(3));
    // Between CheckBox1 and BitBtn4 on the experiment page.
    QVERIFY(button->geometry().left() > 409 && button->geometry().right() < 544);
    button->click();
    JournalWindow *journal = FindJournal();
    QVERIFY(journal);
    QVERIFY(QTest::qWaitForWindowExposed(journal));
    QVERIFY(journal->isWindow());
    QVERIFY(!window.form()->isAncestorOf(journal));
    QCOMPARE(rowCount(), 2);
    QCOMPARE(cell(0, 1), QStringLiteral("1"));
    QCOMPARE(cell(1, 1), QStringLiteral("2"));
    QCOMPARE(cell(1, 3), QStringLiteral("13"));
    QVERIFY(journal->findChild<QLabel *>("coilParameter0")->text().startsWith("Zк=250"));
    journal->close();

    window.form()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form()));
    window.find<SpinEdit>("SpinEdit1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(journal));
    QCOMPARE(FindJournal(), journal);
}

void TestJournalWindow::rowOnlyAfterAFullReveal_data()
{
    QTest::addColumn<QString>("during");  // what happens at the third caption's pause
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<int>("rows");
    QTest::newRow("full reveal") << ""
                                 << "200" << 1;
    QTest::newRow("Abort") << "BitBtn5"
                           << "200" << 0;
    QTest::newRow("the capacitance edited") << "SpinEdit2"
                                            << "200" << 0;
    QTest::newRow("a failing voltage") << ""
                                       << "2x" << 0;
}

void TestJournalWindow::rowOnlyAfterAFullReveal()
{
    QFETCH(QString, during);
    QFETCH(QString, voltage);
    QFETCH(int, rows);
    SeparatorGuard separator(U',');
    testCoil();
    int pauses = 0;
    SetRevealTestHooks({{}, [&](int) {
                            if (++pauses != 3 || during.isEmpty())
                                return;
                            QMetaObject::invokeMethod(
                                window.form(),
                                [&] {
                                    if (during == "BitBtn5")
                                        window.find<BitBtn>("BitBtn5")->click();
                                    else
                                        window.find<SpinEdit>("SpinEdit2")->setText("2");
                                },
                                Qt::QueuedConnection);
                        }});
    ErrorBoxCatcher boxes;
    experiment(voltage, "1");
    QCOMPARE(boxes.count(), voltage == "200" ? 0 : 1);
    QCOMPARE(rowCount(), rows);
    QCOMPARE(int(Journal()->model().rows().size()), rows);
}

void TestJournalWindow::cellsAreTheCaptionsNumbers_data()
{
    QTest::addColumn<char32_t>("separator");
    QTest::newRow("comma") << U',';
    QTest::newRow("point") << U'.';
}

void TestJournalWindow::cellsAreTheCaptionsNumbers()
{
    QFETCH(char32_t, separator);
    SeparatorGuard guard(separator);
    testCoil(separator == U',' ? "0,5" : "0.5");
    experiment("230", "7");

    QCOMPARE(rowCount(), 1);
    QCOMPARE(cell(0, 0), QStringLiteral("1"));
    QCOMPARE(cell(0, 1), QStringLiteral("1"));
    QCOMPARE(cell(0, 2), QStringLiteral("230"));
    QCOMPARE(cell(0, 3), QStringLiteral("7"));
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i) {
        // The caption is the quantity's name, "=", the cell's number (which keeps the trailing
        // zeros the caption drops), then its unit.
        const QString caption = window.find<StaticText>(kCaptionNames[i])->text();
        const QString number = cell(0, 4 + i);
        const QString named = QString::fromUtf8(kExperimentQuantities[i].name) + '=';
        const QChar sep(separator);
        QVERIFY2(
            caption.startsWith(named) &&
                SameNumberAsPrecise(number, LeadingNumber(caption.mid(named.size()), sep), sep),
            qPrintable(caption + " / " + number));
        QVERIFY(!number.contains(separator == U',' ? '.' : ','));
    }
    // The heading of a column names its unit, in Cyrillic letters.
    QCOMPARE(table()->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Iк, А"));
    // The coil as its captions show it.
    for (int i = 0; i < CoilTestRecord::kParameters; ++i)
        QCOMPARE(Journal()->findChild<QLabel *>(QStringLiteral("coilParameter%1").arg(i))->text(),
                 window.find<StaticText>(kCoilCaptionNames[i])->text());
}

// A screen reader is told the table's columns as the header shows them, the measured ones after
// U and C, each heading over its cells.
void TestJournalWindow::tableHeardAsShown()
{
    SeparatorGuard guard(U',');
    testCoil("0,5");
    experiment("230", "7");
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table());
    QAccessibleTableInterface *cells = view ? view->tableInterface() : nullptr;
    QVERIFY(cells);
    QCOMPARE(cells->columnCount(), table()->model()->columnCount());
    QStringList headings;
    for (int c = 0; c < cells->columnCount(); ++c)
        headings << cells->columnDescription(c);
    QCOMPARE(headings.mid(2, 7), QStringList({"U, В", "C, мкФ", "I вим., А", "Iк вим., А",
                                              "Iс вим., А", "P вим., Вт", "I, А"}));
    QCOMPARE(cells->cellAt(0, 4)->text(QAccessible::Name),
             QStringLiteral("I вим., А: не виміряно"));
    QCOMPARE(cells->cellAt(0, 8)->text(QAccessible::Name), cell(0, 4));
    QCOMPARE(cells->cellAt(0, 8)->tableCellInterface()->columnIndex(), 8);
}

void TestJournalWindow::newCoilTestKeepsTheRows()
{
    SeparatorGuard separator(U',');
    testCoil();
    experiment("200", "10");
    testCoil("0,4");  // another coil: Zк 250 Ом
    experiment("200", "10");
    QCOMPARE(rowCount(), 2);
    QCOMPARE(cell(0, 1), QStringLiteral("1"));
    QCOMPARE(cell(1, 1), QStringLiteral("2"));
    QVERIFY(cell(0, 5) != cell(1, 5));  // Iк of each coil
    QVERIFY(Journal()->findChild<QLabel *>("coilParameter0")->text().startsWith("Zк=250"));
}

void TestJournalWindow::deleteAndClear()
{
    SeparatorGuard separator(U',');
    testCoil();
    for (const char *C : {"5", "10", "15"})
        experiment("200", C);
    QCOMPARE(rowCount(), 3);
    auto *undo = Journal()->findChild<QPushButton *>("undoButton");
    QVERIFY(!undo->isEnabled());

    // The Delete key takes the selected row; the rest keep their numbers.
    table()->selectRow(1);
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(rowCount(), 2);
    QCOMPARE(cell(1, 0), QStringLiteral("3"));
    QCOMPARE(cell(1, 3), QStringLiteral("15"));
    // The button takes every selected row.
    auto *remove = Journal()->findChild<QPushButton *>("deleteButton");
    QVERIFY(!remove->isEnabled());
    table()->selectRow(0);
    QVERIFY(remove->isEnabled());
    remove->click();
    QCOMPARE(rowCount(), 1);
    QCOMPARE(cell(0, 3), QStringLiteral("15"));

    // Clearing asks first; a "no" keeps everything.
    auto *clear = Journal()->findChild<QPushButton *>("clearButton");
    AnswerQuestionWith(QStringLiteral("Скасувати"));
    clear->click();
    QCOMPARE(rowCount(), 1);
    AnswerQuestionWith(QStringLiteral("Очистити"));
    clear->click();
    QCOMPARE(rowCount(), 0);
    QVERIFY(!clear->isEnabled());

    // Ctrl+Z brings back the clear, then the button the deletes, each row with its number.
    QVERIFY(undo->isEnabled());
    Journal()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Journal()));
    QTest::keyClick(table(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rowCount(), 1);
    QCOMPARE(cell(0, 0), QStringLiteral("3"));
    undo->click();
    undo->click();
    QCOMPARE(rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(cell(row, 0), QString::number(row + 1));
    QVERIFY(!undo->isEnabled());
    // Nothing is brought back once the window has been closed.
    table()->selectRow(0);
    remove->click();
    QVERIFY(undo->isEnabled());
    Journal()->close();
    QVERIFY(!undo->isEnabled());
    QVERIFY(!Journal()->model().nextUndo());
}

// At the experiment's voltage and capacitance the exploring quantities read exactly as the row.
void TestJournalWindow::exploringGivesTheExperimentsTexts()
{
    SeparatorGuard separator(U',');
    testCoil();
    // The first coil test puts the exploring point at C₀, 12,73 мкФ, within 0 … 2·C₀.
    auto *slider = Journal()->findChild<QSlider *>("capacitanceSlider");
    QCOMPARE(slider->value(), 1273);
    QCOMPARE(slider->maximum(), 2546);
    experiment("150", "12");
    // The new row is shown, the slider at its capacitance; moved away and back, the slider's
    // own point is computed there.
    QCOMPARE(slider->value(), 1200);
    explore(1000);
    explore(1200);
    QCOMPARE(Journal()->findChild<QLineEdit *>("capacitanceField")->text(),
             QStringLiteral("12,00"));
    QVERIFY(pointText().startsWith(QStringLiteral("Точка повзунка: U = 150 В, C = 12 мкФ")));
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i)
        QVERIFY2(ReadsAsCell(exploring(i), i, cell(0, 4 + i)), qPrintable(exploring(i)));
    // The field moves the slider too.
    auto *field = Journal()->findChild<QLineEdit *>("capacitanceField");
    field->setText("3,5");
    emit field->returnPressed();
    QCOMPARE(slider->value(), 350);
}

void TestJournalWindow::diagramOfTheWorkedExperiment()
{
    SeparatorGuard separator(U',');
    testCoil();
    experiment("200", "1");
    auto *diagram = Journal()->findChild<PhasorDiagram *>("phasorDiagram");
    // The latest experiment, with the numbers of its row.
    DiagramTexts picture = diagram->content();
    QCOMPARE(picture.input.U, 200.0);
    QCOMPARE(picture.input.gk, 0.003);
    QCOMPARE(picture.input.bk, 0.004);
    QCOMPARE(QString::fromStdString(picture.I), cell(0, 4) + QStringLiteral(" А"));
    QCOMPARE(QString::fromStdString(picture.Ic), cell(0, 6) + QStringLiteral(" А"));
    QVERIFY(QString::fromStdString(picture.caption).contains(QStringLiteral("Дослід № 1")));
    QVERIFY(picture.note.empty());
    const PhasorDiagramLayout layout =
        LayOutPhasorDiagram(QRectF(0, 0, 800, 600), picture, diagram);
    QVERIFY(layout.drawsPhasors);

    // Moving the exploring capacitance to C₀ shows current resonance.
    explore(1200);
    QVERIFY(diagram->content().note.empty());
    explore(1273);
    picture = diagram->content();
    QVERIFY(QString::fromStdString(picture.caption).contains(QStringLiteral("C = 12,73 мкФ")));
    QVERIFY(QString::fromStdString(picture.note).contains(QStringLiteral("Резонанс струмів")));
    QVERIFY(std::abs(picture.input.bc - 0.004) < 1e-5);
    // Selecting the row shows it again.
    table()->selectRow(0);
    QVERIFY(
        QString::fromStdString(diagram->content().caption).contains(QStringLiteral("Дослід № 1")));
}

void TestJournalWindow::badInputSaysWhyInsteadOfFailing_data()
{
    QTest::addColumn<bool>("coil");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<int>("hundredths");
    QTest::addColumn<QString>("why");
    QTest::newRow("no coil") << false << "200" << 1000 << "Котушку ще не випробувано";
    QTest::newRow("U 0") << true << "0" << 1000 << "При U = 0";
    QTest::newRow("C 0") << true << "200" << 0 << "При C = 0";
    QTest::newRow("U not a number") << true << "2x" << 1000 << "не є числом";
    QTest::newRow("U at the top, C at the top") << true << "380" << 2546 << "";
}

void TestJournalWindow::badInputSaysWhyInsteadOfFailing()
{
    QFETCH(bool, coil);
    QFETCH(QString, voltage);
    QFETCH(int, hundredths);
    QFETCH(QString, why);
    SeparatorGuard separator(U',');
    ErrorBoxCatcher boxes;
    if (coil)
        testCoil();
    window.find<SpinEdit>("SpinEdit1")->setText(voltage);
    explore(hundredths);
    QCOMPARE(boxes.count(), 0);
    const QString note = Journal()->findChild<QLabel *>("exploringNote")->text();
    const DiagramTexts picture = Journal()->findChild<PhasorDiagram *>("phasorDiagram")->content();
    for (double v : {picture.input.U, picture.input.gk, picture.input.bk, picture.input.bc})
        QVERIFY(std::isfinite(v));
    if (why.isEmpty()) {
        QVERIFY(note.isEmpty());
        QVERIFY(!exploring(0).endsWith(QStringLiteral("—")));
        return;
    }
    QVERIFY2(note.contains(why), qPrintable(note));
    QVERIFY(QString::fromStdString(picture.note).contains(why));
    QVERIFY(exploring(0).endsWith(QStringLiteral("—")));
    Journal()->resize(600, 400);
    Journal()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Journal()));
    Journal()->grab();  // paints without a failure
}

// A coil test that fails (Rк above Zк: 120 V / 0,5 A against 0,6 A direct current) writes no
// store and gives the journal nothing: it keeps the last coil and goes on computing with it.
void TestJournalWindow::failingCoilTestKeepsTheLastCoil()
{
    SeparatorGuard separator(U',');
    testCoil();
    JournalWindow *journal = Journal();
    const QString before = exploring(0);
    {
        ErrorBoxCatcher boxes;
        window.find<QLineEdit>("Edit5")->setText("0,2");  // Rк = 600 Ом > Zк = 200 Ом
        window.find<BitBtn>("BitBtn3")->click();
        QCOMPARE(boxes.count(), 1);
    }
    QCOMPARE(int(journal->model().coilTests().size()), 1);
    QCOMPARE(journal->findChild<QLabel *>("coilParameter1")->text(), QStringLiteral("Rк=120 Ом"));
    QCOMPARE(exploring(0), before);
    experiment("200", "12");
    QCOMPARE(rowCount(), 1);
    QCOMPARE(cell(0, 1), QStringLiteral("1"));
}

// A dashed line at C₀ on all three charts while ticked, at the pixel of C₀ on the bottom axis.
void TestJournalWindow::resonanceLineOnTheCharts()
{
    SeparatorGuard separator(U',');
    testCoil();
    auto *tick = Journal()->findChild<QCheckBox *>("resonanceMarkerBox");
    QVERIFY(!tick->isChecked());
    for (const char *name : {"Chart1", "Chart2", "Chart3"})
        QVERIFY(!window.find<ChartView>(name)->verticalMarker());
    tick->setChecked(true);
    const double c0 = *Journal()->resonanceMicrofarads();
    QCOMPARE(RoundedNumberText(c0, 6), std::string("12,7324"));
    for (const char *name : {"Chart1", "Chart2", "Chart3"}) {
        auto *chart = window.find<ChartView>(name);
        QCOMPARE(chart->verticalMarker(), std::optional<double>(c0));
        QCOMPARE(chart->verticalMarkerLabel(), QStringLiteral("C₀ = 12,73 мкФ"));
    }
    // A sweep's points from 1 to 30 мкФ: the bottom axis reaches 30.
    auto *chart = window.find<ChartView>("Chart1");
    for (int C = 1; C <= 30; ++C)
        chart->series().first()->addXY(C, 0.5, clRed);
    const auto blackInColumn = [chart](double x) {
        const QImage image = chart->image();
        const int column = int(std::floor(chart->pixelOf(x, 0).x()));
        const QRect plot = chart->rect().adjusted(0, 40, 0, -60);
        int black = 0;
        for (int y = plot.top(); y < plot.bottom(); ++y)
            black += image.pixelColor(column, y) == clBlack;
        return black;
    };
    QVERIFY(blackInColumn(c0) > 20);
    QCOMPARE(blackInColumn(c0 + 1.5), 0);
    tick->setChecked(false);
    QVERIFY(!chart->verticalMarker());
    QCOMPARE(blackInColumn(c0), 0);
}

// The main window goes while the exploring field holds an edit not yet committed: the field
// commits it as it is hidden, which must not reach the journal being destroyed.
void TestJournalWindow::closedWhileAFieldIsEdited()
{
    SeparatorGuard separator(U',');
    testCoil();
    JournalWindow *journal = Journal();
    QVERIFY(QTest::qWaitForWindowActive(journal));
    auto *field = journal->findChild<QLineEdit *>("capacitanceField");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_5);
    window.close();
    QVERIFY(!FindJournal());
}

// Selecting a row moves the exploring point to its U and C: the diagram and the panel show the
// same experiment and say which; the slider shows its own point and says so.
void TestJournalWindow::selectedRowIsTheExploringPoint()
{
    SeparatorGuard separator(U',');
    testCoil();
    experiment("150", "10,5");
    experiment("200", "20");  // above C₀: no resonance, however the angle is written
    auto *slider = Journal()->findChild<QSlider *>("capacitanceSlider");
    auto *field = Journal()->findChild<QLineEdit *>("capacitanceField");
    auto *diagram = Journal()->findChild<PhasorDiagram *>("phasorDiagram");
    QVERIFY(pointText().startsWith(QStringLiteral("Дослід № 2 (останній)")));
    QVERIFY(diagram->content().note.empty());
    QVERIFY(Journal()->findChild<QLabel *>("exploringNote")->text().isEmpty());

    table()->selectRow(0);
    QCOMPARE(slider->value(), 1050);
    QCOMPARE(field->text(), QStringLiteral("10,5"));
    QVERIFY(pointText().startsWith(QStringLiteral("Дослід № 1 (вибраний рядок): U = 150 В")));
    QVERIFY(QString::fromStdString(diagram->content().caption)
                .startsWith(QStringLiteral("Дослід № 1: U = 150 В")));
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i)
        QVERIFY2(ReadsAsCell(exploring(i), i, cell(0, 4 + i)), qPrintable(exploring(i)));
    QCOMPARE(QString::fromStdString(diagram->content().I), cell(0, 4) + QStringLiteral(" А"));

    // The delete button and the row as the view paints it agree with the selection: the view
    // (and a screen reader) hears the selection go, or it would keep the row highlighted.
    auto *deleteButton = Journal()->findChild<QPushButton *>("deleteButton");
    QVERIFY(deleteButton->isEnabled());
    QSignalSpy told(table()->selectionModel(), &QItemSelectionModel::selectionChanged);

    // The slider: its own point at the experiment page's voltage, the row no longer selected,
    // nor painted so, and nothing to delete.
    explore(1273);
    QVERIFY(table()->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(told.count(), 1);
    QVERIFY(!deleteButton->isEnabled());
    QCOMPARE(pointText(), QStringLiteral("Точка повзунка: U = 200 В, C = 12,73 мкФ"));
    QVERIFY(QString::fromStdString(diagram->content().caption)
                .startsWith(QStringLiteral("Дослідження: U = 200 В")));
    QVERIFY(QString::fromStdString(diagram->content().note)
                .contains(QStringLiteral("Резонанс струмів")));
    QCOMPARE(exploring(0), QStringLiteral("I = 0,6 А"));
}

void TestJournalWindow::capacitanceFieldTakesWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("hundredths");  // -1: refused
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("shown");  // what the field shows after Enter
    QTest::newRow("comma") << "12,5" << 1250 << ""
                           << "12,5";
    QTest::newRow("point") << "12.5" << 1250 << ""
                           << "12,5";
    QTest::newRow("the hard hundredth") << "0,29" << 29 << ""
                                        << "0,29";
    QTest::newRow("trailing zeros") << "7.250" << 725 << ""
                                    << "7,250";
    QTest::newRow("a thousandth") << "12,345" << -1 << "0,01 мкФ"
                                  << "12,345";
    QTest::newRow("above 2·C₀") << "30" << -1 << "25,46 мкФ"
                                << "30";
    QTest::newRow("negative") << "-1" << -1 << "від'ємною"
                              << "-1";
    QTest::newRow("letters") << "12 мкФ" << -1 << "не число"
                             << "12 мкФ";
    QTest::newRow("refused with a point") << "1.2.3" << -1 << "два роздільники"
                                          << "1.2.3";
    QTest::newRow("empty") << "" << -1 << "Введіть ємність"
                           << "";
}

// "12.5" is 12,50 under a decimal comma and is written so, as every number of the journal; what
// cannot be taken is said beside the field, which keeps what was typed.
void TestJournalWindow::capacitanceFieldTakesWhatIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, hundredths);
    QFETCH(QString, why);
    QFETCH(QString, shown);
    SeparatorGuard separator(U',');
    testCoil();
    auto *slider = Journal()->findChild<QSlider *>("capacitanceSlider");
    auto *field = Journal()->findChild<QLineEdit *>("capacitanceField");
    auto *message = Journal()->findChild<QLabel *>("capacitanceMessage");
    Journal()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Journal()));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar c : typed)
        TypeText(field, QString(c));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), shown);
    QCOMPARE(slider->value(), hundredths < 0 ? 1273 : hundredths);
    QCOMPARE(message->isVisible(), hundredths < 0);
    QVERIFY2(message->text().contains(why), qPrintable(message->text()));
    // The slider takes the field over, and the message goes.
    explore(100);
    QCOMPARE(field->text(), QStringLiteral("1,00"));
    QVERIFY(!message->isVisible());
}

// The table is as tall as its rows need while the diagram keeps its share, and a larger window
// gives it the room for more.
void TestJournalWindow::tableGrowsWithTheWindow()
{
    SeparatorGuard separator(U',');
    testCoil();
    JournalWindow *journal = Journal();
    journal->show();
    QVERIFY(QTest::qWaitForWindowExposed(journal));
    journal->resize(1000, 900);
    const auto rowsShown = [this] {
        return table()->viewport()->height() / table()->verticalHeader()->defaultSectionSize();
    };
    auto *diagram = journal->findChild<PhasorDiagram *>("phasorDiagram");
    for (int C = 1; C <= 5; ++C)
        experiment("200", QString::number(C));
    QTRY_VERIFY(!table()->verticalScrollBar()->isVisible());
    QVERIFY(rowsShown() >= 5);
    const int diagramWithFewRows = diagram->height();
    for (int C = 6; C <= 40; ++C)
        experiment("200", QString::number(C));
    QTRY_VERIFY2(rowsShown() >= 7, qPrintable(QString::number(rowsShown())));
    QVERIFY(diagram->height() < diagramWithFewRows);
    const int small = rowsShown();
    journal->resize(1000, 1300);
    QTRY_VERIFY2(rowsShown() >= small + 10,
                 qPrintable(QStringLiteral("%1 rows, then %2").arg(small).arg(rowsShown())));
}

// A coil whose C₀ the experiment page cannot reach: the journal says so beside C₀, with why
// Cрез differs from it, and its own field and slider still take the circuit to resonance.
void TestJournalWindow::resonanceBeyondTheExperimentPage()
{
    SeparatorGuard separator(U',');
    const char *readings[][2] = {
        {"Edit1", "100"}, {"Edit2", "2"}, {"Edit3", "50"}, {"Edit4", "5"}, {"Edit5", "0,5"}};
    for (const auto &[name, text] : readings)
        window.find<QLineEdit>(name)->setText(QString::fromUtf8(text));
    window.find<BitBtn>("BitBtn3")->click();
    auto *range = Journal()->findChild<QLabel *>("resonanceRangeNote");
    auto *note = Journal()->findChild<QLabel *>("resonanceNote");
    QVERIFY(range->isVisibleTo(Journal()) && note->isVisibleTo(Journal()));
    QVERIFY2(range->text().startsWith(QStringLiteral("Ємність C₀ = 62,38 мкФ більша за 30 мкФ")),
             qPrintable(range->text()));
    QVERIFY(note->text().startsWith(QStringLiteral("Cрез = 1 / (ω²·Lк)")));
    QVERIFY(note->text().contains(QStringLiteral("менша за Cрез")));
    auto *field = Journal()->findChild<QLineEdit *>("capacitanceField");
    field->setText(QStringLiteral("62,38"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(Journal()->findChild<QSlider *>("capacitanceSlider")->value(), 6238);
    QCOMPARE(Journal()->findChild<QLabel *>("exploringNote")->text(),
             QString::fromStdString(ResonanceText()));

    // A coil the page reaches has only the reason for the two capacitances.
    testCoil();
    QVERIFY(!range->isVisibleTo(Journal()));
    QVERIFY(note->isVisibleTo(Journal()));
}

void TestJournalWindow::fitsASmallScreen_data()
{
    QTest::addColumn<bool>("instruments");  // set, so the coil box has its uncertainties
    QTest::addColumn<bool>("measured");     // readings typed into the table
    QTest::addColumn<QString>("strip");     // "recovery", "notice" or none
    QTest::newRow("the coil test") << false << false << "";
    QTest::newRow("the instruments set") << true << false << "";
    QTest::newRow("measured values") << true << true << "";
    QTest::newRow("the recovery strip") << true << true << "recovery";
    QTest::newRow("a notice") << true << true << "notice";
}

// First opened on a 1366 × 768 screen (a panel of 30 px at its bottom), the journal stands
// inside the screen, frame and all, the measurements need no scrolling, its table shows at least
// eight rows, and the note on the two resonance capacitances stands in sight under them: with
// the meters set or not, readings typed or not, a strip over the tabs or not.
void TestJournalWindow::fitsASmallScreen()
{
    QFETCH(bool, instruments);
    QFETCH(bool, measured);
    QFETCH(QString, strip);
    SeparatorGuard separator(U',');
    testCoil();
    for (int C = 1; C <= 12; ++C)
        experiment("200", QString::number(C));
    JournalWindow *journal = Journal();
    JournalModel &model = journal->document()->model();
    if (instruments) {
        Instruments set;
        const double ranges[kMeterCount] = {150, 1, 7.5, 1.5, 250, 1, 1, 1, 150};
        for (int m = 0; m < kMeterCount; ++m)
            set.meters[m] = {1.0, ranges[m]};
        model.setInstruments(set);
    }
    if (measured)
        for (int row = 1; row <= 12; ++row)
            for (const auto &[quantity, text] : {std::pair{MeasuredQuantity::I, "0,61"},
                                                 {MeasuredQuantity::Ik, "1,01"},
                                                 {MeasuredQuantity::Ic, "0,3"},
                                                 {MeasuredQuantity::P, "119"}})
                QVERIFY(model.setMeasured(row, quantity, text));
    if (strip == "recovery") {
        // A journal a killed run left, with changes to a file of the student's.
        QVERIFY(QDir().mkpath(RecoveryFolder()));
        QFile file(RecoveryFolder() + "/recovery-0123.rezonans");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(JournalFileBytes(
            model, JournalFileOrigin{QDir::home().filePath("журнал групи ЕА-21.rezonans"),
                                     JournalFileDigest("журнал")}));
        file.close();
        journal->lookForLeftJournal();
        QVERIFY(journal->findChild<QWidget *>("recoveryBanner")->isVisibleTo(journal));
    } else if (strip == "notice") {
        journal->findChild<NoticeBanner *>()->say(
            QStringLiteral("Числа деяких дослідів у файлі відрізняються від розрахунку програми; "
                           "показано розраховані:\nДослід № 3: збережені числа не збігаються з "
                           "розрахунком"));
    }
    const QRect screen(0, 0, 1366, 738);
    // Placed as when first opened, before its frame is known.
    journal->hide();
    journal->placeOn(screen, QRect(0, 0, 796, 562));
    journal->show();
    QVERIFY(QTest::qWaitForWindowExposed(journal));
    QVERIFY2(screen.contains(journal->frameGeometry()) && journal->height() <= 738 - 30,
             qPrintable(QStringLiteral("%1 × %2 at %3, %4")
                            .arg(journal->width())
                            .arg(journal->height())
                            .arg(journal->x())
                            .arg(journal->y())));
    const auto rowsShown = [this] {
        return table()->viewport()->height() / table()->verticalHeader()->defaultSectionSize();
    };
    QTRY_VERIFY2(rowsShown() >= 8, qPrintable(QString::number(rowsShown())));
    auto *page = journal->findChild<QScrollArea *>("measurementsScroll");
    QVERIFY2(!page->verticalScrollBar()->isVisible() && !page->horizontalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("%1 px of the measurements in %2")
                            .arg(page->widget()->height())
                            .arg(page->viewport()->height())));
    if (instruments) {
        auto *uncertainty = journal->findChild<QLabel *>("coilUncertainty0");
        QVERIFY(uncertainty->isVisible());
        QVERIFY(!uncertainty->visibleRegion().isEmpty());
    }
    // The note in the coil box, whole in sight, where Cрез and C₀ stand.
    auto *coil = journal->findChild<QWidget *>("coilBox");
    auto *note = coil->findChild<QLabel *>("resonanceNote");
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), QString::fromStdString(ResonanceCapacitanceNote()));
    QCOMPARE(note->visibleRegion().boundingRect(), note->rect());
}

QTEST_MAIN(TestJournalWindow)
#include "tst_journal_window.moc"
