#include "lab/journal/qt/journal_file.h"
#include "lab/journal/qt/journal_file_node.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "core/failure.h"
#include "core/number_text.h"
#include "lab/journal/journal_recompute.h"
#include "lab/journal/journal_table.h"
#include "toolkit/utf8_text.h"

namespace {

using namespace journal_file;

// The keys of the coil test's readings (in the order of CoilTestRecord::Readings), of its nine
// caption texts and of a row's fifteen numbers (in the order of the captions).
const char *const kReadingKeys[] = {"acVoltage", "acCurrent", "frequency", "dcVoltage",
                                    "dcCurrent"};
const char *const kCoilKeys[] = {"Zk", "Rk", "Xk", "Yk", "gk", "bk", "Lk", "cosPhik", "Cres"};
const char *const kQuantityKeys[] = {"I",  "Ik", "Ic", "S", "P",      "Qk",  "Qc", "Q",
                                     "Xc", "bc", "Z",  "Y", "cosPhi", "phi", "bk"};
static_assert(std::size(kReadingKeys) == std::tuple_size_v<CoilTestRecord::Readings>);
static_assert(std::size(kCoilKeys) == CoilTestRecord::kParameters);
static_assert(std::size(kQuantityKeys) == ExperimentRecord::kQuantities);

// The keys of a row's measured values, in the order of MeasuredQuantity (the meters' are
// MeterKey's).
const char *const kMeasuredKeys[] = {"I", "Ik", "Ic", "P"};
static_assert(std::size(kMeasuredKeys) == kMeasuredCount);

// The readings as the coil test page names them.
const char *const kReadingNames[] = {"Uк на змінному струмі", "Ік на змінному струмі", "f",
                                     "Uк на постійному струмі", "Ік на постійному струмі"};

// Why a calculation did not go through, in words.
QString Reason(const Failure &failure)
{
    switch (failure.kind()) {
    case Failure::Kind::DivisionByZero: return QStringLiteral("ділення на нуль");
    case Failure::Kind::Overflow: return QStringLiteral("числа завеликі (переповнення)");
    case Failure::Kind::InvalidOperation: return QStringLiteral("недопустима дія з числами");
    case Failure::Kind::Conversion: return QStringLiteral("число не прочитано");
    case Failure::Kind::Other: break;
    }
    return QStringFromUtf8(failure.message());
}

// The separator of the file: one character that cannot be part of a number text otherwise.
char32_t FileSeparator(const Node &root)
{
    const QString text = QStringFromUtf8(root.text("separator"));
    const QList<uint> characters = text.toUcs4();
    const auto usable = [](char32_t c) {
        const bool latinLetterOrDigit =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return c > ' ' && c != 0x7F && c != '+' && c != '-' && !latinLetterOrDigit;
    };
    if (characters.size() != 1 || !usable(characters[0]))
        Refuse(QStringLiteral("роздільник дробової частини «%1» непридатний: це має бути один "
                              "знак, що не є ні цифрою, ні буквою, ні знаком числа.")
                   .arg(text));
    return characters[0];
}

// A typed number text of the file in the current separator, checked as the program reads what
// is typed; none for a text the program would have refused.
std::optional<std::string> TypedNumber(const std::string &text, char32_t fileSeparator)
{
    const char32_t now = DecimalSeparator();
    // With another separator in the file, the current one is no part of a number there.
    if (fileSeparator != now && text.find(SeparatorText(now)) != std::string::npos)
        return std::nullopt;
    std::string converted = WithSeparator(text, fileSeparator, now);
    try {
        ReadNumberText(converted);
    } catch (const Failure &) {
        return std::nullopt;
    }
    return converted;
}

[[noreturn]] void NotANumber(const QString &where, const QString &what, const std::string &text)
{
    Refuse(QStringLiteral("%1 %2 «%3» не є числом, яке прийняла б програма.")
               .arg(where, what, QStringFromUtf8(text)));
}

// The student's own values of the self-check, kept as typed like the measured values: a number
// in the current separator, any other text as it stands. Only the keys present are read.
template <std::size_t N>
void ReadAnswers(const Node &node, const char *const (&keys)[N], std::array<std::string, N> &to,
                 char32_t fileSeparator)
{
    for (std::size_t i = 0; i < N; ++i)
        if (node.has(keys[i]))
            to[i] = TypedNumberWithSeparator(
                WithSeparator(node.text(keys[i]), fileSeparator, DecimalSeparator()),
                DecimalSeparator());
}

template <std::size_t N>
QJsonObject AnswersObject(const char *const (&keys)[N], const std::array<std::string, N> &texts)
{
    QJsonObject object;
    for (std::size_t i = 0; i < N; ++i)
        if (!texts[i].empty())
            object.insert(Latin(keys[i]), QStringFromUtf8(texts[i]));
    return object;
}

struct ReadCoilTest {
    CoilTestRecord record;
    CoilAnswers answers;
    bool differs = false;
};

ReadCoilTest CoilTestOf(const Node &coil, char32_t fileSeparator)
{
    const Node readings = coil.object("readings");
    const Node shown = coil.object("shown");
    CoilTestRecord::Readings typed;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const std::string text = readings.text(kReadingKeys[i]);
        const std::optional<std::string> number = TypedNumber(text, fileSeparator);
        if (!number)
            NotANumber(coil.where(), QStringLiteral("показ ") + QString::fromUtf8(kReadingNames[i]),
                       text);
        typed[i] = *number;
    }
    ReadCoilTest read;
    // The student's own results ("Самоперевірка"); a file written before it has none.
    if (coil.has("selfCheck")) {
        const Node selfCheck = coil.object("selfCheck");
        if (selfCheck.has("values"))
            ReadAnswers(selfCheck.object("values"), kCoilAnswerKeys, read.answers.values,
                        fileSeparator);
        if (selfCheck.has("deltas"))
            ReadAnswers(selfCheck.object("deltas"), kCoilAnswerKeys, read.answers.deltas,
                        fileSeparator);
    }
    try {
        read.record = RecomputeCoilTest(typed);
    } catch (const Failure &failure) {
        Refuse(QStringLiteral("%1 параметри котушки з цих показів не обчислюються: %2.")
                   .arg(coil.where(), Reason(failure)));
    }
    for (int i = 0; i < CoilTestRecord::kParameters; ++i)
        if (shown.text(kCoilKeys[i]) != CoilShownTextWithSeparator(i, read.record.shownTexts[i],
                                                                   DecimalSeparator(),
                                                                   fileSeparator))
            read.differs = true;
    return read;
}

