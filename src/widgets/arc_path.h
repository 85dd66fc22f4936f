#pragma once

#include <QPainterPath>
#include <QRectF>

namespace belmira {

// Arcs of the ellipse in `rect` whose ends lie at whole multiples of 45 degrees, as the cubic
// curves QPainterPath::arcTo() makes for them, point for point, but found without sines and
// cosines: the start of a window's first paint then never pages in the maths library's
// trigonometry. Angles are in eighths of a turn (45 degrees), counter-clockwise from 3 o'clock as
// for arcTo(); a span of more than a turn either way is taken as a whole turn, and an empty span
// adds a line to the arc's start only.
void MoveToArcStart(QPainterPath& path, const QRectF& rect, int startEighths);
void ArcTo(QPainterPath& path, const QRectF& rect, int startEighths, int sweepEighths);

// The path QPainter::drawArc() strokes for the same arc.
QPainterPath ArcPath(const QRectF& rect, int startEighths, int sweepEighths);

} // namespace belmira
