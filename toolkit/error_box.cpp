#include "toolkit/error_box.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

#include "toolkit/owner_window.h"
#include "toolkit/utf8_text.h"

QString ApplicationTitleOf(const QString &programPath)
{
    QString name = programPath.mid(programPath.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    // The first character keeps its case, whole (a surrogate pair stays together).
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitleOf(QCoreApplication::applicationFilePath());
}

QString ErrorBoxText(const QString &message)
{
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

void ShowErrorBox(const QString &message)
{
    QPointer<QWidget> owner = OwnerWindow();
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message),
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    // The box keeps its English button whatever language Qt's own texts are in.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
    // The window takes input again at once, whatever window system activates after the box.
    if (owner && owner->isVisible())
        owner->activateWindow();
}

void ReportFailure(const Failure &failure)
{
    ShowErrorBox(QStringFromUtf8(failure.message()));
}

void ReportException(const std::exception &error)
{
    ShowErrorBox(QString::fromUtf8(error.what()));
}
