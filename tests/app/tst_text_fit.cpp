// Every text of the window fits its control. The layout gives fixed pixel sizes that were made
// for another font; a caption, a button's text, an edit's contents or a block's lines that do not
// fit are cut off on screen without any error. The check walks every control of every page, so
// pages added later are covered without touching this file.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

#include "support/window_fixture.h"
#include "toolkit/bit_btn.h"
#include "toolkit/fonts.h"
#include "toolkit/memo.h"
#include "toolkit/page_control.h"
#include "toolkit/static_text.h"

namespace {

// The style options that the controls draw themselves with: their initStyleOption is protected,
// and these let the check ask for it.
struct PushButtonOption : QPushButton {
    using QPushButton::initStyleOption;
};
struct CheckBoxOption : QCheckBox {
    using QCheckBox::initStyleOption;
};
struct RadioButtonOption : QRadioButton {
    using QRadioButton::initStyleOption;
};
struct ToolButtonOption : QToolButton {
    using QToolButton::initStyleOption;
};
struct GroupBoxOption : QGroupBox {
    using QGroupBox::initStyleOption;
};
struct LineEditOption : QLineEdit {
    using QLineEdit::initStyleOption;
};
struct ComboBoxOption : QComboBox {
    using QComboBox::initStyleOption;
};
struct TabBarOption : QTabBar {
    using QTabBar::initStyleOption;
};

// Space that a line edit keeps between its contents rectangle and its text on the left and the
// right, in pixels (Qt's own fixed margin).
constexpr int kLineEditTextMargin = 2;
// Space between a push button's picture and its caption, in pixels (Qt's own).
constexpr int kPictureSpacing = 4;

QString WithoutAccessMark(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;  // "&&" shows one "&", "&C" shows "C"
        shown += text[i];
    }
    return shown;
}

// One line of text drawn in `box` with `alignment`: does its ink stay inside `box`? Too wide is
// measured by the advance (what the control lays out); too low or too high by the glyphs' own
// ink, so that the marks over "Й" and "Ї" and the tails of "у" and "щ" count.
QString LineCut(const QString &text, const QFont &font, const QRect &box, Qt::Alignment alignment)
{
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(text);
    if (advance > box.width())
        return QStringLiteral("needs %1 px across, has %2").arg(advance).arg(box.width());
    // Where the painter puts the line: its height is ascent plus descent, placed by alignment.
    qreal top = box.top();
    if (alignment & Qt::AlignVCenter)
        top += (box.height() - metrics.height()) / 2.0;
    else if (alignment & Qt::AlignBottom)
        top += box.height() - metrics.height();
    const qreal baseline = top + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(text);
    if (ink.isEmpty())
        return {};
    const qreal inkTop = baseline + ink.top();
    const qreal inkBottom = baseline + ink.top() + ink.height();
    if (inkTop < box.top() - 0.5 || inkBottom > box.top() + box.height() + 0.5)
        return QStringLiteral("ink from %1 to %2 px down, box from %3 to %4")
            .arg(inkTop)
            .arg(inkBottom)
            .arg(box.top())
            .arg(box.top() + box.height());
    return {};
}

QString LabelCut(const QLabel *label)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return {};
    QRect box = label->contentsRect();
    const int margin = label->margin();
    box.adjust(margin, margin, -margin, -margin);
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich || label->wordWrap()) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(label->font());
        rich ? document.setHtml(label->text()) : document.setPlainText(label->text());
        document.setTextWidth(label->wordWrap() ? box.width() : -1);
        const QSizeF needed(document.idealWidth(), document.size().height());
        if (needed.width() > box.width() || needed.height() > box.height())
            return QStringLiteral("needs %1 × %2 px, has %3 × %4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(box.width())
                .arg(box.height());
        return {};
    }
    const QStringList lines = label->text().split(u'\n');
    if (lines.size() > 1) {
        const QRect needed =
            QFontMetrics(label->font()).boundingRect(box, int(label->alignment()), label->text());
        if (needed.width() > box.width() || needed.height() > box.height())
            return QStringLiteral("needs %1 × %2 px, has %3 × %4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(box.width())
                .arg(box.height());
        return {};
    }
    return LineCut(label->text(), label->font(), box, label->alignment());
}

