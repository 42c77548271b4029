// Start-up cost of the program's window against two floors: a bare Qt window of the same size,
// and the same window drawing one line of text in the program's font.
//
//   bench_startup [runs]          measures all three, `runs` times each (default 9), in turns
//   bench_startup --child KIND    one start of KIND (form, bare or text): set up the
//                                 application, build the window, show it, and at the end of its
//                                 first paint note the time; when the event loop turns next, print
//                                 it with the peak memory and the time the window was ready; exit
//
// Each start is a process of its own, and its time runs from launching the process to the end
// of the window's first paint, which is what a student waits for. The end of the first paint is
// when Qt returns from handling the window-system event during which the window painted itself
// and flushed it to the screen; what the window does after that (the program builds the pages
// not shown at start then, before it takes any input) is printed beside as the time to a ready
// window, for reference. The end of the process is not part of it either: ending is paid after
// the window has gone, and it is not the same work for all (a process that never drew text
// first loads the font configuration when it ends, in the font database's destructor). It is
// printed beside too. The bare window draws no text, so the program's figure against it
// includes finding and loading the fonts at all; the text floor pays for that too, which leaves
// what is the program's own. The figures are medians, and the ratios are what to compare across
// machines: the machines are shared and noisy.

#include <QApplication>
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
#include "timing_figures.h"

namespace {

constexpr int kWidth = 788, kHeight = 528;  // px, the program's window

// The monotonic clock, shared by the benchmark and the processes it starts, in milliseconds.
double MonotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Notes when the watched window's first paint ends, and ends the event loop when it next turns.
// The paint runs inside Qt's handling of a window-system event (the expose that shows the
// window); when that handling returns, the window and its children have been painted and the
// picture flushed to the screen. A handler that passes the event on itself, to act after the
// paint, hands it in again: the innermost return is the end of the paint.
class FirstPaintApplication : public QApplication {
public:
    using QApplication::QApplication;

    void watch(QWidget *window) { window_ = window; }
    double paintedAt() const { return paintedAt_; }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && receiver == window_ && !painting_) {
            painting_ = true;
            // Queued: taken when the loop turns next, after anything the window does right
            // after its first paint.
            QTimer::singleShot(0, this, &QCoreApplication::quit);
        }
        const bool handled = QApplication::notify(receiver, event);
        if (painting_ && paintedAt_ == 0 && receiver->isWindowType())
            paintedAt_ = MonotonicMs();
        return handled;
    }

private:
    QWidget *window_ = nullptr;
    bool painting_ = false;
    double paintedAt_ = 0;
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
// monotonic clock), the peak memory when the window was ready, and where the time went inside
// the process: the application object, the application's set-up (style, fonts, palette, icon),
// building the window, from show() to the end of the first paint, and from there to the
// window's being ready (the event loop's next turn).
int RunChild(int argc, char **argv, const char *kind)
{
    const double startedAt = MonotonicMs();
    FirstPaintApplication app(argc, argv);
    const double appMs = MonotonicMs() - startedAt;
    std::unique_ptr<QWidget> window;
    double setUpMs = 0;
    if (std::strcmp(kind, "form") == 0) {
        SetUpApplication(app);
        setUpMs = MonotonicMs() - startedAt - appMs;
        window = std::make_unique<TForm1>();
    } else {
        window = std::strcmp(kind, "text") == 0 ? std::make_unique<TextWindow>()
                                                : std::make_unique<QWidget>();
        window->setFixedSize(kWidth, kHeight);
    }
    const double builtMs = MonotonicMs() - startedAt;
    app.watch(window.get());
    window->show();
    app.exec();
    const double readyMs = MonotonicMs() - startedAt;
    if (app.paintedAt() == 0)
        qFatal("the %s window was not painted", kind);
    const double paintedMs = app.paintedAt() - startedAt;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("painted_at %.3f\npeak_kib %ld\nphases %.2f %.2f %.2f %.2f %.2f\n", app.paintedAt(),
                usage.ru_maxrss, appMs, setUpMs, builtMs - appMs - setUpMs, paintedMs - builtMs,
                readyMs - paintedMs);
    std::fflush(stdout);
    return 0;
}

