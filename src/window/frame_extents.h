#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

namespace belmira {

// The frame the window manager will draw around a top-level window that is not mapped yet, in
// the window's logical pixels: asked for with _NET_REQUEST_FRAME_EXTENTS on X11, so that the
// window can be placed by its outer edges before it first appears; on Windows, the system's frame
// for the window's styles. Nothing where there is no X11 window manager that answers (the window
// then has no frame to allow for), or on other platforms.
//
// On X11 the asking is spread over the start, so that the server and the window manager answer
// while the window is built rather than while it waits: PrepareFrameExtents() as early as the
// application allows and again once the window is being built (each step sends its requests
// without waiting for their answers), AskFrameExtents() once the window's size and decorations
// are final, and FrameExtentsBeforeMap() last, just before the map. A step left out is done by
// the next, waiting for its answers then.
void PrepareFrameExtents();
// Where a window manager is asked, gives the top-level `window` its native window (the manager
// answers only for one that exists) and sends the request; elsewhere nothing.
void AskFrameExtents(QWidget* window);
std::optional<QMargins> FrameExtentsBeforeMap(QWidget* window);

// For window managers that do not answer that request (KWin): calls `known` once with the frame,
// in logical pixels, as soon as the window manager sets it on the window, which it does when it
// takes the window over at its first map. Returns false, and never calls, where there is no X11
// window manager to wait for. The wait ends with the window.
bool WhenFrameExtentsSet(QWidget* window, std::function<void(const QMargins&)> known);

} // namespace belmira
