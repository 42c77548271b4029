// The graph settings page: its controls, what the graph check boxes show and enable, the look
// of the charts, the copy buttons and what the start and end fields hand on.

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include "lab/course_texts.h"
#include "support/error_box_catcher.h"
#include "support/window_fixture.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/page_control.h"
#include "toolkit/panel.h"
#include "toolkit/save_file.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

namespace {

// The text a control shows: a group box's title, any other control's text.
QString TextOf(const QWidget *widget)
{
    if (auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    return widget->property("text").toString();
}

// The named control that holds the focus widget (a spin edit's text area belongs to it).
QString FocusedControl(const QStringList &names)
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (names.contains(w->objectName()))
            return w->objectName();
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Per graph: check box, chart page, chart, the six look radio buttons, start and copy button.
struct GraphNames {
    const char *checkBox;
    int page;
    const char *chart;
    int firstLook;
    const char *start;
    const char *copy;
};
const GraphNames kGraphs[3] = {
    {"CheckBox2", 6, "Chart1", 1, "Button1", "SpeedButton1"},
    {"CheckBox3", 7, "Chart2", 7, "Button2", "SpeedButton2"},
    {"CheckBox4", 8, "Chart3", 13, "Button3", "SpeedButton3"},
};
enum Look { Flat, Depth, Gradient, NoGradient, OnScreen, Print };

}  // namespace

class TestGraphSettings : public QObject {
    Q_OBJECT

    WindowFixture window;

