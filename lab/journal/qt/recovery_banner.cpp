#include "lab/journal/qt/recovery_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "lab/journal/journal_table.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/notice_banner.h"
#include "lab/journal/qt/replace_question.h"
#include "lab/journal/qt/wrapped_label.h"
#include "toolkit/utf8_text.h"

RecoveryBanner::RecoveryBanner(JournalDocument *document, QWidget *parent)
    : QFrame(parent), document_(document)
{
    StyleAsBanner(this, "recoveryBanner");
    auto *layout = new QHBoxLayout(this);
    text_ = WrappedLabel(this, "recoveryText");
    restoreButton_ = new QPushButton(QStringLiteral("Відновити"), this);
    restoreButton_->setObjectName(QStringLiteral("restoreButton"));
    restoreButton_->setToolTip(QStringLiteral("Продовжити з цим журналом"));
    discardButton_ = new QPushButton(QStringLiteral("Відкинути"), this);
    discardButton_->setObjectName(QStringLiteral("discardButton"));
    discardButton_->setToolTip(QStringLiteral("Видалити незбережений журнал назавжди"));
    closeButton_ = new QPushButton(QStringLiteral("Зрозуміло"), this);
    closeButton_->setObjectName(QStringLiteral("recoveryCloseButton"));
    layout->addWidget(text_, 1);
    layout->addWidget(restoreButton_);
    layout->addWidget(discardButton_);
    layout->addWidget(closeButton_);
    connect(restoreButton_, &QPushButton::clicked, this, &RecoveryBanner::restoreLeftJournal);
    connect(discardButton_, &QPushButton::clicked, this, &RecoveryBanner::discardLeftJournal);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::hide);
}

void RecoveryBanner::lookForLeftJournal()
{
    LeftJournalSearch search = FindLeftJournal(RecoveryFolder(), document_->recovery().path());
    left_ = std::move(search.found);
    QStringList lines;
    if (left_) {
        const JournalModel &journal = left_->opened.journal;
        const int rows = int(journal.rows().size());
        lines.append(QStringLiteral("Незбережений журнал попереднього запуску: %1, %2")
                         .arg(left_->lastChange.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                              rows > 0 ? QStringFromUtf8(ExperimentsCountText(rows))
                                       : QStringLiteral("випробування котушки без дослідів")));
    }
    for (const QString &aside : search.setAside)
        lines.append(
            QStringLiteral("Файл відновлення журналу не вдалося прочитати: %1").arg(aside));
    restoreButton_->setVisible(bool(left_));
    discardButton_->setVisible(bool(left_));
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
    document_->restore(left_->opened.journal);
    const QStringList differences = left_->opened.differences;
    RemoveLeftJournal(*left_);
    left_.reset();
    lookForLeftJournal();
    if (!differences.isEmpty())
        emit notice(QStringLiteral("Числа деяких дослідів відновленого журналу відрізняються від "
                                   "розрахунку програми; показано розраховані:\n") +
                    differences.join(u'\n'));
}

void RecoveryBanner::discardLeftJournal()
{
    if (!left_)
        return;
    RemoveLeftJournal(*left_);
    left_.reset();
    lookForLeftJournal();
}
