// The chart pages and the animated sweeps, driven through the real window: the start buttons,
// the timer handlers tick by tick, the shared sweep capacitance, and a sweep whose tick fails.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "support/error_box_catcher.h"
#include "support/exact_double.h"
#include "support/window_fixture.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/error_box.h"
#include "toolkit/fonts.h"
#include "toolkit/page_control.h"
#include "toolkit/panel.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

namespace {

// The x values Cs, Cs + h, ... of a sweep, each the double nearest its decimal, for whole
// hundredths of a microfarad.
QList<double> Capacitances(int startHundredths, int stepHundredths, int count)
{
    QList<double> xs;
    for (int k = 0; k < count; ++k) {
        const int c = startHundredths + k * stepHundredths;
        xs << QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')).toDouble();
    }
    return xs;
}

QList<ExactDouble> Exact(const QList<double> &values)
{
    QList<ExactDouble> exact;
    for (double v : values)
        exact << ExactDouble{v};
    return exact;
}

QList<ExactDouble> Xs(const LineSeries *series)
{
    QList<double> xs;
    for (const ChartPoint &p : series->points())
        xs << p.x;
    return Exact(xs);
}

}  // namespace

class TestGraphSweeps : public QObject {
    Q_OBJECT

    WindowFixture window;

    TForm1 *form() const { return window.form(); }
    LineSeries *series(int n) const
    {
        return form()->findChild<LineSeries *>(QStringLiteral("Series%1").arg(n));
    }
    QTimer *timer(int graph) const
    {
        return window.find<QTimer>(qPrintable(QStringLiteral("Timer%1").arg(graph)));
    }
    QPushButton *start(int graph) const
    {
        return window.find<QPushButton>(qPrintable(QStringLiteral("Button%1").arg(graph)));
    }
    QString capacitance() const { return window.find<StaticText>("StaticText35")->text(); }
    void setStep(const char *step)
    {
        window.find<QComboBox>("ComboBox1")->setCurrentText(QString::fromUtf8(step));
    }
    QList<bool> startButtons() const
    {
        return {start(1)->isEnabled(), start(2)->isEnabled(), start(3)->isEnabled()};
    }

    // The coil parameter store and the frequency as a coil test leaves them (f = 50 Hz,
    // Yк = 0.01 S, gк = 0.006 S, bк = 0.008 S), the voltage at its start value of 200 V.
    void fillStore()
    {
        window.find<QLineEdit>("Edit3")->setText(QStringLiteral("50"));
        const char *store[6][2] = {{"Edit6", "100"},  {"Edit7", "60"},     {"Edit8", "80"},
                                   {"Edit9", "0,01"}, {"Edit10", "0,006"}, {"Edit11", "0,008"}};
        for (auto &[name, text] : store)
            window.find<QLineEdit>(name)->setText(QString::fromLatin1(text));
        window.find<StaticText>("StaticText35")->setText(QStringLiteral("1"));
    }

    // One tick as the timer delivers it: through the same guard as the connection.
    void tick(int graph)
    {
        void (TForm1::*handlers[3])() = {&TForm1::Timer1Timer, &TForm1::Timer2Timer,
                                         &TForm1::Timer3Timer};
        RunGuarded(form(), handlers[graph - 1]);
    }
    void press(int graph)
    {
        void (TForm1::*handlers[3])() = {&TForm1::Button1Click, &TForm1::Button2Click,
                                         &TForm1::Button3Click};
        RunGuarded(form(), handlers[graph - 1]);
    }
    // Ticks until the graph's timer goes off; the number of ticks it took.
    int runToTheEnd(int graph)
    {
        int ticks = 0;
        while (timer(graph)->isActive() && ticks < 1000) {
            tick(graph);
            ++ticks;
        }
        return ticks;
    }

