#include "toolkit/spoken_text.h"

#include <QString>
#include <QStringList>

namespace {

// The Ukrainian names of the Latin letters the lab's symbols use.
QString LatinLetterName(QChar c)
{
    switch (c.unicode()) {
    case u'A':
    case u'a': return QStringLiteral("а");
    case u'B':
    case u'b': return QStringLiteral("бе");
    case u'C':
    case u'c': return QStringLiteral("це");
    case u'f':
    case u'F': return QStringLiteral("еф");
    case u'g':
    case u'G': return QStringLiteral("же");
    case u'I':
    case u'i': return QStringLiteral("і");
    case u'L':
    case u'l': return QStringLiteral("ел");
    case u'P':
    case u'p': return QStringLiteral("пе");
    case u'Q':
    case u'q': return QStringLiteral("ку");
    case u'R':
    case u'r': return QStringLiteral("ер");
    case u'S':
    case u's': return QStringLiteral("ес");
    case u'U':
    case u'u': return QStringLiteral("у");
    case u'X':
    case u'x': return QStringLiteral("ікс");
    case u'Y':
    case u'y': return QStringLiteral("ігрек");
    case u'Z':
    case u'z': return QStringLiteral("зет");
    default: return QString(c);
    }
}

// The Ukrainian names of the Cyrillic letters that stand alone as an index or a symbol.
QString CyrillicLetterName(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'к': return QStringLiteral("ка");
    case u'с': return QStringLiteral("ес");
    case u'і': return QStringLiteral("і");
    case u'р': return QStringLiteral("ер");
    case u'х': return QStringLiteral("ха");
    case u'ф': return QStringLiteral("фі");
    default: return QString(c);
    }
}

bool IsLatin(QChar c)
{
    return c.unicode() < 0x80 && c.isLetter();
}

}  // namespace

QString SpokenSymbol(const QString &symbol)
{
    QString s = symbol.trimmed();
    while (s.endsWith(u'=') || s.endsWith(u'.') || s.endsWith(u' '))
        s.chop(1);
    s.replace(QStringLiteral("cos(ф)"), QStringLiteral("косинус фі "));
    s.replace(QStringLiteral("cos (fi)"), QStringLiteral("косинус фі "));
    s.replace(QStringLiteral("кут(ф)"), QStringLiteral("кут фі"));
    s.replace(QStringLiteral("(ф)"), QStringLiteral(" фі"));
    // Split into the words said one by one: a run of Latin letters is spelled, a run of Cyrillic
    // letters is a word unless it is one letter.
    QStringList said;
    QString run;
    bool runLatin = false;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        if (runLatin) {
            for (QChar c : run)
                said << LatinLetterName(c);
        } else if (run.size() == 1 || (run.size() == 2 && run[0].isUpper())) {
            // A letter with a one-letter index ("Ік"): both letters by their names.
            for (QChar c : run)
                said << CyrillicLetterName(c);
        } else {
            said << run;
        }
        run.clear();
    };
    for (QChar c : s) {
        if (!c.isLetter()) {
            flush();
            if (!c.isSpace())
                said << QString(c);
            continue;
        }
        if (!run.isEmpty() && IsLatin(c) != runLatin)
            flush();
        runLatin = IsLatin(c);
        run += c;
    }
    flush();
    return said.join(u' ');
}

QString SpokenUnit(const QString &unit)
{
    QString u = unit.trimmed();
    while (u.endsWith(u'.'))
        u.chop(1);
    struct Said {
        const char16_t *written;
        const char16_t *said;
    };
    // Both alphabets where the lab writes either ("A" and "А").
    static const Said kUnits[] = {
        {u"В", u"вольт"},    {u"A", u"ампер"},     {u"А", u"ампер"},        {u"Ом", u"ом"},
        {u"См", u"сименс"},  {u"Гн", u"генрі"},    {u"мкФ", u"мікрофарад"}, {u"Ф", u"фарад"},
        {u"Гц", u"герц"},    {u"Вт", u"ват"},      {u"ВА", u"вольт-ампер"}, {u"вар", u"вар"},
        {u"°", u"градусів"}, {u"\"", u"градусів"}, {u"с", u"секунд"},
    };
    for (const Said &s : kUnits)
        if (u == QString::fromUtf16(s.written))
            return QString::fromUtf16(s.said);
    return u;
}

QString SpokenResult(const QString &name, const QString &symbol, const QString &number,
                     const QString &unit)
{
    QString heard = name.trimmed();
    // The hints write φ as "(fi)", which espeak-ng reads as an English word.
    heard.replace(QStringLiteral("(fi)"), QStringLiteral("фі"));
    while (heard.endsWith(u'.'))
        heard.chop(1);
    heard = heard.trimmed();
    if (!heard.isEmpty())
        heard[0] = heard[0].toLower();
    const QString said = SpokenSymbol(symbol);
    if (!said.isEmpty())
        heard += (heard.isEmpty() ? QString() : QStringLiteral(" ")) + said;
    heard += QStringLiteral(", ") + number;
    const QString saidUnit = SpokenUnit(unit);
    if (!saidUnit.isEmpty())
        heard += u' ' + saidUnit;
    return heard;
}
