// Page 1, "Інформація": the title page of the exercise. Who offers it, its number and title, its
// aims, the laboratory's address, a running clock, and the window's Close and Help buttons. No
// control here has a handler of the window: the buttons act through their kinds, and the clock
// keeps itself going.

#include <QLabel>
#include <QPixmap>

#include "app/main_window.h"
#include "lab/course_texts.h"
#include "toolkit/accessible_names.h"
#include "toolkit/bevel.h"
#include "toolkit/bit_btn.h"
#include "toolkit/clock_label.h"
#include "toolkit/colours.h"
#include "toolkit/fill_parent.h"
#include "toolkit/fonts.h"
#include "toolkit/memo.h"
#include "toolkit/picture.h"
#include "toolkit/utf8_text.h"

namespace {

// The read-only text blocks of the page share everything but place, font, colour, alignment,
// border and pointer.
struct TextBlock {
    const char *name;
    QRect geometry;
    int fontHeight;
    QColor colour;
    Qt::Alignment alignment;
    Memo::Border border;
    Qt::CursorShape cursor;
};

Memo *MakeTextBlock(QWidget *page, const TextBlock &block, const QStringList &lines)
{
    auto *memo = new Memo(page);
    memo->setObjectName(QString::fromLatin1(block.name));
    memo->setGeometry(block.geometry);
    memo->setFont(LayoutFont(block.fontHeight));
    memo->setTextColour(block.colour);
    memo->setBackgroundColour(clActiveBorder);
    memo->setTextAlignment(block.alignment);
    memo->setBorder(block.border);
    memo->setCursorShape(block.cursor);
    memo->setLines(lines);
    return memo;
}

}  // namespace

void TForm1::BuildTabSheet1()
{
    QWidget *page = TabSheet1;

    // The frame round the whole page, drawn first so that everything else lies over it.
    Bevel1 = new Bevel(page, Bevel::Shape::Box, Bevel::Style::Lowered);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    FillParent(Bevel1);

    abcClockLabel1 = new ClockLabel(page);
    abcClockLabel1->setObjectName(QStringLiteral("abcClockLabel1"));
    abcClockLabel1->setFont(LayoutFont(-19));
    QPalette clockColours = abcClockLabel1->palette();
    clockColours.setColor(QPalette::WindowText, clAqua);
    abcClockLabel1->setPalette(clockColours);
    abcClockLabel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    abcClockLabel1->move(592, 192);  // the label sizes itself to its text from this left edge

    Image2 = new QLabel(page);
    Image2->setObjectName(QStringLiteral("Image2"));
    const QPixmap emblem = PngResource(QStringLiteral(":/images/emblem.png"));
    Image2->setPixmap(emblem);
    Image2->setGeometry(598, 11, emblem.width(), emblem.height());  // sized to its picture
    Image2->setToolTip(QStringLiteral("Програму склав Остап Криничний"));

    // Created in the page's keyboard order: Memo1, Memo2, Memo3, Close, Help, Memo6.
    Memo1 = MakeTextBlock(page,
                          {"Memo1", QRect(24, 28, 545, 157), -16, clMaroon, Qt::AlignHCenter,
                           Memo::Border::None, Qt::IBeamCursor},
                          {
                              QStringFromUtf8(kInstitutionLines[0]),
                              QStringFromUtf8(kInstitutionLines[1]),
                              QStringLiteral("Факультет"),
                              QStringFromUtf8(kFaculty),
                              QStringLiteral("Кафедра"),
                              QStringFromUtf8(kDepartment),
                              QStringLiteral(" "),
                          });

    Memo2 = MakeTextBlock(
        page,
        {"Memo2", QRect(152, 219, 449, 86), -19, clNavy, Qt::AlignHCenter, Memo::Border::None,
         Qt::IBeamCursor},
        {
            QStringFromUtf8(ExerciseName()) + QLatin1Char('.'),
            QStringLiteral(" \"") + QStringFromUtf8(kExerciseTitle) + QLatin1Char('"'),
        });

    // The aims numbered as "1.)" under their heading; the last line has always ended in a space.
    QStringList aims = {QStringLiteral("          ") + QStringFromUtf8(kAimsHeading)};
    for (int i = 0; i < int(std::size(kExerciseAims)); ++i)
        aims.append(QStringLiteral("  %1.) ").arg(i + 1) + QStringFromUtf8(kExerciseAims[i]));
    aims.last() += QLatin1Char(' ');
    Memo3 = MakeTextBlock(page,
                          {"Memo3", QRect(40, 344, 417, 113), -13, clGreen, Qt::AlignLeft,
                           Memo::Border::None, Qt::IBeamCursor},
                          aims);

    BitBtn1 = new BitBtn(BitBtn::bkClose, page);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(656, 456, 81, 33);
    BitBtn1->setAccessibleDescription(QStringLiteral("Закрити програму"));

    BitBtn2 = new BitBtn(BitBtn::bkHelp, page);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(536, 456, 83, 33);
    BitBtn2->setAccessibleDescription(QStringLiteral("Відкрити довідку до лабораторної роботи"));

    Memo6 = MakeTextBlock(page,
                          {"Memo6", QRect(496, 304, 273, 129), -13, clMaroon, Qt::AlignHCenter,
                           Memo::Border::Sunken, Qt::WhatsThisCursor},
                          {
                              QString(),
                              QStringLiteral("ЕЛЕКТРОТЕХНІЧНА "),
                              QStringLiteral("ЛАБОРАТОРІЯ"),
                              QStringLiteral("м. Зарічанськ-14"),
                              QStringLiteral("вул. Політехнічна, 7, корпус 3"),
                              QStringLiteral("ауд. 305, 307, тел. 25-14-70"),
                              QStringLiteral("Остап Криничний"),
                          });

    // What each text block is, for screen readers, which speak its lines after the name.
    SetAccessibleName(Memo1, QStringLiteral("Навчальний заклад"));
    SetAccessibleName(Memo2, QStringLiteral("Лабораторна робота"));
    SetAccessibleName(Memo3, QStringFromUtf8(kAimsHeading));
    SetAccessibleName(Memo6, QStringLiteral("Лабораторія"));

    QWidget::setTabOrder(Memo1, Memo2);
    QWidget::setTabOrder(Memo2, Memo3);
    QWidget::setTabOrder(Memo3, BitBtn1);
    QWidget::setTabOrder(BitBtn1, BitBtn2);
    QWidget::setTabOrder(BitBtn2, Memo6);
}
