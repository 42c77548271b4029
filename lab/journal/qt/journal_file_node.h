#pragma once
// Reading one object of a journal file, field by field, with the refusal that says where a field
// is missing or wrong: "у досліді № 7 поле «shown.I» має бути текстом." Qt Core only.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <string>

namespace journal_file {

// Numbers of rows, coil tests and diagrams are whole and at most this: far beyond any journal,
// and within an int.
inline constexpr int kMostNumber = 999999999;

QString Latin(const char *text);

// A file refused: the rest of the sentence that names it.
struct Refusal {
    QString why;
};

[[noreturn]] void Refuse(const QString &why);

// A number of a row, a coil test or a diagram: whole, 1 to kMostNumber.
std::optional<int> WholeNumber(const QJsonValue &value);

// One object of the file and where it stands, for the messages: "у журналі", "у досліді № 7".
// Fields of objects inside it are named by their path: «readings.acCurrent». Each reader
// refuses the file where the field is missing or not of its kind.
class Node {
public:
    Node(QJsonObject object, QString where, QString path = {});

    const QString &where() const { return where_; }
    QString name(const char *key) const { return path_ + Latin(key); }

    bool has(const char *key) const { return object_.contains(Latin(key)); }

    // A number from `least` (or above it, when `above`) to `most`.
    double number(const char *key, double least, double most, bool above = false) const;
    QJsonValue field(const char *key) const;
    [[noreturn]] void wrongType(const char *key, const QString &what) const;
    // A text of characters the program can hold (no half of one from an escape).
    std::string text(const char *key) const;
    // A whole number from 1 to kMostNumber.
    int whole(const char *key) const;
    Node object(const char *key) const;
    QJsonArray array(const char *key) const;

private:
    QJsonObject object_;
    QString where_;
    QString path_;
};

}  // namespace journal_file
