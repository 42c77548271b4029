#include "lab/class_view/qt/class_check_command.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "core/number_text.h"
#include "lab/class_view/qt/class_file.h"
#include "lab/class_view/qt/class_reader.h"
#include "toolkit/save_file.h"
#include "toolkit/utf8_text.h"

namespace {

void Print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

}  // namespace

bool AsksForClassCheck(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--check") == 0 || qstrncmp(argv[i], "--check=", 8) == 0)
            return true;
    return false;
}

int RunClassCheck(const QStringList &arguments, std::FILE *out, std::FILE *err)
{
    QCommandLineParser parser;
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Перевірити журнали в папці."),
                                   QStringLiteral("FOLDER"));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Записати таблицю групи у файл CSV."),
                                 QStringLiteral("FILE"));
    // The key is read from the standard input with "-", so that it shows in no list of processes.
    const QCommandLineOption key(QStringLiteral("key"),
                                 QStringLiteral("Ключ варіантів курсу (або «-»: зі стандартного "
                                                "входу)."),
                                 QStringLiteral("KEY"));
    parser.addOption(check);
    parser.addOption(key);
    parser.addOption(csv);
    if (!parser.parse(arguments) || !parser.isSet(check) ||
        !parser.positionalArguments().isEmpty()) {
        Print(err, QStringLiteral("rezonans: %1\nВикористання: rezonans --check ПАПКА [--key "
                                  "КЛЮЧ|-] [--csv ФАЙЛ]\n")
                       .arg(parser.errorText().isEmpty() ? QStringLiteral("незрозумілі аргументи.")
                                                         : parser.errorText()));
        return 2;
    }
    // The numbers of the report and the CSV in the regional form, as the window writes them.
    const QList<uint> point = QLocale().decimalPoint().toUcs4();
    SetDecimalSeparator(point.isEmpty() ? U'.' : char32_t(point.first()));

    const QString folder = parser.value(check);
    ClassFolderOptions options;
    if (parser.isSet(key)) {
        options.key = Utf8FromQString(parser.value(key));
        if (options.key == "-") {
            char line[4096];
            options.key = std::fgets(line, sizeof line, stdin) ? line : "";
            while (!options.key.empty() &&
                   (options.key.back() == '\n' || options.key.back() == '\r'))
                options.key.pop_back();
        }
    }
    const ClassFolderCheck result = CheckClassFolder(folder, options);
    if (!result.failure.isEmpty()) {
        Print(err, result.failure + u'\n');
        return 2;
    }
    const QString shown = QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath());
    QString report = QStringFromUtf8(ClassReportText(Utf8FromQString(shown), result.rows));
    for (const QString &note : result.notes)
        report += u'\n' + note + u'\n';
    Print(out, report);

    if (parser.isSet(csv)) {
        const ClassFileReading grades = ReadClassFileOf(folder);
        if (!grades.failure.isEmpty())
            Print(err, grades.failure + QStringLiteral(" Таблицю записано без оцінок.\n"));
        const std::string text = CsvText(
            ClassCsvTable(result.rows, grades.grades.value_or(ClassGrades{}), DecimalSeparator()));
        QString failure;
        if (!SaveFileAtomically(parser.value(csv), QByteArray::fromStdString(text), &failure)) {
            Print(err, failure + u'\n');
            return 2;
        }
    }
    const bool flagged = std::any_of(result.rows.begin(), result.rows.end(), Flagged);
    return flagged ? 1 : 0;
}
