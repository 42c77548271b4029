// The "Самоперевірка" part through the real window: a coil test and a row worked by hand typed
// in, each verdict beside its field and in what the screen reader hears, a text that is not a
// number marked and kept, and the tolerance as the teacher sets it.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QtTest>

#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/shown_experiment.h"
#include "lab/self_check/qt/self_check_page.h"
#include "lab/protocol/qt/protocol_page.h"
#include "support/error_box_catcher.h"
#include "support/journal_steps.h"
#include "support/pdf_text.h"
#include "toolkit/save_file.h"
#include "support/separator_guard.h"
#include "support/window_fixture.h"

namespace {

// Types `text` into the field and leaves it, as the student does.
void TypeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    emit field->editingFinished();
}

}  // namespace

class TestSelfCheckPage : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void init() { QVERIFY(window.open(WindowFixture::kInstantReveal)); }
    void cleanup() { window.finish(); }
    void workedByHand();
    void toleranceField();
};

void TestSelfCheckPage::workedByHand()
{
    SeparatorGuard separator(U',');
    TestWorkedCoil(window);  // Zк 200 Ом, Rк 120 Ом, Xк 160 Ом
    DoExperiment(window, QStringLiteral("200"), QStringLiteral("10"));
    JournalWindow *journal = OpenJournal(window);
    JournalDocument *document = journal->document();
    SelfCheckPage &page = *journal->findChild<SelfCheckPage *>("selfCheckPage");
    journal->findChild<QTabWidget *>("journalTabs")
        ->setCurrentWidget(journal->findChild<QWidget *>("selfCheckScroll"));
    // The window shows the latest experiment: its row is the one checked.
    QCOMPARE(page.row(), document->model().rows().back().number);

    auto field = [&](const char *name) {
        return page.findChild<QLineEdit *>(QString::fromLatin1(name));
    };
    auto verdict = [&](const char *key) {
        return page
            .findChild<QLabel *>(QStringLiteral("selfCheckVerdict_") + QString::fromLatin1(key))
            ->text();
    };
    TypeInto(field("selfCheck_Zk"), QStringLiteral("210"));
    TypeInto(field("selfCheck_Rk"), QStringLiteral("120.0"));
    TypeInto(field("selfCheck_Xk"), QStringLiteral("172,3"));
    TypeInto(field("selfCheck_C0"), QStringLiteral("1,273E-5"));
    TypeInto(field("selfCheck_Lk"), QStringLiteral("0.5o"));
    TypeInto(field("selfCheck_phi"), QStringLiteral("15,968"));

    QCOMPARE(verdict("Zk"), QStringLiteral("неправильно; Zк = Uк~ / Iк~ = 100 / 0,5 = 200 Ом"));
    QCOMPARE(verdict("Rk"), QStringLiteral("правильно"));
    QCOMPARE(field("selfCheck_Rk")->text(), QStringLiteral("120,0"));  // as the journal keeps it
    QVERIFY(verdict("Xk").startsWith("правильно за вашими попередніми значеннями: "));
    QVERIFY(verdict("C0").startsWith("помилка в одиницях: ваше значення в 10⁶ разів менше"));
    QCOMPARE(verdict("phi"), QStringLiteral("правильно"));
    // Not a number: marked where typed, kept, judged as blank.
    QLineEdit *Lk = field("selfCheck_Lk");
    QCOMPARE(Lk->text(), QStringLiteral("0.5o"));
    QVERIFY(Lk->toolTip().startsWith("це не число"));
    QCOMPARE(Lk->palette().color(QPalette::Base), QColor(0xff, 0xd0, 0xd0));
    QCOMPARE(field("selfCheck_Rk")->palette().color(QPalette::Base),
             page.palette().color(QPalette::Base));
    // Coloured verdicts keep the window's font.
    QCOMPARE(page.findChild<QLabel *>("selfCheckVerdict_Zk")->font(), page.font());
    QCOMPARE(document->model().coilAnswers(1).values[6], "0.5o");
    // The recovery file holds what was typed, the text that is no number too.
    document->recovery().flush();
    QFile recovery(document->recovery().path());
    QVERIFY(recovery.open(QIODevice::ReadOnly));
    const QByteArray kept = recovery.readAll();
    QVERIFY(kept.contains("\"Lk\": \"0.5o\""));
    QVERIFY(kept.contains("\"phi\": \"15,968\""));
    QCOMPARE(page.findChild<QLabel *>("selfCheckCoilTally")->text(),
             QStringLiteral("правильно 1 з 4, за вашими попередніми 1"));
    // The screen reader hears the field with its verdict.
    QCOMPARE(field("selfCheck_Rk")->accessibleName(),
             QStringLiteral("Котушка, ваше значення Rк, Ом"));
    QCOMPARE(field("selfCheck_Rk")->accessibleDescription(), QStringLiteral("правильно"));
    QCOMPARE(field("selfCheck_Yk")->accessibleDescription(), QStringLiteral("не заповнено"));

    // The protocol hands it in: each value, the program's and the verdict, and the count.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("протокол.pdf"));
    SetSavePathChooserForTests(
        [path](QWidget *, const QString &, const QString &, const QStringList &) {
            return SavePathChoice{path, 0};
        });
    ErrorBoxCatcher boxes;
    journal->findChild<ProtocolPage *>("protocolPage")
        ->findChild<QPushButton *>("savePdfButton")
        ->click();
    QCOMPARE(boxes.count(), 0);
    const QString pdf = PdfText(path);
    QVERIFY2(pdf.contains(QStringLiteral("Самоперевірка розрахунків")), qPrintable(pdf));
    QVERIFY(pdf.contains(QStringLiteral("правильно 1 з 4, за вашими попередніми 1")));
    QVERIFY(pdf.contains(QStringLiteral("правильно за вашими попередніми значеннями")));

    // The exploring point has no values of the student's; the coil's stay.
    journal->findChild<ShownExperiment *>()->showExploringPoint();
    QCOMPARE(page.row(), 0);
    QVERIFY(!field("selfCheck_phi")->isEnabled());
    QCOMPARE(field("selfCheck_phi")->text(), QString());
    QCOMPARE(field("selfCheck_Zk")->text(), QStringLiteral("210"));
}

