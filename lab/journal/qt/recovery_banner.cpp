#include "lab/journal/qt/recovery_banner.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "lab/journal/journal_table.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/notice_banner.h"
#include "lab/journal/qt/replace_question.h"
#include "lab/journal/qt/wrapped_label.h"
#include "toolkit/announcement.h"
#include "toolkit/utf8_text.h"

RecoveryBanner::RecoveryBanner(JournalDocument *document, QWidget *parent)
    : QFrame(parent), document_(document)
{
    StyleAsBanner(this, "recoveryBanner");
    auto *layout = new QHBoxLayout(this);
    // A strip over the tabs: as low as its lines and buttons, the table keeps the rest.
    layout->setContentsMargins(8, 2, 8, 2);
    text_ = WrappedLabel(this, "recoveryText");
    restoreButton_ = new QPushButton(QStringLiteral("Відновити"), this);
    restoreButton_->setObjectName(QStringLiteral("restoreButton"));
    restoreButton_->setToolTip(QStringLiteral("Продовжити з цим журналом"));
    discardButton_ = new QPushButton(QStringLiteral("Відкинути"), this);
    discardButton_->setObjectName(QStringLiteral("discardButton"));
    discardButton_->setToolTip(
        QStringLiteral("Не відновлювати цей журнал (це можна скасувати кнопкою «Повернути»)"));
    takeBackButton_ = new QPushButton(QStringLiteral("Повернути"), this);
    takeBackButton_->setObjectName(QStringLiteral("takeBackButton"));
    takeBackButton_->setToolTip(QStringLiteral("Знову запропонувати відкинутий журнал"));
    closeButton_ = new QPushButton(QStringLiteral("Зрозуміло"), this);
    closeButton_->setObjectName(QStringLiteral("recoveryCloseButton"));
    layout->addWidget(text_, 1);
    layout->addWidget(restoreButton_);
    layout->addWidget(discardButton_);
    layout->addWidget(takeBackButton_);
    layout->addWidget(closeButton_);
    connect(restoreButton_, &QPushButton::clicked, this, &RecoveryBanner::restoreLeftJournal);
    connect(discardButton_, &QPushButton::clicked, this, &RecoveryBanner::discardLeftJournal);
    connect(takeBackButton_, &QPushButton::clicked, this, &RecoveryBanner::takeBackDiscarded);
    connect(closeButton_, &QPushButton::clicked, this, &RecoveryBanner::closeStrip);
}

RecoveryBanner::~RecoveryBanner()
{
    // The program ends: what the student discarded goes now. Had it ended otherwise, the file
    // would be offered again at the next start, as every left journal is.
    if (discarded_)
        RemoveLeftJournal(*discarded_);
}

QString RecoveryBanner::describe(const LeftJournal &left) const
{
    const int rows = int(left.opened.journal.rows().size());
    QString text = QStringLiteral("%1, %2").arg(
        left.lastChange.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
        rows > 0 ? QStringFromUtf8(ExperimentsCountText(rows))
                 : QStringLiteral("випробування котушки без дослідів"));
    // The changes of a journal the student had saved: which file they belong to.
    if (left.opened.origin)
        text += QStringLiteral(", зміни до файлу «%1»")
                    .arg(QFileInfo(left.opened.origin->path).fileName());
    return text;
}

void RecoveryBanner::lookForLeftJournal()
{
    LeftJournalSearch search = FindLeftJournal(RecoveryFolder(), document_->recovery().path());
    left_ = std::move(search.found);
    showOffer(search.setAside);
}

void RecoveryBanner::showOffer(const QStringList &setAside)
{
    QStringList lines;
    if (left_)
        lines.append(QStringLiteral("Незбережений журнал попереднього запуску: ") +
                     describe(*left_));
    for (const QString &aside : setAside)
        lines.append(
            QStringLiteral("Файл відновлення журналу не вдалося прочитати: %1").arg(aside));
    restoreButton_->setVisible(bool(left_));
    discardButton_->setVisible(bool(left_));
    takeBackButton_->setVisible(false);
    closeButton_->setVisible(!left_);
    text_->setText(lines.join(u'\n'));
    setVisible(!lines.isEmpty());
}

void RecoveryBanner::restoreLeftJournal()
{
    if (!left_)
        return;
    if (!MayReplaceJournal(window(), *document_, QStringLiteral("Відновити журнал"),
                           QStringLiteral("Відновити незбережений журнал")))
        return;
    document_->restore(left_->opened.journal, left_->opened.origin);
    const QString differences = DifferencesNotice(left_->opened);
    RemoveLeftJournal(*left_);
    left_.reset();
    lookForLeftJournal();
    if (!differences.isEmpty())
        emit notice(QStringLiteral("Числа деяких дослідів відновленого журналу відрізняються від "
                                   "розрахунку програми; показано розраховані:\n") +
                    differences);
}

void RecoveryBanner::discardLeftJournal()
{
    if (!left_)
        return;
    discarded_ = std::move(left_);
    left_.reset();
    text_->setText(QStringLiteral("Незбережений журнал попереднього запуску (%1) відкинуто.")
                       .arg(describe(*discarded_)));
    restoreButton_->hide();
    discardButton_->hide();
    takeBackButton_->show();
    closeButton_->show();
    show();
}

void RecoveryBanner::takeBackDiscarded()
{
    if (!discarded_)
        return;
    left_ = std::move(discarded_);
    discarded_.reset();
    showOffer({});
}

void RecoveryBanner::closeStrip()
{
    hide();
    if (!discarded_)
        return;
    RemoveLeftJournal(*discarded_);
    discarded_.reset();
    lookForLeftJournal();
}

void RecoveryBanner::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    Announce(text_, text_->text());
}