    std::unique_ptr<RegionalSettingsGuard> comma_;

private slots:
    void init()
    {
        QVERIFY(window.open());
        // The step list's items carry a comma, as the regional settings of the course have.
        comma_ =
            std::make_unique<RegionalSettingsGuard>(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    }
    void cleanup()
    {
        window.close();
        comma_.reset();
    }

    void chartPages_data()
    {
        QTest::addColumn<int>("graph");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("leftTitle");
        QTest::addColumn<double>("leftMinimum");
        QTest::addColumn<double>("leftMaximum");
        QTest::addColumn<bool>("leftAutomatic");
        QTest::addColumn<QStringList>("seriesNames");
        QTest::addColumn<QList<QColor>>("colours");
        QTest::newRow("Chart1") << 1
                                << "Графік залежності струмів І, Ік, Іс електричного кола від "
                                   "величини ємності конденсатора С"
                                << "Струми І, Ік, Іс (А)" << 0.0 << 0.0 << true
                                << QStringList{"Series1", "Series2", "Series3"}
                                << QList<QColor>{clRed, clGreen, clBlue};
        QTest::newRow("Chart2") << 2
                                << "Графік залежності коефіцієнта потужності електричного кола від "
                                   "зміни величини емності конденсатора С"
                                << "Коефіцієнт потужності   cos ф" << 0.0 << 1.0 << false
                                << QStringList{"Series4"} << QList<QColor>{clNavy};
        QTest::newRow("Chart3") << 3
                                << "Графік залежності кута (ф) у електричному колі від зміни "
                                   "величини емності конденсатора С"
                                << "Кут (ф)" << -90.0 << 90.0 << false << QStringList{"Series5"}
                                << QList<QColor>{clFuchsia};
    }
    void chartPages()
    {
        QFETCH(int, graph);
        QFETCH(QString, title);
        QFETCH(QString, leftTitle);
        QFETCH(double, leftMinimum);
        QFETCH(double, leftMaximum);
        QFETCH(bool, leftAutomatic);
        QFETCH(QStringList, seriesNames);
        QFETCH(QList<QColor>, colours);
        auto *chart = window.find<ChartView>(qPrintable(QStringLiteral("Chart%1").arg(graph)));
        QCOMPARE(chart->parentWidget(), window.page(graph + 5));
        QCOMPARE(chart->geometry(), QRect(0, 0, 780, 500));
        QCOMPARE(chart->title(), title);
        QCOMPARE(chart->titleFont().pixelSize(), 13);
        QCOMPARE(chart->titleFont().family(), ArialFont(-13).family());

        const ChartAxisSettings bottom = chart->bottomAxis();
        QCOMPARE(bottom.title, QStringLiteral("Ємність конденсатора С (мкФ)"));
        QCOMPARE(bottom.minimum, 0.0);
        QVERIFY(bottom.automaticMaximum);
        const ChartAxisSettings left = chart->leftAxis();
        QCOMPARE(left.title, leftTitle);
        QCOMPARE(left.minimum, leftMinimum);
        QCOMPARE(left.automaticMaximum, leftAutomatic);
        if (!leftAutomatic)
            QCOMPARE(left.maximum, leftMaximum);
        QCOMPARE(left.minorGridCount, graph == 2 ? 9 : 0);
        if (graph == 2)
            QCOMPARE(left.minorGridColour, clSilver);

        QStringList names;
        QList<QColor> seriesColours;
        for (const LineSeries *s : chart->series()) {
            names << s->objectName();
            seriesColours << s->seriesColour();
            QCOMPARE(s->count(), 0);
        }
        QCOMPARE(names, seriesNames);
        QCOMPARE(seriesColours, colours);

        QTimer *t = timer(graph);
        QCOMPARE(t->interval(), 100);
        QCOMPARE(t->timerType(), Qt::PreciseTimer);
        QVERIFY(!t->isSingleShot());
        QVERIFY(!t->isActive());
    }

    void legends_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QPoint>("panelPlace");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPoint>("labelPlace");
        QTest::addColumn<QString>("text");
        QTest::newRow("I") << "Chart1"
                           << "Panel13" << QPoint(8, 472) << clRed << "Label27" << QPoint(32, 472)
                           << "I";
        QTest::newRow("Iк") << "Chart1"
                            << "Panel14" << QPoint(48, 472) << clGreen << "Label28"
                            << QPoint(73, 472) << "Iк";
        QTest::newRow("Iс") << "Chart1"
                            << "Panel15" << QPoint(88, 472) << clBlue << "Label29"
                            << QPoint(113, 472) << "Iс";
        QTest::newRow("cosф") << "Chart2"
                              << "Panel16" << QPoint(8, 472) << clNavy << "Label30"
                              << QPoint(34, 472) << "cosф";
        QTest::newRow("кут") << "Chart3"
                             << "Panel17" << QPoint(8, 472) << clFuchsia << "Label31"
                             << QPoint(31, 472) << "кут (ф)";
    }
    void legends()
    {
        QFETCH(QString, chart);
        QFETCH(QString, panel);
        QFETCH(QPoint, panelPlace);
        QFETCH(QColor, colour);
        QFETCH(QString, label);
        QFETCH(QPoint, labelPlace);
        QFETCH(QString, text);
        const auto *square = window.find<Panel>(qPrintable(panel));
        QCOMPARE(square->parentWidget()->objectName(), chart);
        QCOMPARE(square->geometry(), QRect(panelPlace, QSize(17, 17)));
        QCOMPARE(square->backgroundColour(), colour);
        QCOMPARE(square->outerBevel(), Panel::Edge::Raised);
        const auto *name = window.find<QLabel>(qPrintable(label));
        QCOMPARE(name->parentWidget()->objectName(), chart);
        QCOMPARE(name->pos(), labelPlace);
        QCOMPARE(name->text(), text);
        QCOMPARE(name->font().pixelSize(), 13);
        QCOMPARE(name->palette().color(QPalette::WindowText), clBlack);
        QVERIFY(name->alignment() & Qt::AlignRight);
        QVERIFY(!name->autoFillBackground());
        // The whole text shows.
        QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(text));
    }

    void startButtonClearsShowsItsPageAndDisablesAllStarts()
    {
        fillStore();
        press(1);
        runToTheEnd(1);
        QVERIFY(series(1)->count() > 0);
        QCOMPARE(startButtons(), (QList<bool>{true, true, true}));

        // Graph 1 again: its page current although its tab is hidden, no tab selected.
        window.pages()->setCurrentPage(window.page(3));
        const int ticksBefore = series(1)->count();
        QVERIFY(ticksBefore > 0);
        start(1)->click();
        QVERIFY(timer(1)->isActive());
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(series(n)->count(), 0);
        QCOMPARE(window.pages()->currentPage(), window.page(6));
        QVERIFY(window.page(6)->isVisible());
        QCOMPARE(window.pages()->selectedTab(), -1);
        QCOMPARE(startButtons(), (QList<bool>{false, false, false}));
        // The capacitance is not touched: the first tick starts where it stands.
        QCOMPARE(capacitance(), QStringLiteral("1"));
    }

    void sweepDrawsEveryCapacitanceOnce_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("stepHundredths");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("last");
        QTest::newRow("0,1") << "0,1" << 10 << 151 << 16.0;
        QTest::newRow("0,2") << "0,2" << 20 << 76 << 16.0;
        QTest::newRow("0,25") << "0,25" << 25 << 61 << 16.0;
        QTest::newRow("0,5") << "0,5" << 50 << 31 << 16.0;
        QTest::newRow("1,0") << "1,0" << 100 << 16 << 16.0;
        QTest::newRow("2,0 ends at 15") << "2,0" << 200 << 8 << 15.0;
    }
    void sweepDrawsEveryCapacitanceOnce()
    {
        QFETCH(QString, step);
        QFETCH(int, stepHundredths);
        QFETCH(int, points);
        QFETCH(double, last);
        fillStore();
        setStep(qPrintable(step));

        press(1);
        QCOMPARE(runToTheEnd(1), points);

        const QList<ExactDouble> expected = Exact(Capacitances(100, stepHundredths, points));
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(Xs(series(n)), expected);
        QCOMPARE(ExactDouble{series(1)->points().last().x}, ExactDouble{last});
        // The coil current does not depend on C: a horizontal line at U × Yк.
        for (const ChartPoint &p : series(2)->points())
            QCOMPARE(ExactDouble{p.y}, ExactDouble{series(2)->points().first().y});
        QCOMPARE(series(1)->points().first().colour, clRed);
        QCOMPARE(series(3)->points().last().colour, clBlue);

        QCOMPARE(window.find<ChartView>("Chart1")->bottomShownMaximum(), last);
        QVERIFY(!timer(1)->isActive());
        QCOMPARE(startButtons(), (QList<bool>{true, true, true}));
        QCOMPARE(capacitance(), QStringLiteral("1"));
    }

    void powerFactorAndPhaseSweepsDrawOneCurveEach()
    {
        fillStore();
        setStep("1,0");
        press(2);
        QCOMPARE(runToTheEnd(2), 16);
        press(3);
        QCOMPARE(runToTheEnd(3), 16);
        QCOMPARE(Xs(series(4)), Exact(Capacitances(100, 100, 16)));
        QCOMPARE(Xs(series(5)), Exact(Capacitances(100, 100, 16)));
        QCOMPARE(series(4)->points().first().colour, clNavy);
        QCOMPARE(series(5)->points().first().colour, clFuchsia);
        // Below resonance (about 25.5 µF here) the angle is positive and falls with C.
        QVERIFY(series(5)->points().first().y > series(5)->points().last().y);
        QVERIFY(series(5)->points().last().y > 0);
        QCOMPARE(series(1)->count(), 0);
    }

    void twoSweepsShareTheSweepCapacitance()
    {
        fillStore();
        setStep("1,0");
        press(1);
        tick(1);
        // Ticking graph 2's check box enables its start button during graph 1's sweep.
        window.find<QCheckBox>("CheckBox3")->setChecked(true);
        QVERIFY(start(2)->isEnabled());
        press(2);
        QCOMPARE(window.pages()->currentPage(), window.page(7));

        // The ticks take turns on the one capacitance: graph 2 draws 2, 4, ..., 16 and stops,
        // writing the start back, so graph 1 begins again at 1.
        while (timer(2)->isActive()) {
            tick(2);
            if (timer(2)->isActive())
                tick(1);
        }
        QCOMPARE(Xs(series(4)), Exact({2, 4, 6, 8, 10, 12, 14, 16}));
        QCOMPARE(Xs(series(1)), Exact({1, 3, 5, 7, 9, 11, 13, 15}));
        QVERIFY(timer(1)->isActive());
        QCOMPARE(startButtons(), (QList<bool>{true, true, true}));
        QCOMPARE(capacitance(), QStringLiteral("1"));
        tick(1);
        QCOMPARE(Xs(series(1)), Exact({1, 1, 3, 5, 7, 9, 11, 13, 15}));
    }

    void startFieldChangeJumpsARunningSweepBack()
    {
        fillStore();
        setStep("1,0");
        press(3);
        for (int i = 0; i < 5; ++i)
            tick(3);
        window.find<SpinEdit>("SpinEdit4")->setText(QStringLiteral("3"));
        QCOMPARE(capacitance(), QStringLiteral("3"));
        tick(3);
        tick(3);
        QCOMPARE(Xs(series(5)), Exact({1, 2, 3, 3, 4, 4, 5}));
        QCOMPARE(capacitance(), QStringLiteral("5"));
    }

    void pointsStayUntilTheSameGraphStartsAgain()
    {
        fillStore();
        setStep("2,0");
        press(2);
        runToTheEnd(2);
        QCOMPARE(series(4)->count(), 8);

        window.find<QCheckBox>("CheckBox1")->setChecked(true);
        window.find<QCheckBox>("CheckBox3")->setChecked(true);
        window.pages()->setCurrentPage(window.page(1));
        window.find<QAbstractButton>("RadioButton8")->click();
        window.find<QAbstractButton>("RadioButton9")->click();
        window.find<QAbstractButton>("RadioButton12")->click();
        window.find<QAbstractButton>("SpeedButton2")->click();
        window.find<QCheckBox>("CheckBox3")->setChecked(false);
        window.find<QCheckBox>("CheckBox1")->setChecked(false);
        press(1);
        runToTheEnd(1);
        QCOMPARE(series(4)->count(), 8);

        press(2);
        QCOMPARE(series(4)->count(), 0);
        QCOMPARE(series(1)->count(), 8);
    }

    void restartDuringItsOwnSweepClearsAndGoesOn()
    {
        fillStore();
        setStep("1,0");
        press(1);
        for (int i = 0; i < 4; ++i)
            tick(1);
        auto *box = window.find<QCheckBox>("CheckBox2");
        box->setChecked(true);
        press(1);
        QVERIFY(timer(1)->isActive());
        QCOMPARE(series(1)->count(), 0);
        QCOMPARE(runToTheEnd(1), 12);
        QCOMPARE(Xs(series(1)), Exact(Capacitances(500, 100, 12)));
    }

    // A tick that fails ends its sweep before the error box opens: one box, the timer off, the
    // start buttons enabled, the capacitance back at the start, the points so far kept.
    void failingTickEndsTheSweep_data()
    {
        QTest::addColumn<int>("graph");
        QTest::addColumn<int>("goodTicks");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("a store text empty") << 1 << 0 << "Edit9"
                                            << ""
                                            << "'' is not a valid floating point value.";
        QTest::newRow("voltage emptied") << 2 << 3 << "SpinEdit1"
                                         << ""
                                         << "'' is not a valid floating point value.";
        QTest::newRow("zero frequency") << 3 << 2 << "Edit3"
                                        << "0"
                                        << "Floating point division by zero.";
        QTest::newRow("zero step") << 1 << 4 << "ComboBox1"
                                   << "0"
                                   << "Крок зміни ємності має бути більшим від нуля.";
    }
    void failingTickEndsTheSweep()
    {
        QFETCH(int, graph);
        QFETCH(int, goodTicks);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        fillStore();
        setStep("1,0");
        window.find<SpinEdit>("SpinEdit4")->setText(QStringLiteral("2"));
        press(graph);
        for (int i = 0; i < goodTicks; ++i)
            tick(graph);
        QWidget *bad = window.find<QWidget>(qPrintable(control));
        if (auto *combo = qobject_cast<QComboBox *>(bad))
            combo->setCurrentText(text);
        else
            bad->setProperty("text", text);

        bool timerOn = true;
        QList<bool> buttons;
        QString capacitanceShown;
        ErrorBoxCatcher boxes([&] {
            timerOn = timer(graph)->isActive();
            buttons = startButtons();
            capacitanceShown = capacitance();
        });
        tick(graph);
        QCOMPARE(boxes.texts(), QStringList{message});
        QVERIFY(!timerOn);
        QCOMPARE(buttons, (QList<bool>{true, true, true}));
        QCOMPARE(capacitanceShown, QStringLiteral("2"));
        QCOMPARE(series(graph == 1 ? 1 : graph + 2)->count(), goodTicks);
    }

    // End to end on the real timers: the start button's click, 100 ms ticks, the stop.
    void realTimersDrawAndStop()
    {
        fillStore();
        setStep("2,0");
        window.find<QCheckBox>("CheckBox1")->setChecked(true);
        window.find<QCheckBox>("CheckBox2")->setChecked(true);
        window.pages()->setCurrentPage(window.page(5));
        QTest::mouseClick(start(1), Qt::LeftButton);
        QCOMPARE(window.pages()->currentPage(), window.page(6));
        QCOMPARE(window.pages()->selectedTab(), 5);
        QTRY_VERIFY_WITH_TIMEOUT(!timer(1)->isActive(), 5000);
        QCOMPARE(Xs(series(1)), Exact({1, 3, 5, 7, 9, 11, 13, 15}));
        QVERIFY(start(1)->isEnabled());
    }

    void realTimerFailingSweepOpensOneBox()
    {
        // The coil test has not been run: the store is empty.
        ErrorBoxCatcher boxes;
        window.find<QCheckBox>("CheckBox3")->setChecked(true);
        start(2)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.count(), 1, 5000);
        QTest::qWait(500);
        QCOMPARE(boxes.texts(), QStringList{"'' is not a valid floating point value."});
        QVERIFY(!timer(2)->isActive());
    }
};

QTEST_MAIN(TestGraphSweeps)
#include "tst_graph_sweeps.moc"
