#pragma once

#include <QColor>
#include <QIcon>

namespace belmira {

// An icon of a colour, filled with `fill` and edged with `edge`, painted at whatever size and
// density the button that shows it asks for. A pixmap icon would do, but Qt's pixmap cache keeps
// every new pixmap an icon has drawn, and the font dialog makes a swatch at each opening.
QIcon ColorSwatch(const QColor& fill, const QColor& edge);

} // namespace belmira