struct ReadRow {
    JournalEntry entry;
    bool differs = false;
};

ReadRow RowOf(const Node &row, int number, const std::vector<CoilTestRecord> &coilTests,
              char32_t fileSeparator)
{
    ReadRow read;
    read.entry.number = number;
    read.entry.coilTest = row.whole("coilTest");
    if (read.entry.coilTest > int(coilTests.size()))
        Refuse(QStringLiteral("дослід № %1 зроблено з випробуванням котушки № %2, якого в "
                              "журналі немає.")
                   .arg(number)
                   .arg(read.entry.coilTest));
    const std::pair<const char *, const char *> inputs[] = {
        {"U", "напруга U"}, {"C", "ємність C"}, {"f", "частота f"}};
    std::string typed[3];
    for (int i = 0; i < 3; ++i) {
        const std::string text = row.text(inputs[i].first);
        const std::optional<std::string> value = TypedNumber(text, fileSeparator);
        if (!value)
            NotANumber(row.where(), QString::fromUtf8(inputs[i].second), text);
        typed[i] = *value;
    }
    const Node shown = row.object("shown");
    try {
        read.entry.experiment =
            RecomputeExperiment(coilTests[read.entry.coilTest - 1], typed[0], typed[1], typed[2]);
    } catch (const Failure &failure) {
        Refuse(QStringLiteral("%1 величини кола не обчислюються: %2.")
                   .arg(row.where(), Reason(failure)));
    }
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i)
        if (shown.text(kQuantityKeys[i]) != WithSeparator(QuantityText(read.entry.experiment, i),
                                                          DecimalSeparator(), fileSeparator))
            read.differs = true;
    // What was measured is kept as typed, a number in the current separator: a text the table
    // marks stays what the student typed.
    if (row.has("measured")) {
        const Node measured = row.object("measured");
        for (int q = 0; q < kMeasuredCount; ++q)
            if (measured.has(kMeasuredKeys[q]))
                MeasuredText(read.entry.measured, MeasuredQuantity(q)) =
                    TypedNumberWithSeparator(WithSeparator(measured.text(kMeasuredKeys[q]),
                                                           fileSeparator, DecimalSeparator()),
                                             DecimalSeparator());
    }
    if (row.has("selfCheck"))
        ReadAnswers(row.object("selfCheck"), kRowAnswerKeys, read.entry.answers.values,
                    fileSeparator);
    return read;
}

