#include "toolkit/clock_label.h"

#include <QEvent>
#include <QTimer>

namespace {

// A piece of a date-time format: a run of one format letter, a quoted literal (quotes kept) or
// plain literal characters.
struct FormatPiece {
    enum Kind { Field, Quoted, Plain } kind;
    QString text;
};

QList<FormatPiece> SplitFormat(const QString &format)
{
    QList<FormatPiece> pieces;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Up to the closing quote; '' inside a quoted literal is one quote character.
            qsizetype j = i + 1;
            while (j < format.size()) {
                if (format[j] == u'\'') {
                    if (j + 1 < format.size() && format[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            pieces.append({FormatPiece::Quoted, format.mid(i, j - i)});
            i = j;
        } else if (c.isLetter()) {
            qsizetype j = i;
            while (j < format.size() && format[j] == c)
                ++j;
            pieces.append({FormatPiece::Field, format.mid(i, j - i)});
            i = j;
        } else {
            if (pieces.isEmpty() || pieces.last().kind != FormatPiece::Plain)
                pieces.append({FormatPiece::Plain, QString()});
            pieces.last().text += c;
            ++i;
        }
    }
    return pieces;
}

// What a time zone brings with it in a format: the space before it, a comma, its brackets.
bool IsZoneDecoration(QChar c)
{
    return c.isSpace() || c == u',' || c == u'(' || c == u')' || c == u'[' || c == u']';
}

ClockLabel::Clock OrLocalClock(ClockLabel::Clock clock)
{
    if (clock)
        return clock;
    return [] { return QDateTime::currentDateTime(); };
}

}  // namespace

ClockLabel::ClockLabel(QWidget *parent, Clock clock)
    : QLabel(parent), clock_(OrLocalClock(std::move(clock))), timer_(new QTimer(this))
{
    setTextFormat(Qt::PlainText);
    setProperty("autoSize", true);  // sized to its text, so its text always fits
    timer_->setInterval(kIntervalMs);
    connect(timer_, &QTimer::timeout, this, &ClockLabel::refresh);
    refresh();
    timer_->start();
}

void ClockLabel::setClock(Clock clock)
{
    clock_ = OrLocalClock(std::move(clock));
    refresh();
}

void ClockLabel::refresh()
{
    setText(ClockText(clock_(), QLocale()));
    resize(sizeHint());
}

void ClockLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
}

QString ClockLabel::ClockText(const QDateTime &moment, const QLocale &locale)
{
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    const QTime time = moment.time();
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
        text +=
            u' ' + locale.toString(time, WithoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
    return text;
}

QString ClockLabel::WithoutTimeZone(const QString &timeFormat)
{
    // The zone field goes, and with it its decoration on both sides (the space before it, a
    // comma, its brackets); where it stood between two parts of the time, one space keeps them
    // apart. Decoration is taken only from plain characters, never from quoted literals.
    QString format;
    qsizetype plainTail = 0;  // how many characters at the end of `format` are plain ones
    bool afterZone = false;
    for (const FormatPiece &piece : SplitFormat(timeFormat)) {
        if (piece.kind == FormatPiece::Field && piece.text[0] == u't') {
            while (plainTail > 0 && IsZoneDecoration(format.back())) {
                format.chop(1);
                --plainTail;
            }
            afterZone = true;
            continue;
        }
        QString text = piece.text;
        if (afterZone && piece.kind == FormatPiece::Plain) {
            while (!text.isEmpty() && IsZoneDecoration(text.front()))
                text.remove(0, 1);
            if (text.isEmpty())
                continue;
        }
        if (afterZone && !format.isEmpty())
            format += u' ';
        afterZone = false;
        format += text;
        plainTail = piece.kind == FormatPiece::Plain ? plainTail + text.size() : 0;
    }
    return format.trimmed();
}
