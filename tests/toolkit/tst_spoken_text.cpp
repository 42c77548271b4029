// Results as a listener hears them: symbols whose Latin letters espeak-ng would read as English,
// units it would spell, each quantity named by its hint; and an announcement that is sent only
// where assistive technology listens.
#include <QAccessible>
#include <QLabel>
#include <QtTest>

#include "support/separator_guard.h"
#include "toolkit/announcement.h"
#include "toolkit/spoken_text.h"

class TestSpokenText : public QObject {
    Q_OBJECT

private slots:
    void symbol_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("said");
        QTest::newRow("Latin letter, Cyrillic index") << "Zк="
                                                      << "зет ка";
        QTest::newRow("Latin C, Cyrillic word") << "Cрез.="
                                                << "це рез";
        QTest::newRow("Cyrillic letter alone") << "Ік"
                                               << "і ка";
        QTest::newRow("two Latin letters") << "Xc="
                                           << "ікс це";
        QTest::newRow("Latin and Cyrillic с") << "Iс="
                                              << "і ес";
        QTest::newRow("power factor of the coil") << "cos(ф)к="
                                                  << "косинус фі ка";
        QTest::newRow("angle") << "кут(ф)="
                               << "кут фі";
        QTest::newRow("empty") << ""
                               << "";
    }
    void symbol()
    {
        QFETCH(QString, written);
        QFETCH(QString, said);
        QCOMPARE(SpokenSymbol(written), said);
    }

    void unit_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("said");
        QTest::newRow("spelled letters") << " См"
                                         << "5"
                                         << "сименс";
        QTest::newRow("micro") << "мкФ"
                               << "30"
                               << "мікрофарад";
        QTest::newRow("Latin A") << "A"
                                 << "11"
                                 << "ампер";
        QTest::newRow("Cyrillic А") << " А"
                                    << ""
                                    << "ампер";
        QTest::newRow("double quote as degrees") << "\""
                                                 << "-90"
                                                 << "градусів";
        QTest::newRow("a lone period is no unit") << "."
                                                  << "0,6"
                                                  << "";
        QTest::newRow("a word stays") << "вар"
                                      << "100"
                                      << "вар";
        // The form the number asks for.
        QTest::newRow("after one") << "В"
                                   << "1"
                                   << "вольт";
        QTest::newRow("after twenty-one") << "°"
                                          << "-21"
                                          << "градус";
        QTest::newRow("after two to four") << "Ом"
                                           << "104"
                                           << "оми";
        QTest::newRow("after twelve to fourteen") << "Ом"
                                                  << "113"
                                                  << "ом";
        QTest::newRow("after a fraction, comma") << "См"
                                                 << "0,02"
                                                 << "сименса";
        QTest::newRow("after a fraction, point") << "мкФ"
                                                 << "64.97"
                                                 << "мікрофарада";
        QTest::newRow("a negative fraction") << "\""
                                             << "-36,87"
                                             << "градуса";
        QTest::newRow("seconds after two") << "с"
                                           << "2"
                                           << "секунди";
        QTest::newRow("after a text that is no number") << "А"
                                                        << "4x"
                                                        << "ампер";
    }
    void unit()
    {
        QFETCH(QString, written);
        QFETCH(QString, number);
        QFETCH(QString, said);
        QCOMPARE(SpokenUnit(written, number), said);
    }

    void result()
    {
        QCOMPARE(SpokenResult("Повний опір котушки індуктивності", "Zк=", "50", " Ом"),
                 QStringLiteral("повний опір котушки індуктивності зет ка, 50 ом"));
        // The hint's "(fi)" and its trailing blank and period are not spoken.
        QCOMPARE(SpokenResult("Кут (fi) між векторами напруги і загального струму ",
                              "кут(ф)=", "78,28", "\""),
                 QStringLiteral("кут фі між векторами напруги і загального струму кут фі, 78,28 "
                                "градуса"));
        QCOMPARE(SpokenResult("Коефіцієнт потужності котушки.", "cos(ф)к=", "0,6", "."),
                 QStringLiteral("коефіцієнт потужності котушки косинус фі ка, 0,6"));
    }

    // A caption's text as its name: split at "=" into the symbol, the number (in the regional
    // separator, whichever the text was written with) and the unit, whatever blanks and periods
    // the page writes round them.
    void caption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("heard");
        const QString zk = QStringLiteral("Повний опір котушки індуктивності");
        QTest::newRow("value") << zk << QStringLiteral("Zк=50 Ом")
                               << QStringLiteral("повний опір котушки індуктивності зет ка, 50 ом");
        QTest::newRow("placeholder")
            << zk << QStringLiteral("Zк=... Ом")
            << QStringLiteral("повний опір котушки індуктивності зет ка, ще не обчислено");
        QTest::newRow("start text")
            << zk << QStringLiteral("Zк= ..... Ом.")
            << QStringLiteral("повний опір котушки індуктивності зет ка, ще не обчислено");
        QTest::newRow("unit without a blank")
            << QStringLiteral("Резонансна ємність") << QStringLiteral("Cрез.=64,97мкФ")
            << QStringLiteral("резонансна ємність це рез, 64,97 мікрофарада");
        QTest::newRow("point written, comma regional")
            << QStringLiteral("Індуктивність котушки") << QStringLiteral("Lк=0.1559 Гн")
            << QStringLiteral("індуктивність котушки ел ка, 0,1559 генрі");
        QTest::newRow("closing period, no unit")
            << QStringLiteral("Коефіцієнт потужності котушки") << QStringLiteral("cos(ф)к=0,2.")
            << QStringLiteral("коефіцієнт потужності котушки косинус фі ка, 0,2");
        QTest::newRow("negative angle")
            << QStringLiteral("Кут (fi) між векторами напруги і загального струму")
            << QStringLiteral("кут(ф)=-78,09\"")
            << QStringLiteral("кут фі між векторами напруги і загального струму кут фі, -78,09 "
                              "градуса");
        QTest::newRow("one, Latin A")
            << QStringLiteral("Струм котушки індуктивності") << QStringLiteral("Iк=1A")
            << QStringLiteral("струм котушки індуктивності і ка, 1 ампер");
        QTest::newRow("no equals sign") << QStringLiteral("Струм") << QStringLiteral("не виміряно")
                                        << QStringLiteral("струм, не виміряно");
    }

    void caption()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, heard);
        const SeparatorGuard regional(U',');
        QCOMPARE(SpokenCaption(name, text), heard);
    }

    // With no assistive technology, nothing is made or kept for an announcement.
    void announceOnlyWhereListened()
    {
        QLabel caption;
        QVERIFY(!QAccessible::isActive());
        Announce(&caption, QStringLiteral("повний опір котушки індуктивності зет ка, 50 ом"));
        QVERIFY(LastAnnouncement(&caption).isEmpty());
        QVERIFY(caption.children().isEmpty());
    }
};

QTEST_MAIN(TestSpokenText)
#include "tst_spoken_text.moc"
