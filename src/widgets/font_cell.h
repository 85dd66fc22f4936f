#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

namespace belmira {

// The height of a font's character cell as the window's layout counts it: ascent plus descent,
// each rounded up to whole pixels, as the system the window was laid out on rounds them.
inline int CellHeight(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return static_cast<int>(std::ceil(metrics.ascent())) +
           static_cast<int>(std::ceil(metrics.descent()));
}

} // namespace belmira