// The instruments of the file; accuracy classes and ranges as the table "Прилади" takes them.
Instruments InstrumentsOf(const Node &root)
{
    const Node node = root.object("instruments");
    Instruments instruments;
    const std::string sum = node.text("sum");
    if (sum == "limiting")
        instruments.sum = UncertaintySum::Limiting;
    else if (sum == "rootSumSquare")
        instruments.sum = UncertaintySum::RootSumSquare;
    else
        node.wrongType("sum", QStringLiteral("словом «limiting» або «rootSumSquare»"));
    instruments.frequencyDelta = node.number("frequencyDelta", 0, kMostFrequencyDelta);
    instruments.capacitorTolerance = node.number("capacitorTolerance", 0, kMostTolerance);
    const Node meters = node.object("meters");
    for (int m = 0; m < kMeterCount; ++m) {
        const Node meter = meters.object(MeterKey(MeterRole(m)));
        instruments.meters[m].accuracyClass = meter.number("class", 0, kMostAccuracyClass, true);
        if (!meter.field("range").isNull())
            instruments.meters[m].range = meter.number("range", 0, kMostRange, true);
    }
    return instruments;
}

DiagramChoice DiagramsOf(const Node &root, const std::vector<JournalEntry> &rows)
{
    const QJsonValue value = root.field("diagrams");
    if (value == QJsonValue(QStringLiteral("automatic")))
        return {};
    if (!value.isArray())
        root.wrongType("diagrams",
                       QStringLiteral("словом «automatic» або списком номерів дослідів"));
    const QJsonArray numbers = value.toArray();
    if (numbers.size() > JournalModel::kMostDiagrams)
        Refuse(QStringLiteral("у протоколі не більше трьох діаграм, а у файлі їх вибрано %1.")
                   .arg(numbers.size()));
    DiagramChoice choice{false, {}};
    for (const QJsonValue &item : numbers) {
        const std::optional<int> whole = WholeNumber(item);
        if (!whole)
            root.wrongType("diagrams",
                           QStringLiteral("словом «automatic» або списком номерів дослідів"));
        const int number = *whole;
        const bool known = std::any_of(rows.begin(), rows.end(), [number](const auto &entry) {
            return entry.number == number;
        });
        if (!known)
            Refuse(QStringLiteral("для протоколу вибрано діаграму досліду № %1, якого в журналі "
                                  "немає.")
                       .arg(number));
        if (std::find(choice.numbers.begin(), choice.numbers.end(), number) != choice.numbers.end())
            Refuse(
                QStringLiteral("діаграму досліду № %1 вибрано для протоколу двічі.").arg(number));
        choice.numbers.push_back(number);
    }
    std::sort(choice.numbers.begin(), choice.numbers.end());
    return choice;
}

void RefuseIfTooLarge(qint64 size)
{
    if (size > kMostJournalBytes)
        Refuse(QStringLiteral("він завеликий для журналу: %1 МБ, а журнал буває не більшим за "
                              "%2 МБ.")
                   .arg((size + (1 << 20) - 1) >> 20)
                   .arg(kMostJournalBytes >> 20));
}

const QString kCutShort = QStringLiteral(
    "він обривається: кінця журналу в ньому немає (мабуть, файл записано не до кінця).");

