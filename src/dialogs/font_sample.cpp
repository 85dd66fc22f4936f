#include "dialogs/font_sample.h"

#include "widgets/style.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace belmira {

FontSample::FontSample()
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FontSample::showFont(const QFont& font, const QColor& color, const QString& text)
{
    m_font = font;
    m_color = color;
    m_text = text;
    setAccessibleName(text);
    update();
}

QSize FontSample::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("AaBbYyZz")) * 2,
            metrics.height() * 3 + 2 * frameWidth()};
}

QSize FontSample::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 12, fontMetrics().height() * 2};
}

void FontSample::paintEvent(QPaintEvent* event)
{
    // Painted here in the desktop's colour, not through the widget's palette, which is the
    // program style's.
    QPainter background(this);
    background.fillRect(contentsRect(),
                        DesktopPalette().color(palette().currentColorGroup(), QPalette::Base));
    background.end();
    QFrame::paintEvent(event);
    const QRectF room = contentsRect().adjusted(2, 2, -2, -2);
    if (room.isEmpty() || m_text.isEmpty()) {
        return;
    }
    // Measured at a size of reference: text grows in proportion to its size, and a huge
    // size is never laid out just to be shrunk.
    constexpr int kReference = 100;
    QFont reference = m_font;
    reference.setPixelSize(kReference);
    const QFontMetricsF metrics(reference, this);
    const double wanted =
        m_font.pixelSize() > 0 ? m_font.pixelSize() : m_font.pointSizeF() * logicalDpiY() / 72.0;
    const double fits = kReference * std::min(room.height() / metrics.height(),
                                              room.width() / metrics.horizontalAdvance(m_text));
    QFont drawn = m_font;
    drawn.setPixelSize(std::max(1, static_cast<int>(std::floor(std::min(wanted, fits)))));

    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.setFont(drawn);
    painter.setPen(m_color);
    painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

} // namespace belmira
