// Page 4, "Запитання": the seven control questions the student answers after the exercise, in
// one read-only text block over the whole page. The lines are broken by hand where the course's
// texts break them, so the spaces at their ends belong to the text.

#include "app/main_window.h"
#include "lab/course_texts.h"
#include "toolkit/accessible_names.h"
#include "toolkit/colours.h"
#include "toolkit/fill_parent.h"
#include "toolkit/fonts.h"
#include "toolkit/memo.h"
#include "toolkit/utf8_text.h"

void TForm1::BuildTabSheet4()
{
    Memo7 = new Memo(TabSheet4);
    Memo7->setObjectName(QStringLiteral("Memo7"));
    FillParent(Memo7);
    Memo7->setFont(LayoutFont(-19));
    Memo7->setTextColour(clNavy);
    Memo7->setBackgroundColour(clActiveBorder);
    Memo7->setTextAlignment(Qt::AlignLeft);
    Memo7->setBorder(Memo::Border::Sunken);
    SetAccessibleName(Memo7, QStringFromUtf8(kQuestionsHeading));
    Memo7->setCursorShape(Qt::PointingHandCursor);
    // Each question after an empty line, numbered as "1.)", with its lines broken by hand.
    QStringList lines;
    for (int i = 0; i < int(std::size(kControlQuestions)); ++i) {
        const QStringList parts = QStringFromUtf8(kControlQuestions[i]).split(QLatin1Char('\n'));
        lines.append(QString());
        lines.append(QStringLiteral("     %1.)  ").arg(i + 1) + parts.first());
        for (int part = 1; part < parts.size(); ++part)
            lines.append(QStringLiteral("    ") + parts[part]);
    }
    Memo7->setLines(lines);
}
