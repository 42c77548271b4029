// The protocol of the journal window through the real main window: the PDF's text says what the
// captions say, for both decimal separators; an empty journal says so in words; a long table
// goes on over pages under its heading; the diagrams' rows; the printer gets the same pages; the
// CSV file reads back to the journal's doubles and the charts' points; and a failed save keeps
// the older file.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/number_text.h"
#include "lab/course_texts.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_settings.h"
#include "lab/journal/qt/journal_window.h"
#include "lab/protocol/qt/protocol_document.h"
#include "lab/protocol/qt/protocol_page.h"
#include "support/child_process.h"
#include "support/csv_reading.h"
#include "support/error_box_catcher.h"
#include "support/file_size_limit.h"
#include "support/journal_steps.h"
#include "support/pdf_text.h"
#include "support/separator_guard.h"
#include "support/window_fixture.h"
#include "toolkit/bit_btn.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/result_caption.h"
#include "toolkit/save_file.h"
#include "toolkit/static_text.h"
#include "toolkit/utf8_text.h"

namespace {

const char *const kCoilCaptionNames[CoilTestRecord::kParameters] = {
    "StaticText1",  "StaticText2", "StaticText3", "StaticText19", "StaticText20",
    "StaticText21", "StaticText4", "StaticText5", "StaticText6"};

ProtocolPage *Protocol()
{
    return FindJournal()->findChild<ProtocolPage *>(QStringLiteral("protocolPage"));
}

QString Tool(const QString &program, const QString &path)
{
    return QString::fromUtf8(RunTool(program, {path}).value_or(QByteArray()));
}

// How many pictures (raster images) a PDF holds.
int ImagesIn(const QString &path)
{
    const auto list = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!list)
        return -1;
    // Two heading lines, then one line an image.
    return int(QString::fromUtf8(*list).split(u'\n', Qt::SkipEmptyParts).size()) - 2;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the last save dialog was given to start from.
QString suggestedPath;
QStringList offeredFilters;

// Every save dialog of the test answers with this path.
void SaveTo(const QString &path)
{
    SetSavePathChooserForTests(
        [path](QWidget *, const QString &, const QString &suggested, const QStringList &filters) {
            suggestedPath = suggested;
            offeredFilters = filters;
            return SavePathChoice{path, 0};
        });
}

// The name the dialogs suggest for a student of this name today, in the home folder.
QString SuggestedName(const QString &student, const QString &suffix)
{
    return QDir::home().filePath(
        QStringLiteral("Лабораторна робота 1.7 %1 %2.%3")
            .arg(student, QDate::currentDate().toString(Qt::ISODate), suffix));
}

// Whether everything of every page stands between the top and the bottom margin, clear of the
// page number below them; says which block does not.
bool WithinMargins(const ProtocolDocument &document)
{
    // A4 in 1/1200 inch with margins of 25 mm on the left, 15 mm on the right and at the top
    // and 20 mm at the bottom, where the page number stands 10 mm above the edge.
    constexpr double mm = 1200 / 25.4;
    const QRectF area(25 * mm, 15 * mm, 170 * mm, (297 - 15 - 20) * mm);
    if (ProtocolDocument::pageSize() != QSizeF(210 * mm, 297 * mm))
        return false;
    for (int page = 0; page < document.pageCount(); ++page)
        for (const QRectF &rect : document.pageRects(page))
            if (!area.contains(rect.adjusted(0.5, 0.5, -0.5, -0.5))) {
                qWarning() << "page" << page + 1 << "has" << rect << "beyond" << area;
                return false;
            }
    return true;
}

}  // namespace

class TestProtocol : public QObject {
    Q_OBJECT
    WindowFixture window;
    QTemporaryDir dir;  // each test's own

private slots:
    void init()
    {
        dir.~QTemporaryDir();
        new (&dir) QTemporaryDir;
        QVERIFY(dir.isValid());
        QVERIFY(window.open(WindowFixture::kInstantReveal));
        QVERIFY(OpenJournal(window));
        QVERIFY(Protocol());
    }
    void cleanup() { window.finish(); }

