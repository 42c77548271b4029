#include "toolkit/spoken_text.h"

#include <QString>
#include <QStringList>

#include "core/number_text.h"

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

namespace {

// Which form of a unit a number takes: after 1, 21, 101 (not 11) the one; after 2 to 4 (not 12
// to 14) the few; after a fraction the fraction's (genitive singular); after the rest the many.
enum class UnitForm { One, Few, Many, Fraction };

UnitForm FormAfter(const QString &number)
{
    QString digits = number.trimmed();
    if (digits.startsWith(u'-') || digits.startsWith(u'+') || digits.startsWith(QChar(0x2212)))
        digits.remove(0, 1);
    if (digits.isEmpty())
        return UnitForm::Many;
    bool fraction = false;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar c = digits[i];
        if ((c == u',' || c == u'.') && !fraction && i > 0 && i + 1 < digits.size()) {
            fraction = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > u'9')
            return UnitForm::Many;
    }
    if (fraction)
        return UnitForm::Fraction;
    const int lastTwo = digits.right(2).toInt();
    const int last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return UnitForm::Many;
    if (last == 1)
        return UnitForm::One;
    if (last >= 2 && last <= 4)
        return UnitForm::Few;
    return UnitForm::Many;
}

}  // namespace

QString SpokenUnit(const QString &unit, const QString &number)
{
    QString u = unit.trimmed();
    while (u.endsWith(u'.'))
        u.chop(1);
    struct Said {
        const char16_t *written;
        const char16_t *one, *few, *many, *fraction;
    };
    // Both alphabets where the lab writes either ("A" and "А").
    static const Said kUnits[] = {
        {u"В", u"вольт", u"вольти", u"вольт", u"вольта"},
        {u"A", u"ампер", u"ампери", u"ампер", u"ампера"},
        {u"А", u"ампер", u"ампери", u"ампер", u"ампера"},
        {u"Ом", u"ом", u"оми", u"ом", u"ома"},
        {u"См", u"сименс", u"сименси", u"сименс", u"сименса"},
        {u"Гн", u"генрі", u"генрі", u"генрі", u"генрі"},
        {u"мкФ", u"мікрофарад", u"мікрофаради", u"мікрофарад", u"мікрофарада"},
        {u"Ф", u"фарад", u"фаради", u"фарад", u"фарада"},
        {u"Гц", u"герц", u"герци", u"герц", u"герца"},
        {u"Вт", u"ват", u"вати", u"ват", u"вата"},
        {u"ВА", u"вольт-ампер", u"вольт-ампери", u"вольт-ампер", u"вольт-ампера"},
        {u"вар", u"вар", u"вари", u"вар", u"вара"},
        {u"°", u"градус", u"градуси", u"градусів", u"градуса"},
        {u"\"", u"градус", u"градуси", u"градусів", u"градуса"},
        {u"с", u"секунда", u"секунди", u"секунд", u"секунди"},
    };
    const UnitForm form = FormAfter(number);
    for (const Said &s : kUnits)
        if (u == QString::fromUtf16(s.written)) {
            switch (form) {
            case UnitForm::One: return QString::fromUtf16(s.one);
            case UnitForm::Few: return QString::fromUtf16(s.few);
            case UnitForm::Fraction: return QString::fromUtf16(s.fraction);
            case UnitForm::Many: break;
            }
            return QString::fromUtf16(s.many);
        }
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
    const QString saidUnit = SpokenUnit(unit, number);
    if (!saidUnit.isEmpty())
        heard += u' ' + saidUnit;
    return heard;
}

QString SpokenCaption(const QString &name, const QString &text)
{
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) {
        QString heard = SpokenResult(name, QString(), QString(), QString());
        heard.chop(2);  // the comma before the missing number
        return text.trimmed().isEmpty() ? heard : heard + QStringLiteral(", ") + text.trimmed();
    }
    const QString symbol = text.left(equals);
    const QString rest = text.mid(equals + 1).trimmed();
    // The number: a sign, digits and one separator between digits.
    qsizetype end = 0;
    if (end < rest.size() && (rest[end] == u'-' || rest[end] == u'+' || rest[end] == QChar(0x2212)))
        ++end;
    bool digits = false;
    bool separator = false;
    while (end < rest.size()) {
        const QChar c = rest[end];
        if (c.isDigit() && c.unicode() <= u'9') {
            digits = true;
            ++end;
        } else if ((c == u',' || c == u'.') && digits && !separator && end + 1 < rest.size() &&
                   rest[end + 1].isDigit()) {
            separator = true;
            ++end;
        } else {
            break;
        }
    }
    if (!digits) {
        QString heard = SpokenResult(name, symbol, QString(), QString());
        return heard + QStringLiteral("ще не обчислено");
    }
    QString number = rest.left(end);
    const QString regional = QString::fromUcs4(std::u32string(1, DecimalSeparator()).c_str(), 1);
    number.replace(u',', regional).replace(u'.', regional);
    return SpokenResult(name, symbol, number, rest.mid(end));
}
