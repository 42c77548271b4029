#pragma once
// The fixture of the window's GUI tests: the application set up as main() sets it up, and a
// fresh Form1 per test, shown, exposed and active.
//
//   class TestX : public QObject {
//       Q_OBJECT
//       WindowFixture window;
//   private slots:
//       void init() { QVERIFY(window.open(WindowFixture::kInstantReveal)); }
//       void cleanup() { window.finish(); }
//       void somePage()
//       {
//           window.pages()->setCurrentPage(window.page(4));
//           auto *edit = window.find<QLineEdit>("Edit1"); ...
//       }
//   };
//
// finish() puts back every test-only setting a test may have changed (the reveal's pause and
// hooks, the file dialogs' stand-ins), so no test leaves one for the next. RegionalSettingsGuard
// changes the regional settings for one test; error boxes are read and closed by ErrorBoxCatcher
// (error_box_catcher.h).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "lab/journal/qt/journal_recovery.h"
#include "lab/journal/qt/journal_settings.h"
#include "toolkit/page_control.h"
#include "toolkit/result_caption.h"
#include "toolkit/save_file.h"

class WindowFixture {
public:
    WindowFixture() { SetUpOnce(); }
    ~WindowFixture() { finish(); }

    // How the results appear: at the reveal's pace, or all at once for the tests whose subject
    // is not the pace.
    enum Reveal { kPacedReveal, kInstantReveal };

    // Builds a fresh window, shows it and waits until it is exposed and active.
    bool open(Reveal reveal = kPacedReveal)
    {
        close();
        ForgetWhatEarlierTestsLeft();
        if (reveal == kInstantReveal)
            SetRevealPauseForTests(0);
        form_ = std::make_unique<TForm1>();
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get()))
            return false;
        form_->activateWindow();
        return QTest::qWaitForWindowActive(form_.get());
    }

    // Closes the window; a test that closes and opens it again keeps its settings.
    void close() { form_.reset(); }

    // The end of a test: every test-only setting back as the program has it, then the window
    // closed.
    void finish()
    {
        SetRevealTestHooks({});
        SetRevealPauseForTests(kRevealPauseMs);
        SetSavePathChooserForTests({});
        SetOpenPathChooserForTests({});
        close();
    }

    TForm1 *form() const { return form_.get(); }

    // The control of that name and type in the window; a missing one ends the test program
    // with its name, as no test can go on without it.
    template <class T = QWidget>
    T *find(const char *objectName) const
    {
        T *found = form_ ? form_->findChild<T *>(QString::fromLatin1(objectName)) : nullptr;
        if (!found)
            qFatal("The window has no %s named \"%s\"", T::staticMetaObject.className(),
                   objectName);
        return found;
    }

    // The window's page control and its page `n` (1 to 8), TabSheet1 ... TabSheet8.
    PageControl *pages() const { return find<PageControl>("PageControl1"); }
    QWidget *page(int n) const
    {
        return find<QWidget>(qPrintable(QStringLiteral("TabSheet%1").arg(n)));
    }

private:
    // Each test function starts from nothing remembered (folders, instruments, check boxes, the
    // journals left unsaved), whatever ran before it, so it passes alone and in any order; a
    // window opened again within one function remembers what the function did.
    static void SetUpOnce()
    {
        static bool done = false;
        if (done)
            return;
        done = true;
        SetUpApplication(*qApp);
        // Closing a test's window must not end the test program.
        qApp->setQuitOnLastWindowClosed(false);
        // The journal's recovery files and the remembered folders go into folders of this test
        // program's own, never into the user's (a test that needs a folder of its own sets it
        // after this).
        qputenv("XDG_DATA_HOME", QFile::encodeName(Home().filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home().filePath(QStringLiteral("config"))));
    }

    static QTemporaryDir &Home()
    {
        static QTemporaryDir home;
        return home;
    }

    // Each test function (and each row of its data) meets the program as a user who never ran
    // it: no recovery file, remembered instruments or folders left by the tests before it, so
    // that every test passes alone and in any order. Windows opened again within one test keep
    // what the earlier ones left, as a program started again does.
    // Each test function (and each row of its data) starts as a new user would: nothing
    // remembered in the settings, no journal an earlier one left unsaved to be offered at the top.
    static void ForgetWhatEarlierTestsLeft()
    {
        SetUpOnce();
        static QByteArray last;
        const char *function = QTest::currentTestFunction();
        if (!function)
            return;
        const QByteArray test = QByteArray(function) + '/' + QTest::currentDataTag();
        if (test == last)
            return;
        last = test;
        JournalSettings().clear();
        for (const char *folder : {"data", "config"})
            QDir(Home().filePath(QString::fromLatin1(folder))).removeRecursively();
        // A test may have put the data folder elsewhere.
        QDir(RecoveryFolder()).removeRecursively();
    }

    std::unique_ptr<TForm1> form_;
};

// Sets the regional settings to `locale` and announces the change to every window, as the
// system does; the previous settings come back, announced again, when the guard goes.
class RegionalSettingsGuard {
public:
    explicit RegionalSettingsGuard(const QLocale &locale) : previous_(QLocale())
    {
        QLocale::setDefault(locale);
        Announce();
    }
    ~RegionalSettingsGuard()
    {
        QLocale::setDefault(previous_);
        Announce();
    }
    RegionalSettingsGuard(const RegionalSettingsGuard &) = delete;
    RegionalSettingsGuard &operator=(const RegionalSettingsGuard &) = delete;

private:
    static void Announce()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            QEvent change(QEvent::LocaleChange);
            QApplication::sendEvent(window, &change);
        }
    }

    QLocale previous_;
};
