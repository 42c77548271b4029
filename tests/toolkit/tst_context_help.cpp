// Context help: the walk up to the first help context, and the help window that shows the
// compiled-in document, never a file beside the program.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "toolkit/context_help.h"
#include "toolkit/owner_window.h"

// Each test makes its local window the owner before asking for help and sets the owner back to
// null at the end, so that no pointer to the destroyed window is left behind.
class TestContextHelp : public QObject {
    Q_OBJECT

    QTextBrowser *helpWindow(QWidget *owner) const
    {
        // Searches by object name among all descendants of the owner and gives null when there is
        // none, which is how the tests tell that no help window was opened.
        return owner->findChild<QTextBrowser *>(QStringLiteral("HelpWindow"));
    }

private slots:
    void walk_data()
    {
        QTest::addColumn<int>("windowContext");
        QTest::addColumn<int>("pageContext");
        QTest::addColumn<int>("controlContext");
        QTest::addColumn<int>("expected");  // 0: nothing opened
        // A context of 0 means the widget has none and the walk goes on to its parent. In the
        // "page" row the control has 0, so the page's 3 is found and the window's 1 is not
        // reached.
        QTest::newRow("window only") << 1 << 0 << 0 << 1;
        QTest::newRow("page") << 1 << 3 << 0 << 3;
        QTest::newRow("control itself") << 1 << 3 << 9 << 9;
        QTest::newRow("none") << 0 << 0 << 0 << 0;
    }
    void walk()
    {
        QFETCH(int, windowContext);
        QFETCH(int, pageContext);
        QFETCH(int, controlContext);
        QFETCH(int, expected);
        QWidget window;
        SetOwnerWindow(&window);
        SetHelpFile(&window, QStringLiteral("Vilmora.hlp"));
        SetHelpContext(&window, windowContext);
        auto *page = new QWidget(&window);
        SetHelpContext(page, pageContext);
        auto *control = new QWidget(page);
        SetHelpContext(control, controlContext);

        // Earlier rows have already asked for help in the same process, so the count is compared
        // as a difference: one more when a context is found, none otherwise.
        const int before = HelpRequestCount();
        QCOMPARE(OpenContextHelp(control), expected != 0);
        QCOMPARE(HelpRequestCount(), before + (expected ? 1 : 0));
        if (expected) {
            QCOMPARE(LastHelpRequest().context, expected);
            QTextBrowser *help = helpWindow(&window);
            QVERIFY(help && help->isVisible());
            QCOMPARE(help->source().fragment(), QStringLiteral("context-%1").arg(expected));
        } else {
            QVERIFY(!helpWindow(&window));
        }
        SetOwnerWindow(nullptr);
    }

    void documentComesFromTheProgramNotTheWorkingFolder()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile beside(folder.filePath(QStringLiteral("Vilmora.hlp")));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.write("<html><body>A FILE BESIDE THE PROGRAM</body></html>");
        beside.close();
        const QString before = QDir::currentPath();
        // With the decoy's folder current, opening the bare name "Vilmora.hlp" as a relative path
        // would find the decoy. The working folder belongs to the whole process, hence the saved
        // path that is restored at the end.
        QVERIFY(QDir::setCurrent(folder.path()));

        QWidget window;
        SetOwnerWindow(&window);
        SetHelpFile(&window, QStringLiteral("Vilmora.hlp"));
        SetHelpContext(&window, 1);
        QVERIFY(OpenContextHelp(&window));
        QTextBrowser *help = helpWindow(&window);
        QVERIFY(help);
        QCOMPARE(help->source(), QUrl(QStringLiteral("qrc:/help/Vilmora.hlp#context-1")));
        QVERIFY(!help->toPlainText().contains(QStringLiteral("BESIDE")));
        // A blank window would pass the check above as well, so the text must also be there.
        QVERIFY(!help->toPlainText().isEmpty());

        // Asked again, the same window shows the new context.
        SetHelpContext(&window, 2);
        // The help pointer found earlier is used again below; it stays valid because the window is
        // reused, as the count of 1 confirms.
        QVERIFY(OpenContextHelp(&window));
        QCOMPARE(window.findChildren<QTextBrowser *>(QStringLiteral("HelpWindow")).size(), 1);
        QCOMPARE(help->source().fragment(), QStringLiteral("context-2"));

        QVERIFY(QDir::setCurrent(before));
        SetOwnerWindow(nullptr);
    }

    void missingDocumentIsSaidInTheHelpWindow()
    {
        QWidget window;
        SetOwnerWindow(&window);
        SetHelpFile(&window, QStringLiteral("Absent.hlp"));
        SetHelpContext(&window, 1);
        // The result is true even though the document is absent: a context was found, and the
        // window opens to carry the message.
        QVERIFY(OpenContextHelp(&window));
        QTextBrowser *help = helpWindow(&window);
        QVERIFY(help);
        QCOMPARE(help->toPlainText(), QStringLiteral("Файл довідки «Absent.hlp» не знайдено."));
        SetOwnerWindow(nullptr);
    }
};

QTEST_MAIN(TestContextHelp)
#include "tst_context_help.moc"