    void pdfSaysWhatTheCaptionsSay_data();
    void pdfSaysWhatTheCaptionsSay();
    void emptyJournalSaysSoInWords();
    void longTableGoesOnUnderItsHeading();
    void diagramsOfTheRowsAroundResonance();
    void printerGetsTheSamePages();
    void foldersOfTheSavesAreOfferedAgain();
    void csvReadsBackToTheJournalAndTheCharts_data();
    void csvReadsBackToTheJournalAndTheCharts();
    void failedSaveKeepsTheOlderFile_data();
    void failedSaveKeepsTheOlderFile();
    void chartsForPaperOrAsOnScreen();
    void benchProtocolStaysWithinItsMargins();
    void longNamesWrapBesideTheGradeBox_data();
    void longNamesWrapBesideTheGradeBox();

private:
    void testCoil(const char *current) { TestWorkedCoil(window, current); }
    void experiment(const QString &U, const QString &C) { DoExperiment(window, U, C); }
    // A sweep's worth of points on the currents' chart: 151 points of three series.
    void sweepPoints()
    {
        ChartView *chart = window.find<ChartView>("Chart1");
        for (int i = 0; i <= 150; ++i)
            for (LineSeries *series : chart->series())
                series->addXY(1 + i / 10.0, 0.3 + i / 300.0 + series->count() / 1000.0, clRed);
    }
    QString savedPdfText()
    {
        const QString path = dir.filePath(QStringLiteral("протокол.pdf"));
        SaveTo(path);
        ErrorBoxCatcher boxes;
        Protocol()->findChild<QPushButton *>("savePdfButton")->click();
        if (boxes.count() != 0)
            return QStringLiteral("a box: ") + boxes.text();
        return PdfText(path);
    }
};

void TestProtocol::pdfSaysWhatTheCaptionsSay_data()
{
    QTest::addColumn<char32_t>("separator");
    QTest::newRow("comma") << U',';
    QTest::newRow("point") << U'.';
}

