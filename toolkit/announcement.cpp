#include "toolkit/announcement.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace {

// The notification of a control: an object of its own, never painted, whose text is the
// control's latest announcement. Each control has its own, so that the results of a reveal,
// announced one after another, are each spoken with its own text: a screen reader reads the text
// only when it comes to the event, and keeps only the newest event of one object. It is not
// among the control's children, so walking the window or reviewing it does not meet it again.
class Announcer : public QObject {
public:
    explicit Announcer(QWidget *control) : QObject(control), control_(control)
    {
        setObjectName(QStringLiteral("accessibleAnnouncer"));
    }
    QWidget *control() const { return control_; }
    QString text;

private:
    QWidget *control_;
};

// The line of a window the notifications of its controls belong to, as a status bar's: a screen
// reader speaks such a notification by its text alone, without calling it a notification each
// time. Like the notifications, it is never painted nor among the window's children.
class AnnouncementLine : public QObject {
public:
    explicit AnnouncementLine(QWidget *window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("accessibleAnnouncementLine"));
    }
    QWidget *window() const { return window_; }

private:
    QWidget *window_;
};

AnnouncementLine *LineOf(QWidget *window)
{
    if (auto *found = window->findChild<AnnouncementLine *>(
            QStringLiteral("accessibleAnnouncementLine"), Qt::FindDirectChildrenOnly))
        return found;
    return new AnnouncementLine(window);
}

class AnnouncementLineAccessible : public QAccessibleObject {
public:
    explicit AnnouncementLineAccessible(AnnouncementLine *line) : QAccessibleObject(line) {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(line()->window());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QString text(QAccessible::Text) const override { return QString(); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    QRect rect() const override { return QRect(); }

private:
    AnnouncementLine *line() const { return static_cast<AnnouncementLine *>(object()); }
};

class AnnouncerAccessible : public QAccessibleObject {
public:
    explicit AnnouncerAccessible(Announcer *announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(LineOf(announcer()->control()->window()));
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? announcer()->text : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    QRect rect() const override { return QRect(); }

private:
    Announcer *announcer() const { return static_cast<Announcer *>(object()); }
};

Announcer *AnnouncerOf(QWidget *control, bool make)
{
    if (!control)
        return nullptr;
    if (auto *found = control->findChild<Announcer *>(QStringLiteral("accessibleAnnouncer"),
                                                      Qt::FindDirectChildrenOnly))
        return found;
    return make ? new Announcer(control) : nullptr;
}

QAccessibleInterface *AnnouncerInterface(const QString &key, QObject *object)
{
    if (key != QLatin1String("QObject"))
        return nullptr;
    if (auto *announcer = dynamic_cast<Announcer *>(object))
        return new AnnouncerAccessible(announcer);
    if (auto *line = dynamic_cast<AnnouncementLine *>(object))
        return new AnnouncementLineAccessible(line);
    return nullptr;
}

}  // namespace

void Announce(QWidget *from, const QString &text)
{
    if (!from || text.isEmpty() || !QAccessible::isActive())
        return;
    static const bool installed = (QAccessible::installFactory(AnnouncerInterface), true);
    Q_UNUSED(installed);
    Announcer *announcer = AnnouncerOf(from, true);
    announcer->text = text;
    // The notification appears anew with each text: that is what is spoken.
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString LastAnnouncement(QWidget *from)
{
    const Announcer *announcer = AnnouncerOf(from, false);
    return announcer ? announcer->text : QString();
}
