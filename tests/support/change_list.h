#pragma once
// A table row's changes to a set of named texts, written as "name=value" items separated by
// blanks: "gk=0 U=" sets gk to "0" and empties U. A name the row's fields do not have ends the
// test program with that name, as the row itself is wrong.
//
//   ApplyChanges(changes, {{u"U", &t.U}, {u"C", &t.C}});

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <string>
#include <utility>

inline void ApplyChanges(const QString &changes,
                         std::initializer_list<std::pair<QStringView, std::string *>> fields)
{
    for (const QString &change : changes.split(u' ', Qt::SkipEmptyParts)) {
        const QString name = change.section(u'=', 0, 0);
        std::string *field = nullptr;
        for (const auto &[fieldName, text] : fields) {
            if (fieldName == name) {
                field = text;
                break;
            }
        }
        if (!field)
            qFatal("A change names \"%s\", which is not one of the texts", qPrintable(name));
        *field = change.section(u'=', 1).toStdString();
    }
}