void TestProtocol::pdfSaysWhatTheCaptionsSay()
{
    QFETCH(char32_t, separator);
    SeparatorGuard guard(separator);
    // Two coil tests, a row with each.
    testCoil(separator == U',' ? "0,5" : "0.5");
    experiment("230", "7");
    testCoil(separator == U',' ? "0,4" : "0.4");
    experiment("200", separator == U',' ? "12,5" : "12.5");
    sweepPoints();
    Protocol()->findChild<QLineEdit *>("studentNameField")->setText("Петренко Іван");
    Protocol()->findChild<QLineEdit *>("studentGroupField")->setText("ЕА-21");
    Protocol()->findChild<QLineEdit *>("teacherField")->setText("Коваленко О. П.");
    Protocol()->findChild<QPlainTextEdit *>("conclusionsField")->setPlainText("Струм найменший.");

    const QString text = savedPdfText();
    const QString path = dir.filePath(QStringLiteral("протокол.pdf"));
    QVERIFY2(ReadAll(path).startsWith("%PDF-"), qPrintable(text));
    QCOMPARE(suggestedPath, SuggestedName(QStringLiteral("Петренко Іван"), QStringLiteral("pdf")));
    QCOMPARE(offeredFilters, QStringList{QStringLiteral("Документ PDF (*.pdf)")});
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")));
    // The texts in the order a reader meets them: where a text is looked for from the place of
    // the one before, a block out of order is not found.
    qsizetype at = 0;
    const auto next = [&](const QString &expected) {
        const qsizetype found = text.indexOf(expected, at);
        if (found >= 0)
            at = found + expected.size();
        return found >= 0;
    };
    for (const char *expected :
         {"ЗАРІЧАНСЬКИЙ ДЕРЖАВНИЙ ПОЛІТЕХНІЧНИЙ ІНСТИТУТ", "Факультет енергетики та автоматики",
          "Кафедра електротехніки та електроніки",
          "Електротехніка електроніка та мікропроцесорна техніка", "Лабораторна робота №1.7",
          "ДОСЛІДЖЕННЯ ЯВИЩА РЕЗОНАНСУ СТРУМІВ", "Виконав(ла): студент(ка) групи ЕА-21",
          "Петренко Іван", "Оцінка", "Перевірив(ла): Коваленко О. П.", "(підпис)", "Мета роботи",
          "Схема випробування котушки", "Схема дослідження резонансу струмів",
          "Розрахункові формули"})
        QVERIFY2(next(QString::fromUtf8(expected)), expected);
    // Every formula, as the pure code writes it with the separator of the run (the lab's π
    // too); they stand in columns, so in any order.
    const qsizetype formulas = at;
    for (const FormulaGroup &group : ProtocolFormulas(separator))
        for (const FormulaLine &line : group.lines)
            QVERIFY2(text.indexOf(QStringFromUtf8(line.formula), formulas) > 0,
                     line.formula.c_str());
    // Every coil test with its readings, its nine captions as the page showed them and its C₀.
    const JournalModel &journal = FindJournal()->model();
    QCOMPARE(journal.coilTests().size(), std::size_t(2));
    for (std::size_t n = 0; n < journal.coilTests().size(); ++n) {
        const CoilTestRecord &coil = journal.coilTests()[n];
        QVERIFY(next(QStringLiteral("Випробування котушки № %1").arg(n + 1)));
        const qsizetype heading = at;
        for (const std::string &shown : coil.shownTexts)
            QVERIFY2(text.indexOf(QString::fromStdString(shown), heading) >= 0, shown.c_str());
        QVERIFY(next(QStringFromUtf8(CoilReadingsText(coil)).split(u' ').first()));
        QVERIFY(next(QStringLiteral("C₀ = bк / ω = ") +
                     QStringFromUtf8(RoundedNumberText(*ResonanceMicrofarads(coil), 4))));
    }
    for (const char *name : kCoilCaptionNames) {
        const QString caption = window.find<StaticText>(name)->text();
        QVERIFY2(text.contains(caption), qPrintable(caption));
    }
    QVERIFY(next(QStringLiteral("Таблиця вимірювань")));
    const std::vector<JournalRow> rows = journal.journalRows();
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[0].coilTest, 1);
    QCOMPARE(rows[1].coilTest, 2);
    for (int r = 0; r < 2; ++r)
        for (const std::string &cell : JournalCells(r + 1, rows[r]))
            QVERIFY2(words.contains(QString::fromStdString(cell)), cell.c_str());
    for (const char *expected :
         {"Векторні діаграми і трикутники провідностей", "Дослід № 2: U = 200 В", "Графіки",
          "Контрольні запитання", "Висновки", "Струм найменший."})
        QVERIFY2(next(QString::fromUtf8(expected)), expected);
    QVERIFY(text.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));

    // A4, every page numbered, fonts embedded, and nothing drawn as a picture.
    const int pages = Protocol()->document()->pageCount();
    QVERIFY(WithinMargins(*Protocol()->document()));
    const QString info = Tool(QStringLiteral("pdfinfo"), path);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    for (int page = 1; page <= pages; ++page)
        QVERIFY(text.contains(QStringLiteral("стор. %1 з %2").arg(page).arg(pages)));
    const QStringList fonts =
        Tool(QStringLiteral("pdffonts"), path).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(fonts.size() > 2);
    for (const QString &font : fonts.mid(2))
        QVERIFY2(
            font.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)"))),
            qPrintable(font));
    QCOMPARE(ImagesIn(path), 0);

    // The preview shows the same pages.
    FindJournal()->show();
    FindJournal()->findChild<QTabWidget *>("journalTabs")->setCurrentWidget(Protocol());
    QVERIFY(QTest::qWaitForWindowExposed(FindJournal()));
    QVERIFY(!FindJournal()->grab().isNull());  // paints the pages without a failure
    // It follows what is typed, and a chart that gets points while it is shown.
    auto *preview = Protocol()->findChild<ProtocolPreview *>("protocolPreview");
    const auto previewText = [preview] {
        QStringList texts;
        for (int page = 0; preview->document() && page < preview->document()->pageCount(); ++page)
            texts += preview->document()->pageTexts(page);
        return texts.join(u'\n');
    };
    QVERIFY(previewText().contains(QStringLiteral("Петренко Іван")));
    Protocol()->findChild<QLineEdit *>("studentNameField")->setText("Коваль Олена");
    QTRY_VERIFY(previewText().contains(QStringLiteral("Коваль Олена")));
    ChartView *phase = window.find<ChartView>("Chart3");
    // The protocol writes the chart's title correctly ("ємності"), the window as it stands.
    const QString phaseTitle = QStringFromUtf8(SpeltRight(Utf8FromQString(phase->title())));
    QVERIFY(phaseTitle != phase->title());
    QVERIFY(!previewText().contains(phaseTitle));
    phase->series().first()->addXY(1, 10, clRed);
    QTRY_VERIFY(previewText().contains(phaseTitle));
    // The points of a sweep tick come as one burst of changes: laid out once, after it.
    const ProtocolDocument *before = preview->document();
    for (int C = 2; C <= 4; ++C)
        phase->series().first()->addXY(C, 20, clRed);
    QCOMPARE(preview->document(), before);
    QTRY_VERIFY(preview->document() != before);
    const ProtocolDocument *after = preview->document();
    QCoreApplication::processEvents();
    QCOMPARE(preview->document(), after);
}

