// Timing fidelity and idle cost of the real window.
//
//   bench_timing pace            a real sweep of graph 1 (start 1, end 16, step 0,1: 151 ticks
//                                of 100 ms, 15.1 s) and a real fifteen-caption reveal (3.0 s),
//                                each measured against its nominal duration, 3 runs each
//   bench_timing idle [s]        the window open with only the clock running: CPU time used
//                                over `s` seconds (default 60) as a share of one core
//   bench_timing sweeps [min]    graph 1 swept again and again for `min` minutes (default 10):
//                                resident memory after every sweep; printed each minute, and
//                                at the end the growth per sweep, fitted by least squares to
//                                the sweeps after the first minute (the warm-up), and the total
//
// Everything is done through the controls, as a student would, found by their names.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "core/number_text.h"
#include "timing_figures.h"

namespace {

template <class T>
T *Find(TForm1 &form, const char *name)
{
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

QString Sep()
{
    return QString(QChar(char16_t(DecimalSeparator())));
}

// Readings of a coil that gives the course's worked example; the store is filled by the real
// coil test, reveal included.
void RunCoilTest(TForm1 &form)
{
    const char *names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
    const QString readings[] = {"100", "0" + Sep() + "5", "50", "60", "0" + Sep() + "5"};
    for (int i = 0; i < 5; ++i)
        Find<QLineEdit>(form, names[i])->setText(readings[i]);
    Find<QAbstractButton>(form, "BitBtn3")->click();
}

void PrepareGraph1(TForm1 &form)
{
    Find<QCheckBox>(form, "CheckBox1")->setChecked(true);
    Find<QCheckBox>(form, "CheckBox2")->setChecked(true);
    Find<QComboBox>(form, "ComboBox1")->setEditText("0" + Sep() + "1");
}

// From the click on the start button to the tick that stops the sweep (the start buttons come
// back enabled with it). The wait is a real event loop, looking at the button every
// millisecond, so the measuring costs next to nothing and is off by a millisecond at most.
double SweepMs(TForm1 &form)
{
    auto *start = Find<QAbstractButton>(form, "Button1");
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (start->isEnabled())
            loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    start->click();
    look.start();
    loop.exec();
    return clock.nsecsElapsed() / 1e6;
}

// Runs the event loop for that long, as the program's own loop runs: asleep between events.
void RunEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void Pace(TForm1 &form)
{
    RunCoilTest(form);
    PrepareGraph1(form);
    std::vector<double> sweeps, reveals;
    for (int i = 0; i < 3; ++i)
        sweeps.push_back(SweepMs(form));
    auto *ok = Find<QAbstractButton>(form, "BitBtn4");
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        ok->click();  // returns after the fifteenth caption
        reveals.push_back(clock.nsecsElapsed() / 1e6);
    }
    const double sweep = Median(sweeps), reveal = Median(reveals);
    std::printf("Sweep of 151 ticks:      %8.1f ms, %.4f of 15.1 s (goal 1.00 to 1.02)\n", sweep,
                sweep / 15100.0);
    std::printf("Reveal of 15 captions:   %8.1f ms, %.4f of 3.0 s (goal within 2 %%)\n", reveal,
                reveal / 3000.0);
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Idle(int seconds)
{
    RunEventLoop(1000);  // first paint and settling
    const double before = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    RunEventLoop(seconds * 1000);
    const double used = CpuSeconds() - before;
    const double wall = clock.nsecsElapsed() / 1e9;
    std::printf("Idle over %.0f s: CPU %.3f s, %.3f %% of one core (goal at most 0.5 %%)\n", wall,
                used, 100.0 * used / wall);
}

long ResidentKib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// The least-squares line through the points: its slope, and the slope's standard error.
struct Fit {
    double slope = 0;
    double error = 0;
};

Fit FitLine(const std::vector<double> &x, const std::vector<double> &y)
{
    const double n = double(x.size());
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / n;
        my += y[i] / n;
    }
    double sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    Fit fit;
    fit.slope = sxx > 0 ? sxy / sxx : 0;
    double residuals = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double r = y[i] - my - fit.slope * (x[i] - mx);
        residuals += r * r;
    }
    if (x.size() > 2 && sxx > 0)
        fit.error = std::sqrt(residuals / (n - 2) / sxx);
    return fit;
}

// Sweeps graph 1 for that many minutes. A leak of a few hundred bytes a sweep is far below the
// page-sized steps of the resident memory, and minute-to-minute differences would not show it;
// the slope through every sweep's reading does.
void Sweeps(TForm1 &form, int minutes)
{
    constexpr int kWarmUpMinutes = 1;  // caches, fonts and the allocator's pools fill here
    RunCoilTest(form);
    PrepareGraph1(form);
    SweepMs(form);  // the first sweep sets up the chart's caches
    const long first = ResidentKib();
    std::vector<double> sweepNumbers, residentBytes;
    QElapsedTimer clock;
    clock.start();
    int sweeps = 0;
    for (int minute = 1; minute <= minutes; ++minute) {
        while (clock.elapsed() < minute * 60000LL) {
            SweepMs(form);
            ++sweeps;
            if (minute > kWarmUpMinutes) {
                sweepNumbers.push_back(sweeps);
                residentBytes.push_back(ResidentKib() * 1024.0);
            }
        }
        std::printf("after %2d min, %4d sweeps: resident %ld KiB (%+ld)\n", minute, sweeps,
                    ResidentKib(), ResidentKib() - first);
        std::fflush(stdout);
    }
    std::printf("growth over %d min, %d sweeps: %+ld KiB (goal under 1024)\n", minutes, sweeps,
                ResidentKib() - first);
    if (sweepNumbers.size() < 3) {
        std::printf("too short for the growth per sweep: run more than %d min\n",
                    kWarmUpMinutes + 1);
        return;
    }
    const Fit fit = FitLine(sweepNumbers, residentBytes);
    std::printf("growth per sweep after the first %d min, least squares over %zu sweeps: "
                "%+.0f bytes (standard error %.0f)\n",
                kWarmUpMinutes, sweepNumbers.size(), fit.slope, fit.error);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the window was not exposed");
    const std::string mode = argc >= 2 ? argv[1] : "pace";
    if (mode == "idle") {
        Idle(argc >= 3 ? std::atoi(argv[2]) : 60);
    } else if (mode == "sweeps") {
        Sweeps(form, argc >= 3 ? std::max(1, std::atoi(argv[2])) : 10);
    } else {
        Pace(form);
    }
    return 0;
}
