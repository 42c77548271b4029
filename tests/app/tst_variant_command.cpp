// `rezonans --variant KEY NUMBER`, the program itself as a teacher starts it: the answer sheet on
// standard output with no display at all (no window, not even the platform plug-in), and bad
// arguments refused with exit code 2 and a Ukrainian message.
#include <QtTest>

#include "support/child_process.h"

class TestVariantCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void command_data();
    void command();
};

void TestVariantCommand::initTestCase()
{
    // A program that opened a window here would fail: no X server, and its platform asked for.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb");
}

void TestVariantCommand::command_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");  // its first line
    QTest::addColumn<QString>("errors");
    QTest::newRow("a variant")
        << QStringList{"--variant", "ЕА-21 весна 2027", "123456"} << 0
        << QStringLiteral("Віртуальний стенд, варіант 61C241C2, залікова книжка № 123456")
        << QString();
    QTest::newRow("trimmed") << QStringList{"--variant", " ЕА-21 весна 2027 ", "123456 "} << 0
                             << QStringLiteral(
                                    "Віртуальний стенд, варіант 61C241C2, залікова книжка № 123456")
                             << QString();
    const QString usage = QStringLiteral(
        "rezonans --variant: потрібні два аргументи, ключ варіанта і номер залікової книжки:\n"
        "  rezonans --variant \"КЛЮЧ\" НОМЕР\n");
    QTest::newRow("no number") << QStringList{"--variant", "ЕА-21"} << 2 << QString() << usage;
    QTest::newRow("three") << QStringList{"--variant", "a", "b", "c"} << 2 << QString() << usage;
    QTest::newRow("empty key")
        << QStringList{"--variant", " ", "123456"} << 2 << QString()
        << QStringLiteral("rezonans --variant: Введіть ключ варіанта, який дав викладач.\n");
    QTest::newRow("long number")
        << QStringList{"--variant", "ЕА-21", QString(65, u'7')} << 2 << QString()
        << QStringLiteral(
               "rezonans --variant: Номер залікової книжки задовгий: не більше 64 символів.\n");
}

void TestVariantCommand::command()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    ChildProcess child;
    QVERIFY(child.start(QStringLiteral(REZONANS_PROGRAM), arguments));
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), std::optional<int>(exitCode));
    QCOMPARE(QString::fromUtf8(child.output()).section(u'\n', 0, 0), output);
    QCOMPARE(QString::fromUtf8(child.errors()), errors);
}

QTEST_GUILESS_MAIN(TestVariantCommand)
#include "tst_variant_command.moc"
