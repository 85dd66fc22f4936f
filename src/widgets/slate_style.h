#pragma once

#include <QProxyStyle>

namespace belmira {

// Slate Classico's controls drawn over the base style (Fusion; on Windows the system's own): push
// buttons with a gradient face, a rounded border and a thicker border while focused; the step
// buttons of the spin boxes in the same face; a status bar with a gradient and a line along its
// top; tool tips in a bordered box. Everything else is the base style's.
//
// It draws what a style sheet with those rules would draw, pixel for pixel, without a style
// sheet's parse, per-widget rules and polish at start-up.
class SlateStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit SlateStyle(QStyle* base);

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;

private:
    QStyle* m_common; // the plain common style, for the parts Slate draws as it does
};

} // namespace belmira
