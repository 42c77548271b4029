// The phasor diagram and the triangles of conductances: what is painted where, that the labels
// keep clear of each other and of the lines, that the screen paints what an image gets, and that
// an input that cannot be drawn leaves only the caption and the note.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

#include "app/application_setup.h"
#include "lab/phasors/qt/phasor_diagram.h"

Q_DECLARE_METATYPE(PhasorInput)

namespace {

// The worked coil (Zк 200 Ом, Rк 120 Ом, Xк 160 Ом at 50 Hz) at 200 V.
constexpr double kGk = 0.003, kBk = 0.004, kU = 200;
constexpr double kOmega = 6.2831852 * 50;

QString Number(double v, int decimals)
{
    QString s = QString::number(v, 'f', decimals).replace(u'.', u',');
    return s.replace(u'-', QChar(0x2212));
}

// The picture as the journal fills it: every value with its unit.
DiagramTexts Content(const PhasorInput &in)
{
    DiagramTexts p;
    p.input = in;
    const double Ia = in.U * in.gk, Ir = in.U * in.bk, Ic = in.U * in.bc, b = in.bk - in.bc;
    const QString A = QStringLiteral(" А"), S = QStringLiteral(" См");
    p.U = (Number(in.U, 0) + QStringLiteral(" В")).toStdString();
    p.I = (Number(std::hypot(Ia, Ir - Ic), 4) + A).toStdString();
    p.Ik = (Number(std::hypot(Ia, Ir), 4) + A).toStdString();
    p.Ic = (Number(Ic, 4) + A).toStdString();
    p.IkActive = (Number(Ia, 4) + A).toStdString();
    p.IkReactive = (Number(Ir, 4) + A).toStdString();
    p.phi = (Number(std::atan(b / in.gk) * 57.29578, 3) + QStringLiteral("°")).toStdString();
    p.phik = (Number(std::atan(in.bk / in.gk) * 57.29578, 2) + QStringLiteral("°")).toStdString();
    p.gk = p.g = (Number(in.gk, 4) + S).toStdString();
    p.bk = (Number(in.bk, 4) + S).toStdString();
    p.Yk = (Number(std::hypot(in.gk, in.bk), 4) + S).toStdString();
    p.b = (Number(b, 6) + S).toStdString();
    p.Y = (Number(std::hypot(in.gk, b), 6) + S).toStdString();
    p.caption = "Дослід 1: U = 200 В";
    p.note = "Резонанс струмів.";
    return p;
}

QImage Paint(const DiagramTexts &picture, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPhasorDiagram(painter, QRectF(QPointF(0, 0), size), picture);
    return image;
}

// The pixel a point lies in (pixel (x, y) covers x to x + 1).
QPoint PixelAt(const QPointF &p)
{
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

bool Red(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
}

// A pixel of a phasor or a side: a clear colour, not the grey of text's antialiased edges.
bool Coloured(QRgb c)
{
    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
    const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
    return hi - lo > 60;
}

bool Finite(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

bool Crosses(const QLineF &line, const QRectF &rect)
{
    // Sampled finely enough for boxes of text: a label is at least 10 px tall and wide.
    const int steps = std::max(2, int(line.length()));
    for (int i = 0; i <= steps; ++i)
        if (rect.contains(line.pointAt(double(i) / steps)))
            return true;
    return false;
}

}  // namespace

class TestPhasorDiagram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void workedExperiment_data();
    void workedExperiment();
    void extremeInputsPaintFinitely_data();
    void extremeInputsPaintFinitely();
    void unusableInputPaintsOnlyTheTexts_data();
    void unusableInputPaintsOnlyTheTexts();
    void widgetPaintsWhatTheImageGets();
    void measuredPolygon_data();
    void measuredPolygon();
    void labelsReadAsTheirOwn_data();
    void labelsReadAsTheirOwn();
    void shortAreasStillDrawThePicture_data();
    void shortAreasStillDrawThePicture();
};

void TestPhasorDiagram::workedExperiment_data()
{
    QTest::addColumn<PhasorInput>("input");
    QTest::addColumn<QSize>("size");
    for (const QSize size : {QSize(600, 400), QSize(1920, 1080)}) {
        const QByteArray s =
            QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
        QTest::addRow("C = 1 µF, %s", s.constData())
            << PhasorInput{kU, kGk, kBk, kOmega * 1e-6} << size;
        QTest::addRow("C = C0, %s", s.constData()) << PhasorInput{kU, kGk, kBk, kBk} << size;
        QTest::addRow("C = 3 C0, %s", s.constData()) << PhasorInput{kU, kGk, kBk, 3 * kBk} << size;
    }
}

// Every label is there in full, inside the picture, clear of every line and of every other
// label; and the total current is painted red along the closing side, over whatever lies under
// it (at resonance the voltage and Iк's active part).
void TestPhasorDiagram::workedExperiment()
{
    QFETCH(PhasorInput, input);
    QFETCH(QSize, size);
    const DiagramTexts picture = Content(input);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QRectF area(QPointF(0, 0), size);
    const PhasorDiagramLayout layout = LayOutPhasorDiagram(area, picture, &image);

    QVERIFY(layout.drawsPhasors);
    QStringList texts;
    for (const PhasorLabel &l : layout.labels)
        texts << l.text;
    const QString full[] = {QString::fromStdString("U = " + picture.U),
                            QString::fromStdString("I = " + picture.I),
                            QString::fromStdString("Iк = " + picture.Ik),
                            QString::fromStdString("Iс = " + picture.Ic),
                            QString::fromStdString("φ = " + picture.phi),
                            QString::fromStdString("φк = " + picture.phik),
                            QString::fromStdString("U·gк = " + picture.IkActive),
                            QString::fromStdString("U·bк = " + picture.IkReactive),
                            QString::fromStdString("gк = " + picture.gk),
                            QString::fromStdString("bк = " + picture.bk),
                            QString::fromStdString("Yк = " + picture.Yk),
                            QString::fromStdString("g = " + picture.g),
                            QString::fromStdString("b = " + picture.b),
                            QString::fromStdString("Y = " + picture.Y)};
    for (const QString &t : full)
        QVERIFY2(texts.contains(t), qPrintable(t + " in " + texts.join(" | ")));
    QCOMPARE(texts.size(), std::size(full));

    for (qsizetype i = 0; i < layout.labels.size(); ++i) {
        const PhasorLabel &a = layout.labels[i];
        QVERIFY2(area.contains(a.rect), qPrintable(a.text));
        for (qsizetype j = i + 1; j < layout.labels.size(); ++j)
            QVERIFY2(!a.rect.intersects(layout.labels[j].rect),
                     qPrintable(a.text + " / " + layout.labels[j].text));
        for (const QRectF &t : layout.texts)
            QVERIFY2(!a.rect.intersects(t), qPrintable(a.text));
        for (const QLineF &line : layout.lines)
            QVERIFY2(!Crosses(line, a.rect), qPrintable(a.text));
    }

    image = Paint(picture, size);
    const QLineF I = layout.current;
    QVERIFY(I.length() > 20);
    int red = 0, samples = 0;
    for (double t = 0.15; t <= 0.85; t += 0.01, ++samples) {
        const QPoint p = PixelAt(I.pointAt(t));
        red += Red(image.pixel(p));
    }
    QVERIFY2(red == samples, qPrintable(QString("%1 of %2").arg(red).arg(samples)));
}

void TestPhasorDiagram::extremeInputsPaintFinitely_data()
{
    QTest::addColumn<PhasorInput>("input");
    QTest::newRow("no capacitor") << PhasorInput{kU, kGk, kBk, 0};
    QTest::newRow("a capacitor a million times C0") << PhasorInput{kU, kGk, kBk, 1e6 * kBk};
    QTest::newRow("a coil of no inductance") << PhasorInput{kU, kGk, 0, 0};
    QTest::newRow("tiny conductances") << PhasorInput{1e-3, 1e-12, 3e-12, 1e-15};
    QTest::newRow("huge voltage") << PhasorInput{1e200, kGk, kBk, kBk / 2};
    // Phasors whose lengths differ ten-million-fold: the short ones are dots at the origin,
    // their labels crowd there.
    QTest::newRow("a coil of almost no conductance") << PhasorInput{kU, 1e-9, 0.01, 0};
    QTest::newRow("a coil of almost no susceptance") << PhasorInput{kU, 0.01, 1e-9, 1e-9};
}

// Values the journal may be given that are drawable but far from the lab's: the picture is
// drawn, every line and label finite and inside it, and painting it does not fail.
void TestPhasorDiagram::extremeInputsPaintFinitely()
{
    QFETCH(PhasorInput, input);
    const QRectF area(0, 0, 600, 400);
    const DiagramTexts picture = Content(input);
    const PhasorDiagramLayout layout = LayOutPhasorDiagram(area, picture);
    QVERIFY(layout.drawsPhasors);
    for (const QLineF &l : layout.lines)
        QVERIFY(area.contains(l.p1()) && area.contains(l.p2()));
    for (const PhasorLabel &l : layout.labels)
        QVERIFY2(Finite(l.rect) && area.contains(l.rect), qPrintable(l.text));
    const QImage image = Paint(picture, {600, 400});
    QVERIFY(Red(image.pixel(PixelAt(layout.current.pointAt(0.5)))));
}

void TestPhasorDiagram::unusableInputPaintsOnlyTheTexts_data()
{
    QTest::addColumn<PhasorInput>("input");
    QTest::newRow("no voltage") << PhasorInput{0, kGk, kBk, 0.001};
    QTest::newRow("no coil tested") << PhasorInput{kU, 0, 0, 0.001};
    QTest::newRow("negative capacitance") << PhasorInput{kU, kGk, kBk, -0.001};
    QTest::newRow("negative voltage") << PhasorInput{-kU, kGk, kBk, 0.001};
    QTest::newRow("not a number") << PhasorInput{kU, std::nan(""), kBk, 0.001};
    QTest::newRow("infinite voltage") << PhasorInput{HUGE_VAL, kGk, kBk, 0.001};
    QTest::newRow("currents beyond the doubles") << PhasorInput{1e300, 1e300, 1e300, 0};
}

void TestPhasorDiagram::unusableInputPaintsOnlyTheTexts()
{
    QFETCH(PhasorInput, input);
    const QSize size(600, 400);
    const DiagramTexts picture = Content(input);
    const PhasorDiagramLayout layout = LayOutPhasorDiagram(QRectF(QPointF(0, 0), size), picture);
    QVERIFY(!layout.drawsPhasors);
    QVERIFY(layout.lines.isEmpty() && layout.labels.isEmpty());
    // The caption and the note, one under the other, in the middle of the picture.
    QCOMPARE(layout.texts.size(), 2);
    const double middle = (layout.texts.first().top() + layout.texts.last().bottom()) / 2;
    QVERIFY(std::abs(middle - size.height() / 2.0) < 2);

    const QImage image = Paint(picture, size);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            QVERIFY2(!Coloured(image.pixel(x, y)), qPrintable(QString("%1, %2").arg(x).arg(y)));
}

// One render path: the widget paints exactly what the image gets, on white.
void TestPhasorDiagram::widgetPaintsWhatTheImageGets()
{
    PhasorDiagram diagram;
    QVERIFY(diagram.minimumSizeHint().width() <= 600 && diagram.minimumSizeHint().height() <= 400);
    diagram.resize(600, 400);
    const DiagramTexts picture = Content({kU, kGk, kBk, kOmega * 1e-6});
    diagram.setContent(picture);
    QCOMPARE(diagram.content().I, picture.I);
    const QImage screen = diagram.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage image = Paint(picture, {600, 400}).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen, image);
}