QString PushButtonCut(const QPushButton *button)
{
    if (button->text().isEmpty())
        return {};
    QStyleOptionButton option;
    (button->*&PushButtonOption::initStyleOption)(&option);
    const QRect box =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QString shown = WithoutAccessMark(button->text());
    int needed = QFontMetrics(button->font()).horizontalAdvance(shown);
    if (!button->icon().isNull())
        needed += button->iconSize().width() + kPictureSpacing;
    if (needed > box.width())
        return QStringLiteral("picture and caption need %1 px across, have %2")
            .arg(needed)
            .arg(box.width());
    return LineCut(shown, button->font(), box, Qt::AlignVCenter);
}

template <class Option, class Button>
QString CheckCut(const Button *button, QStyle::SubElement contents)
{
    if (button->text().isEmpty())
        return {};
    QStyleOptionButton option;
    (button->*&Option::initStyleOption)(&option);
    QRect box = button->style()->subElementRect(contents, &option, button);
    if (!button->icon().isNull())
        box.setLeft(box.left() + button->iconSize().width() + kPictureSpacing);
    return LineCut(WithoutAccessMark(button->text()), button->font(), box, Qt::AlignVCenter);
}

QString ToolButtonCut(const QToolButton *button)
{
    if (button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return {};
    QStyleOptionToolButton option;
    (button->*&ToolButtonOption::initStyleOption)(&option);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    QRect box = button->style()
                    ->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, button)
                    .adjusted(frame, frame, -frame, -frame);
    if (!button->icon().isNull() && button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        box.setLeft(box.left() + button->iconSize().width() + kPictureSpacing);
    return LineCut(WithoutAccessMark(button->text()), button->font(), box, Qt::AlignVCenter);
}

QString GroupBoxCut(const QGroupBox *group)
{
    if (group->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    (group->*&GroupBoxOption::initStyleOption)(&option);
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    const QString shown = WithoutAccessMark(group->title());
    const int advance = QFontMetrics(group->font()).horizontalAdvance(shown);
    if (advance > label.width() || label.left() < 0 || label.right() > group->rect().right())
        return QStringLiteral("caption needs %1 px from %2, the box is %3 px wide")
            .arg(advance)
            .arg(label.left())
            .arg(group->width());
    return LineCut(shown, group->font(), QRect(label.left(), 0, label.width(), group->height()),
                   Qt::AlignTop);
}

QString LineEditCut(const QLineEdit *edit)
{
    const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
    if (text.isEmpty())
        return {};
    QStyleOptionFrame option;
    (edit->*&LineEditOption::initStyleOption)(&option);
    const QRect box = edit->style()
                          ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                          .marginsRemoved(edit->textMargins())
                          .adjusted(kLineEditTextMargin, 0, -kLineEditTextMargin, 0);
    return LineCut(text, edit->font(), box, Qt::AlignVCenter);
}

QString ComboBoxCut(const QComboBox *combo)
{
    if (combo->isEditable() || combo->currentText().isEmpty())
        return {};  // an editable one shows its text in its line edit, checked as such
    QStyleOptionComboBox option;
    (combo->*&ComboBoxOption::initStyleOption)(&option);
    const QRect box = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, combo);
    return LineCut(combo->currentText(), combo->font(), box, Qt::AlignVCenter);
}

// A block's lines are broken by hand: each must stay on one row (a wrapped line leaves a word
// dangling on a row of its own), and all rows must show without scrolling.
QString TextEditCut(const QTextEdit *edit)
{
    QTextDocument *document = edit->document();
    if (document->isEmpty())
        return {};
    const QSizeF size = document->size();  // lays the document out at the viewport's width
    const QWidget *viewport = edit->viewport();
    int line = 1;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++line) {
        const QTextLayout *layout = block.layout();
        if (layout->lineCount() > 1)
            return QStringLiteral("line %1 wraps onto %2 rows").arg(line).arg(layout->lineCount());
        if (layout->lineCount() == 1 && layout->lineAt(0).naturalTextWidth() > viewport->width())
            return QStringLiteral("line %1 needs %2 px across, has %3")
                .arg(line)
                .arg(layout->lineAt(0).naturalTextWidth())
                .arg(viewport->width());
    }
    if (size.height() > viewport->height())
        return QStringLiteral("lines need %1 px down, have %2")
            .arg(size.height())
            .arg(viewport->height());
    return {};
}

