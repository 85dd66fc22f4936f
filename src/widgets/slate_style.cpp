/*
 * Draws a fixed look over a base style held by QProxyStyle. Push buttons, and tool buttons whose
 * parent is named seDigits or seEntries, get a Face (brush, border, radius, padding, text colour)
 * chosen from the control's state. DrawFace paints that Face as a filled outline and then four
 * border strips with quarter-arcs. The same Face gives each button's content rectangle and size
 * hint, so painting, label placement and layout agree. Labels are drawn in a palette derived from
 * the face, and push-button captions go through a plain QCommonStyle owned by the style.
 * Status-bar and tool-tip panels and radio-button geometry are also replaced; every other element,
 * metric and size falls through to QProxyStyle.
 */
#include "widgets/slate_style.h"

#include "widgets/arc_path.h"

#include <QCommonStyle>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>

namespace belmira {
namespace {

// How one control looks in one state: its face, its border and the room inside the border.
struct Face
{
    QBrush background;
    // Border width in pixels; zero makes DrawFaceBorder draw nothing.
    int border = 0;
    QColor borderColor;
    // Corner radius before fitting; FittedRadius drops it to zero when the rectangle is too small
    // for it.
    int radius = 0;
    // Room between the border's inner edge and the content, used by InsideFace and
    // sizeFromContents.
    QMargins padding;
    QColor text; // invalid: the palette's
};

// Builds a vertical two-stop gradient from two colour names parsed by QColor::fromString.
QBrush Gradient(const char* top, const char* bottom)
{
    // From the top of the shape filled to its bottom, whatever its size.
    QLinearGradient gradient(0, 0, 0, 1);
    // In object-bounding mode the coordinates (0,0) to (0,1) are fractions of the filled shape's
    // bounding rectangle, so one brush fits every button height.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor::fromString(QLatin1String(top)));
    gradient.setColorAt(1, QColor::fromString(QLatin1String(bottom)));
    return gradient;
}

QColor Color(const char* name)
{
    return QColor::fromString(QLatin1String(name));
}

// Later checks override earlier ones: a pressed button keeps its sunken gradient even while
// hovered, and a disabled button takes the flat disabled colours whatever else is set.
Face PushButtonFace(QStyle::State state)
{
    Face face;
    face.background = Gradient("#f5f7fa", "#dae1e9");
    face.border = 1;
    face.borderColor = Color("#8595a7");
    face.radius = 3;
    face.padding = QMargins(12, 3, 12, 3);
    face.text = Color("#1e2a36");
    if (state & QStyle::State_MouseOver) {
        face.background = Gradient("#fbfcfd", "#e4eaf0");
    }
    if (state & QStyle::State_Sunken) {
        face.background = Gradient("#c9d3de", "#d7dfe7");
    }
    // The wider border is taken from the padding, so a focused button's caption does not move.
    if (state & QStyle::State_HasFocus) {
        face.border = 2;
        face.borderColor = Color("#3b6fa3");
        face.padding = QMargins(11, 2, 11, 2);
    }
    if (!(state & QStyle::State_Enabled)) {
        face.text = Color("#8995a2");
        face.background = Color("#e2e7ec");
        face.borderColor = Color("#b3bdc8");
    }
    return face;
}

// The step buttons of the spin boxes, which sit flush against the right of their edit.
bool IsStepButton(const QWidget* widget)
{
    // A null widget, or one without a parent, is never a step button.
    const QWidget* box = widget ? widget->parentWidget() : nullptr;
    return qobject_cast<const QToolButton*>(widget) && box &&
           (box->objectName() == u"seDigits" || box->objectName() == u"seEntries");
}

// No padding, so a step button's content sits one pixel inside its border; sizeFromContents adds
// exactly those two pixels per axis.
Face StepButtonFace(QStyle::State state)
{
    Face face;
    face.background = Gradient("#f5f7fa", "#dae1e9");
    face.border = 1;
    face.borderColor = Color("#8595a7");
    face.radius = 2;
    if (state & QStyle::State_MouseOver) {
        face.background = Color("#eef2f6");
    }
    if (state & QStyle::State_Sunken) {
        face.background = Color("#c9d3de");
    }
    return face;
}

// Radii that do not fit the rectangle are dropped, as for a CSS box.
int FittedRadius(const QRect& rect, int radius)
{
    // Example: a 20x5 rectangle with radius 3 needs 6 pixels of height, so 0 is returned and the
    // face is drawn square.
    return 2 * radius > rect.width() || 2 * radius > rect.height() ? 0 : radius;
}

// The outline the face is filled in: along the middle of the border, rounded at the corners.
QPainterPath FaceOutline(const QRect& area, int border, int radius)
{
    // Each side is inset by half the border so the fill meets the middle of the stroke; each
    // corner arc uses a box 2*radius - border wide, which for border 1 and radius 3 is 5.
    const QRectF rect(area);
    const qreal half = border / qreal(2.0);
    const qreal side = 2 * radius - border;
    QPainterPath path;
    qreal y = rect.y() + half;
    // The outline starts after the top-left corner and runs clockwise: top edge, top-right arc,
    // right edge, bottom-right arc, bottom, bottom-left arc, left edge, top-left arc.
    path.moveTo(rect.x() + radius, y);
    path.lineTo(rect.right() - radius, y);
    qreal x = rect.right() - half;
    ArcTo(path, QRectF(x - 2 * radius + border, y, side, side), 2, -2);
    path.lineTo(x, rect.bottom() - radius);
    y = rect.bottom() - half;
    ArcTo(path, QRectF(x - 2 * radius + border, y - 2 * radius + border, side, side), 0, -2);
    path.lineTo(rect.x() + radius, y);
    x = rect.left() + half;
    ArcTo(path, QRectF(x, rect.bottom() - 2 * radius + half, side, side), 6, -2);
    path.lineTo(x, rect.top() + radius);
    ArcTo(path, QRectF(x, rect.top() + half, side, side), 4, -2);
    path.closeSubpath();
    return path;
}

void DrawFaceBackground(QPainter* painter, const QRect& rect, const Face& face)
{
    // Without a radius the background is a plain rectangle fill, with no antialiasing involved.
    const int radius = FittedRadius(rect, face.radius);
    if (radius == 0) {
        painter->fillRect(rect, face.background);
        return;
    }
    // The painter's antialiasing hint is saved and put back so the caller's later drawing is
    // unaffected.
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(FaceOutline(rect, face.border, radius), face.background);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

enum class Edge { Top, Right, Bottom, Left };

// One straight side of the border between the corners, and the quarter-arcs that meet it.
void DrawEdge(QPainter* painter, const QRectF& box, Edge edge, int width, int radius,
              const QColor& color)
{
    qreal x1 = 0;
    qreal y1 = 0;
    qreal x2 = 0;
    qreal y2 = 0;
    // Each case builds the straight strip of one side, inset by the radius at both ends so it
    // stops where the corner arcs begin; the strip is the border width thick.
    switch (edge) {
    case Edge::Bottom:
        x1 = box.x() + radius;
        y1 = box.y() + box.height() - width;
        x2 = box.x() + box.width() - radius;
        y2 = box.y() + box.height();
        break;
    case Edge::Right:
        x1 = box.x() + box.width() - width;
        y1 = box.y() + radius;
        x2 = box.x() + box.width();
        y2 = box.y() + box.height() - radius;
        break;
    case Edge::Left:
        x1 = box.x();
        y1 = box.y() + radius;
        x2 = box.x() + width;
        y2 = box.y() + box.height() - radius;
        break;
    case Edge::Top:
        x1 = box.x() + radius;
        y1 = box.y();
        x2 = box.x() + box.width() - radius;
        y2 = box.y() + width;
        break;
    }
    // The strip is filled with no pen, so its outer edge lies exactly on the box's edge rather
    // than half a pen beyond it.
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
    painter->restore();
    // With no radius the strips alone form the border, as for the status bar's top line and the
    // tool tip's frame.
    if (radius == 0) {
        return;
    }
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // A square cap extends each arc's stroke past its ends so it joins the strips without a gap.
    QPen pen(color, width, Qt::SolidLine, Qt::SquareCap);
    painter->setPen(pen);
    const qreal half = width / qreal(2.0);
    // The arc boxes are inset by half the pen width, so the stroke's outer edge reaches the box
    // edge; for width 2 and radius 3 the box is 4 pixels square.
    const qreal side = 2 * radius - width;
    // The arcs as drawArc() would stroke them, built without its sines and cosines.
    const auto arc = [&](const QRectF& box, int startEighths, int sweepEighths) {
        painter->strokePath(ArcPath(box, startEighths, sweepEighths), pen);
    };
    // Each side draws the two arcs at its own ends, so every corner is stroked by both of the
    // sides that meet there.
    switch (edge) {
    case Edge::Top:
        arc(QRectF(x1 - radius + half, y1 + half, side, side), 3, -1);
        arc(QRectF(x2 - radius + half, y1 + half, side, side), 1, 1);
        break;
    case Edge::Bottom:
        arc(QRectF(x1 - radius + half, y2 - 2 * radius + half, side, side), -2, -1);
        arc(QRectF(x2 - radius + half, y2 - 2 * radius + half, side, side), -2, 1);
        break;
    case Edge::Left:
        arc(QRectF(x1 + half, y1 - radius + half, side, side), 3, 1);
        arc(QRectF(x1 + half, y2 - radius + half, side, side), 4, 1);
        break;
    case Edge::Right:
        arc(QRectF(x2 - 2 * radius + half, y1 - radius + half, side, side), 1, -1);
        arc(QRectF(x2 - 2 * radius + half, y2 - radius + half, side, side), 7, 1);
        break;
    }
    painter->restore();
}

void DrawFaceBorder(QPainter* painter, const QRect& rect, const Face& face)
{
    // Zero or negative width means no border; the background alone is drawn.
    if (face.border <= 0) {
        return;
    }
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing);
    const int radius = FittedRadius(rect, face.radius);
    // The radius is fitted once for all four sides, so the arcs agree with the outline
    // DrawFaceBackground filled.
    for (const Edge edge : {Edge::Bottom, Edge::Right, Edge::Left, Edge::Top}) {
        DrawEdge(painter, QRectF(rect), edge, face.border, radius, face.borderColor);
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void DrawFace(QPainter* painter, const QRect& rect, const Face& face)
{
    // Background first, so the border strips and arcs paint over the fill's antialiased edge.
    DrawFaceBackground(painter, rect, face);
    DrawFaceBorder(painter, rect, face);
}

QRect InsideFace(const QRect& rect, const Face& face)
{
    // Example: an unfocused 86x26 button at the origin loses its padding to 62x20 at (12,3), then
    // one border pixel per side to 60x18 at (13,4).
    return rect.marginsRemoved(face.padding)
        .adjusted(face.border, face.border, -face.border, -face.border);
}

// The palette a control's label is drawn in: the face's text colour, and its background as the
// button's and window's brush.
QPalette FacePalette(QPalette palette, const Face& face)
{
    // The face brush goes into both roles so whichever one the label drawing reads matches the
    // face.
    palette.setBrush(QPalette::Button, face.background);
    palette.setBrush(QPalette::Window, face.background);
    // Only a solid brush has a single colour to derive shading from; gradient faces keep the
    // palette's own Light, Midlight, Dark and Shadow.
    if (face.background.style() == Qt::SolidPattern) {
        const QColor solid = face.background.color();
        palette.setColor(QPalette::Light, solid.lighter(115));
        palette.setColor(QPalette::Midlight, solid.lighter(107));
        palette.setColor(QPalette::Dark, solid.darker(150));
        palette.setColor(QPalette::Shadow, solid.darker(300));
    }
    // An invalid text colour leaves the palette's text roles as they were.
    if (face.text.isValid()) {
        palette.setColor(QPalette::ButtonText, face.text);
        palette.setColor(QPalette::WindowText, face.text);
        palette.setColor(QPalette::Text, face.text);
    }
    return palette;
}

} // namespace

SlateStyle::SlateStyle(QStyle* base) : QProxyStyle(base), m_common(new QCommonStyle)
{
    // Parenting the common style to this one ties its lifetime to this style's.
    m_common->setParent(this);
}

void SlateStyle::polish(QWidget* widget)
{
    // The base style polishes first, then the hover and tracking settings are added on top of
    // whatever it set.
    QProxyStyle::polish(widget);
    if (qobject_cast<QPushButton*>(widget) || IsStepButton(widget)) {
        // Their faces follow the pointer. With the pointer tracked, a push button is hovered
        // only once the pointer has moved over its face, not as soon as it enters.
        widget->setAttribute(Qt::WA_Hover);
        widget->setMouseTracking(true);
    }
}

void SlateStyle::unpolish(QWidget* widget)
{
    // The tracking turned on in polish() is turned off before the base style unpolishes, reversing
    // polish()'s order.
    if (qobject_cast<QPushButton*>(widget) || IsStepButton(widget)) {
        widget->setMouseTracking(false);
    }
    QProxyStyle::unpolish(widget);
}

void SlateStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    if (element == PE_PanelStatusBar) {
        painter->fillRect(option->rect, Gradient("#cdd5df", "#c2ccd7"));
        const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing);
        // A one-pixel strip with radius 0, so only the top line is drawn and no arcs.
        DrawEdge(painter, QRectF(option->rect), Edge::Top, 1, 0, Color("#a7b3c0"));
        painter->setRenderHint(QPainter::Antialiasing, antialiased);
        return;
    }
    if (element == PE_PanelTipLabel) {
        // A square, one-pixel bordered box; the room inside it comes from
        // PM_ToolTipLabelFrameWidth below.
        Face face;
        face.background = Color("#f6f8fa");
        face.border = 1;
        face.borderColor = Color("#8595a7");
        DrawFace(painter, option->rect, face);
        return;
    }
    if (element == PE_FrameStatusBarItem) {
        return; // its items have no border
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SlateStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButton && button) {
        // Each part goes through proxy(), so any style layered over this one can still replace the
        // bevel, label, geometry or focus frame.
        proxy()->drawControl(CE_PushButtonBevel, button, painter, widget);
        QStyleOptionButton label(*button);
        // The caption is placed in the face's inner rectangle from subElementRect, inside border
        // and padding.
        label.rect = proxy()->subElementRect(SE_PushButtonContents, button, widget);
        proxy()->drawControl(CE_PushButtonLabel, &label, painter, widget);
        if (button->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Only the QStyleOption base fields (state, rect, palette, direction) are copied into
            // the focus option.
            focus.QStyleOption::operator=(*button);
            focus.rect = proxy()->subElementRect(SE_PushButtonFocusRect, button, widget);
            // A base style that draws the frame against the painter's background (Windows')
            // takes it from the button's face.
            const QBrush background = painter->background();
            // The background is swapped only for the focus frame's call and restored right after
            // it.
            painter->setBackground(PushButtonFace(button->state).background);
            proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            painter->setBackground(background);
        }
        return;
    }
    if (element == CE_RadioButton && button) {
        // As the base style does, but with the focus frame round the whole button.
        QStyleOptionButton part(*button);
        // One option is reused: its rect is set first to the indicator, then to the caption area.
        part.rect = proxy()->subElementRect(SE_RadioButtonIndicator, button, widget);
        proxy()->drawPrimitive(PE_IndicatorRadioButton, &part, painter, widget);
        part.rect = proxy()->subElementRect(SE_RadioButtonContents, button, widget);
        proxy()->drawControl(CE_RadioButtonLabel, &part, painter, widget);
        if (button->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*button);
            focus.rect = proxy()->subElementRect(SE_RadioButtonFocusRect, button, widget);
            proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
        return;
    }
    if (element == CE_PushButtonBevel && button) {
        // The bevel is the whole face, background and border, sized to the button's full
        // rectangle.
        DrawFace(painter, button->rect, PushButtonFace(button->state));
        return;
    }
    if (element == CE_PushButtonLabel && button) {
        QStyleOptionButton label(*button);
        label.palette = FacePalette(button->palette, PushButtonFace(button->state));
        label.state &= ~(State_On | State_Sunken); // the caption does not move when pressed
        // The caption is drawn by the plain common style, not the base style, in the face's
        // palette.
        m_common->drawControl(element, &label, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void SlateStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    // Only tool buttons recognised by IsStepButton are drawn here; any other tool button takes the
    // base style's drawing.
    if (control == CC_ToolButton && tool && IsStepButton(widget)) {
        const Face face = StepButtonFace(tool->state);
        DrawFace(painter, tool->rect, face);
        QStyleOptionToolButton label(*tool);
        label.palette = FacePalette(tool->palette, face);
        // The arrow is drawn inside the border, one pixel in on each side, since the step face has
        // no padding.
        label.rect = InsideFace(tool->rect, face);
        proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect SlateStyle::subElementRect(SubElement element, const QStyleOption* option,
                                 const QWidget* widget) const
{
    switch (element) {
    case SE_PushButtonContents:
    case SE_PushButtonFocusRect:
        if (qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // Both the caption area and the focus frame are the face's inner rectangle, mirrored
            // for right-to-left layouts.
            return visualRect(option->direction, option->rect,
                              InsideFace(option->rect, PushButtonFace(option->state)));
        }
        break;
    case SE_RadioButtonIndicator: {
        // At the start of the button, centred across it, in the base style's size.
        const QSize size(proxy()->pixelMetric(PM_ExclusiveIndicatorWidth, nullptr, widget),
                         proxy()->pixelMetric(PM_ExclusiveIndicatorHeight, nullptr, widget));
        // The indicator's width and height come from the exclusive-indicator metrics, and it is
        // centred vertically in the option's rectangle.
        return visualRect(
            option->direction, option->rect,
            alignedRect(option->direction, Qt::AlignLeft | Qt::AlignVCenter, size, option->rect));
    }
    case SE_RadioButtonContents: {
        // The caption starts the spacing after the indicator.
        const QRect indicator =
            visualRect(option->direction, option->rect,
                       proxy()->subElementRect(SE_RadioButtonIndicator, option, widget));
        const int spacing = proxy()->pixelMetric(PM_RadioButtonLabelSpacing, nullptr, widget);
        // Example, left to right: a 100x20 button with a 13-pixel indicator at x 0 and spacing 6
        // gives a caption from x 19, 81 pixels wide and full height.
        const QRect caption(indicator.left() + indicator.width() + spacing, option->rect.y(),
                            option->rect.width() - indicator.width() - spacing,
                            option->rect.height());
        return visualRect(option->direction, option->rect, caption);
    }
    case SE_RadioButtonFocusRect:
        return option->rect; // round the whole button, caption and indicator
    default:
        break;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize SlateStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    if (type == CT_PushButton && qstyleoption_cast<const QStyleOptionButton*>(option)) {
        const Face face = PushButtonFace(option->state);
        // Example: an 60x18 caption grows by padding to 84x24 and by the border to 86x26; a
        // focused button's padding and border give the same 86x26, so focus never resizes it.
        return size.grownBy(face.padding) + QSize(2 * face.border, 2 * face.border);
    }
    if (type == CT_ToolButton && IsStepButton(widget)) {
        // Two pixels per axis match StepButtonFace's one-pixel border on each side.
        return size + QSize(2, 2);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int SlateStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const
{
    if (metric == PM_RadioButtonLabelSpacing) {
        // Read through proxy() by SE_RadioButtonContents as the gap between indicator and caption.
        return 6;
    }
    if (metric == PM_ToolTipLabelFrameWidth) {
        return 6; // the tip's margin: room for its border and two pixels' padding inside it
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace belmira
