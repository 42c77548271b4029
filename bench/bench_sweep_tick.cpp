// Measures one sweep tick of graph 1 end to end in the real window: the timer handler (the
// tick's conversions and formulas, three points added, the sweep capacitance written) and the
// repaint of the chart that shows them, over whole 151-point sweeps, flat and in 3D with the
// gradient. A tick has 100 ms; the figure says how much of it the program uses.
//
// Every tick moves the bottom axis's automatic maximum, so the chart's cached layer is never
// reused within a sweep: a tick's repaint lays the cached backdrop and paints the scale, the
// series and the marker over it. The same sweeps with the chart painted whole at every frame
// (as before the cache) take turns with them, so that the two meet the same spells of a busy
// machine; the ratio is the median of the ratios of the two within each pair of sweeps.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "core/number_text.h"
#include "toolkit/chart_view.h"
#include "toolkit/page_control.h"
#include "toolkit/static_text.h"

namespace {

constexpr int kSweepsPerLook = 7;

double Percentile(QList<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[qMin(values.size() - 1, int(share * values.size()))];
}

}  // namespace

class SweepTickBench {
public:
    explicit SweepTickBench(TForm1 &form) : form_(form) {}

    void fillStore()
    {
        form_.Edit3->setText(QStringLiteral("50"));
        const char *store[6] = {"100", "60", "80", "0.01", "0.006", "0.008"};
        QLineEdit *edits[6] = {form_.Edit6, form_.Edit7,  form_.Edit8,
                               form_.Edit9, form_.Edit10, form_.Edit11};
        for (int i = 0; i < 6; ++i)
            edits[i]->setText(QString::fromLatin1(store[i]));
        form_.ComboBox1->setCurrentText(QStringLiteral("0.1"));
        form_.StaticText35->setText(QStringLiteral("1"));
    }

    void setLook(bool depth)
    {
        form_.Chart1->setView3D(depth);
        form_.Chart1->setGradientVisible(depth);
    }

    // Per tick of one whole sweep: handler alone and handler plus repaint, in microseconds.
    void sweep(bool cached, QList<double> &handler, QList<double> &withPaint)
    {
        form_.Chart1->setLayerCached(cached);
        form_.Button1Click();
        QElapsedTimer clock;
        while (form_.Timer1->isActive()) {
            clock.start();
            form_.Timer1Timer();
            const qint64 handled = clock.nsecsElapsed();
            form_.Chart1->repaint();
            const qint64 painted = clock.nsecsElapsed();
            handler << handled / 1000.0;
            withPaint << painted / 1000.0;
        }
    }

    qsizetype layerBytes() const { return form_.Chart1->layerBytes(); }

private:
    TForm1 &form_;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    // The step list's texts are read with the point here, so the store and step use it too.
    SetDecimalSeparator(U'.');

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::printf("window not exposed\n");
    SweepTickBench bench(form);
    bench.fillStore();

    for (bool depth : {false, true}) {
        bench.setLook(depth);
        QList<double> handler, cached, whole, ratios;
        for (int run = 0; run < kSweepsPerLook; ++run) {
            QList<double> handled, withCache, painted, ignored;
            bench.sweep(true, handled, withCache);
            bench.sweep(false, ignored, painted);
            handler << handled;
            cached << withCache;
            whole << painted;
            ratios << Percentile(withCache, 0.5) / Percentile(painted, 0.5);
        }
        std::printf("%s: %lld ticks each way\n", depth ? "3D with gradient" : "flat",
                    static_cast<long long>(handler.size()));
        std::printf(
            "  timer handler (tick, three points, capacitance): median %.1f us, 90%% %.1f us\n",
            Percentile(handler, 0.5), Percentile(handler, 0.9));
        std::printf(
            "  handler + repaint of the chart:                   median %.1f us, 90%% %.1f us\n",
            Percentile(cached, 0.5), Percentile(cached, 0.9));
        std::printf(
            "  the same, the chart painted whole:                median %.1f us, 90%% %.1f us\n",
            Percentile(whole, 0.5), Percentile(whole, 0.9));
        std::printf("  cached against whole, median of %d pairs of sweeps: %.2f\n", kSweepsPerLook,
                    Percentile(ratios, 0.5));
    }
    QList<double> handled, painted;
    bench.sweep(true, handled, painted);
    std::printf("the chart's cached images after a sweep: %lld bytes\n",
                static_cast<long long>(bench.layerBytes()));
    return 0;
}
