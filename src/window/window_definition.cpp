#include "window/window_definition.h"

#include "widgets/font_cell.h"
#include "widgets/style.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace belmira {
namespace {

int Scaled(int value, double scale)
{
    return static_cast<int>(std::lround(value * scale));
}

QList<QWidget*> DefinedWidgets(QWidget* window)
{
    QList<QWidget*> widgets{window};
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // Only the widgets of the definition: those setupUi named, not the inner parts of
        // composite widgets.
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_")) {
            widgets.append(child);
        }
    }
    return widgets;
}

// A disabled panel's colours are its enabled ones. Each widget gets its own palette, whatever its
// parent's.
void KeepEnabledLookOf(QWidget* panel)
{
    QList<QWidget*> widgets = panel->findChildren<QWidget*>();
    widgets.prepend(panel);
    for (QWidget* widget : widgets) {
        QPalette palette = widget->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
        }
        widget->setPalette(palette);
    }
}

} // namespace

WindowDefinition::WindowDefinition(QWidget* window) : QObject(window), m_window(window)
{
    applyFontHeights();
    applyScaling();
    keepFonts();
    recordAnchors();
    m_window->installEventFilter(this);
}

// The window was laid out in Tahoma and Trebuchet MS. Where they are missing, Liberation Sans
// stands in for Tahoma: its widths and rounded cell heights match Tahoma's, so the layout holds
// as designed. The number box's face only needs to be large and clear.
QString WindowDefinition::faceFor(const QString& designed)
{
    static const QStringList installed = QFontDatabase::families();
    const auto has = [](const QString& face) {
        return installed.contains(face, Qt::CaseInsensitive);
    };
    if (has(designed)) {
        return designed;
    }
    const QStringList standIns =
        designed == u"Trebuchet MS"
            ? QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}
            : QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    for (const QString& face : standIns) {
        if (has(face)) {
            return face;
        }
    }
    return designed; // Qt finds what it can
}

void WindowDefinition::applyFontHeights()
{
    for (QWidget* widget : DefinedWidgets(m_window)) {
        const QVariant height = widget->property("fontHeight");
        if (height.isValid()) {
            QFont font = widget->font();
            font.setFamily(faceFor(widget->property("fontName").toString()));
            font.setPixelSize(std::abs(height.toInt()));
            widget->setFont(font);
        }
    }
}

void WindowDefinition::applyScaling()
{
    const int designed = m_window->property("textHeight").toInt();
    const int measured = CellHeight(m_window->font());
    if (designed <= 0 || measured == designed) {
        return;
    }
    m_scale = static_cast<double>(measured) / designed;
    for (QWidget* widget : DefinedWidgets(m_window)) {
        if (widget == m_window) {
            continue;
        }
        const QRect place = widget->geometry();
        widget->setGeometry(Scaled(place.x(), m_scale), Scaled(place.y(), m_scale),
                            Scaled(place.width(), m_scale), Scaled(place.height(), m_scale));
        // After the geometry, so that a text box's height follows its new font, not the scale.
        if (widget->property("fontHeight").isValid()) {
            QFont font = widget->font();
            font.setPixelSize(Scaled(font.pixelSize(), m_scale));
            widget->setFont(font);
        }
    }
    QFont windowFont = m_window->font();
    windowFont.setPixelSize(Scaled(windowFont.pixelSize(), m_scale));
    m_window->setFont(windowFont);
    m_window->resize(Scaled(m_window->width(), m_scale), Scaled(m_window->height(), m_scale));
}

void WindowDefinition::keepFonts()
{
    // Only face and size are the definition's; the rest follows the application's font.
    const auto own = [](QFont font) {
        font.setResolveMask(QFont::FamilyResolved | QFont::FamiliesResolved | QFont::SizeResolved);
        return font;
    };
    for (QWidget* widget : DefinedWidgets(m_window)) {
        if (widget != m_window && !widget->property("fontHeight").isValid()) {
            // Its own, not only handed down: a theme's new application font would reach a
            // widget without one.
            widget->setFont(own(m_window->font()));
        }
        m_fonts.push_back({widget, own(widget->font())});
    }
}

