#pragma once
// A table's cell against the caption a teacher checks it by: the same number, as precise or
// more. The table keeps the trailing zeros a caption drops ("1,150" for "Iк=1,15A"), so the
// cell is the caption's number followed by nothing but zeros (after a separator where the
// caption has none).

#include <QString>

// The number at the start of `text` (a sign, digits, the separator): "1,15" of "1,15A".
inline QString LeadingNumber(const QString &text, QChar separator)
{
    qsizetype end = 0;
    while (end < text.size() && (text[end].isDigit() || text[end] == separator ||
                                 (end == 0 && (text[end] == u'-' || text[end] == QChar(0x2212)))))
        ++end;
    return text.left(end);
}

inline bool SameNumberAsPrecise(const QString &cell, const QString &caption, QChar separator)
{
    if (caption.isEmpty() || !cell.startsWith(caption))
        return false;
    QString rest = cell.mid(caption.size());
    if (!caption.contains(separator) && rest.startsWith(separator))
        rest.remove(0, 1);
    for (const QChar c : rest)
        if (c != u'0')
            return false;
    return true;
}
