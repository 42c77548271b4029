#include "lab/journal/qt/notice_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/wrapped_label.h"
#include "toolkit/announcement.h"

void StyleAsBanner(QFrame *banner, const char *name)
{
    banner->setObjectName(QString::fromLatin1(name));
    banner->setFrameShape(QFrame::StyledPanel);
    banner->setAutoFillBackground(true);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::Window, QColor(255, 244, 200));
    palette.setColor(QPalette::WindowText, Qt::black);
    banner->setPalette(palette);
    banner->hide();
}

NoticeBanner::NoticeBanner(JournalDocument *document, QWidget *parent) : QFrame(parent)
{
    StyleAsBanner(this, "noticeBanner");
    auto *layout = new QHBoxLayout(this);
    // A strip over the tabs: as low as its lines and buttons, the table keeps the rest.
    layout->setContentsMargins(8, 2, 8, 2);
    text_ = WrappedLabel(this, "noticeText");
    auto *close = new QPushButton(QStringLiteral("Зрозуміло"), this);
    close->setObjectName(QStringLiteral("noticeCloseButton"));
    layout->addWidget(text_, 1);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // A recovery file that cannot be written is said at once: only a save keeps the journal then.
    connect(&document->recovery(), &RecoveryWriter::failureChanged, this, [this, document] {
        const QString failure = document->recovery().failure();
        if (!failure.isEmpty())
            say(failure + QStringLiteral(" Це файл відновлення журналу: збережіть журнал у файл "
                                         "(Ctrl+S), щоб його не втратити."));
    });
}

void NoticeBanner::say(const QString &text)
{
    const bool shown = isVisible();
    text_->setText(text);
    show();
    // A banner already showing says its new message too.
    if (shown)
        Announce(text_, text);
}

void NoticeBanner::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    Announce(text_, text_->text());
}