// The document parsed, or why the bytes are no JSON document.
QJsonObject DocumentOf(QByteArray bytes)
{
    if (bytes.isEmpty())
        Refuse(QStringLiteral("він порожній."));
    RefuseIfTooLarge(bytes.size());
    if (!QByteArrayView(bytes).isValidUtf8()) {
        // The first bytes of a character and nothing after them: the file ends too early.
        for (qsizetype tail = 1; tail <= 3 && tail < bytes.size(); ++tail)
            if ((uchar(bytes[bytes.size() - tail]) & 0xC0) == 0xC0 &&
                QByteArrayView(bytes).chopped(tail).isValidUtf8())
                Refuse(kCutShort);
        Refuse(QStringLiteral("його текст не в кодуванні UTF-8, тож це не журнал."));
    }
    // A byte-order mark, which some editors put in front, is no part of the document.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qsizetype end = bytes.size();
        while (end > 0 && QByteArrayView(" \t\r\n").contains(bytes[end - 1]))
            --end;
        // A document that was still going on where the bytes end was cut short; so was one
        // that ends inside or right after a word of JSON (the parser stands just past its first
        // letter then).
        if (error.offset >= end)
            Refuse(kCutShort);
        if (error.error == QJsonParseError::IllegalValue && error.offset >= 1) {
            const QByteArray rest = bytes.mid(error.offset - 1, end - (error.offset - 1));
            for (const char *word : {"null", "true", "false"})
                if (!rest.isEmpty() && QByteArray(word).startsWith(rest))
                    Refuse(kCutShort);
        }
        // The parser stands just past the byte it could not take.
        const QByteArray before = bytes.left(std::max(0, error.offset - 1));
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        Refuse(QStringLiteral("це не журнал: його текст не є документом JSON (помилка в рядку "
                              "%1, знак %2).")
                   .arg(before.count('\n') + 1)
                   .arg(QString::fromUtf8(before.mid(lineStart)).size() + 1));
    }
    if (!document.isObject())
        Refuse(QStringLiteral("це не журнал: у ньому немає назви формату «%1».")
                   .arg(Latin(kJournalFormat)));
    return document.object();
}

// The variant of the virtual bench: its fingerprint, eight hexadecimal digits in capitals.
VirtualBenchUse VirtualBenchOf(const Node &bench)
{
    const std::string fingerprint = bench.text("fingerprint");
    const bool hexadecimal =
        fingerprint.size() == 8 && std::all_of(fingerprint.begin(), fingerprint.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        });
    if (!hexadecimal)
        bench.wrongType("fingerprint", QStringLiteral("вісьмома шістнадцятковими цифрами"));
    return {fingerprint};
}

// The values of a sweep by their keys, in the order a tick reads them.
struct SweepKey {
    const char *key;
    double SweepInputs::*value;
};
const SweepKey kSweepKeys[] = {
    {"f", &SweepInputs::f},   {"Zk", &SweepInputs::Zk}, {"Rk", &SweepInputs::Rk},
    {"Xk", &SweepInputs::Xk}, {"Yk", &SweepInputs::Yk}, {"gk", &SweepInputs::gk},
    {"bk", &SweepInputs::bk}, {"U", &SweepInputs::U},   {"Cs", &SweepInputs::Cs},
    {"Ce", &SweepInputs::Ce}, {"h", &SweepInputs::h},   {"C", &SweepInputs::C},
};
// Far beyond any coil, voltage or capacitance of the exercise: a larger value is not a sweep's.
constexpr double kMostSweepValue = 1e12;

