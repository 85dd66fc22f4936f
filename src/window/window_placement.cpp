#include "window/window_placement.h"

#include "window/frame_extents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace belmira {

WindowPlacement::WindowPlacement(QWidget* window) : QObject(window), m_window(window)
{
    // The frame is asked for while the window is built, so that the window manager's answer is
    // there by the first show.
    PrepareFrameExtents();
}

void WindowPlacement::askFrameEarly()
{
    AskFrameExtents(m_window);
}

void WindowPlacement::placeAtFirstShow()
{
    centreOnWorkArea();
    // The window handle exists from here on.
    connect(m_window->windowHandle(), &QWindow::screenChanged, this,
            &WindowPlacement::followWorkArea);
    followWorkArea(m_window->windowHandle()->screen());
}

void WindowPlacement::centreOnWorkArea()
{
    // Centred by its outer edges, frame and title bar included. The frame is not drawn yet at
    // the first show, so it is asked for; a window manager that does not answer is waited for
    // until it sets the frame, and the window placed again then; with no window manager there
    // is none.
    const std::optional<QMargins> frame = FrameExtentsBeforeMap(m_window);
    if (!frame) {
        WhenFrameExtentsSet(m_window, [this](const QMargins& set) { centreByFrame(set); });
    }
    centreByFrame(frame.value_or(QMargins()));
}

void WindowPlacement::centreByFrame(const QMargins& frame)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize outer = m_window->size().grownBy(frame);
    // A window larger than the work area starts at its top left: its title bar and left edge
    // stay where they can be reached.
    const QPoint client(
        area.left() + std::max(0, (area.width() - outer.width()) / 2) + frame.left(),
        area.top() + std::max(0, (area.height() - outer.height()) / 2) + frame.top());
    m_window->setGeometry(QRect(client, m_window->size()));
}

void WindowPlacement::followWorkArea(QScreen* screen)
{
    disconnect(m_workAreaWatch);
    if (screen) {
        m_workAreaWatch = connect(screen, &QScreen::availableGeometryChanged, this,
                                  &WindowPlacement::keepOnWorkArea);
    }
}

void WindowPlacement::keepOnWorkArea()
{
    // A window past the right or bottom edge of the work area (it has grown, or the screen has
    // shrunk) moves left or up, never beyond the left or top edge; one beyond those moves back.
    const QRect area = m_window->screen()->availableGeometry();
    const QRect outer = m_window->frameGeometry();
    const QPoint place(
        std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())),
        std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
    if (place != outer.topLeft()) {
        m_window->move(place);
    }
}

} // namespace belmira