    TForm1 *form() const { return window.form(); }
    QRadioButton *look(int graph, Look which) const
    {
        const int number = kGraphs[graph - 1].firstLook + which;
        return window.find<QRadioButton>(qPrintable(QStringLiteral("RadioButton%1").arg(number)));
    }
    ChartView *chart(int graph) const { return window.find<ChartView>(kGraphs[graph - 1].chart); }
    QCheckBox *graphBox(int graph) const
    {
        return window.find<QCheckBox>(kGraphs[graph - 1].checkBox);
    }
    QAbstractButton *button(const char *name) const { return window.find<QAbstractButton>(name); }
    // The graphs check box ticked and the settings page in front, as a student gets there.
    void showSettings()
    {
        window.find<QCheckBox>("CheckBox1")->setChecked(true);
        window.pages()->setCurrentPage(window.page(5));
    }

private slots:
    void init() { QVERIFY(window.open()); }
    void cleanup() { window.close(); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontHeight");

        const auto row = [](const QString &name, const QString &parent, QRect place,
                            const char *text, int height) {
            QTest::newRow(qPrintable(name))
                << name << parent << place << QString::fromUtf8(text) << height;
        };
        row("Bevel4", "TabSheet5", {0, 0, 780, 500}, "", 11);
        row("Bevel7", "TabSheet5", {16, 176, 505, 50}, "", 11);
        row("Bevel5", "TabSheet5", {560, 248, 209, 81}, "", 11);
        row("Bevel6", "TabSheet5", {560, 360, 209, 81}, "", 11);
        row("Label26", "TabSheet5", {576, 256, 159, 20}, "Показатити графіки:", 16);
        row("Label23", "TabSheet5", {592, 368, 140, 20}, "Зберегти графіки:", 16);
        row("CheckBox2", "TabSheet5", {24, 192, 161, 17}, "Графік струмів І, Ік, Іс.", 13);
        row("CheckBox3", "TabSheet5", {216, 192, 121, 17}, "Графік cos ф.", 13);
        row("CheckBox4", "TabSheet5", {392, 192, 121, 17}, "Графік кут ф.", 13);

        const char *looks[6] = {"2D", "3D", "Градієнт", "Без град.", "Настройки", "Для друку"};
        const int widths[6] = {65, 57, 81, 89, 89, 89};
        for (int graph = 1; graph <= 3; ++graph) {
            const QString box = QStringLiteral("GroupBox%1").arg(graph + 7);
            row(box, "TabSheet5", {16 + 184 * (graph - 1), 240, 169, 233},
                qPrintable(QStringLiteral("Настройка Графіка %1:").arg(graph)), 13);
            for (int p = 0; p < 3; ++p) {
                const QString panel = QStringLiteral("Panel%1").arg(4 + 3 * (graph - 1) + p);
                row(panel, box, {16, 24 + 64 * p, 105, 57}, "", 13);
                for (int b = 0; b < 2; ++b) {
                    const int i = 2 * p + b;
                    const int number = 6 * (graph - 1) + i + 1;
                    row(QStringLiteral("RadioButton%1").arg(number), panel,
                        {8, 8 + 24 * b, widths[i], 17}, looks[i], 13);
                }
            }
            const int left = 568 + 68 * (graph - 1);
            const QByteArray caption = QStringLiteral("Графік %1").arg(graph).toUtf8();
            row(QStringLiteral("Button%1").arg(graph), "TabSheet5", {left, 288, 57, 25}, caption,
                11);
            row(QStringLiteral("SpeedButton%1").arg(graph), "TabSheet5", {left, 400, 57, 25},
                caption, 11);
        }
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(int, fontHeight);
        const QWidget *control = window.find<QWidget>(qPrintable(name));
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), place);
        QCOMPARE(TextOf(control), text);
        QCOMPARE(control->font().pixelSize(), fontHeight);
    }

    void headingsAndChoicePanelsLook()
    {
        for (const char *name : {"Label26", "Label23"})
            QCOMPARE(window.find<QLabel>(name)->palette().color(QPalette::WindowText), clGreen);
        for (int n = 4; n <= 12; ++n) {
            const Panel *panel = window.find<Panel>(qPrintable(QStringLiteral("Panel%1").arg(n)));
            QCOMPARE(panel->innerBevel(), Panel::Edge::Lowered);
        }
        for (const char *name : {"SpeedButton1", "SpeedButton2", "SpeedButton3"})
            QCOMPARE(button(name)->focusPolicy(), Qt::NoFocus);
    }

    void startStates()
    {
        QCOMPARE(window.pages()->shownTabCaptions().size(), 4);
        QCOMPARE(window.find<StaticText>("StaticText35")->text(), QStringLiteral("0"));
        QVERIFY(!window.find<StaticText>("StaticText35")->isVisibleTo(window.page(5)));
        for (int graph = 1; graph <= 3; ++graph) {
            QVERIFY(!graphBox(graph)->isChecked());
            for (int i = Flat; i <= Print; ++i) {
                QVERIFY(!look(graph, Look(i))->isEnabled());
                const bool ticked = i == Flat || i == NoGradient || i == OnScreen;
                QCOMPARE(look(graph, Look(i))->isChecked(), ticked);
            }
            QVERIFY(!button(kGraphs[graph - 1].start)->isEnabled());
            QVERIFY(!button(kGraphs[graph - 1].copy)->isEnabled());
            QVERIFY(!button(kGraphs[graph - 1].copy)->isChecked());
            QCOMPARE(chart(graph)->backgroundColour(), clBtnFace);
            QVERIFY(!chart(graph)->view3D());
            QVERIFY(!chart(graph)->gradientVisible());
        }
    }

    void tabOrderPassesOverDisabledControlsAndEntersChoicesAtTheirTick()
    {
        // Graph 2 stays unticked, so its controls are passed over.
        const QStringList order{"SpinEdit4",     "SpinEdit5",    "ComboBox1",       "RadioButton1",
                                "RadioButton3",  "RadioButton5", "RadioButton14",   "RadioButton16",
                                "RadioButton17", "Button1",      "Button3",         "CheckBox2",
                                "CheckBox3",     "CheckBox4",    "PageControl1Tabs"};
        showSettings();
        graphBox(1)->setChecked(true);
        graphBox(3)->setChecked(true);
        look(1, Gradient)->setChecked(true);
        look(3, Depth)->setChecked(true);
        window.pages()->tabStrip()->setFocus(Qt::TabFocusReason);
        QStringList walked;
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << FocusedControl(order);
        }
        QCOMPARE(walked, order);
    }

    void graphsCheckBoxShowsTheSettingsTabAlone()
    {
        auto *graphs = window.find<QCheckBox>("CheckBox1");
        window.pages()->setCurrentPage(window.page(3));
        QTest::mouseClick(graphs, Qt::LeftButton, {}, QPoint(6, graphs->height() / 2));
        QCOMPARE(window.pages()->shownTabCaptions().last(), QStringLiteral("Параметри графіків"));
        graphBox(1)->setChecked(true);
        QCOMPARE(window.pages()->shownTabCaptions().last(), QStringLiteral("Графік 1"));

        graphs->setChecked(false);
        QCOMPARE(window.pages()->shownTabCaptions().size(), 4);
        graphs->setChecked(true);
        QCOMPARE(window.pages()->shownTabCaptions().size(), 5);
        QCOMPARE(window.pages()->shownTabCaptions().last(), QStringLiteral("Параметри графіків"));
        QVERIFY(graphBox(1)->isChecked());
        QVERIFY(button("Button1")->isEnabled());
        QVERIFY(look(1, Print)->isEnabled());
    }

    void graphCheckBoxShowsItsPageAndEnablesItsControls_data()
    {
        QTest::addColumn<int>("graph");
        QTest::newRow("graph 1") << 1;
        QTest::newRow("graph 2") << 2;
        QTest::newRow("graph 3") << 3;
    }
    void graphCheckBoxShowsItsPageAndEnablesItsControls()
    {
        QFETCH(int, graph);
        const GraphNames &g = kGraphs[graph - 1];
        const auto enabledOnes = [&] {
            QList<bool> states;
            for (int i = Flat; i <= Print; ++i)
                states << look(graph, Look(i))->isEnabled();
            states << button(g.start)->isEnabled() << button(g.copy)->isEnabled();
            return states;
        };
        look(graph, Depth)->setChecked(true);

        graphBox(graph)->setChecked(true);
        QVERIFY(window.pages()->isTabVisible(window.page(g.page)));
        QCOMPARE(enabledOnes(), QList<bool>(8, true));
        // The other graphs are untouched.
        for (int other = 1; other <= 3; ++other)
            if (other != graph)
                QVERIFY(!button(kGraphs[other - 1].start)->isEnabled());

        graphBox(graph)->setChecked(false);
        QVERIFY(!window.pages()->isTabVisible(window.page(g.page)));
        QCOMPARE(enabledOnes(), QList<bool>(8, false));
        QVERIFY(look(graph, Depth)->isChecked());
    }

    // Each graph's look handlers act on its own chart, through real clicks.
    void lookButtonsSetTheirChart_data() { graphCheckBoxShowsItsPageAndEnablesItsControls_data(); }
    void lookButtonsSetTheirChart()
    {
        QFETCH(int, graph);
        showSettings();
        graphBox(graph)->setChecked(true);
        ChartView *mine = chart(graph);
        const auto click = [&](Look which) {
            QTest::mouseClick(look(graph, which), Qt::LeftButton, {}, QPoint(6, 8));
        };

        // "Настройки" is ticked at start: clicking it runs nothing.
        click(OnScreen);
        QCOMPARE(mine->backgroundColour(), clBtnFace);

        click(Depth);
        QVERIFY(mine->view3D());
        click(Gradient);
        QVERIFY(mine->gradientVisible());
        for (int other = 1; other <= 3; ++other)
            if (other != graph)
                QVERIFY(!chart(other)->view3D() && !chart(other)->gradientVisible());
        click(Flat);
        QVERIFY(!mine->view3D());
        click(NoGradient);
        QVERIFY(!mine->gradientVisible());

        // Print style: white, flat, plain; the four look choices ticked back and disabled.
        click(Depth);
        click(Gradient);
        click(Print);
        QCOMPARE(mine->backgroundColour(), clWhite);
        QVERIFY(!mine->view3D());
        QVERIFY(!mine->gradientVisible());
        QVERIFY(look(graph, Flat)->isChecked());
        QVERIFY(look(graph, NoGradient)->isChecked());
        for (Look which : {Flat, Depth, Gradient, NoGradient})
            QVERIFY(!look(graph, which)->isEnabled());

        // Back on screen: silver, the choices enabled again, the print style not undone.
        click(OnScreen);
        QCOMPARE(mine->backgroundColour(), clSilver);
        for (Look which : {Flat, Depth, Gradient, NoGradient})
            QVERIFY(look(graph, which)->isEnabled());
        QVERIFY(!mine->view3D());
        QVERIFY(!mine->gradientVisible());
    }

    void graphCheckBoxEnablesTheSixLooksEvenInPrintStyle()
    {
        graphBox(2)->setChecked(true);
        look(2, Print)->setChecked(true);
        graphBox(2)->setChecked(false);
        graphBox(2)->setChecked(true);
        for (int i = Flat; i <= Print; ++i)
            QVERIFY(look(2, Look(i))->isEnabled());
        QVERIFY(look(2, Print)->isChecked());
        QCOMPARE(chart(2)->backgroundColour(), clWhite);
    }

    void copyButtonsPutTheirChartOnTheClipboardAndStayDown()
    {
        showSettings();
        for (int graph = 1; graph <= 3; ++graph)
            graphBox(graph)->setChecked(true);
        chart(1)->setBackgroundColour(clWhite);
        chart(3)->setBackgroundColour(clSilver);
        QClipboard *clipboard = QApplication::clipboard();
        const auto press = [&](const char *name) {
            clipboard->clear();
            QTest::mouseClick(button(name), Qt::LeftButton);
            return clipboard->image();
        };

        QImage copied = press("SpeedButton1");
        QCOMPARE(copied.size(), QSize(780, 500));
        QCOMPARE(copied.pixelColor(3, 3), clWhite);
        // The legend laid on the chart comes with it, though the chart's page is not shown.
        QVERIFY(!chart(1)->isVisible());
        for (const char *name : {"Panel13", "Panel14", "Panel15"}) {
            const Panel *square = window.find<Panel>(name);
            QCOMPARE(copied.pixelColor(square->geometry().center()), square->backgroundColour());
        }
        QVERIFY(button("SpeedButton1")->isChecked());

        copied = press("SpeedButton3");
        QCOMPARE(copied.size(), QSize(780, 500));
        QCOMPARE(copied.pixelColor(3, 3), clSilver);
        QVERIFY(button("SpeedButton3")->isChecked());
        QVERIFY(!button("SpeedButton1")->isChecked());

        // Pressed again: still down, and a fresh picture of the chart as it is now.
        chart(3)->setBackgroundColour(clWhite);
        copied = press("SpeedButton3");
        QVERIFY(button("SpeedButton3")->isChecked());
        QCOMPARE(copied.pixelColor(3, 3), clWhite);
    }

    void startFieldWritesTheSweepCapacitance_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyped");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("whole number") << "7"
                                      << "7"
                                      << "7";
        QTest::newRow("0 is rewritten to the minimum") << "0"
                                                       << "0"
                                                       << "1";
        QTest::newRow("above the maximum") << "12"
                                           << "12"
                                           << "10";
        QTest::newRow("not a whole number") << "2,5"
                                            << "1"
                                            << "1";
    }
    void startFieldWritesTheSweepCapacitance()
    {
        QFETCH(QString, typed);
        QFETCH(QString, whileTyped);
        QFETCH(QString, afterLeaving);
        RegionalSettingsGuard comma{QLocale(QLocale::Ukrainian, QLocale::Ukraine)};
        showSettings();
        auto *start = window.find<SpinEdit>("SpinEdit4");
        auto *capacitance = window.find<StaticText>("StaticText35");

        start->lineEdit()->setFocus(Qt::TabFocusReason);
        start->lineEdit()->selectAll();
        QTest::keyClicks(start->lineEdit(), typed);
        QCOMPARE(start->text(), typed);
        QCOMPARE(capacitance->text(), whileTyped);

        window.find<QComboBox>("ComboBox1")->setFocus(Qt::TabFocusReason);
        QCOMPARE(capacitance->text(), afterLeaving);
    }

    void endFieldHandsItsValueToTheBottomAxes()
    {
        auto *end = window.find<SpinEdit>("SpinEdit5");
        // A zoomed chart shows the maximum it was handed.
        end->setText(QStringLiteral("24"));
        for (int graph = 1; graph <= 3; ++graph)
            QCOMPARE(chart(graph)->bottomAxis().maximum, 24.0);

        // Below the axes' minimum: one error box, and the charts after the first keep theirs.
        ErrorBoxCatcher boxes;
        end->setText(QStringLiteral("-5"));
        QCOMPARE(boxes.texts(), QStringList{"Axis Maximum Value must be >= Minimum."});
        for (int graph = 1; graph <= 3; ++graph)
            QCOMPARE(chart(graph)->bottomAxis().maximum, 24.0);
    }

    // The charts keep their titles on the screen as they stand ("емності"); the names their
    // pictures and points are suggested to be saved under are written correctly.
    void savedFilesAreNamedCorrectly()
    {
        QStringList suggested;
        SetSavePathChooserForTests(
            [&suggested](QWidget *, const QString &, const QString &path, const QStringList &) {
                suggested.append(QFileInfo(path).completeBaseName());
                return SavePathChoice{};
            });
        for (int graph = 1; graph <= 3; ++graph) {
            chart(graph)->savePoints();
            chart(graph)->saveImage();
        }
        SetSavePathChooserForTests({});
        QCOMPARE(suggested.size(), 6);
        for (int graph = 1; graph <= 3; ++graph) {
            const QString title = chart(graph)->title();
            const QString mended = QString::fromStdString(SpeltRight(title.toStdString()));
            QCOMPARE(suggested[2 * (graph - 1)], mended);
            QCOMPARE(suggested[2 * (graph - 1) + 1], mended);
            QCOMPARE(title.contains(QStringLiteral("емності")), graph > 1);
            QVERIFY(!mended.contains(QStringLiteral("емності")));
        }
    }
};

QTEST_MAIN(TestGraphSettings)
#include "tst_graph_settings.moc"
