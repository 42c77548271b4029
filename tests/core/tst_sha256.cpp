// SHA-256 on the standard vectors of FIPS 180 (and the lengths where the padding takes a second
// block), and SplitMix64's first outputs for the seeds its reference implementation is known by:
// the variants of the virtual bench rest on both being exactly these functions.
#include <QtTest>
#include <cstdint>
#include <string>

#include "core/sha256.h"
#include "core/split_mix64.h"

class TestSha256 : public QObject {
    Q_OBJECT

private slots:
    void digest_data();
    void digest();
    void splitMixFirstOutputs();
    void splitMixBetweenStaysInRange();
};

void TestSha256::digest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("empty")
        << QByteArray()
        << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    QTest::newRow("abc") << QByteArray("abc")
                         << QByteArray(
                                "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QTest::newRow("448 bits")
        << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
        << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    QTest::newRow("896 bits")
        << QByteArray("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklm"
                      "nopqklmnopqrl"
                      "mnopqrsmnopqrstnopqrstu")
        << QByteArray("cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");
    QTest::newRow("a million a")
        << QByteArray(1000000, 'a')
        << QByteArray("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // The lengths about a block's end: 55 bytes still take the length in the same block, 56 do
    // not.
    QTest::newRow("55 a")
        << QByteArray(55, 'a')
        << QByteArray("9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    QTest::newRow("56 a")
        << QByteArray(56, 'a')
        << QByteArray("b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    QTest::newRow("64 a")
        << QByteArray(64, 'a')
        << QByteArray("ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
    QTest::newRow("120 a")
        << QByteArray(120, 'a')
        << QByteArray("2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c");
    QTest::newRow("Cyrillic UTF-8")
        << QByteArray("ЕА-21 весна 2027")
        << QByteArray("740019df5568eef018ba01732db558b55943cfc4e2ca3f895ccecb053b3fa122");
}

void TestSha256::digest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, hex);
    const std::string text = Sha256Hex(Sha256(std::string_view(bytes.constData(), bytes.size())));
    QCOMPARE(QByteArray::fromStdString(text), hex);
}

void TestSha256::splitMixFirstOutputs()
{
    SplitMix64 zero(0);
    const std::uint64_t fromZero[] = {0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4, 0x06C45D188009454F,
                                      0xF88BB8A8724C81EC, 0x1B39896A51A8749B};
    for (const std::uint64_t expected : fromZero)
        QCOMPARE(zero.next(), expected);
    SplitMix64 known(1234567);
    const std::uint64_t fromKnown[] = {6457827717110365317u, 3203168211198807973u,
                                       9817491932198370423u, 4593380528125082431u,
                                       16408922859458223821u};
    for (const std::uint64_t expected : fromKnown)
        QCOMPARE(known.next(), expected);
}

void TestSha256::splitMixBetweenStaysInRange()
{
    // Every value of a small range comes up, and none outside it; a span of one is that value.
    SplitMix64 generator(42);
    bool seen[7] = {};
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t value = generator.between(-3, 3);
        QVERIFY(value >= -3 && value <= 3);
        seen[value + 3] = true;
    }
    for (const bool s : seen)
        QVERIFY(s);
    QCOMPARE(generator.between(5, 5), std::int64_t(5));
}

QTEST_APPLESS_MAIN(TestSha256)
#include "tst_sha256.moc"
