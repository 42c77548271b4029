#pragma once
// Texts cross between the pure code, which holds them as UTF-8 in std::string, and Qt's QString
// here: one function each way, named for the way it goes.

#include <QString>
#include <string>

inline QString QStringFromUtf8(const std::string &text)
{
    return QString::fromStdString(text);  // reads the bytes as UTF-8
}

inline std::string Utf8FromQString(const QString &text)
{
    return text.toStdString();  // writes the text as UTF-8
}