void TestSelfCheckPage::toleranceField()
{
    SeparatorGuard separator(U',');
    TestWorkedCoil(window);
    JournalWindow *journal = OpenJournal(window);
    JournalDocument *document = journal->document();
    SelfCheckPage &page = *journal->findChild<SelfCheckPage *>("selfCheckPage");
    journal->findChild<QTabWidget *>("journalTabs")
        ->setCurrentWidget(journal->findChild<QWidget *>("selfCheckScroll"));
    QLineEdit *tolerance = page.findChild<QLineEdit *>("selfCheckToleranceField");
    QCOMPARE(tolerance->text(), QStringLiteral("1"));
    QLineEdit *Zk = page.findChild<QLineEdit *>("selfCheck_Zk");
    TypeInto(Zk, QStringLiteral("203"));
    QCOMPARE(page.findChild<QLabel *>("selfCheckVerdict_Zk")->text().left(11),
             QStringLiteral("неправильно"));
    TypeInto(tolerance, QStringLiteral("1.5"));
    QCOMPARE(document->model().selfCheckTolerance(), 1.5);
    QCOMPARE(tolerance->text(), QStringLiteral("1,5"));
    QCOMPARE(page.findChild<QLabel *>("selfCheckVerdict_Zk")->text(), QStringLiteral("правильно"));
    // Beyond 0,1 … 10 %: marked, and the journal keeps its tolerance.
    TypeInto(tolerance, QStringLiteral("20"));
    QCOMPARE(document->model().selfCheckTolerance(), 1.5);
    QCOMPARE(tolerance->toolTip(),
             QStringLiteral("Допуск — число від 0,1 до 10 %; залишено 1,5 %"));
}

QTEST_MAIN(TestSelfCheckPage)
#include "tst_self_check_page.moc"
