// Start-up cost of the program's window against two floors: a bare Qt window of the same size,
// and the same window drawing one line of text in the program's font.
//
//   bench_startup [runs]          measures all three, `runs` times each (default 9), in turns
//   bench_startup --child KIND    one start of KIND (form, bare or text): set up the
//                                 application, build the window, show it, and at the end of its
//                                 first paint print the time and the peak memory; then exit
//
// Each start is a process of its own, and its time runs from launching the process to the end
// of the window's first paint, which is what a student waits for. The end of the process is not
// part of it: ending is paid after the window has gone, and it is not the same work for all
// (a process that never drew text first loads the font configuration when it ends, in the font
// database's destructor). It is printed beside, for reference. The bare window draws no text,
// so the program's figure against it includes finding and loading the fonts at all; the text
// floor pays for that too, which leaves what is the program's own. The figures are medians,
// and the ratios are what to compare across machines: the machines are shared and noisy.

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "toolkit/fonts.h"

namespace {

constexpr int kWidth = 788, kHeight = 528;  // px, the program's window

// The monotonic clock, shared by the benchmark and the processes it starts, in milliseconds.
double MonotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Ends the event loop as soon as the watched window has finished its first paint.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued, so the paint in progress (its children's too, and the flush to the
            // screen) completes first.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

// The text floor: the bare window with one line in the program's font, as the program's window
// draws its texts (the font it maps the layout's "MS Sans Serif" to, at the window's size).
class TextWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(LayoutFont(-11));
        painter.drawText(16, 24, QStringLiteral("Резонанс струмів у колі змінного струму"));
    }
};

// One start, as the benchmark's child. Prints when the first paint ended (on the shared
// monotonic clock), the peak memory by then, and where the time went inside the process: the
// application object, the application's set-up (style, fonts, palette, icon), building the
// window, and from show() to the end of the first paint.
int RunChild(int argc, char **argv, const char *kind)
{
    QElapsedTimer phase;
    phase.start();
    QApplication app(argc, argv);
    const double appMs = phase.nsecsElapsed() / 1e6;
    std::unique_ptr<QWidget> window;
    double setUpMs = 0;
    if (std::strcmp(kind, "form") == 0) {
        SetUpApplication(app);
        setUpMs = phase.nsecsElapsed() / 1e6 - appMs;
        window = std::make_unique<TForm1>();
    } else {
        window = std::strcmp(kind, "text") == 0 ? std::make_unique<TextWindow>()
                                                : std::make_unique<QWidget>();
        window->setFixedSize(kWidth, kHeight);
    }
    const double builtMs = phase.nsecsElapsed() / 1e6;
    FirstPaint watcher;
    window->installEventFilter(&watcher);
    window->show();
    app.exec();
    const double paintedAt = MonotonicMs();
    const double paintedMs = phase.nsecsElapsed() / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("painted_at %.3f\npeak_kib %ld\nphases %.2f %.2f %.2f %.2f\n", paintedAt,
                usage.ru_maxrss, appMs, setUpMs, builtMs - appMs - setUpMs, paintedMs - builtMs);
    std::fflush(stdout);
    return 0;
}

struct Sample {
    double paintedMs = 0;  // from launching the process to the end of its first paint
    double endedMs = 0;    // from launching the process to its end
    double peakKib = 0;
    // Launching the process up to main(), the application object, set-up, building, show to
    // the end of the first paint.
    double phases[5] = {};
};

double Field(const QByteArray &out, const char *name)
{
    const QByteArray key = QByteArray(name) + ' ';
    const int at = out.indexOf(key);
    if (at < 0)
        qFatal("the child printed no %s", name);
    const int from = at + key.size();
    return out.mid(from, out.indexOf('\n', from) - from).trimmed().toDouble();
}