void TestProtocol::emptyJournalSaysSoInWords()
{
    const QString text = savedPdfText();
    QVERIFY2(text.contains(QStringLiteral(
                 "Котушку не випробувано: показів приладів і параметрів котушки немає.")),
             qPrintable(text));
    QVERIFY(text.contains(
        QStringLiteral("Дослідів не проведено: у журналі немає жодного рядка вимірювань.")));
    QVERIFY(text.contains(QStringLiteral("Дослідів не проведено, тож векторних діаграм немає.")));
    QVERIFY(text.contains(QStringLiteral("Висновків не записано.")));
    // No chart has points: the section says so.
    QVERIFY(text.contains(QStringLiteral("Графіків у цьому запуску програми ще не побудовано.")));
    QVERIFY(!text.contains(QStringLiteral("Котушка №")));  // no table heading
}

void TestProtocol::longTableGoesOnUnderItsHeading()
{
    SeparatorGuard guard(U',');
    testCoil("0,5");
    constexpr int kRows = 70;
    for (int n = 1; n <= kRows; ++n) {
        ExperimentRecord record;
        record.U = QString::number(300 + n).toStdString();
        record.C = QStringLiteral("7").toStdString();
        for (int i = 0; i < ExperimentRecord::kQuantities; ++i) {
            record.values[i] = n + i / 100.0;
            record.precisions[i] = 4;
        }
        FindJournal()->document()->model().addExperiment(record);
    }
    const auto document = Protocol()->document();
    const QString heading = QStringLiteral("U, В");
    QSet<QString> seen;
    int tablePages = 0;
    for (int page = 0; page < document->pageCount(); ++page) {
        const QStringList texts = document->pageTexts(page);
        int headingAt = int(texts.indexOf(heading));
        bool hasRows = false;
        for (int i = 0; i < texts.size(); ++i) {
            const int value = texts[i].toInt();
            if (value <= 300 || value > 300 + kRows)
                continue;
            hasRows = true;
            QVERIFY2(headingAt >= 0 && headingAt < i, qPrintable(texts[i]));
            QVERIFY(!seen.contains(texts[i]));
            seen.insert(texts[i]);
            // The whole row is on this page: its last cell follows its U (as its column writes
            // it, with the trailing zero of four digits).
            QCOMPARE(texts.value(i + 1 + 1 + ExperimentRecord::kQuantities - 1),
                     QString::fromStdString(
                         WithSignificantDigits(RoundedNumberText(value - 300 + 14 / 100.0, 4), 4)));
        }
        tablePages += hasRows;
    }
    QCOMPARE(seen.size(), kRows);
    QVERIFY2(tablePages >= 2, "the table fits one page: too few rows to test");
    QVERIFY(WithinMargins(*document));
}