// The sweeps that drew the charts; a graph's sweep at most once. A journal written before they
// were kept has none.
std::array<std::optional<SweepInputs>, 3> SweepsOf(const Node &root)
{
    std::array<std::optional<SweepInputs>, 3> sweeps;
    if (!root.has("sweeps"))
        return sweeps;
    const QJsonArray list = root.array("sweeps");
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString where = QStringLiteral("у рядку %1 списку «sweeps»").arg(i + 1);
        if (!list[i].isObject())
            Refuse(QStringLiteral("у журналі побудова графіка в рядку %1 списку «sweeps» має "
                                  "бути набором полів.")
                       .arg(i + 1));
        const Node node(list[i].toObject(), where);
        const double graph = node.number("graph", 1, 3);
        if (graph != std::floor(graph))
            node.wrongType("graph", QStringLiteral("цілим числом від 1 до 3"));
        std::optional<SweepInputs> &kept = sweeps[std::size_t(graph) - 1];
        if (kept)
            Refuse(QStringLiteral("у журналі побудову графіка %1 записано двічі.").arg(graph));
        SweepInputs inputs;
        for (const SweepKey &k : kSweepKeys)
            inputs.*k.value = node.number(k.key, -kMostSweepValue, kMostSweepValue);
        // A step that is not positive never ends a sweep.
        inputs.h = node.number("h", 0, kMostSweepValue, true);
        kept = inputs;
    }
    return sweeps;
}

QJsonArray SweepsArray(const std::array<std::optional<SweepInputs>, 3> &sweeps)
{
    QJsonArray list;
    for (std::size_t i = 0; i < sweeps.size(); ++i) {
        if (!sweeps[i])
            continue;
        QJsonObject sweep{{QStringLiteral("graph"), int(i + 1)}};
        for (const SweepKey &k : kSweepKeys)
            sweep.insert(Latin(k.key), *sweeps[i].*k.value);
        list.append(sweep);
    }
    return list;
}

JournalContent ContentOf(const QJsonObject &object, OpenedJournal &opened)
{
    const Node root(object, QStringLiteral("у журналі"));
    const QJsonValue format = object.value(QStringLiteral("format"));
    if (format.isString() && format.toString() != Latin(kJournalFormat))
        Refuse(QStringLiteral("це не журнал: його формат «%1», а не «%2».")
                   .arg(format.toString(), Latin(kJournalFormat)));
    if (format != QJsonValue(Latin(kJournalFormat)))
        Refuse(QStringLiteral("це не журнал: у ньому немає назви формату «%1».")
                   .arg(Latin(kJournalFormat)));
    // The version before anything else: a later one may hold anything.
    const QJsonValue version = root.field("version");
    const double v = version.toDouble();
    if (!version.isDouble() || v != std::floor(v) || v < 1)
        root.wrongType("version", QStringLiteral("цілим числом від 1"));
    if (v > kJournalVersion)
        Refuse(QStringLiteral("журнал записано новішою версією програми (версія формату %1, а "
                              "ця програма читає версію %2). Відкрийте його новішою версією.")
                   .arg(QString::number(v, 'g', 15))
                   .arg(kJournalVersion));

    JournalContent content;
    content.separator = DecimalSeparator();
    const char32_t fileSeparator = FileSeparator(root);

    const QJsonArray coilTests = root.array("coilTests");
    for (qsizetype i = 0; i < coilTests.size(); ++i) {
        const int number = int(i + 1);
        const QString where = QStringLiteral("у випробуванні котушки № %1").arg(number);
        if (!coilTests[i].isObject())
            Refuse(QStringLiteral("у журналі випробування котушки № %1 має бути набором полів.")
                       .arg(number));
        ReadCoilTest read = CoilTestOf(Node(coilTests[i].toObject(), where), fileSeparator);
        content.coilTests.push_back(std::move(read.record));
        if (!read.answers.empty())
            content.coilAnswers.emplace(number, std::move(read.answers));
        if (read.differs) {
            opened.differingCoilTests.push_back(number);
            opened.differences.append(QStringLiteral("Випробування котушки № %1: збережені числа "
                                                     "не збігаються з розрахунком")
                                          .arg(number));
        }
    }

    const QJsonArray rows = root.array("rows");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString place = QStringLiteral("у рядку %1 списку «rows»").arg(i + 1);
        if (!rows[i].isObject())
            Refuse(QStringLiteral("у журналі дослід у рядку %1 списку «rows» має бути набором "
                                  "полів.")
                       .arg(i + 1));
        const QJsonObject row = rows[i].toObject();
        const int number = Node(row, place).whole("number");
        if (!content.rows.empty() && number <= content.rows.back().number)
            Refuse(QStringLiteral("номери дослідів мають зростати, а дослід № %1 стоїть після "
                                  "досліду № %2.")
                       .arg(number)
                       .arg(content.rows.back().number));
        ReadRow read = RowOf(Node(row, QStringLiteral("у досліді № %1").arg(number)), number,
                             content.coilTests, fileSeparator);
        content.rows.push_back(std::move(read.entry));
        if (read.differs) {
            opened.differingRows.push_back(number);
            opened.differences.append(
                QStringLiteral("Дослід № %1: збережені числа не збігаються з розрахунком")
                    .arg(number));
        }
    }

    content.nextNumber = root.whole("nextNumber");
    if (!content.rows.empty() && content.nextNumber <= content.rows.back().number)
        Refuse(QStringLiteral("наступний номер досліду (%1) має бути більшим за номер "
                              "останнього досліду (%2).")
                   .arg(content.nextNumber)
                   .arg(content.rows.back().number));

    const Node protocol = root.object("protocol");
    content.fields = {protocol.text("student"), protocol.text("group"),
                      protocol.text("conclusions"), protocol.text("teacher"), ""};
    // The student's e-mail came after the first journals; a file without it has none.
    if (protocol.has("email"))
        content.fields.email = protocol.text("email");
    // Kept since the virtual bench: a journal without them reads as before.
    if (protocol.has("recordBook"))
        content.fields.recordBook = protocol.text("recordBook");
    if (root.has("virtualBench"))
        content.virtualBench = VirtualBenchOf(root.object("virtualBench"));
    content.diagrams = DiagramsOf(root, content.rows);
    // A journal saved before the instruments were kept has none; the caller keeps its own then.
    opened.hasInstruments = root.has("instruments");
    if (opened.hasInstruments)
        content.instruments = InstrumentsOf(root);
    if (root.has("selfCheckTolerance"))
        content.selfCheckTolerance =
            root.number("selfCheckTolerance", kLeastTolerancePercent, kMostTolerancePercent);
    content.sweeps = SweepsOf(root);
    if (root.has("journalFile")) {
        const Node file = root.object("journalFile");
        const QString path = QStringFromUtf8(file.text("path"));
        if (path.isEmpty() || !QDir::isAbsolutePath(path))
            file.wrongType("path", QStringLiteral("повним шляхом до файлу журналу"));
        const QString hex = QStringFromUtf8(file.text("sha256"));
        static const QRegularExpression kHex(QStringLiteral("^[0-9a-fA-F]{64}$"));
        if (!kHex.match(hex).hasMatch())
            file.wrongType("sha256", QStringLiteral("64 шістнадцятковими цифрами"));
        opened.origin =
            JournalFileOrigin{QDir::cleanPath(path), QByteArray::fromHex(hex.toLatin1())};
    }
    return content;
}

