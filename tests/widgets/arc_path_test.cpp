/*
 * Checks that belmira::ArcPath builds the same arcs as Qt's QPainterPath, counting angles in
 * eighths of a turn (45 degrees each). One test compares path elements type for type and
 * coordinate for coordinate against arcMoveTo plus arcTo. The other strokes ArcPath arcs and
 * drawArc arcs into two images and requires them to match pixel for pixel, at several pen widths
 * and painter scales.
 */
#include "widgets/arc_path.h"

#include <QImage>
#include <QPainter>
#include <QTest>

// The arcs must be Qt's own, element for element, or the corners they draw would move.
class ArcPathTest : public QObject
{
    Q_OBJECT

private slots:
    void arcIsQtsArc_data();
    void arcIsQtsArc();
    void strokedCornersArePixelForPixelDrawArcs_data();
    void strokedCornersArePixelForPixelDrawArcs();
};

void ArcPathTest::arcIsQtsArc_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("sweep");
    // Every start and span in eighths, on a circle, an ellipse at odd offsets and a flipped box.
    const QRectF rects[] = {QRectF(0.5, 0.5, 7, 7), QRectF(10.25, -3.75, 31, 12.5),
                            QRectF(20, 20, -9, -5)};
    // 3 rects, 19 starts and 18 non-zero sweeps make 1026 rows; starts and sweeps of ±9 eighths
    // (±405 degrees) go past a full turn either way.
    for (const QRectF& rect : rects) {
        for (int start = -9; start <= 9; ++start) {
            for (int sweep = -9; sweep <= 9; ++sweep) {
                if (sweep != 0) {
                    QTest::addRow("%gx%g from %d by %d", rect.width(), rect.height(), start, sweep)
                        << rect << start << sweep;
                }
            }
        }
    }
}

void ArcPathTest::arcIsQtsArc()
{
    QFETCH(QRectF, rect);
    QFETCH(int, start);
    QFETCH(int, sweep);
    QPainterPath qts;
    // ArcPath gets the rect as given, but Qt's reference gets it normalized, so the flipped box
    // (20, 20, -9, -5) must give the arc of (11, 15, 9, 5). arcMoveTo puts the current point on
    // the arc's start, so arcTo adds no line from the origin before the curves.
    qts.arcMoveTo(rect.normalized(), start * 45.0);
    qts.arcTo(rect.normalized(), start * 45.0, sweep * 45.0);
    const QPainterPath ours = belmira::ArcPath(rect, start, sweep);
    QCOMPARE(ours.elementCount(), qts.elementCount());
    for (int i = 0; i < qts.elementCount(); ++i) {
        const QPainterPath::Element expected = qts.elementAt(i);
        const QPainterPath::Element actual = ours.elementAt(i);
        QCOMPARE(actual.type, expected.type);
        // Exactly: a last bit off can turn an antialiased edge pixel.
        QVERIFY2(actual.x == expected.x && actual.y == expected.y,
                 qPrintable(QStringLiteral("element %1: (%2, %3) against Qt's (%4, %5)")
                                .arg(i)
                                .arg(actual.x, 0, 'g', 17)
                                .arg(actual.y, 0, 'g', 17)
                                .arg(expected.x, 0, 'g', 17)
                                .arg(expected.y, 0, 'g', 17)));
    }
}

void ArcPathTest::strokedCornersArePixelForPixelDrawArcs_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1 pixel") << qreal(1) << qreal(1);
    QTest::newRow("1 pixel at scale 2") << qreal(1) << qreal(2);
    QTest::newRow("3 pixels") << qreal(3) << qreal(1);
    QTest::newRow("1 pixel at scale 1.5") << qreal(1) << qreal(1.5);
}

void ArcPathTest::strokedCornersArePixelForPixelDrawArcs()
{
    QFETCH(qreal, width);
    QFETCH(qreal, scale);
    const auto draw = [&](bool ours) {
        QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        const QPen pen(QColor(0x2b, 0x4f, 0x81), width, Qt::SolidLine, Qt::SquareCap);
        painter.setPen(pen);
        for (int start = 0; start < 8; ++start) {
            for (const int sweep : {-1, 1, 2}) {
                // A box of 9 - width keeps the stroke's outer edge 9 units across: a 3-pixel pen
                // gets a 6 by 6 box and reaches 1.5 past each side. Rows are 12 units apart by
                // sweep (-1 at y 2.5, 1 at 26.5, 2 at 38.5), and at scale 2 the last column still
                // ends at 93 device pixels, inside 96.
                const QRectF box(2.5 + 5 * start, 2.5 + 12 * (sweep + 1), 9 - width, 9 - width);
                if (ours) {
                    painter.strokePath(belmira::ArcPath(box, start, sweep), pen);
                } else {
                    // drawArc counts in sixteenths of a degree, so one eighth is 45 * 16 = 720.
                    painter.drawArc(box, start * 45 * 16, sweep * 45 * 16);
                }
            }
        }
        return image;
    };
    const QImage expected = draw(false);
    QCOMPARE(draw(true), expected);
    QImage blank(expected.size(), expected.format());
    blank.fill(Qt::white);
    QVERIFY(expected != blank); // the arcs were drawn at all
}

QTEST_MAIN(ArcPathTest)
#include "arc_path_test.moc"