void WindowDefinition::setFont(QWidget* widget, const QFont& font)
{
    widget->setFont(font);
    for (KeptFont& kept : m_fonts) {
        if (kept.widget == widget) {
            kept.font = font;
            return;
        }
    }
    m_fonts.push_back({widget, font});
}

void WindowDefinition::restoreFonts()
{
    for (const KeptFont& kept : m_fonts) {
        // Set even where it reads the same: a composite widget hands it on to its inner parts,
        // which the polish has undone too.
        if (kept.widget) {
            kept.widget->setFont(kept.font);
        }
    }
}

void WindowDefinition::recordAnchors()
{
    for (QWidget* widget : DefinedWidgets(m_window)) {
        if (widget->parentWidget() != m_window) {
            continue;
        }
        const bool aligned = widget->property("align").toString() == u"bottom";
        const bool anchored =
            widget->property("anchors").toString().split(u'|').contains(u"bottom");
        if (aligned || anchored) {
            m_anchors.push_back({widget, m_window->height() - widget->y(), aligned});
        }
    }
    placeAnchored();
}

void WindowDefinition::placeAnchored()
{
    for (const BottomAnchor& anchor : m_anchors) {
        if (!anchor.widget) {
            continue;
        }
        if (anchor.fullWidth) {
            const int height = anchor.widget->height();
            anchor.widget->setGeometry(0, m_window->height() - height, m_window->width(), height);
        } else {
            anchor.widget->move(anchor.widget->x(), m_window->height() - anchor.gap);
        }
    }
}

void WindowDefinition::keepEnabledLook(QWidget* panel)
{
    m_enabledLook.push_back(panel);
    KeepEnabledLookOf(panel);
}

void WindowDefinition::showInDesktopColors(QWidget* widget, std::optional<QColor> text)
{
    m_desktopColored = widget;
    if (text) {
        m_textColor = text;
    }
    showDesktopColors();
}

void WindowDefinition::showDesktopColors()
{
    if (!m_desktopColored) {
        return;
    }
    const QPalette desktop = DesktopPalette();
    QPalette palette = m_desktopColored->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, desktop.color(group, QPalette::Base));
        palette.setColor(group, QPalette::Text,
                         m_textColor.value_or(desktop.color(group, QPalette::Text)));
    }
    m_desktopColored->setPalette(palette);
}

void WindowDefinition::keepLook()
{
    m_lookKept = true;
}

void WindowDefinition::restoreLook()
{
    m_restoring = true;
    // A theme that sets its palette as the application's (qt6ct) has told the desktop's colours;
    // others change only what they report.
    if (m_themeChanged && !m_paletteSet) {
        RefreshDesktopPalette();
    }
    m_restorePending = m_themeChanged = m_paletteSet = false;
    TakeBackDesktopPalettes(m_window);
    restoreFonts();
    for (const QPointer<QWidget>& panel : m_enabledLook) {
        if (panel) {
            KeepEnabledLookOf(panel);
        }
    }
    showDesktopColors();
    m_restoring = false;
}

bool WindowDefinition::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window) {
        return QObject::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize) {
        placeAnchored();
    }
    // The window is put back once every control has had the change.
    if (m_lookKept && !m_restoring &&
        (type == QEvent::ThemeChange || type == QEvent::StyleChange ||
         type == QEvent::ApplicationPaletteChange)) {
        m_themeChanged |= type == QEvent::ThemeChange;
        m_paletteSet |= type == QEvent::ApplicationPaletteChange;
        if (!m_restorePending) {
            m_restorePending = true;
            QTimer::singleShot(0, this, &WindowDefinition::restoreLook);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace belmira