void TestPhasorDiagram::measuredPolygon_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("600x400") << QSize(600, 400);
    QTest::newRow("full screen") << QSize(1920, 1080);
}

// Measured currents beside the calculated ones: three dashed sides (Iк, Iс from Iк's tip, I),
// drawn where the geometry puts them, their colours on the dashes and the paper between them, a
// line that says what they are, every label still clear of every line; readings that give no
// polygon leave the diagram exactly as it is without them.
void TestPhasorDiagram::measuredPolygon()
{
    QFETCH(QSize, size);
    const QRectF area(QPointF(0, 0), size);
    // At 20 µF, Iк read 5 % low, Iс 20 % high and I 10 % high, no φ measured.
    const PhasorInput in{kU, kGk, kBk, kOmega * 20e-6};
    DiagramTexts picture = Content(in);
    const PhasorDiagramLayout without = LayOutPhasorDiagram(area, picture);
    const QImage plain = Paint(picture, size);
    const double Ia = kU * kGk, Ikr = kU * kBk, Ic = kU * in.bc;
    picture.measured = MeasuredPhasors{1.1 * std::hypot(Ia, Ikr - Ic), 0.95 * std::hypot(Ia, Ikr),
                                       1.2 * Ic, std::nullopt};
    const PhasorDiagramLayout layout = LayOutPhasorDiagram(area, picture);

    QVERIFY(without.measured.isEmpty());
    QCOMPARE(layout.measured.size(), 3);
    const QLineF measuredIk = layout.measured[0], measuredIc = layout.measured[1],
                 measuredI = layout.measured[2];
    // The polygon: Iк and I from the origin (I's), Iс upwards from Iк's tip, I along the
    // calculated I, 10 % longer.
    QCOMPARE(measuredIk.p1(), layout.current.p1());
    QCOMPARE(measuredI.p1(), layout.current.p1());
    QCOMPARE(measuredIc.p1(), measuredIk.p2());
    QVERIFY(std::abs(measuredIc.dx()) < 1e-9 && measuredIc.dy() < 0);
    QVERIFY(std::abs(measuredI.length() - 1.1 * layout.current.length()) < 1e-6);
    QVERIFY(std::abs(measuredI.angleTo(layout.current)) < 1e-6 ||
            std::abs(measuredI.angleTo(layout.current) - 360) < 1e-6);
    QCOMPARE(layout.texts.size(), without.texts.size() + 1);
    for (const PhasorLabel &label : layout.labels) {
        QVERIFY2(area.contains(label.rect), qPrintable(label.text));
        for (const QLineF &line : layout.lines)
            QVERIFY2(!Crosses(line, label.rect), qPrintable(label.text));
    }
    for (const QLineF &line : layout.measured)
        QVERIFY(area.contains(line.p2()));

    // Dashed: along the middle of the measured Iс, the capacitor's green on some pixels and not
    // on others.
    const QImage image = Paint(picture, size);
    int green = 0, samples = 0;
    for (double t = 0.2; t <= 0.8; t += 0.01, ++samples) {
        const QRgb c = image.pixel(PixelAt(measuredIc.pointAt(t)));
        green += Coloured(c) && qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
    }
    QVERIFY2(green > samples / 3 && green < samples,
             qPrintable(QString("%1 of %2").arg(green).arg(samples)));

    const double nan = std::nan("");
    for (const MeasuredPhasors &unusable :
         {MeasuredPhasors{nan, 1, 1, std::nullopt}, MeasuredPhasors{1, 1, -1, std::nullopt},
          MeasuredPhasors{1, 1, 1, 120.0}}) {
        picture.measured = unusable;
        QVERIFY(LayOutPhasorDiagram(area, picture).measured.isEmpty());
        QCOMPARE(Paint(picture, size), plain);
    }
}

