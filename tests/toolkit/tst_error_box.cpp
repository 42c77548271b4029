// The error box's rules (text, title) and the Guarded wrapper that every handler goes through.

#include <QtTest>
#include <stdexcept>

#include "core/failure.h"
#include "support/error_box_catcher.h"
#include "toolkit/error_box.h"
#include "toolkit/owner_window.h"

// Plain member functions for Guarded to wrap. Each logs to steps, and the failing ones log before
// they throw, so a test can tell a handler that started and was cut short from one that never ran.
class Handlers : public QObject {
public:
    QStringList steps;
    void fails()
    {
        steps << "before";
        throw Failure::divisionByZero();
    }
    void failsOtherwise()
    {
        steps << "before";
        throw std::out_of_range("index out of range");
    }
    void succeeds() { steps << "done"; }
};

class TestErrorBox : public QObject {
    Q_OBJECT

private slots:
    // The rows fit a comparison of the last character's code with that of the full stop. Space, !,
    // ), comma, - and the full stop itself are not above it and the text stays as it is; /, the
    // next code, as well as :, ?, digits and letters are above it and get a full stop added.
    void text_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in a letter") << "'abc' is not a valid floating point value"
                                          << "'abc' is not a valid floating point value.";
        QTest::newRow("ends in a digit") << "Step 0"
                                         << "Step 0.";
        QTest::newRow("ends in ?") << "Why?"
                                   << "Why?.";
        QTest::newRow("ends in :") << "Reason:"
                                   << "Reason:.";
        QTest::newRow("ends in /, just after .") << "a/b/"
                                                 << "a/b/.";
        QTest::newRow("ends in a Cyrillic letter") << "Помилка"
                                                   << "Помилка.";
        QTest::newRow("ends in .") << "Done."
                                   << "Done.";
        QTest::newRow("ends in !") << "Stop!"
                                   << "Stop!";
        QTest::newRow("ends in ,") << "a,"
                                   << "a,";
        QTest::newRow("ends in )") << "(a)"
                                   << "(a)";
        QTest::newRow("ends in -") << "a-"
                                   << "a-";
        QTest::newRow("ends in a space") << "a "
                                         << "a ";
        // There is no last character to look at, and nothing is added.
        QTest::newRow("empty") << ""
                               << "";
    }
    void text()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(message), shown);
    }

    // The folder is taken off first, then the name is cut at its first dot, then all but the first
    // character is put in lower case: "/opt/Rezonans.Main.exe" gives "Rezonans.Main.exe", then
    // "Rezonans". In the other order "/opt/v1.2/rezonans" would be cut inside the folder and give
    // "v1".
    void title_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/local/bin/rezonans"
                               << "rezonans";
        QTest::newRow("first keeps its case") << "/opt/REZONANS"
                                              << "Rezonans";
        QTest::newRow("cut at the first dot") << "/opt/Rezonans.Main.exe"
                                              << "Rezonans";
        QTest::newRow("dot in a folder only") << "/opt/v1.2/rezonans"
                                              << "rezonans";
        QTest::newRow("Cyrillic") << "/opt/РЕЗОНАНС"
                                  << "Резонанс";
        QTest::newRow("no folder") << "Lab17"
                                   << "Lab17";
        // The cut at the first dot leaves nothing here, so the title is empty.
        QTest::newRow("starts with a dot") << "/opt/.hidden"
                                           << "";
    }
    void title()
    {
        QFETCH(QString, program);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleOf(program), title);
    }

    // The title comes from the running program's name, so this and the box title below depend on
    // the test binary being called tst_error_box.
    void titleOfThisProgram() { QCOMPARE(ApplicationTitle(), QStringLiteral("tst_error_box")); }

    void guardedShowsAFailureAndEndsTheHandler_data()
    {
        QTest::addColumn<bool>("failure");
        QTest::addColumn<QString>("text");
        QTest::newRow("Failure") << true << "Floating point division by zero.";
        // The exception's own text has no full stop; the box adds it by the rule tested above.
        QTest::newRow("any other exception") << false << "index out of range.";
    }
    void guardedShowsAFailureAndEndsTheHandler()
    {
        QFETCH(bool, failure);
        QFETCH(QString, text);
        QWidget owner;
        SetOwnerWindow(&owner);
        owner.show();
        Handlers handlers;
        // The catcher has to exist before the call: the box comes up while the handler runs, and
        // its count is read as soon as the call returns.
        ErrorBoxCatcher box;
        // Both handlers have the same member pointer type, so one expression can choose between
        // them.
        auto call = Guarded(&handlers, failure ? &Handlers::fails : &Handlers::failsOtherwise);
        call(true, 42);  // signal arguments are ignored
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.text(), text);
        QCOMPARE(box.title(), QStringLiteral("tst_error_box"));
        QCOMPARE(box.icon(), QMessageBox::Critical);
        QCOMPARE(box.buttons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.modality(), Qt::ApplicationModal);
        // Guarded is given no window; the box finds its owner through SetOwnerWindow.
        QCOMPARE(box.owner(), &owner);
        QCOMPARE(handlers.steps, QStringList{"before"});
        SetOwnerWindow(nullptr);
    }

    void guardedHandlerThatSucceedsShowsNothing()
    {
        Handlers handlers;
        ErrorBoxCatcher box;
        Guarded(&handlers, &Handlers::succeeds)();
        // Waits a while for a box before concluding that there is none. The steps below show that
        // the handler did run, so the silence doesn't come from a call that never happened.
        QVERIFY(!box.wait(100));
        QCOMPARE(handlers.steps, QStringList{"done"});
    }
};

QTEST_MAIN(TestErrorBox)
#include "tst_error_box.moc"
