// Qt's own texts (the buttons of the new windows' message boxes, the file dialog) speak
// Ukrainian once the application is set up, while every text of the main window and of its
// error box stays exactly what it is without Qt's translations.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMetaProperty>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "support/window_fixture.h"
#include "toolkit/bit_btn.h"
#include "toolkit/error_box.h"

namespace {

QTranslator *QtTranslations()
{
    return qApp->findChild<QTranslator *>(QStringLiteral("qtTranslations"),
                                          Qt::FindDirectChildrenOnly);
}

bool TranslationsInstalled()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_uk.qm"));
}

// Parts that Qt makes inside its widgets and names itself: their texts are Qt's, like the
// dialogs' (the tab bar's scroll buttons, hidden while the tabs fit, name themselves to screen
// readers "Прокрутити вліво").
bool IsQtsOwnPart(const QWidget *w)
{
    const QString name = w->objectName();
    return name.startsWith(QLatin1String("qt_")) || name == QLatin1String("ScrollLeftButton") ||
           name == QLatin1String("ScrollRightButton");
}

// Every text property of every widget of the window, and of the window itself, as
// "name (class).property = value". The clock shows the time, which moves on between two windows.
QStringList WindowTexts(QWidget *form)
{
    QStringList texts;
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    widgets.prepend(form);
    for (QWidget *w : widgets) {
        if (w->inherits("ClockLabel") || IsQtsOwnPart(w))
            continue;
        const QMetaObject *meta = w->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.metaType() != QMetaType::fromType<QString>() ||
                qstrcmp(property.name(), "objectName") == 0)
                continue;
            const QString value = property.read(w).toString();
            if (!value.isEmpty())
                texts << QStringLiteral("%1 (%2).%3 = %4")
                             .arg(w->objectName(), QLatin1String(meta->className()),
                                  QLatin1String(property.name()), value);
        }
    }
    return texts;
}

// The error box's title and the texts of its buttons, read while it is shown.
QStringList ErrorBoxTexts()
{
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        texts << box->windowTitle();
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
        box->accept();
    });
    ShowErrorBox(QStringLiteral("Floating point division by zero"));
    return texts;
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void qtTextsAreUkrainian_data();
    void qtTextsAreUkrainian();
    void windowTextsDoNotChange();
    void cleanup() { window.close(); }
};

void TestTranslations::qtTextsAreUkrainian_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("Cancel") << QDialogButtonBox::Cancel << "Скасувати";
    QTest::newRow("Save") << QDialogButtonBox::Save << "Зберегти";
    QTest::newRow("Close") << QDialogButtonBox::Close << "Закрити";
}

void TestTranslations::qtTextsAreUkrainian()
{
    QFETCH(QDialogButtonBox::StandardButton, button);
    QFETCH(QString, text);
    if (!TranslationsInstalled())
        QSKIP("qtbase_uk.qm is not installed (Debian qt6-translations-l10n): Qt's own texts "
              "stay English");
    QVERIFY(QtTranslations());
    QDialogButtonBox box(button);
    QCOMPARE(box.button(button)->text().remove(u'&'), text);
}

// The window and its error box built with Qt's translations and without them: every text the
// same, and the error box and the bitmap buttons in their own English.
void TestTranslations::windowTextsDoNotChange()
{
    QTranslator *translator = QtTranslations();
    QVERIFY(translator);

    QVERIFY(window.open());
    const QStringList translated = WindowTexts(window.form());
    const QStringList english{QStringLiteral("OK"), QStringLiteral("Abort"),
                              QStringLiteral("&Close"), QStringLiteral("&Help")};
    // The kinds' captions; a button with a caption of its own (the journal's) keeps it, which
    // the comparison of every text below checks.
    for (const BitBtn *button : window.form()->findChildren<BitBtn *>())
        if (button->kind() != BitBtn::bkCustom)
            QVERIFY2(english.contains(button->text()), qPrintable(button->text()));
    const QStringList boxTranslated = ErrorBoxTexts();
    window.close();

    QCoreApplication::removeTranslator(translator);
    QVERIFY(window.open());
    const QStringList untranslated = WindowTexts(window.form());
    const QStringList boxUntranslated = ErrorBoxTexts();
    window.close();
    QCoreApplication::installTranslator(translator);

    QVERIFY(translated.size() > 100);
    QCOMPARE(translated, untranslated);
    QCOMPARE(boxTranslated, boxUntranslated);
    QCOMPARE(boxTranslated, (QStringList{ApplicationTitle(), QStringLiteral("OK")}));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
