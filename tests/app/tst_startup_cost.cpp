// What the start-up must not pay for. An image read without naming its format makes Qt ask every
// image plug-in whether it knows the file, and so load them all (SVG, GIF, ICO, JPEG): about a
// tenth of the time to the first paint, for pictures that are all PNG or drawn from SVG by our
// own renderer. This runs in a process of its own, so nothing before it has loaded a plug-in.

#include <QFile>
#include <QTest>

#include "support/window_fixture.h"

class TestStartupCost : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void showingTheWindowLoadsNoImagePlugin();
};

void TestStartupCost::showingTheWindowLoadsNoImagePlugin()
{
    QVERIFY(window.open());
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString file = QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
        if (file.contains(QLatin1String("/imageformats/")) && !plugins.contains(file))
            plugins << file;
    }
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestStartupCost)
#include "tst_startup_cost.moc"
