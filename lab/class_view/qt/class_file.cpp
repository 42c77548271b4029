#include "lab/class_view/qt/class_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "toolkit/utf8_text.h"

namespace {

const char *IdentifierKey(MoodleIdentifier identifier)
{
    return identifier == MoodleIdentifier::Email ? "email" : "idNumber";
}

// A text of at most this many characters: a comment of pages is still far below it.
constexpr qsizetype kMostText = 100000;

}  // namespace

QString ClassFilePath(const QString &folder)
{
    return QDir(folder).filePath(QString::fromLatin1(kClassFileName));
}

QByteArray ClassFileBytes(const ClassGrades &grades)
{
    QJsonObject given;
    for (const auto &[file, grade] : grades.grades)
        given.insert(QStringFromUtf8(file),
                     QJsonObject{{QStringLiteral("grade"), QStringFromUtf8(grade.grade)},
                                 {QStringLiteral("comment"), QStringFromUtf8(grade.comment)}});
    const QJsonObject root{
        {QStringLiteral("format"), QString::fromLatin1(kClassFormat)},
        {QStringLiteral("version"), kClassVersion},
        {QStringLiteral("assignment"), QStringFromUtf8(grades.assignment)},
        {QStringLiteral("scale"), QString::fromLatin1(GradeScaleKey(grades.scale))},
        {QStringLiteral("identifier"), QString::fromLatin1(IdentifierKey(grades.identifier))},
        {QStringLiteral("grades"), given},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ClassFileReading ReadClassFile(const QByteArray &bytes, const QString &fileName)
{
    ClassFileReading reading;
    const auto refuse = [&](const QString &why) {
        reading.failure = QStringLiteral("Файл «%1» не відкрито: %2").arg(fileName, why);
        return reading;
    };
    if (bytes.size() > kMostClassFileBytes)
        return refuse(QStringLiteral("він завеликий для файлу оцінок групи."));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse(QStringLiteral("його текст не є документом JSON."));
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")) != QJsonValue(QString::fromLatin1(kClassFormat)))
        return refuse(QStringLiteral("це не файл оцінок групи: у ньому немає назви формату «%1».")
                          .arg(QString::fromLatin1(kClassFormat)));
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() < 1)
        return refuse(QStringLiteral("поле «version» має бути цілим числом від 1."));
    if (version.toDouble() > kClassVersion)
        return refuse(QStringLiteral("його записано новішою версією програми. Відкрийте його "
                                     "новішою версією."));
    ClassGrades grades;
    const auto text = [&](const QJsonValue &value, std::string &into) {
        if (!value.isString() || value.toString().size() > kMostText ||
            !value.toString().isValidUtf16())
            return false;
        into = Utf8FromQString(value.toString());
        return true;
    };
    if (!text(root.value(QStringLiteral("assignment")), grades.assignment))
        return refuse(QStringLiteral("поле «assignment» має бути текстом."));
    std::string scale, identifier;
    if (!text(root.value(QStringLiteral("scale")), scale) || !GradeScaleOfKey(scale))
        return refuse(QStringLiteral("поле «scale» має бути словом «points», «five» або «ects»."));
    grades.scale = *GradeScaleOfKey(scale);
    if (!text(root.value(QStringLiteral("identifier")), identifier) ||
        (identifier != "email" && identifier != "idNumber"))
        return refuse(QStringLiteral("поле «identifier» має бути словом «email» або «idNumber»."));
    grades.identifier =
        identifier == "email" ? MoodleIdentifier::Email : MoodleIdentifier::IdNumber;
    const QJsonValue given = root.value(QStringLiteral("grades"));
    if (!given.isObject())
        return refuse(QStringLiteral("поле «grades» має бути набором полів."));
    const QJsonObject all = given.toObject();
    for (auto at = all.begin(); at != all.end(); ++at) {
        const QJsonObject one = at.value().toObject();
        StudentGrade grade;
        if (!at.value().isObject() || !text(one.value(QStringLiteral("grade")), grade.grade) ||
            !text(one.value(QStringLiteral("comment")), grade.comment) || !at.key().isValidUtf16())
            return refuse(QStringLiteral("оцінка журналу «%1» має бути набором полів «grade» і "
                                         "«comment» з текстами.")
                              .arg(at.key().left(200)));
        grades.grades.emplace(Utf8FromQString(at.key()), std::move(grade));
    }
    reading.grades = std::move(grades);
    return reading;
}

ClassFileReading ReadClassFileOf(const QString &folder)
{
    const QString path = ClassFilePath(folder);
    const QFileInfo info(path);
    const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists())
        return {ClassGrades{}, {}};
    ClassFileReading refused;
    if (info.size() > kMostClassFileBytes)
        return ReadClassFile(QByteArray(kMostClassFileBytes + 1, ' '), name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refused.failure = QStringLiteral("Файл «%1» не відкрито: %2").arg(name, file.errorString());
        return refused;
    }
    return ReadClassFile(file.read(kMostClassFileBytes + 1), name);
}
