#include "window/frame_extents.h"

#include <QWidget>
#include <QWindow>

namespace belmira {

// Windows draws the frame itself, so it is known as soon as the window exists: the system's
// frame for the window's styles, which Qt reads when it creates the window. Nothing is asked
// ahead.
void PrepareFrameExtents() {}

void AskFrameExtents(QWidget* /*window*/) {}

std::optional<QMargins> FrameExtentsBeforeMap(QWidget* window)
{
    window->winId();
    const QWindow* handle = window->windowHandle();
    if (!handle) {
        return std::nullopt;
    }
    return handle->frameMargins();
}

bool WhenFrameExtentsSet(QWidget* /*window*/, std::function<void(const QMargins&)> /*known*/)
{
    return false; // nothing to wait for: the frame is known before the window shows
}

} // namespace belmira