void TestProtocol::diagramsOfTheRowsAroundResonance()
{
    SeparatorGuard guard(U',');
    testCoil("0,5");  // C₀ 12,73 мкФ
    for (const char *C : {"5", "20", "12", "13", "15"})
        experiment("200", C);
    auto *list = Protocol()->findChild<QListWidget *>("diagramRowsList");
    QCOMPARE(list->count(), 5);
    // Every row has its tick box, ticked or not.
    const auto everyRowTickable = [list] {
        for (int i = 0; i < list->count(); ++i)
            if (!list->item(i)->data(Qt::CheckStateRole).isValid())
                return false;
        return true;
    };
    QVERIFY(everyRowTickable());
    const auto ticked = [list] {
        std::vector<int> rows;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                rows.push_back(i);
        return rows;
    };
    QCOMPARE(ticked(), (std::vector<int>{2, 3, 4}));
    QCOMPARE(Protocol()->diagramRows(), (std::vector<int>{2, 3, 4}));

    // A fourth is refused and said why; another goes in once one is taken off.
    list->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(ticked(), (std::vector<int>{2, 3, 4}));
    QVERIFY(Protocol()->findChild<QLabel *>("diagramRowsNote")->text().contains("не більше трьох"));
    list->item(4)->setCheckState(Qt::Unchecked);
    QListWidgetItem *const ticking = list->item(0);
    list->setCurrentItem(ticking);
    ticking->setCheckState(Qt::Checked);
    QCOMPARE(Protocol()->diagramRows(), (std::vector<int>{0, 2, 3}));
    // The ticked item stays, and stays current: a screen reader stands on it.
    QCOMPARE(list->item(0), ticking);
    QCOMPARE(list->currentItem(), ticking);
    // A new row keeps the student's choice; the captions of the chosen rows are in the protocol.
    experiment("200", "14");
    QCOMPARE(Protocol()->diagramRows(), (std::vector<int>{0, 2, 3}));
    QVERIFY(everyRowTickable());
    const QString text = savedPdfText();
    QVERIFY(text.contains(QStringLiteral("Дослід № 1: U = 200 В, C = 5 мкФ")));
    QVERIFY(!text.contains(QStringLiteral("Дослід № 5: U = 200 В")));
    // Deleting a row keeps the student's choice of the others: only the deleted one leaves it.
    FindJournal()->document()->model().deleteRows({1});
    QCOMPARE(Protocol()->diagramRows(), (std::vector<int>{1, 2}));  // № 3 and № 4
    QCOMPARE(ticked(), (std::vector<int>{1, 2}));
    QCOMPARE(list->item(0)->text(), QStringLiteral("Дослід № 2: U = 200 В, C = 20 мкФ"));
}

void TestProtocol::printerGetsTheSamePages()
{
    SeparatorGuard guard(U',');
    testCoil("0,5");
    experiment("200", "12");
    sweepPoints();
    const QString saved = savedPdfText();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    printer.setFullPage(true);
    QVERIFY(Protocol()->printTo(printer));
    const QString printed = PdfText(dir.filePath(QStringLiteral("printed.pdf")));
    QCOMPARE(printed, saved);
    QCOMPARE(ImagesIn(dir.filePath(QStringLiteral("printed.pdf"))), 0);
}

// Each kind of file is offered in the folder it was last saved to (the home folder before any):
// the PDF, the CSV, and printing to a file, which writes the very document «Зберегти PDF»
// writes.
void TestProtocol::foldersOfTheSavesAreOfferedAgain()
{
    SeparatorGuard guard(U',');
    testCoil("0,5");
    experiment("200", "12");
    const auto clickSave = [](const char *button, const QString &path) {
        SaveTo(path);
        ErrorBoxCatcher boxes;
        Protocol()->findChild<QPushButton *>(button)->click();
        QCOMPARE(boxes.count(), 0);
    };
    for (const char *folder : {"pdf", "csv", "printed"})
        QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));

    clickSave("savePdfButton", dir.filePath(QStringLiteral("pdf/протокол.pdf")));
    QCOMPARE(QFileInfo(suggestedPath).absolutePath(), QDir::homePath());
    const QString name = QFileInfo(suggestedPath).fileName();
    clickSave("saveCsvButton", dir.filePath(QStringLiteral("csv/протокол.csv")));
    QCOMPARE(QFileInfo(suggestedPath).absolutePath(), QDir::homePath());
    clickSave("savePdfButton", dir.filePath(QStringLiteral("pdf/протокол.pdf")));
    QCOMPARE(suggestedPath, dir.filePath(QStringLiteral("pdf/")) + name);
    clickSave("saveCsvButton", dir.filePath(QStringLiteral("csv/протокол.csv")));
    QCOMPARE(QFileInfo(suggestedPath).absolutePath(), dir.filePath(QStringLiteral("csv")));

    // The print dialog offers its file in the PDF's folder; printed to a file there, the pages
    // are the saved PDF's.
    const QString printed = dir.filePath(QStringLiteral("printed/надруковано.pdf"));
    QString offered;
    QTimer::singleShot(100, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !file) {
            dialog->reject();
            QFAIL("the print dialog has no printer list or file name field");
        }
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
        offered = file->text();
        file->setText(printed);
        dialog->accept();
    });
    ErrorBoxCatcher boxes;
    Protocol()->findChild<QPushButton *>("printButton")->click();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(offered, dir.filePath(QStringLiteral("pdf/")) + name);
    QVERIFY(QFile::exists(printed));
    const QString saved = dir.filePath(QStringLiteral("pdf/протокол.pdf"));
    QCOMPARE(PdfText(printed), PdfText(saved));
    const auto pages = [](const QString &path) {
        const auto info = RunTool(QStringLiteral("pdfinfo"), {path});
        QStringList lines;
        for (const QString &line : QString::fromUtf8(info.value_or("")).split(u'\n'))
            if (line.startsWith(QLatin1String("Pages:")) ||
                line.startsWith(QLatin1String("Page size:")))
                lines << line;
        return lines;
    };
    QCOMPARE(pages(printed).size(), 2);
    QCOMPARE(pages(printed), pages(saved));
    clickSave("savePdfButton", saved);
    QCOMPARE(QFileInfo(suggestedPath).absolutePath(), dir.filePath(QStringLiteral("printed")));
}