QJsonObject Texts(const char *const *keys, const std::string *texts, std::size_t count)
{
    QJsonObject object;
    for (std::size_t i = 0; i < count; ++i)
        object.insert(Latin(keys[i]), QStringFromUtf8(texts[i]));
    return object;
}

// Reads the bytes `read` gives as the journal file `fileName`; `read` may refuse too.
template <class Read>
JournalFileReading ReadJournal(const QString &fileName, Read read)
{
    JournalFileReading reading;
    try {
        OpenedJournal opened;
        const QByteArray bytes = read();
        JournalContent content = ContentOf(DocumentOf(bytes), opened);
        opened.sha256 = JournalFileDigest(bytes);
        opened.journal = JournalModel(std::move(content));
        reading.opened = std::move(opened);
    } catch (const Refusal &refusal) {
        reading.failure = QStringLiteral("Файл «%1» не відкрито: %2").arg(fileName, refusal.why);
    }
    return reading;
}

}  // namespace

QByteArray JournalFileDigest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray JournalFileBytes(const JournalModel &journal,
                            const std::optional<JournalFileOrigin> &origin)
{
    // Everything in the file is written with the journal's separator; the cells are written
    // here, with the current one.
    const char32_t separator = journal.separator();
    const char32_t now = DecimalSeparator();

    QJsonArray coilTests;
    for (std::size_t n = 0; n < journal.coilTests().size(); ++n) {
        const CoilTestRecord &coil = journal.coilTests()[n];
        QJsonObject object{
            {QStringLiteral("readings"),
             Texts(kReadingKeys, coil.readings.data(), coil.readings.size())},
            {QStringLiteral("shown"),
             Texts(kCoilKeys, coil.shownTexts.data(), coil.shownTexts.size())},
        };
        // The student's own values, as typed; never their verdicts, which are worked out again.
        if (const CoilAnswers &answers = journal.coilAnswers(int(n + 1)); !answers.empty())
            object.insert(
                QStringLiteral("selfCheck"),
                QJsonObject{
                    {QStringLiteral("values"), AnswersObject(kCoilAnswerKeys, answers.values)},
                    {QStringLiteral("deltas"), AnswersObject(kCoilAnswerKeys, answers.deltas)}});
        coilTests.append(object);
    }

    QJsonArray rows;
    for (const JournalEntry &entry : journal.rows()) {
        const ExperimentRecord &e = entry.experiment;
        std::string cells[ExperimentRecord::kQuantities];
        for (int i = 0; i < ExperimentRecord::kQuantities; ++i)
            cells[i] = WithSeparator(QuantityText(e, i), now, separator);
        // A record made without its frequency (not by the experiment page) was made at its
        // coil test's.
        std::string f = e.f;
        if (f.empty())
            if (const CoilTestRecord *coil = journal.coilTest(entry.coilTest))
                f = FullNumberText(coil->f, separator);
        QJsonObject row{
            {QStringLiteral("number"), entry.number},
            {QStringLiteral("coilTest"), entry.coilTest},
            {QStringLiteral("U"), QStringFromUtf8(e.U)},
            {QStringLiteral("C"), QStringFromUtf8(e.C)},
            {QStringLiteral("f"), QStringFromUtf8(f)},
            {QStringLiteral("shown"), Texts(kQuantityKeys, cells, ExperimentRecord::kQuantities)},
        };
        if (!entry.measured.empty()) {
            QJsonObject measured;
            for (int q = 0; q < kMeasuredCount; ++q)
                if (const std::string &text = MeasuredText(entry.measured, MeasuredQuantity(q));
                    !text.empty())
                    measured.insert(Latin(kMeasuredKeys[q]), QStringFromUtf8(text));
            row.insert(QStringLiteral("measured"), measured);
        }
        if (!entry.answers.empty())
            row.insert(QStringLiteral("selfCheck"),
                       AnswersObject(kRowAnswerKeys, entry.answers.values));
        rows.append(row);
    }

    const ProtocolFields &fields = journal.fields();
    QJsonValue diagrams = QStringLiteral("automatic");
    if (!journal.diagramChoice().automatic) {
        QJsonArray numbers;
        for (int number : journal.diagramChoice().numbers)
            numbers.append(number);
        diagrams = numbers;
    }

    const Instruments &kept = journal.instruments();
    QJsonObject meters;
    for (int m = 0; m < kMeterCount; ++m) {
        const Meter &meter = kept.meters[m];
        meters.insert(Latin(MeterKey(MeterRole(m))),
                      QJsonObject{{QStringLiteral("class"), meter.accuracyClass},
                                  {QStringLiteral("range"),
                                   meter.range ? QJsonValue(*meter.range) : QJsonValue()}});
    }
    const QJsonObject instruments{
        {QStringLiteral("sum"), kept.sum == UncertaintySum::Limiting
                                    ? QStringLiteral("limiting")
                                    : QStringLiteral("rootSumSquare")},
        {QStringLiteral("frequencyDelta"), kept.frequencyDelta},
        {QStringLiteral("capacitorTolerance"), kept.capacitorTolerance},
        {QStringLiteral("meters"), meters},
    };

    QJsonObject root{
        {QStringLiteral("format"), Latin(kJournalFormat)},
        {QStringLiteral("version"), kJournalVersion},
        {QStringLiteral("separator"), QStringFromUtf8(SeparatorText(separator))},
        {QStringLiteral("coilTests"), coilTests},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("nextNumber"), journal.nextNumber()},
        {QStringLiteral("protocol"),
         QJsonObject{{QStringLiteral("student"), QStringFromUtf8(fields.student)},
                     {QStringLiteral("group"), QStringFromUtf8(fields.group)},
                     {QStringLiteral("conclusions"), QStringFromUtf8(fields.conclusions)},
                     {QStringLiteral("teacher"), QStringFromUtf8(fields.teacher)}}},
        {QStringLiteral("diagrams"), diagrams},
        {QStringLiteral("instruments"), instruments},
    };
    // Only where there is one, so a journal without it is written as before.
    if (!fields.email.empty()) {
        QJsonObject protocol = root.value(QStringLiteral("protocol")).toObject();
        protocol.insert(QStringLiteral("email"), QStringFromUtf8(fields.email));
        root.insert(QStringLiteral("protocol"), protocol);
    }
    // Only where there is something, so a journal of the lab's bench is written as before.
    if (!fields.recordBook.empty()) {
        QJsonObject protocol = root.value(QStringLiteral("protocol")).toObject();
        protocol.insert(QStringLiteral("recordBook"), QStringFromUtf8(fields.recordBook));
        root.insert(QStringLiteral("protocol"), protocol);
    }
    if (const std::optional<VirtualBenchUse> &bench = journal.virtualBench())
        root.insert(
            QStringLiteral("virtualBench"),
            QJsonObject{{QStringLiteral("fingerprint"), QStringFromUtf8(bench->fingerprint)}});
    // Written only where the teacher changed it, so a journal without a self-check reads as
    // before.
    if (journal.selfCheckTolerance() != kDefaultTolerancePercent)
        root.insert(QStringLiteral("selfCheckTolerance"), journal.selfCheckTolerance());
    // Only where a chart was drawn, so a journal without charts is written as before.
    if (journal.hasSweeps())
        root.insert(QStringLiteral("sweeps"), SweepsArray(journal.content().sweeps));
    // Only in a recovery file.
    if (origin)
        root.insert(
            QStringLiteral("journalFile"),
            QJsonObject{{QStringLiteral("path"), origin->path},
                        {QStringLiteral("sha256"), QString::fromLatin1(origin->sha256.toHex())}});
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString DifferencesNotice(const OpenedJournal &opened)
{
    const auto numbers = [](const std::vector<int> &list) {
        QStringList texts;
        for (int number : list)
            texts.append(QString::number(number));
        return texts.join(QStringLiteral(", "));
    };
    const QString differ = QStringLiteral(": збережені числа не збігаються з розрахунком");
    QStringList lines;
    if (!opened.differingCoilTests.empty())
        lines.append(QStringLiteral("Випробування котушки № ") +
                     numbers(opened.differingCoilTests) + differ);
    if (opened.differingRows.size() == 1)
        lines.append(QStringLiteral("Дослід № ") + numbers(opened.differingRows) + differ);
    else if (!opened.differingRows.empty())
        lines.append(QStringLiteral("Досліди № ") + numbers(opened.differingRows) + differ);
    return lines.join(u'\n');
}

JournalFileReading ReadJournalFile(const QByteArray &bytes, const QString &fileName)
{
    return ReadJournal(fileName, [&bytes] { return bytes; });
}

JournalFileReading ReadJournalFileAt(const QString &path)
{
    return ReadJournal(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), [&path] {
        QFile file(path);
        const QFileInfo info(path);
        if (!info.exists())
            Refuse(QStringLiteral("такого файлу немає."));
        if (info.isDir())
            Refuse(QStringLiteral("це папка, а не файл."));
        // Not read whole before its size is known: a file of gigabytes is refused unread.
        RefuseIfTooLarge(info.size());
        if (!file.open(QIODevice::ReadOnly))
            Refuse(info.isReadable() ? QStringLiteral("система файлів не дала його прочитати (%1).")
                                           .arg(file.errorString())
                                     : QStringLiteral("немає дозволу його читати."));
        QByteArray bytes = file.read(kMostJournalBytes + 1);
        if (file.error() != QFileDevice::NoError)
            Refuse(
                QStringLiteral("його не вдалося прочитати до кінця (%1).").arg(file.errorString()));
        return bytes;
    });
}
