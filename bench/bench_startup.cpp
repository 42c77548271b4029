// Start-up cost of the program's window against a bare Qt window of the same size.
//
//   bench_startup [runs]          measures both, `runs` times each (default 9), interleaved
//   bench_startup --child form    one start: set up the application, build Form1, show it,
//   bench_startup --child bare    wait for its first paint, exit; prints the peak memory
//
// Each start is a process of its own, so the wall time covers everything a student waits for
// (loading Qt, fonts, resources, building the pages) and the peak memory is the process's own.
// The figures are medians, and the ratio against the bare window is what to compare across
// machines: the machines are shared and noisy.

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/application_setup.h"
#include "app/main_window.h"

namespace {

// Ends the event loop as soon as the watched window has finished its first paint.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued, so the paint in progress (and its children's) completes first.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

int RunChild(int argc, char **argv, bool form)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (form) {
        SetUpApplication(app);
        window = std::make_unique<TForm1>();
    } else {
        window = std::make_unique<QWidget>();
        window->setFixedSize(788, 528);
    }
    FirstPaint watcher;
    window->installEventFilter(&watcher);
    window->show();
    app.exec();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_kib %ld\n", usage.ru_maxrss);
    return 0;
}

struct Sample {
    double ms = 0;
    double peakKib = 0;
};

Sample RunOnce(const QString &self, const char *kind)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(self, {"--child", QString::fromLatin1(kind)});
    child.waitForFinished(60000);
    Sample sample;
    sample.ms = clock.nsecsElapsed() / 1e6;
    const QByteArray out = child.readAllStandardOutput();
    const int at = out.indexOf("peak_kib ");
    if (at >= 0)
        sample.peakKib = out.mid(at + 9).trimmed().toDouble();
    return sample;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv, std::strcmp(argv[2], "form") == 0);

    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 9;
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> formMs, bareMs, formKib, bareKib;
    RunOnce(self, "bare");  // warms the file cache for both
    RunOnce(self, "form");
    for (int i = 0; i < runs; ++i) {
        const Sample bare = RunOnce(self, "bare");
        const Sample form = RunOnce(self, "form");
        bareMs.push_back(bare.ms);
        formMs.push_back(form.ms);
        bareKib.push_back(bare.peakKib);
        formKib.push_back(form.peakKib);
    }
    const QByteArray platform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                    ? qgetenv("QT_QPA_PLATFORM")
                                    : QByteArray("xcb");
    std::printf("Start-up to first paint, platform %s, median of %d runs\n",
                platform.constData(), runs);
    std::printf("  bare window: %7.1f ms  %8.0f KiB peak\n", Median(bareMs), Median(bareKib));
    std::printf("  Form1:       %7.1f ms  %8.0f KiB peak\n", Median(formMs), Median(formKib));
    std::printf("  ratio:       %7.2f x   %8.2f x      (goals: at most 2 x and 1.5 x)\n",
                Median(formMs) / Median(bareMs), Median(formKib) / Median(bareKib));
    return 0;
}