void TestProtocol::csvReadsBackToTheJournalAndTheCharts_data()
{
    QTest::addColumn<char32_t>("separator");
    QTest::newRow("comma") << U',';
    QTest::newRow("point") << U'.';
}

void TestProtocol::csvReadsBackToTheJournalAndTheCharts()
{
    QFETCH(char32_t, separator);
    SeparatorGuard guard(separator);
    testCoil(separator == U',' ? "0,5" : "0.5");
    experiment("230", separator == U',' ? "7,25" : "7.25");
    experiment("200", "12");
    sweepPoints();
    const QString path = dir.filePath(QStringLiteral("протокол.csv"));
    SaveTo(path);
    Protocol()->findChild<QLineEdit *>("studentNameField")->setText(" Коваль ");
    Protocol()->findChild<QLineEdit *>("studentGroupField")->setText("ЕА-21");
    Protocol()->findChild<QPushButton *>("saveCsvButton")->click();
    QCOMPARE(suggestedPath, SuggestedName(QStringLiteral("Коваль"), QStringLiteral("csv")));
    QCOMPARE(offeredFilters, QStringList{QStringLiteral("Таблиця CSV (*.csv)")});
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    auto records = ReadCsvText(bytes.toStdString());
    const std::vector<JournalRow> rows = FindJournal()->model().journalRows();
    // Whose work and when, then the coil test, so that a spreadsheet has the whole exercise.
    QCOMPARE(records[0], std::vector<std::string>{"Лабораторна робота №1.7"});
    QCOMPARE(records[1], (std::vector<std::string>{"Студент(ка)", "Група", "Викладач", "Дата"}));
    QCOMPARE(records[2],
             (std::vector<std::string>{
                 "Коваль", "ЕА-21", "",
                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString()}));
    QCOMPARE(records[3], std::vector<std::string>{std::string()});
    records.erase(records.begin(), records.begin() + 4);
    const JournalModel &journal = FindJournal()->model();
    QCOMPARE(records[0], std::vector<std::string>{"Випробування котушки"});
    const ProtocolContent content = Protocol()->content();
    const CsvTable coils = CoilTestsCsvTable(content.coilTests, journal.coilTests());
    QCOMPARE(records[1], coils.headings);
    QCOMPARE(records[2][0], std::string("1"));
    QCOMPARE(records[2][2], std::string(separator == U',' ? "0,5" : "0.5"));
    QCOMPARE(CsvNumberValue(records[2][12]),
             std::optional<double>(journal.coilTests()[0].parameters.bk));
    QCOMPARE(records[3], std::vector<std::string>{std::string()});  // the line between
    records.erase(records.begin(), records.begin() + 4);
    QCOMPARE(records[0], std::vector<std::string>{"Таблиця вимірювань"});
    QCOMPARE(records[1], JournalHeadings());
    // The table's numbers are the program's full number texts (15 significant digits, as the
    // coil parameter store writes them), not the shortest texts that read back to the doubles.
    for (int r = 0; r < 2; ++r) {
        const ExperimentRecord &e = rows[r].experiment;
        QCOMPARE(records[2 + r][2], FullNumberText(ReadNumberText(e.U)));
        QCOMPARE(records[2 + r][3], FullNumberText(ReadNumberText(e.C)));
        for (int i = 0; i < ExperimentRecord::kQuantities; ++i)
            QCOMPARE(records[2 + r][4 + i], FullNumberText(e.values[i]));
    }
    // Then the currents' chart, the one with points: its title, its headings, its points.
    ChartView *chart = window.find<ChartView>("Chart1");
    QCOMPARE(records[5], std::vector<std::string>{chart->title().toStdString()});
    QCOMPARE(records[6], chart->pointsTable().headings);
    QCOMPARE(records.size(), std::size_t(7 + 151));
    const QList<LineSeries *> series = chart->series();
    for (int p = 0; p <= 150; ++p) {
        QCOMPARE(CsvNumberValue(records[7 + p][0]),
                 std::optional<double>(series[0]->points()[p].x));
        for (int s = 0; s < series.size(); ++s)
            QCOMPARE(CsvNumberValue(records[7 + p][1 + s]),
                     std::optional<double>(series[s]->points()[p].y));
    }
}

