#include "dialogs/color_swatch.h"

#include <QIconEngine>
#include <QPainter>
#include <QPen>

namespace belmira {
namespace {

// The colour button's swatch, painted at whatever size and density the button asks for. A
// pixmap icon would do, but Qt's pixmap cache keeps every new pixmap an icon has drawn, and
// the dialog makes a swatch at each opening.
class SwatchEngine : public QIconEngine
{
public:
    SwatchEngine(const QColor& fill, const QColor& edge) : m_fill(fill), m_edge(edge) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->fillRect(rect, m_fill);
        painter->setPen(QPen(m_edge, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(rect).adjusted(0, 0, -1, -1));
        painter->restore();
    }
    QIconEngine* clone() const override { return new SwatchEngine(*this); }

private:
    QColor m_fill;
    QColor m_edge;
};

} // namespace

QIcon ColorSwatch(const QColor& fill, const QColor& edge)
{
    return QIcon(new SwatchEngine(fill, edge));
}

} // namespace belmira