QString TabBarCut(const QTabBar *strip)
{
    QStringList cuts;
    for (int i = 0; i < strip->count(); ++i) {
        if (!strip->isTabVisible(i))
            continue;
        QStyleOptionTab option;
        (strip->*&TabBarOption::initStyleOption)(&option, i);
        const QRect box = strip->style()->subElementRect(QStyle::SE_TabBarTabText, &option, strip);
        const QString cut =
            LineCut(WithoutAccessMark(strip->tabText(i)), strip->font(), box, Qt::AlignVCenter);
        if (!cut.isEmpty())
            cuts << QStringLiteral("tab \"%1\" %2").arg(strip->tabText(i), cut);
    }
    return cuts.join(u"; "_qs);
}

// Why the text of `control` is cut off, or nothing when it fits or the control shows no text
// of its own.
QString TextCut(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return LabelCut(label);
    if (auto *button = qobject_cast<const QPushButton *>(control))
        return PushButtonCut(button);
    if (auto *box = qobject_cast<const QCheckBox *>(control))
        return CheckCut<CheckBoxOption>(box, QStyle::SE_CheckBoxContents);
    if (auto *radio = qobject_cast<const QRadioButton *>(control))
        return CheckCut<RadioButtonOption>(radio, QStyle::SE_RadioButtonContents);
    if (auto *tool = qobject_cast<const QToolButton *>(control))
        return ToolButtonCut(tool);
    if (auto *group = qobject_cast<const QGroupBox *>(control))
        return GroupBoxCut(group);
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return LineEditCut(edit);
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return ComboBoxCut(combo);
    if (auto *memo = qobject_cast<const QTextEdit *>(control))
        return TextEditCut(memo);
    if (auto *strip = qobject_cast<const QTabBar *>(control))
        return TabBarCut(strip);
    return {};
}

// "TabSheet2/GroupBox1/Label3": where a control sits, by object names (class names where a
// control has none).
QString PathOf(const QWidget *control, const QWidget *top)
{
    QStringList names;
    for (const QWidget *w = control; w && w != top; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    return names.join(u'/');
}

}  // namespace

class TestTextFit : public QObject {
    Q_OBJECT

    WindowFixture window;

private slots:
    void init() { QVERIFY(window.open()); }
    void cleanup() { window.close(); }

    // The check itself, on small controls made to fit and made too small: it must find every
    // kind of cut, and pass what fits.
    void checkFindsCutTexts_data();
    void checkFindsCutTexts();

    // Every control that shows on any page, with the texts it starts with.
    void everyTextOfTheWindowFits();
};