void TestProtocol::failedSaveKeepsTheOlderFile_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("missingFolder");
    QTest::addColumn<QString>("why");
    QTest::newRow("PDF, no folder") << "savePdfButton" << true << "папки";
    QTest::newRow("PDF, the file size limit") << "savePdfButton" << false << "запис обірвався";
    QTest::newRow("CSV, no folder") << "saveCsvButton" << true << "папки";
    QTest::newRow("CSV, the file size limit") << "saveCsvButton" << false << "запис обірвався";
}

void TestProtocol::failedSaveKeepsTheOlderFile()
{
    QFETCH(QString, button);
    QFETCH(bool, missingFolder);
    QFETCH(QString, why);
    SeparatorGuard guard(U',');
    testCoil("0,5");
    experiment("200", "12");
    sweepPoints();
    const QString path = missingFolder ? dir.filePath(QStringLiteral("немає/протокол.файл"))
                                       : dir.filePath(QStringLiteral("старий.файл"));
    const QByteArray older(300, 'x');
    if (!missingFolder) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    SaveTo(path);
    ErrorBoxCatcher boxes;
    {
        std::optional<FileSizeLimit> limit;
        if (!missingFolder)
            limit.emplace(1000);
        Protocol()->findChild<QPushButton *>(button)->click();
    }
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.title(), QStringLiteral("Помилка запису"));
    QVERIFY2(boxes.text().startsWith(QStringLiteral("Не вдалося записати файл «%1»:").arg(path)),
             qPrintable(boxes.text()));
    QVERIFY2(boxes.text().contains(why), qPrintable(boxes.text()));
    QCOMPARE(boxes.owner(), FindJournal());
    if (!missingFolder)
        QCOMPARE(ReadAll(path), older);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), missingFolder ? 0 : 1);
    // The journal and the charts lose nothing.
    QCOMPARE(int(FindJournal()->model().rows().size()), 1);
    QCOMPARE(window.find<ChartView>("Chart1")->series().first()->count(), 151);
}

// The charts go onto paper drawn for a printer unless the student chooses them as on the screen;
// the choice is remembered for the next run.
void TestProtocol::chartsForPaperOrAsOnScreen()
{
    ChartView *chart = window.find<ChartView>("Chart1");
    chart->series().first()->addXY(1, 0.5, clRed);
    chart->series().first()->addXY(2, 0.7, clRed);
    auto *look = Protocol()->findChild<QComboBox *>("chartsLookBox");
    QVERIFY(look);
    QCOMPARE(look->currentText(), QStringLiteral("для друку"));
    const QString title = QStringFromUtf8(SpeltRight(Utf8FromQString(chart->title())));
    const auto chartPage = [&title] {
        const auto document = Protocol()->document();
        QImage image(420, 594, QImage::Format_RGB32);
        QPainter painter(&image);
        int page = 0;
        while (page < document->pageCount() && !document->pageTexts(page).contains(title))
            ++page;
        document->paintPage(painter, page, image.rect());
        return image;
    };
    const QImage paper = chartPage();
    look->setCurrentIndex(1);
    QCOMPARE(JournalSettings().value("protocol/chartsAsOnScreen").toBool(), true);
    QVERIFY(chartPage() != paper);
    look->setCurrentIndex(0);
    QCOMPARE(JournalSettings().value("protocol/chartsAsOnScreen").toBool(), false);
    QCOMPARE(chartPage(), paper);
}

