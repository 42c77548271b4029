#include "lab/journal/qt/journal_file_node.h"

#include <cmath>

#include "toolkit/utf8_text.h"

namespace journal_file {

QString Latin(const char *text)
{
    return QString::fromLatin1(text);
}

[[noreturn]] void Refuse(const QString &why)
{
    throw Refusal{why};
}

std::optional<int> WholeNumber(const QJsonValue &value)
{
    const double number = value.toDouble();
    if (!value.isDouble() || number != std::floor(number) || number < 1 || number > kMostNumber)
        return std::nullopt;
    return int(number);
}

// One object of the file and where it stands, for the messages: "у журналі", "у досліді № 7".
// Fields of objects inside it are named by their path: «readings.acCurrent».
Node::Node(QJsonObject object, QString where, QString path)
    : object_(std::move(object)), where_(std::move(where)), path_(std::move(path))
{}

double Node::number(const char *key, double least, double most, bool above) const
{
    const QJsonValue value = field(key);
    const double number = value.toDouble();
    if (!value.isDouble() || !std::isfinite(number) || number < least ||
        (above && number == least) || number > most)
        wrongType(key, (above ? QStringLiteral("числом, більшим за %1 і не більшим за %2")
                              : QStringLiteral("числом від %1 до %2"))
                           .arg(least, 0, 'g', 15)
                           .arg(most, 0, 'g', 15));
    return number;
}

QJsonValue Node::field(const char *key) const
{
    const auto at = object_.constFind(Latin(key));
    if (at == object_.constEnd())
        Refuse(QStringLiteral("%1 немає поля «%2».").arg(where_, name(key)));
    return *at;
}

void Node::wrongType(const char *key, const QString &what) const
{
    Refuse(QStringLiteral("%1 поле «%2» має бути %3.").arg(where_, name(key), what));
}

std::string Node::text(const char *key) const
{
    const QJsonValue value = field(key);
    if (!value.isString())
        wrongType(key, QStringLiteral("текстом"));
    const QString text = value.toString();
    // An escape can give half of a character, which no text of the program holds.
    if (!text.isValidUtf16())
        Refuse(QStringLiteral("%1 поле «%2» містить неправильний знак.").arg(where_, name(key)));
    return Utf8FromQString(text);
}

int Node::whole(const char *key) const
{
    const std::optional<int> number = WholeNumber(field(key));
    if (!number)
        wrongType(key, QStringLiteral("цілим числом від 1 до %1").arg(kMostNumber));
    return *number;
}

Node Node::object(const char *key) const
{
    const QJsonValue value = field(key);
    if (!value.isObject())
        wrongType(key, QStringLiteral("набором полів"));
    return Node(value.toObject(), where_, name(key) + QLatin1Char('.'));
}

QJsonArray Node::array(const char *key) const
{
    const QJsonValue value = field(key);
    if (!value.isArray())
        wrongType(key, QStringLiteral("списком"));
    return value.toArray();
}

}  // namespace journal_file
