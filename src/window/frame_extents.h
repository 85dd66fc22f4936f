#pragma once

#include <QMargins>
#include <optional>

class QWidget;

// The frame the window manager will draw around a top-level window that is not mapped yet, in
// the window's logical pixels: asked for with _NET_REQUEST_FRAME_EXTENTS on X11, so that the
// window can be placed by its outer edges before it first appears. Nothing where there is no X11
// window manager that answers (the window then has no frame to allow for), or on other platforms.
std::optional<QMargins> FrameExtentsBeforeMap(QWidget* window);