// The protocol of an exercise with the bench (the uncertainties' formulas, the readings beside
// the calculated values, the checks' table, a refused current and power) has every letter of every
// page inside the margins, left and right as well as top and bottom.
void TestProtocol::benchProtocolStaysWithinItsMargins()
{
    SeparatorGuard guard(U',');
    const char *readings[][2] = {
        {"Edit1", "100"}, {"Edit2", "2"}, {"Edit3", "50"}, {"Edit4", "5"}, {"Edit5", "0,5"}};
    for (const auto &[name, text] : readings)
        window.find<QLineEdit>(name)->setText(QString::fromUtf8(text));
    window.find<BitBtn>("BitBtn3")->click();
    OpenJournal(window);
    for (const char *C : {"10", "20", "30"})
        experiment(QStringLiteral("200"), QString::fromUtf8(C));
    JournalModel &journal = FindJournal()->document()->model();
    Instruments instruments = journal.instruments();
    for (Meter &meter : instruments.meters)
        meter = {1.5, 250.0};
    journal.setInstruments(instruments);
    const char *measured[][4] = {
        {"3,5", "3,1", "0,63б", "47,5"}, {"2,7", "3,1", "1,26", "48"}, {"2,1", "3,1", "1,9", "4б"}};
    for (int row = 0; row < 3; ++row)
        for (int q = 0; q < kMeasuredCount; ++q)
            QVERIFY(journal.setMeasured(row + 1, MeasuredQuantity(q), measured[row][q]));
    const auto document = Protocol()->document();
    QVERIFY(document->pageCount() > 0);
    QVERIFY(WithinMargins(*document));
}

void TestProtocol::longNamesWrapBesideTheGradeBox_data()
{
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("teacher");
    QTest::newRow("double-barrelled names")
        << QStringLiteral("Коваленко-Стародубцева Олександра-Анастасія Володимирівна, залікова "
                          "книжка № 12345678")
        << QStringLiteral("Кривошапка-Вознесенський Мирослав-Святослав "
                          "Олександрович, доцент кафедри");
    QTest::newRow("one word wider than the page")
        << QString(120, u'Ж') << QStringLiteral("Коваленко О. П.");
}

// The lines of who did the work and who checks it wrap beside the box for the grade: none of
// their letters stands in the box or past the right margin, however long the names.
void TestProtocol::longNamesWrapBesideTheGradeBox()
{
    QFETCH(QString, student);
    QFETCH(QString, teacher);
    OpenJournal(window);
    Protocol()->findChild<QLineEdit *>("studentNameField")->setText(student);
    Protocol()->findChild<QLineEdit *>("studentGroupField")->setText("ЕА-21");
    Protocol()->findChild<QLineEdit *>("teacherField")->setText(teacher);
    const auto document = Protocol()->document();
    QVERIFY(WithinMargins(*document));

    constexpr double mm = 1200 / 25.4;
    const QList<QRectF> rects = document->pageRects(0);
    const auto box = std::find_if(rects.begin(), rects.end(), [](const QRectF &r) {
        return std::abs(r.width() - 38 * mm) < 1 && std::abs(r.right() - 195 * mm) < 1;
    });
    QVERIFY(box != rects.end());
    const QStringList texts = document->pageTexts(0);
    QVERIFY(texts.contains(QStringLiteral("Виконав(ла): студент(ка) групи ЕА-21   ") + student));
    for (const QRectF &rect : rects)
        if (std::abs(rect.left() - 25 * mm) < 1 && rect.top() < box->bottom() &&
            rect.bottom() > box->top())
            QVERIFY2(rect.right() <= box->left(),
                     qPrintable(QStringLiteral("a line to %1 mm").arg(rect.right() / mm)));
}

QTEST_MAIN(TestProtocol)
#include "tst_protocol.moc"