void TestTextFit::checkFindsCutTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("cut");

    const QString words = u"Ємність конденсатора"_qs;
    QTest::newRow("label fits") << "label" << words << QSize(200, 20) << false;
    QTest::newRow("label too narrow") << "label" << words << QSize(60, 20) << true;
    QTest::newRow("label too low for the marks over Й and Ї")
        << "label" << u"ЙЇЙЇ"_qs << QSize(100, 8) << true;
    QTest::newRow("sunken static text fits") << "sunken" << words << QSize(200, 20) << false;
    QTest::newRow("sunken static text one pixel short")
        << "sunken" << words << QSize(-1, 0) << true;
    QTest::newRow("two-line label too low")
        << "label" << u"перший\nдругий"_qs << QSize(100, 14) << true;
    QTest::newRow("wrapping label fits") << "wrap" << words << QSize(90, 60) << false;
    QTest::newRow("wrapping label too low") << "wrap" << words << QSize(90, 16) << true;
    QTest::newRow("bitmap button fits") << "close" << QString() << QSize(81, 33) << false;
    QTest::newRow("bitmap button: picture crowds the caption")
        << "close" << QString() << QSize(48, 33) << true;
    QTest::newRow("push button fits") << "button" << u"Старт"_qs << QSize(75, 25) << false;
    QTest::newRow("push button too narrow") << "button" << words << QSize(75, 25) << true;
    QTest::newRow("check box fits") << "check" << words << QSize(200, 17) << false;
    QTest::newRow("check box too narrow") << "check" << words << QSize(80, 17) << true;
    QTest::newRow("radio button too narrow") << "radio" << words << QSize(80, 17) << true;
    QTest::newRow("group box caption fits") << "group" << words << QSize(200, 60) << false;
    QTest::newRow("group box caption wider than the box")
        << "group" << words << QSize(60, 60) << true;
    QTest::newRow("edit fits") << "edit" << u"0,000125"_qs << QSize(80, 21) << false;
    QTest::newRow("edit too narrow") << "edit" << u"0,000125663706"_qs << QSize(50, 21) << true;
    QTest::newRow("memo fits") << "memo" << u"один\nдва"_qs << QSize(100, 60) << false;
    QTest::newRow("memo line wraps") << "memo" << words << QSize(80, 200) << true;
    QTest::newRow("memo lines below the bottom")
        << "memo" << u"1\n2\n3\n4\n5"_qs << QSize(100, 50) << true;
}

void TestTextFit::checkFindsCutTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(bool, cut);

    QWidget form;
    form.setFont(LayoutFont(-11));
    QWidget *control = nullptr;
    if (kind == u"label" || kind == u"wrap") {
        auto *label = new QLabel(text, &form);
        label->setWordWrap(kind == u"wrap");
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        control = label;
    } else if (kind == u"sunken") {
        auto *caption = new StaticText(&form);
        caption->setFont(LayoutFont(-13));
        caption->setSunken(true);
        caption->setText(text);
        caption->setAutoSize(true);  // the exact fit, from which the row takes a pixel or none
        size = caption->size() + size;
        caption->setAutoSize(false);
        control = caption;
    } else if (kind == u"close") {
        control = new BitBtn(BitBtn::bkClose, &form);
    } else if (kind == u"button") {
        control = new QPushButton(text, &form);
    } else if (kind == u"check") {
        control = new QCheckBox(text, &form);
    } else if (kind == u"radio") {
        control = new QRadioButton(text, &form);
    } else if (kind == u"group") {
        control = new QGroupBox(text, &form);
    } else if (kind == u"edit") {
        control = new QLineEdit(text, &form);
    } else if (kind == u"memo") {
        auto *memo = new Memo(&form);
        memo->setText(text);
        control = memo;
    }
    QVERIFY(control);
    control->setGeometry(QRect(QPoint(4, 4), size));
    form.resize(size + QSize(8, 8));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QString why = TextCut(control);
    QVERIFY2(why.isEmpty() != cut, qPrintable(why.isEmpty() ? u"fits"_qs : why));
}

void TestTextFit::everyTextOfTheWindowFits()
{
    TForm1 *form = window.form();
    auto *pages = window.find<PageControl>("PageControl1");
    QStringList cuts;
    const auto check = [&](const QWidget *control) {
        const QString why = TextCut(control);
        if (!why.isEmpty())
            cuts << PathOf(control, form) + u": "_qs + why;
    };

    check(pages->tabStrip());
    // A page's controls are laid out only while it is shown, hidden tab or not; what a page
    // keeps hidden at start is not on screen and is left out.
    for (int i = 0; i < pages->count(); ++i) {
        QWidget *page = pages->page(i);
        pages->setCurrentPage(page);
        QCoreApplication::processEvents();
        QVERIFY(page->isVisible());
        const auto controls = page->findChildren<QWidget *>();
        for (const QWidget *control : controls)
            if (control->isVisible())
                check(control);
    }
    QVERIFY2(cuts.isEmpty(), qPrintable(u"\n"_qs + cuts.join(u'\n')));
}

QTEST_MAIN(TestTextFit)
#include "tst_text_fit.moc"
