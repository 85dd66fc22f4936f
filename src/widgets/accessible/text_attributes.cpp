#include "widgets/accessible/text_attributes.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QPalette>
#include <QWidget>

namespace belmira {
namespace {

QString Rgb(const QColor& color)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

} // namespace

QString TextAttributes(const QWidget* widget)
{
    // The face drawn, which may stand in for the one asked for, at the size it is drawn.
    const QFontInfo drawn(widget->font());
    // The bridge splits the attributes at ";" and ":", which a family name cannot hold here.
    QString family = drawn.family();
    family.remove(u';').remove(u':');
    QString style = QStringLiteral("normal");
    if (drawn.style() == QFont::StyleItalic)
        style = QStringLiteral("italic");
    else if (drawn.style() == QFont::StyleOblique)
        style = QStringLiteral("oblique");
    const QPalette& palette = widget->palette();
    return QStringLiteral("font-family:%1;font-size:%2pt;font-weight:%3;font-style:%4;"
                          "color:%5;background-color:%6;")
        .arg(family, QString::number(drawn.pointSizeF(), 'g', 4), QString::number(drawn.weight()),
             style, Rgb(palette.color(QPalette::Text)), Rgb(palette.color(QPalette::Base)));
}

} // namespace belmira
