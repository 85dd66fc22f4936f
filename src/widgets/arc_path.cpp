/*
 * Builds elliptical arcs with ends on multiples of 45 degrees from a table of thirteen points that
 * trace the ellipse's four cubic quarters. EllipsePoint finds an end by evaluating one quarter's
 * cubic at parameter 0, 1 or kHalfQuarter and mirroring it into place. Curve::OnInterval trims a
 * quarter to part of itself by splitting it. ArcTo walks the quarters from the start segment to
 * the end segment in the sweep's direction and trims the first and last, and ArcPath normalizes
 * the rectangle and calls MoveToArcStart and then ArcTo.
 */
#include "arc_path.h"

#include <array>

namespace belmira {
namespace {

// Qt's curve for a quarter of a circle, and the parameter on it that Qt takes for 45 degrees:
// two Newton steps from 0.5 towards cos 45 and two towards sin 45, averaged, as
// qt_t_for_arc_angle() computes them from libm's cos(pi/4) and sin(pi/4). Not exactly 0.5, and
// the pixels of an antialiased arc can tell.
constexpr qreal kKappa = 0.5522847498;

// Each loop is two steps of Newton's method, t minus f(t) over f'(t): first on the unit quarter's
// x coordinate, then on its y coordinate, starting from the first loop's result.
constexpr qreal HalfQuarterParameter()
{
    constexpr qreal cosine = 0.70710678118654757;
    constexpr qreal sine = 0.70710678118654746;
    qreal tc = 0.5;
    for (int step = 0; step < 2; ++step) {
        tc -= ((((2 - 3 * kKappa) * tc + 3 * (kKappa - 1)) * tc) * tc + 1 - cosine) /
              (((6 - 9 * kKappa) * tc + 6 * (kKappa - 1)) * tc);
    }
    qreal ts = tc;
    for (int step = 0; step < 2; ++step) {
        ts -= ((((3 * kKappa - 2) * ts - 6 * kKappa + 3) * ts + 3 * kKappa) * ts - sine) /
              (((9 * kKappa - 6) * ts + 12 * kKappa - 6) * ts + 3 * kKappa);
    }
    return 0.5 * (tc + ts);
}

constexpr qreal kHalfQuarter = HalfQuarterParameter();

// The parameter within a quarter for an offset of 0, 1 or 2 eighths into it.
qreal QuarterParameter(int eighths)
{
    // Offset 0 is the quarter's start, 2 its end and 1 the half-quarter parameter.
    return eighths == 0 ? 0 : eighths == 2 ? 1 : kHalfQuarter;
}

// Rounds towards negative infinity, where C++ division truncates towards zero: FloorDiv(-1, 2) is
// -1 where -1 / 2 is 0, so the eighth just below 3 o'clock falls in the quarter before the first.
int FloorDiv(int a, int b)
{
    const int quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// For positive b the result lies in [0, b) even for negative a: Modulo(-1, 8) is 7, where -1 % 8
// is -1.
int Modulo(int a, int b)
{
    return ((a % b) + b) % b;
}

struct Curve
{
    QPointF p1, p2, p3, p4;

    // The part of the curve before `t`; the curve keeps the part after it.
    Curve SplitLeft(qreal t)
    {
        // Each new point interpolates at t between two earlier ones; the order matters, as p3 and
        // p2 are overwritten before the later lines read them as the right part's points.
        Curve left;
        left.p1 = p1;
        left.p2 = QPointF(p1.x() + t * (p2.x() - p1.x()), p1.y() + t * (p2.y() - p1.y()));
        QPointF middle(p2.x() + t * (p3.x() - p2.x()), p2.y() + t * (p3.y() - p2.y()));
        p3 = QPointF(p3.x() + t * (p4.x() - p3.x()), p3.y() + t * (p4.y() - p3.y()));
        p2 =
            QPointF(middle.x() + t * (p3.x() - middle.x()), middle.y() + t * (p3.y() - middle.y()));
        left.p3 = QPointF(left.p2.x() + t * (middle.x() - left.p2.x()),
                          left.p2.y() + t * (middle.y() - left.p2.y()));
        p1 = QPointF(left.p3.x() + t * (p2.x() - left.p3.x()),
                     left.p3.y() + t * (p2.y() - left.p3.y()));
        left.p4 = p1;
        return left;
    }

    Curve OnInterval(qreal t0, qreal t1) const
    {
        // The whole quarter is returned unsplit, so untrimmed quarters keep the table's exact
        // points.
        if (t0 == 0 && t1 == 1) {
            return *this;
        }
        Curve rest = *this;
        rest.SplitLeft(t0);
        // After the first split the kept part runs over [t0, 1] renamed [0, 1], so t1 is rescaled:
        // t0 0.25 and t1 0.75 split the rest at 0.5 / 0.75, that is 2/3.
        return rest.SplitLeft((t1 - t0) / (1 - t0));
    }
};

QPointF EllipsePoint(const QRectF& rect, int eighths)
{
    // Two eighths a quadrant: eighth 3 is quadrant 1 at offset 1.
    const int turn = Modulo(eighths, 8);
    const int quadrant = turn / 2;
    qreal t = QuarterParameter(turn % 2);
    // Mirroring once reverses the quarter's direction, so odd quadrants read the parameter from
    // the other end: eighth 2 gives t 1, the point (0, 1), mirrored to the top.
    if (quadrant & 1) {
        t = 1 - t;
    }
    const qreal mt = 1. - t;
    qreal b = mt * mt;
    qreal c = t * t;
    const qreal d = c * t;
    const qreal a = b * mt;
    b *= 3. * t;
    c *= 3. * mt;
    // The quarter from (1, 0) to (0, 1) with controls (1, kKappa) and (kKappa, 1), in Bernstein
    // form.
    QPointF p(a + b + c * kKappa, d + c + b * kKappa);
    if (quadrant == 1 || quadrant == 2) {
        p.rx() = -p.x();
    }
    // Screen y grows downwards, so the upper quadrants negate y to run counter-clockwise.
    if (quadrant == 0 || quadrant == 1) {
        p.ry() = -p.y();
    }
    return rect.center() + QPointF(rect.width() / 2 * p.x(), rect.height() / 2 * p.y());
}

} // namespace

void MoveToArcStart(QPainterPath& path, const QRectF& rect, int startEighths)
{
    // An empty rectangle adds nothing to the path.
    if (rect.isNull()) {
        return;
    }
    path.moveTo(EllipsePoint(rect, startEighths));
}

void ArcTo(QPainterPath& path, const QRectF& rect, int startEighths, int sweepEighths)
{
    if (rect.isNull()) {
        return;
    }
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal w = rect.width();
    const qreal w2 = rect.width() / 2;
    const qreal w2k = w2 * kKappa;
    const qreal h = rect.height();
    const qreal h2 = rect.height() / 2;
    const qreal h2k = h2 * kKappa;
    // The four quarters, clockwise from 3 o'clock, end to end.
    const std::array<QPointF, 13> points = {
        QPointF(x + w, y + h2), QPointF(x + w, y + h2 + h2k), QPointF(x + w2 + w2k, y + h),
        QPointF(x + w2, y + h), QPointF(x + w2 - w2k, y + h), QPointF(x, y + h2 + h2k),
        QPointF(x, y + h2),     QPointF(x, y + h2 - h2k),     QPointF(x + w2 - w2k, y),
        QPointF(x + w2, y),     QPointF(x + w2 + w2k, y),     QPointF(x + w, y + h2 - h2k),
        QPointF(x + w, y + h2),
    };
    const auto at = [&points](int k) {
        return points[static_cast<std::size_t>(k)];
    };
    sweepEighths = qBound(-8, sweepEighths, 8);
    if (startEighths == 0 && (sweepEighths == 8 || sweepEighths == -8)) {
        // A whole turn from 3 o'clock is the four quarters as they are.
        path.lineTo(points[sweepEighths > 0 ? 12 : 0]);
        for (int i = 0; i < 4; ++i) {
            const int j = sweepEighths > 0 ? 11 - 3 * i : 1 + 3 * i;
            const int step = sweepEighths > 0 ? -1 : 1;
            path.cubicTo(at(j), at(j + step), at(j + 2 * step));
        }
        return;
    }
    const QPointF startPoint = EllipsePoint(rect, startEighths);
    if (sweepEighths == 0) {
        path.lineTo(startPoint);
        return;
    }
    // Example: start 3, sweep 4 gives segments 1 to 3 with offsets 1 and 1, so quarter 1 is kept
    // from kHalfQuarter to its end, quarter 2 whole and quarter 3 up to kHalfQuarter.
    int startSegment = FloorDiv(startEighths, 2);
    int endSegment = FloorDiv(startEighths + sweepEighths, 2);
    int startOffset = startEighths - 2 * startSegment; // eighths into the quarter: 0 or 1
    int endOffset = startEighths + sweepEighths - 2 * endSegment;
    const int delta = sweepEighths > 0 ? 1 : -1;
    if (delta < 0) {
        // Walking backwards, offsets count from the quarter's other end.
        startOffset = 2 - startOffset;
        endOffset = 2 - endOffset;
    }
    // A start on a quarter's far end would draw nothing there: start 2, sweep -2 moves from
    // segment 1 to segment 0 and draws it whole.
    if (startOffset == 2) { // an empty first quarter
        startOffset = 0;
        startSegment += delta;
    }
    if (endOffset == 0) { // an empty last quarter
        endOffset = 2;
        endSegment -= delta;
    }
    const qreal startT = QuarterParameter(startOffset);
    const qreal endT = QuarterParameter(endOffset);
    // One past the last segment in the walking direction; the loop steps by one, so it always
    // reaches it.
    const int end = endSegment + delta;
    path.lineTo(startPoint);
    for (int i = startSegment; i != end; i += delta) {
        // Counter-clockwise quadrant i is the table's clockwise quarter 3 - i mod 4: quadrant 0,
        // from 3 to 12 o'clock, is points 9 to 12.
        const int j = 3 * (3 - Modulo(i, 4));
        Curve curve = delta > 0 ? Curve{at(j + 3), at(j + 2), at(j + 1), at(j)}
                                : Curve{at(j), at(j + 1), at(j + 2), at(j + 3)};
        if (i == startSegment) {
            if (i == endSegment && endOffset != 2) {
                curve = curve.OnInterval(startT, endT);
            } else if (startOffset != 0) {
                curve = curve.OnInterval(startT, 1);
            }
        } else if (i == endSegment && endOffset != 2) {
            curve = curve.OnInterval(0, endT);
        }
        if (i + delta == end) {
            // The last curve ends on the point EllipsePoint gives for the arc's end, not on the
            // result of the splits.
            curve.p4 = EllipsePoint(rect, startEighths + sweepEighths);
        }
        path.cubicTo(curve.p2, curve.p3, curve.p4);
    }
}

QPainterPath ArcPath(const QRectF& rect, int startEighths, int sweepEighths)
{
    QPainterPath path;
    // Normalized, a rectangle with a negative width or height gives the same arc as its positive
    // form.
    const QRectF normal = rect.normalized();
    MoveToArcStart(path, normal, startEighths);
    ArcTo(path, normal, startEighths, sweepEighths);
    return path;
}

} // namespace belmira
