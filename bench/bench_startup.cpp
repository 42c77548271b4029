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

// Prints the peak memory and where the time went inside the process: the application object,
// the application's set-up (style, fonts, palette, icon), building the window, and from show()
// to the end of the first paint.
int RunChild(int argc, char **argv, bool form)
{
    QElapsedTimer phase;
    phase.start();
    QApplication app(argc, argv);
    const double appMs = phase.nsecsElapsed() / 1e6;
    std::unique_ptr<QWidget> window;
    double setUpMs = 0;
    if (form) {
        SetUpApplication(app);
        setUpMs = phase.nsecsElapsed() / 1e6 - appMs;
        window = std::make_unique<TForm1>();
    } else {
        window = std::make_unique<QWidget>();
        window->setFixedSize(788, 528);
    }
    const double builtMs = phase.nsecsElapsed() / 1e6;
    FirstPaint watcher;
    window->installEventFilter(&watcher);
    window->show();
    app.exec();
    const double paintedMs = phase.nsecsElapsed() / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_kib %ld\nphases %.2f %.2f %.2f %.2f\n", usage.ru_maxrss, appMs, setUpMs,
                builtMs - appMs - setUpMs, paintedMs - builtMs);
    return 0;
}

struct Sample {
    double ms = 0;
    double peakKib = 0;
    double phases[4] = {};  // application object, set-up, building, show to first paint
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
        sample.peakKib = out.mid(at + 9, out.indexOf('\n', at) - at - 9).trimmed().toDouble();
    const int phasesAt = out.indexOf("phases ");
    if (phasesAt >= 0) {
        const QList<QByteArray> fields = out.mid(phasesAt + 7).trimmed().split(' ');
        for (int i = 0; i < 4 && i < fields.size(); ++i)
            sample.phases[i] = fields[i].toDouble();
    }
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
    std::vector<double> formPhases[4], barePhases[4];
    RunOnce(self, "bare");  // warms the file cache for both
    RunOnce(self, "form");
    for (int i = 0; i < runs; ++i) {
        const Sample bare = RunOnce(self, "bare");
        const Sample form = RunOnce(self, "form");
        bareMs.push_back(bare.ms);
        formMs.push_back(form.ms);
        bareKib.push_back(bare.peakKib);
        formKib.push_back(form.peakKib);
        for (int p = 0; p < 4; ++p) {
            barePhases[p].push_back(bare.phases[p]);
            formPhases[p].push_back(form.phases[p]);
        }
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
    std::printf("  inside the process (medians, ms): application object, set-up, building the "
                "window, show to first paint\n");
    std::printf("  bare window: %7.1f %7.1f %7.1f %7.1f\n", Median(barePhases[0]),
                Median(barePhases[1]), Median(barePhases[2]), Median(barePhases[3]));
    std::printf("  Form1:       %7.1f %7.1f %7.1f %7.1f\n", Median(formPhases[0]),
                Median(formPhases[1]), Median(formPhases[2]), Median(formPhases[3]));
    return 0;
}
