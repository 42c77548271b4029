#include "lab/journal/qt/replace_question.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "lab/journal/journal_table.h"
#include "lab/journal/qt/journal_document.h"
#include "toolkit/utf8_text.h"

bool MayReplaceJournal(QWidget *parent, const JournalDocument &document, const QString &title,
                       const QString &action)
{
    const JournalModel &journal = document.model();
    if (journal.empty())
        return true;
    QString what = QStringLiteral("У журналі є ") +
                   (journal.rows().empty()
                        ? QStringLiteral("випробування котушки")
                        : QStringFromUtf8(ExperimentsCountText(int(journal.rows().size()))));
    what += document.modified() ? QStringLiteral(", не збережені у файл.")
                                : QStringLiteral(", збережені у файлі «%1».")
                                      .arg(QFileInfo(document.filePath()).fileName());
    QMessageBox question(QMessageBox::Question, title,
                         what + QStringLiteral(" %1 замість нього?").arg(action),
                         QMessageBox::NoButton, parent);
    question.setObjectName(QStringLiteral("replaceQuestion"));
    QPushButton *go = question.addButton(QStringLiteral("Замінити"), QMessageBox::AcceptRole);
    QPushButton *keep = question.addButton(QStringLiteral("Скасувати"), QMessageBox::RejectRole);
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    question.exec();
    return question.clickedButton() == go;
}