void TestPhasorDiagram::labelsReadAsTheirOwn_data()
{
    QTest::addColumn<PhasorInput>("input");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("roomy");  // every label keeps its value beside its own line
    struct Size {
        QSize size;
        bool roomy;
    };
    // A narrow strip, wider and lower ones, the protocol's page, a screen, and three too small
    // for every value (the last as the journal shows it at 1366 × 768).
    const Size sizes[] = {{{900, 300}, true},   {{1100, 300}, true}, {{1200, 350}, true},
                          {{1366, 420}, true},  {{800, 500}, true},  {{600, 400}, true},
                          {{1920, 1080}, true}, {{900, 260}, false}, {{400, 600}, false},
                          {{620, 170}, false}};
    // By C against C₀: inductive far and near, resonance, capacitive near and far.
    const double shares[] = {0.3, 0.9, 0.98, 1, 1.02, 3};
    for (const Size &s : sizes)
        for (const double share : shares)
            QTest::addRow("%dx%d, C = %g C0", s.size.width(), s.size.height(), share)
                << PhasorInput{kU, kGk, kBk, share * kBk} << s.size << s.roomy;
}

// Each label stands beside the phasor or side it names: its box nearer that line than any other
// named line (or as near with its middle nearer, as a label over a corner's side) and with its
// value; in a picture too small for that, at least inside it and clear of every other label.
void TestPhasorDiagram::labelsReadAsTheirOwn()
{
    QFETCH(PhasorInput, input);
    QFETCH(QSize, size);
    QFETCH(bool, roomy);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QRectF area(QPointF(0, 0), size);
    const PhasorDiagramLayout layout = LayOutPhasorDiagram(area, Content(input), &image);
    QVERIFY(layout.drawsPhasors);
    QCOMPARE(layout.labels.size(), 14);

    // From a box to a segment, sampled at a tenth of a pixel.
    const auto distance = [](const QLineF &line, const QRectF &box) {
        double d = HUGE_VAL;
        const int steps = std::max(10, int(line.length() * 10));
        for (int i = 0; i <= steps; ++i) {
            const QPointF p = line.pointAt(double(i) / steps);
            const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
            const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
            d = std::min(d, std::hypot(dx, dy));
        }
        return d;
    };
    const auto toCentre = [&](const QLineF &line, const QRectF &box) {
        return distance(line, QRectF(box.center(), QSizeF(0, 0)));
    };
    // A line along the whole of another, within 3 px, cannot be told from it.
    const auto along = [&](const QLineF &line, const QLineF &other) {
        return distance(line, QRectF(other.p1(), QSizeF())) <= 3 &&
               distance(line, QRectF(other.p2(), QSizeF())) <= 3;
    };
    for (const PhasorLabel &label : layout.labels) {
        QVERIFY2(area.contains(label.rect), qPrintable(label.text));
        QVERIFY2(!roomy || label.text.contains(u'='), qPrintable(label.text));
        for (const PhasorLabel &other : layout.labels)
            QVERIFY2(&other == &label || !label.rect.intersects(other.rect),
                     qPrintable(label.text + " / " + other.text));
        if (label.own.isNull() || !roomy)
            continue;
        const double mine = distance(label.own, label.rect);
        for (const PhasorLabel &other : layout.labels) {
            if (&other == &label || other.own.isNull() || along(other.own, label.own))
                continue;
            const double theirs = distance(other.own, label.rect);
            // Sampling makes a distance up to 0.05 px long.
            QVERIFY2(mine < theirs - 0.4 ||
                         (mine < theirs + 0.6 &&
                          toCentre(label.own, label.rect) < toCentre(other.own, label.rect) + 0.1),
                     qPrintable(QString("%1 is %2 px from its line, %3 from %4's")
                                    .arg(label.text)
                                    .arg(mine)
                                    .arg(theirs)
                                    .arg(other.text)));
        }
    }
}

