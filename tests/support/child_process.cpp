#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QThread>
#include <cerrno>
#include <string>
#include <vector>

extern char **environ;

namespace {

void CloseFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

ChildProcess::~ChildProcess()
{
    if (running()) {
        kill();
        reap(true);
    }
    CloseFd(outFd_);
    CloseFd(errFd_);
}

bool ChildProcess::start(const QString &program, const QStringList &arguments)
{
    QStringList command{program};
    command += arguments;
    // A program given by its path is this build's own, and runs only through the emulator the
    // tests run under; the machine's tools are named alone and run as they are.
    const QByteArray emulator = qgetenv("REZONANS_TEST_EMULATOR");
    if (!emulator.isEmpty() && program.contains(u'/'))
        command = QString::fromLocal8Bit(emulator).split(u' ', Qt::SkipEmptyParts) + command;

    std::vector<std::string> texts;
    for (const QString &part : command)
        texts.push_back(part.toLocal8Bit().toStdString());
    std::vector<char *> argv;
    for (std::string &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (failed != 0) {
        ::close(out[0]);
        ::close(err[0]);
        return false;
    }
    pid_ = pid;
    outFd_ = out[0];
    errFd_ = err[0];
    output_.clear();
    errors_.clear();
    exitCode_.reset();
    signal_.reset();
    return true;
}

// Reads whatever both pipes hold until both are at their end, MARKER is in the output, or MS
// milliseconds pass. True where the pipes reached their end (or the marker came).
bool ChildProcess::readFor(int ms, const QByteArray *marker)
{
    const QDeadlineTimer deadline(ms);
    while (outFd_ >= 0 || errFd_ >= 0) {
        if (marker && output_.contains(*marker))
            return true;
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        const int left = int(deadline.remainingTime());
        if (left == 0)
            return false;
        const int ready = ::poll(fds, 2, left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                CloseFd(i == 0 ? outFd_ : errFd_);
            else
                (i == 0 ? output_ : errors_).append(buffer, n);
        }
    }
    return !marker || output_.contains(*marker);
}

bool ChildProcess::reap(bool wait)
{
    int status = 0;
    pid_t done;
    do
        done = ::waitpid(pid_, &status, wait ? 0 : WNOHANG);
    while (done < 0 && errno == EINTR);
    if (done != pid_)
        return false;
    pid_ = -1;
    if (WIFEXITED(status))
        exitCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        signal_ = WTERMSIG(status);
    return true;
}

bool ChildProcess::readUntil(const QByteArray &marker, int ms)
{
    return readFor(ms, &marker);
}

bool ChildProcess::waitForFinished(int ms)
{
    if (!running())
        return true;
    const QDeadlineTimer deadline(ms);
    if (!readFor(ms, nullptr))
        return false;
    // Both pipes are closed; the child may still be on its way out.
    while (!reap(false)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

void ChildProcess::kill()
{
    if (running())
        ::kill(pid_, SIGKILL);
}

std::optional<QByteArray> RunTool(const QString &program, const QStringList &arguments, int ms)
{
    ChildProcess child;
    if (!child.start(program, arguments))
        return std::nullopt;
    if (!child.waitForFinished(ms) || child.exitCode() != 0)
        return std::nullopt;
    return child.output();
}