Sample RunOnce(const QString &self, const char *kind)
{
    QProcess child;
    const double launched = MonotonicMs();
    child.start(self, {"--child", QString::fromLatin1(kind)});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        qFatal("the %s start failed", kind);
    Sample sample;
    sample.endedMs = MonotonicMs() - launched;
    const QByteArray out = child.readAllStandardOutput();
    sample.paintedMs = Field(out, "painted_at") - launched;
    sample.peakKib = Field(out, "peak_kib");
    const int phasesAt = out.indexOf("phases ");
    const QList<QByteArray> fields = out.mid(phasesAt + 7).trimmed().split(' ');
    double inside = 0;
    for (int i = 0; i < 4 && i < fields.size(); ++i) {
        sample.phases[i + 1] = fields[i].toDouble();
        inside += sample.phases[i + 1];
    }
    sample.phases[0] = sample.paintedMs - inside;
    return sample;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Kind {
    const char *name;   // as the child takes it
    const char *label;  // as printed
    std::vector<double> paintedMs, endedMs, peakKib, phases[5];
    std::vector<double> timeRatio, memoryRatio;  // the program's against this, per round
};

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv, argv[2]);

    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 9;
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    Kind kinds[] = {{"bare", "bare window", {}, {}, {}, {}, {}, {}},
                    {"text", "text floor", {}, {}, {}, {}, {}, {}},
                    {"form", "Form1", {}, {}, {}, {}, {}, {}}};
    for (Kind &kind : kinds)
        RunOnce(self, kind.name);  // warms the file cache for all
    // The kinds take turns, so that a busy spell of the machine weighs on all of them alike;
    // each ratio is taken within one round.
    for (int i = 0; i < runs; ++i) {
        Sample samples[3];
        for (int k = 0; k < 3; ++k) {
            samples[k] = RunOnce(self, kinds[k].name);
            kinds[k].paintedMs.push_back(samples[k].paintedMs);
            kinds[k].endedMs.push_back(samples[k].endedMs);
            kinds[k].peakKib.push_back(samples[k].peakKib);
            for (int p = 0; p < 5; ++p)
                kinds[k].phases[p].push_back(samples[k].phases[p]);
        }
        for (int k = 0; k < 2; ++k) {
            kinds[k].timeRatio.push_back(samples[2].paintedMs / samples[k].paintedMs);
            kinds[k].memoryRatio.push_back(samples[2].peakKib / samples[k].peakKib);
        }
    }
    const QByteArray platform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                    ? qgetenv("QT_QPA_PLATFORM")
                                    : QByteArray("xcb");
    std::printf("Start-up, platform %s, medians of %d runs; a %d x %d window\n",
                platform.constData(), runs, kWidth, kHeight);
    std::printf("  %-12s %14s %12s %14s\n", "", "to 1st paint", "peak memory", "process end");
    for (const Kind &kind : kinds)
        std::printf("  %-12s %11.1f ms %8.0f KiB %11.1f ms\n", kind.label, Median(kind.paintedMs),
                    Median(kind.peakKib), Median(kind.endedMs));
    std::printf("  Form1 against each floor (goals: at most 2 x the time and 1.5 x the memory):\n");
    for (int k = 0; k < 2; ++k)
        std::printf("    %-12s %7.2f x time (rounds %.2f to %.2f)  %6.2f x memory\n",
                    kinds[k].label, Median(kinds[k].timeRatio),
                    *std::min_element(kinds[k].timeRatio.begin(), kinds[k].timeRatio.end()),
                    *std::max_element(kinds[k].timeRatio.begin(), kinds[k].timeRatio.end()),
                    Median(kinds[k].memoryRatio));
    std::printf("  where the time to the first paint goes (medians, ms): launching the process "
                "up to main(),\n  the application object, set-up, building the window, show to "
                "the end of the first paint\n");
    for (const Kind &kind : kinds)
        std::printf("  %-12s %7.1f %7.1f %7.1f %7.1f %7.1f\n", kind.label, Median(kind.phases[0]),
                    Median(kind.phases[1]), Median(kind.phases[2]), Median(kind.phases[3]),
                    Median(kind.phases[4]));
    return 0;
}