struct Sample {
    double paintedMs = 0;  // from launching the process to the end of its first paint
    double readyMs = 0;    // from launching the process to the event loop's next turn
    double endedMs = 0;    // from launching the process to its end
    double peakKib = 0;
    // Launching the process up to main(), the application object, set-up, building, show to
    // the end of the first paint, and from there to the window's being ready.
    double phases[6] = {};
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
    if (fields.size() != 5)
        qFatal("the %s start printed %d phases", kind, int(fields.size()));
    double inside = 0;
    for (int i = 0; i < 5; ++i)
        sample.phases[i + 1] = fields[i].toDouble();
    for (int i = 1; i <= 4; ++i)
        inside += sample.phases[i];
    sample.phases[0] = sample.paintedMs - inside;
    sample.readyMs = sample.paintedMs + sample.phases[5];
    return sample;
}

struct Kind {
    const char *name;   // as the child takes it
    const char *label;  // as printed
    std::vector<double> paintedMs, readyMs, endedMs, peakKib, phases[6];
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
    Kind kinds[] = {{"bare", "bare window", {}, {}, {}, {}, {}, {}, {}},
                    {"text", "text floor", {}, {}, {}, {}, {}, {}, {}},
                    {"form", "Form1", {}, {}, {}, {}, {}, {}, {}}};
    for (Kind &kind : kinds)
        RunOnce(self, kind.name);  // warms the file cache for all
    // The kinds take turns, so that a busy spell of the machine weighs on all of them alike;
    // each ratio is taken within one round.
    for (int i = 0; i < runs; ++i) {
        Sample samples[3];
        for (int k = 0; k < 3; ++k) {
            samples[k] = RunOnce(self, kinds[k].name);
            kinds[k].paintedMs.push_back(samples[k].paintedMs);
            kinds[k].readyMs.push_back(samples[k].readyMs);
            kinds[k].endedMs.push_back(samples[k].endedMs);
            kinds[k].peakKib.push_back(samples[k].peakKib);
            for (int p = 0; p < 6; ++p)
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
    std::printf("  %-12s %14s %12s %12s %14s\n", "", "to 1st paint", "to ready", "peak memory",
                "process end");
    for (const Kind &kind : kinds)
        std::printf("  %-12s %11.1f ms %9.1f ms %8.0f KiB %11.1f ms\n", kind.label,
                    Median(kind.paintedMs), Median(kind.readyMs), Median(kind.peakKib),
                    Median(kind.endedMs));
    std::printf("  Form1 against each floor (goals: at most 2 x the time and 1.5 x the memory):\n");
    for (int k = 0; k < 2; ++k)
        std::printf("    %-12s %7.2f x time (rounds %.2f to %.2f)  %6.2f x memory\n",
                    kinds[k].label, Median(kinds[k].timeRatio),
                    *std::min_element(kinds[k].timeRatio.begin(), kinds[k].timeRatio.end()),
                    *std::max_element(kinds[k].timeRatio.begin(), kinds[k].timeRatio.end()),
                    Median(kinds[k].memoryRatio));
    std::printf("  where the time goes (medians, ms): launching the process up to main(), the "
                "application\n  object, set-up, building the window, show to the end of the "
                "first paint; then on to ready\n");
    for (const Kind &kind : kinds)
        std::printf("  %-12s %7.1f %7.1f %7.1f %7.1f %7.1f; %7.1f\n", kind.label,
                    Median(kind.phases[0]), Median(kind.phases[1]), Median(kind.phases[2]),
                    Median(kind.phases[3]), Median(kind.phases[4]), Median(kind.phases[5]));
    return 0;
}
