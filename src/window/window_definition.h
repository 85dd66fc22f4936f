#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace belmira {

// Finishes a window built by setupUi with what a Designer file cannot store, read from each
// widget's dynamic properties:
//   fontName    the face of a widget's own font, and
//   fontHeight  its height as the window was laid out: -n means characters n pixels high. Kept
//               out of the font property so that no control measures text in a missing face
//               before it is given its stand-in: Qt's search for a missing face is slow;
//   anchors     "left|bottom": the widget keeps its distance from the window's bottom edge;
//   align       "bottom": the widget lies along the bottom edge over the whole width;
//   textHeight  (on the window) the height of "0" in the window's font at layout time. When the
//               font measures otherwise here, every place, size and font is scaled to match.
// A widget without a font of its own is given the window's. It then keeps the anchored widgets
// in place whenever the window's height changes, and keeps each widget's font, which a new polish
// or the desktop theme's own fonts (a change of the desktop's theme or of the style) could take
// back to the application's. Once told to keep the
// window's look (keepLook), it also puts back the fonts and colours below after a change of the
// desktop's theme, of the style or of the application's palette, as the window would start now.
class WindowDefinition : public QObject
{
    Q_OBJECT

public:
    explicit WindowDefinition(QWidget* window);

    // The face the window draws a designed face in: the face itself where it is installed, else
    // its stand-in. Naming the stand-in outright spares Qt the search for a missing face.
    static QString faceFor(const QString& designed);

    // Measured "0" height over the laid-out one; 1 where the window's font measures as designed.
    double scale() const { return m_scale; }

    // Gives a widget of the window a font that it keeps from then on.
    void setFont(QWidget* widget, const QFont& font);
    // Sets every widget's kept font again, once it has been polished anew.
    void restoreFonts();

    // A disabled panel takes no input, yet it and its controls keep their enabled look: their
    // disabled colours are their enabled ones.
    void keepEnabledLook(QWidget* panel);
    // The widget takes only its border from the program's style: it draws in the desktop's
    // window and text colours, or its text in `text` where one is given.
    void showInDesktopColors(QWidget* widget, std::optional<QColor> text = std::nullopt);
    // From here on, a change of the desktop's theme, of the style or of the application's
    // palette, which polishes the controls anew and so undoes their fonts and palettes, puts the
    // window back once every control has had the change.
    void keepLook();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct BottomAnchor
    {
        QPointer<QWidget> widget;
        int gap = 0;            // from the widget's top to the window's bottom edge
        bool fullWidth = false; // aligned to the bottom edge rather than anchored
    };

    struct KeptFont
    {
        QPointer<QWidget> widget;
        QFont font;
    };

    void applyFontHeights();
    void keepFonts();
    void applyScaling();
    void recordAnchors();
    void placeAnchored();
    void restoreLook();
    void showDesktopColors();

    QWidget* m_window;
    double m_scale = 1.0;
    std::vector<BottomAnchor> m_anchors;
    std::vector<KeptFont> m_fonts;
    std::vector<QPointer<QWidget>> m_enabledLook;
    QPointer<QWidget> m_desktopColored;
    std::optional<QColor> m_textColor;
    bool m_lookKept = false;
    bool m_restorePending = false; // a restore is queued, for these changes:
    bool m_themeChanged = false;
    bool m_paletteSet = false;
    bool m_restoring = false;
};

} // namespace belmira
