#pragma once

#include <QString>

class QWidget;

namespace belmira {

// The font and colours that `widget` draws its text in (family, size in points, weight, style,
// text and background colour), as the attributes of a text run in the form Qt's accessibility
// bridge passes on to screen readers, which read them with their font command (Orca+F).
QString TextAttributes(const QWidget* widget);

} // namespace belmira
