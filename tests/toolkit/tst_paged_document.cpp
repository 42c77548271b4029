// The A4 pages: a heading never stays alone at the foot of a page, a table that goes on over a
// page repeats its headings there, and the owner's boxes are painted by the owner and listed
// among the page's texts only where they ask to be.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "toolkit/paged_document.h"

namespace {

constexpr double kMm = PagedDocument::kMm;
const QMarginsF kMargins(20 * kMm, 15 * kMm, 15 * kMm, 20 * kMm);

QFont Font(double points)
{
    QFont font(QStringLiteral("PT Sans"));
    font.setPixelSize(int(std::lround(points * PagedDocument::kPt)));
    return font;
}

}  // namespace

class TestPagedDocument : public QObject {
    Q_OBJECT

private slots:
    void headingGoesWithWhatFollows_data();
    void headingGoesWithWhatFollows();
    void tableGoesOnWithItsHeadings();
    void boxesAreTheOwners();
};

void TestPagedDocument::headingGoesWithWhatFollows_data()
{
    QTest::addColumn<double>("roomAfter");
    QTest::addColumn<int>("headingPage");
    QTest::newRow("room enough") << 5 * kMm << 0;
    QTest::newRow("what follows does not fit") << 40 * kMm << 1;
}

void TestPagedDocument::headingGoesWithWhatFollows()
{
    QFETCH(double, roomAfter);
    QFETCH(int, headingPage);
    PagedDocument pages(kMargins);
    pages.setY(pages.end() - 30 * kMm);
    pages.addHeading(QStringLiteral("Висновки"), Font(12), 4 * kMm, 1.5 * kMm, roomAfter);
    QCOMPARE(pages.pageCount(), headingPage + 1);
    QCOMPARE(pages.pageTexts(headingPage), QStringList{QStringLiteral("Висновки")});
    if (headingPage == 1)
        QCOMPARE(pages.pageRects(1).first().top(), kMargins.top());
    // A paragraph wraps within the width and starts a page where a line does not fit.
    const QString words = QStringLiteral("слово ").repeated(1500).trimmed();
    pages.addParagraph(words, Font(10.5), 5 * kMm);
    QVERIFY(pages.pageCount() >= headingPage + 2);
    for (int page = 0; page < pages.pageCount(); ++page)
        for (const QRectF &rect : pages.pageRects(page)) {
            QVERIFY(rect.left() >= pages.left() && rect.right() <= pages.left() + pages.width());
            QVERIFY(rect.top() >= kMargins.top() && rect.bottom() <= pages.end() + 0.001);
        }
    QStringList lines;
    for (int page = 0; page < pages.pageCount(); ++page)
        lines += pages.pageTexts(page);
    lines.removeFirst();
    QCOMPARE(lines.join(u' '), words);
}

void TestPagedDocument::tableGoesOnWithItsHeadings()
{
    PagedDocument pages(kMargins);
    const QStringList headings = {QStringLiteral("№"), QStringLiteral("Струм I, А")};
    QList<QStringList> rows;
    for (int i = 1; i <= 120; ++i)
        rows.append({QString::number(i), QString::number(i / 8.0)});
    PagedDocument::TableStyle style;
    style.font = Font(8);
    style.textColumns = 1;
    pages.addTable(headings, rows, style);
    QVERIFY(pages.pageCount() >= 2);
    QStringList cells;
    for (int page = 0; page < pages.pageCount(); ++page) {
        const QStringList texts = pages.pageTexts(page);
        // Every page starts with the headings.
        QCOMPARE(texts.mid(0, 2), headings);
        cells += texts.mid(2);
    }
    QCOMPARE(cells.size(), 2 * rows.size());
    QCOMPARE(cells.first(), QStringLiteral("1"));
    QCOMPARE(cells.last(), QString::number(120 / 8.0));
}

void TestPagedDocument::boxesAreTheOwners()
{
    PagedDocument pages(kMargins);
    pages.addBox({QRectF(pages.left(), pages.y(), 50 * kMm, 30 * kMm), 7, 2,
                  QStringLiteral("графік"), true});
    pages.addBox({QRectF(pages.left(), pages.y(), 10 * kMm, 10 * kMm), 8, 0,
                  QStringLiteral(":/images/drawing.svg"), false});
    pages.setFooter(Font(9), 10 * kMm, [](int page, int count) {
        return QStringLiteral("%1/%2").arg(page).arg(count);
    });
    QCOMPARE(pages.pageTexts(0), QStringList{QStringLiteral("графік")});

    QImage image(210, 297, QImage::Format_RGB32);
    image.fill(Qt::black);
    QList<int> painted;
    QPainter painter(&image);
    pages.paintPage(painter, 0, image.rect(), [&](QPainter &, const PagedDocument::Box &box) {
        painted.append(box.kind * 10 + box.index);
    });
    painter.end();
    QCOMPARE(painted, (QList<int>{72, 80}));
    // The paper is white where nothing stands, whatever was under it.
    QCOMPARE(image.pixelColor(200, 100), QColor(Qt::white));
}

QTEST_MAIN(TestPagedDocument)
#include "tst_paged_document.moc"
