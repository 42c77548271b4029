// What the start-up must not pay for: the image plug-ins. An image read without naming its
// format makes Qt load every image plug-in (SVG, GIF, ICO, JPEG) to ask each whether it knows
// the file, about a tenth of the time to the first paint; even with the format named, Qt's
// image reader first reads all their descriptions. The program's pictures are all PNG or drawn
// from SVG by our own renderer, so setting up, building and showing the window needs none of
// it. This runs in a process of its own, so nothing before it has looked at a plug-in.

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLoggingCategory>
#include <QTest>

#include <optional>

#include "support/window_fixture.h"

namespace {

// While alive, notes every look of Qt's plug-in loader into the image plug-ins' folder, from
// the loader's own log (the same that QT_DEBUG_PLUGINS prints). The loader's other messages are
// dropped; any other message goes on as before.
class ImagePluginLooks {
public:
    explicit ImagePluginLooks(QStringList *looks)
    {
        looks_ = looks;
        previousFilter_ = QLoggingCategory::installFilter(EnableLoaderLog);
        previousHandler_ = qInstallMessageHandler(Note);
    }
    ~ImagePluginLooks()
    {
        qInstallMessageHandler(previousHandler_);
        QLoggingCategory::installFilter(previousFilter_);
        looks_ = nullptr;
    }
    ImagePluginLooks(const ImagePluginLooks &) = delete;
    ImagePluginLooks &operator=(const ImagePluginLooks &) = delete;

private:
    static constexpr const char *kLoaderCategory = "qt.core.plugin.factoryloader";

    static void EnableLoaderLog(QLoggingCategory *category)
    {
        if (previousFilter_)
            previousFilter_(category);
        if (qstrcmp(category->categoryName(), kLoaderCategory) == 0)
            category->setEnabled(QtDebugMsg, true);
    }

    static void Note(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (qstrcmp(context.category, kLoaderCategory) != 0) {
            if (previousHandler_)
                previousHandler_(type, context, message);
            return;
        }
        if (message.contains(QLatin1String("/imageformats")))
            looks_->append(message);
    }

    static inline QStringList *looks_ = nullptr;
    static inline QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
    static inline QtMessageHandler previousHandler_ = nullptr;
};

}  // namespace

class TestStartupCost : public QObject {
    Q_OBJECT
    std::optional<WindowFixture> window;
    // What the start-up asked of the image plugins, and which of them it loaded: watched before
    // any test function runs, so that each can run alone or in any order (reading a picture
    // with Qt's reader, as a later check does, loads them).
    QStringList looks, plugins;

private slots:
    void initTestCase()
    {
        {
            const ImagePluginLooks watch(&looks);
            window.emplace();  // the application's set-up, the icon read with it
            QVERIFY(window->open());
            window->form()->grab();  // the shown page painted, as its first paint does
        }
        // A loaded library stays mapped.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const QString file = QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
            if (file.contains(QLatin1String("/imageformats/")) && !plugins.contains(file))
                plugins << file;
        }
    }
    void settingUpAndShowingTheWindowAsksNoImagePlugin();
    void picturesAreTheOnesQtReads();
};

void TestStartupCost::settingUpAndShowingTheWindowAsksNoImagePlugin()
{
    QVERIFY2(looks.isEmpty(), qPrintable(looks.join(QLatin1Char('\n'))));
    // And none was loaded.
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(QStringLiteral(", "))));
}

// Read without Qt's image reader, the icon and the emblem are still exactly the pictures it
// makes of their files.
void TestStartupCost::picturesAreTheOnesQtReads()
{
    QVERIFY(window && window->form());
    const auto qtRead = [](const char *path) {
        QImageReader reader(QString::fromLatin1(path));
        const QImage image = reader.read();
        if (image.isNull())
            qFatal("Qt cannot read %s: %s", path, qPrintable(reader.errorString()));
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    const QImage icon = qtRead(":/icons/rezonans.png");
    const QImage windowIcon = window->form()
                                  ->windowIcon()
                                  .pixmap(icon.size())
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(windowIcon, icon);
    const QImage emblem =
        window->find<QLabel>("Image2")->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(emblem, qtRead(":/images/emblem.png"));
}

QTEST_MAIN(TestStartupCost)
#include "tst_startup_cost.moc"
