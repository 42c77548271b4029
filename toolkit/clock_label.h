#pragma once
// A label that shows the local date and time and sets it again every second from its creation
// on, sized to its text with its left edge where it was put. The text is the user's short date
// form, then, unless the time is exactly midnight to the second, one space and the long time
// form (hours, minutes and seconds as the locale writes them, without a time zone). The locale
// is read afresh at every tick, so a change of the regional settings shows at the next one.

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <functional>

class QTimer;

class ClockLabel : public QLabel {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    static constexpr int kIntervalMs = 1000;

    // `clock` gives the date and time (the local clock when empty).
    explicit ClockLabel(QWidget *parent = nullptr, Clock clock = {});

    // Another source of the date and time; the text follows at once.
    void setClock(Clock clock);

    // What every tick does: read the clock and the locale, set the text, fit the size to it.
    void refresh();

    QTimer *timer() const { return timer_; }

    static QString ClockText(const QDateTime &moment, const QLocale &locale);
    // A Qt time format with its time-zone part taken out ("h:mm:ss AP t" -> "h:mm:ss AP").
    static QString WithoutTimeZone(const QString &timeFormat);

protected:
    void changeEvent(QEvent *event) override;

private:
    Clock clock_;
    QTimer *timer_;
};
