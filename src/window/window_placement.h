#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QObject>

class QScreen;
class QWidget;

namespace belmira {

// Keeps a top-level window on the work area of its screen: centred there by its outer edges,
// frame and title bar included, at its first show, and moved back onto it when the window grows
// past its edge or the work area shrinks. A window larger than the work area starts at its top
// left, so that its title bar and left edge stay where they can be reached.
class WindowPlacement : public QObject
{
public:
    explicit WindowPlacement(QWidget* window);

    // Once the window's size and decorations are final: where the window manager is asked for the
    // frame, the window gets its native window now and the request goes out, so that the manager
    // answers while the window is finished, polished and shown.
    void askFrameEarly();

    // At the window's first show, once it has its window handle.
    void placeAtFirstShow();

    // A window past the right or bottom edge of the work area moves left or up, never beyond the
    // left or top edge; one beyond those moves back.
    void keepOnWorkArea();

private:
    void centreOnWorkArea();
    void centreByFrame(const QMargins& frame);
    void followWorkArea(QScreen* screen);

    QWidget* m_window;
    QMetaObject::Connection m_workAreaWatch; // to the work area of the window's screen
};

} // namespace belmira
