// What a screen reader says of a phasor diagram: every label's value as the diagram prints it,
// grouped as the picture groups them, and only the caption and why where nothing is drawn.
#include <QtTest>

#include "lab/phasors/diagram_texts.h"
#include "lab/phasors/phasor_description.h"

class TestPhasorDescription : public QObject {
    Q_OBJECT

private slots:
    void everyLabelAsPrinted()
    {
        DiagramTexts t;
        t.U = "200 В";
        t.I = "3,877 А";
        t.Ik = "4 А";
        t.Ic = "0,1257 А";
        t.IkActive = "0,8 А";
        t.IkReactive = "3,919 А";
        t.phi = "78,092°";
        t.phik = "78,463°";
        t.gk = "0,004 См";
        t.bk = "0,02 См";
        t.Yk = "0,02 См";
        t.g = "0,004 См";
        t.b = "0,019 См";
        t.Y = "0,019 См";
        t.caption = "Дослід № 1: U = 200 В, C = 2 мкФ (котушка № 1)";
        t.note = "Резонанс струмів.";
        QCOMPARE(QString::fromStdString(PhasorDescription(t)),
                 u"Дослід № 1: U = 200 В, C = 2 мкФ (котушка № 1). Резонанс струмів. Векторна "
                 u"діаграма: U = 200 В; I = 3,877 А, φ = 78,092°; Iк = 4 А, φк = 78,463°; Iс = "
                 u"0,1257 А; U·gк = 0,8 А, U·bк = 3,919 А. Трикутник провідностей котушки: gк = "
                 u"0,004 См, bк = 0,02 См, Yк = 0,02 См. Трикутник провідностей кола: g = 0,004 "
                 u"См, b = 0,019 См, Y = 0,019 См.");
    }

    // No coil test: nothing is drawn, and the description says only what the picture says.
    void nothingDrawn()
    {
        DiagramTexts t;
        t.caption = "Дослід № 3: U = 200 В, C = 5 мкФ";
        t.note = "Для цього досліду немає даних випробування котушки.";
        QCOMPARE(QString::fromStdString(PhasorDescription(t)),
                 u"Дослід № 3: U = 200 В, C = 5 мкФ. Для цього досліду немає даних "
                 u"випробування котушки.");
    }
};

QTEST_APPLESS_MAIN(TestPhasorDescription)
#include "tst_phasor_description.moc"
