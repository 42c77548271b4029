#pragma once
// Other programs started from a test: poppler's tools that read a saved PDF, and the test's own
// program as a child to be killed. posix_spawn rather than QProcess: qemu-user, under which the
// arm64 build's tests run, refuses the clone with a process descriptor that QProcess starts every
// process with ("fork failure: Invalid argument"), and takes posix_spawn's. Where the tests run
// under an emulator (CTest sets REZONANS_TEST_EMULATOR in a cross build), a program of this build
// is started through it, as the machine cannot start it itself.

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;
    ~ChildProcess();  // a child still running is killed and reaped

    // PROGRAM is looked up on PATH where it has no slash; its standard output and error are
    // read through pipes. False where it cannot be started.
    bool start(const QString &program, const QStringList &arguments);
    // Reads until standard output holds MARKER, the child ends or MS milliseconds pass; true
    // once the marker is there.
    bool readUntil(const QByteArray &marker, int ms);
    // Reads to the end and reaps the child, for at most MS milliseconds; false if it still runs.
    bool waitForFinished(int ms);
    void kill();  // SIGKILL

    QByteArray output() const { return output_; }
    QByteArray errors() const { return errors_; }
    bool running() const { return pid_ > 0; }
    // How it ended, once waitForFinished said so: its exit code, or the signal that ended it.
    std::optional<int> exitCode() const { return exitCode_; }
    std::optional<int> signal() const { return signal_; }

private:
    bool readFor(int ms, const QByteArray *marker);
    bool reap(bool wait);

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    QByteArray output_;
    QByteArray errors_;
    std::optional<int> exitCode_;
    std::optional<int> signal_;
};

// What PROGRAM ARGUMENTS writes on its standard output, where it ends with 0 within MS
// milliseconds; nothing where it cannot be started, fails or takes longer.
std::optional<QByteArray> RunTool(const QString &program, const QStringList &arguments,
                                  int ms = 30000);