void TestPhasorDiagram::shortAreasStillDrawThePicture_data()
{
    QTest::addColumn<PhasorInput>("input");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<QSize>("size");
    // The least the journal's splitter gives the diagram (its minimum size), the journal at
    // 1366 × 768 with the instruments' lines shown, a little more, and wide but low strips.
    const QSize sizes[] = {{400, 140},  {620, 140}, {620, 160}, {1000, 140},
                           {1920, 140}, {400, 180}, {500, 150}};
    struct Row {
        const char *name;
        double share;  // C against C₀
        bool measured;
    };
    const Row rows[] = {
        {"resonance", 1, true}, {"near resonance", 0.97, true}, {"far", 0.3, false}};
    for (const QSize &size : sizes)
        for (const Row &row : rows)
            QTest::addRow("%dx%d, %s", size.width(), size.height(), row.name)
                << PhasorInput{kU, kGk, kBk, row.share * kBk} << row.measured << size;
}

// However low the diagram is made, while there is room for a picture it is drawn: the phasors
// and both triangles painted inside it, every label inside it and clear of the others (shortened
// to its name where its value does not fit), under the caption and the note.
void TestPhasorDiagram::shortAreasStillDrawThePicture()
{
    QFETCH(PhasorInput, input);
    QFETCH(bool, measured);
    QFETCH(QSize, size);
    DiagramTexts picture = Content(input);
    picture.caption = "Дослідження: U = 200 В, C = 27,57 мкФ";
    picture.note = "Резонанс струмів: струм I збігається за фазою з напругою U.";
    if (measured) {
        const double I = std::hypot(kU * kGk, kU * (kBk - input.bc));
        picture.measured = MeasuredPhasors{1.1 * I + 0.01, 0.98 * std::hypot(kU * kGk, kU * kBk),
                                           1.02 * kU * input.bc, std::nullopt};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QRectF area(QPointF(0, 0), size);
    const PhasorDiagramLayout layout = LayOutPhasorDiagram(area, picture, &image);
    QVERIFY(layout.drawsPhasors);
    QVERIFY(layout.current.length() > 10);
    // The voltage, the currents and their parts, and three sides of each triangle at least.
    QVERIFY2(layout.lines.size() >= 12, qPrintable(QString::number(layout.lines.size())));
    for (const QLineF &l : layout.lines)
        QVERIFY(area.contains(l.p1()) && area.contains(l.p2()));
    // Every phasor's and every side's label, at least by its name; an angle's or a part's
    // may give way where the picture is too crowded for it.
    QStringList names;
    for (const PhasorLabel &label : layout.labels)
        names << label.text.section(QStringLiteral(" = "), 0, 0);
    for (const char *name : {"U", "I", "Iк", "Iс", "gк", "bк", "Yк", "g", "b", "Y"})
        QVERIFY2(names.contains(QString::fromUtf8(name)), qPrintable(names.join(" | ")));
    for (const PhasorLabel &label : layout.labels) {
        QVERIFY2(area.contains(label.rect), qPrintable(label.text));
        for (const PhasorLabel &other : layout.labels)
            QVERIFY2(&other == &label || !label.rect.intersects(other.rect),
                     qPrintable(label.text + " / " + other.text));
        for (const QRectF &t : layout.texts)
            QVERIFY2(!label.rect.intersects(t), qPrintable(label.text));
    }
    // The caption and the note above the picture, whole.
    QVERIFY(layout.texts.size() >= 2);
    for (const QRectF &t : layout.texts)
        QVERIFY(area.contains(t));
    for (const QLineF &l : layout.lines)
        QVERIFY(std::min(l.p1().y(), l.p2().y()) > layout.texts[1].bottom());

    // Painted: the total current red along its middle (between the measured one's dashes).
    image = Paint(picture, size);
    int red = 0;
    for (double t = 0.3; t <= 0.7; t += 0.02)
        red += Red(image.pixel(PixelAt(layout.current.pointAt(t))));
    QVERIFY(red > 0);
}

QTEST_MAIN(TestPhasorDiagram)
#include "tst_phasor_diagram.moc"
