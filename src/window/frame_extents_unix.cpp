#include "window/frame_extents.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(BELMIRA_HAVE_XCB)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <vector>
#include <xcb/xcb.h>
#endif

namespace belmira {

#if defined(BELMIRA_HAVE_XCB)
namespace {

// A well-behaved window manager answers at once; one that announces the request and never
// answers costs start-up no more than this.
constexpr int kAnswerWithinMs = 100;

// The atoms of `names`, asked for together: one round trip to the server, not one each.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* connection, const char* const (&names)[N])
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i) {
        cookies[i] = xcb_intern_atom(connection, 0,
                                     static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    return atoms;
}

// The window's 32-bit property values; empty when it is not set.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type, std::uint32_t count)
{
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// The X connection of a top-level window on the X11 platform; null elsewhere, where there is
// no X11 window manager (other platforms may still offer an X connection of their own).
xcb_connection_t* X11Connection(const QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != u"xcb" || !x11 || !window->isWindow()) {
        return nullptr;
    }
    return x11->connection();
}

// A _NET_FRAME_EXTENTS value (left, right, top, bottom, device pixels) in logical pixels.
QMargins LogicalFrame(const QWidget* window, const std::vector<std::uint32_t>& frame)
{
    const qreal ratio = window->devicePixelRatioF();
    return {qRound(frame[0] / ratio), qRound(frame[2] / ratio), qRound(frame[1] / ratio),
            qRound(frame[3] / ratio)};
}

// Waits for the window manager's first _NET_FRAME_EXTENTS on one window, reports it and goes.
class FrameExtentsWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    FrameExtentsWatch(QWidget* window, xcb_connection_t* connection, xcb_atom_t extents,
                      std::function<void(const QMargins&)> known)
        : QObject(window), m_window(window), m_connection(connection),
          m_id(static_cast<xcb_window_t>(window->winId())), m_extents(extents),
          m_known(std::move(known))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameExtentsWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override
    {
        if (m_done || type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->window != m_id || change->atom != m_extents ||
            change->state != XCB_PROPERTY_NEW_VALUE) {
            return false;
        }
        const std::vector<std::uint32_t> frame =
            Cardinals(m_connection, m_id, m_extents, XCB_ATOM_CARDINAL, 4);
        if (frame.size() == 4) {
            m_done = true; // the filter may not be removed from within itself
            m_known(LogicalFrame(m_window, frame));
            deleteLater();
        }
        return false; // Qt notes the new frame too
    }

private:
    QWidget* m_window;
    xcb_connection_t* m_connection;
    xcb_window_t m_id;
    xcb_atom_t m_extents;
    std::function<void(const QMargins&)> m_known;
    bool m_done = false;
};

} // namespace
#endif

std::optional<QMargins> FrameExtentsBeforeMap(QWidget* window)
{
#if defined(BELMIRA_HAVE_XCB)
    xcb_connection_t* connection = X11Connection(window);
    if (!connection) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto [request, extents, supportedAtom] =
        Atoms(connection, {"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_SUPPORTED"});
    const std::vector<std::uint32_t> supported =
        Cardinals(connection, root, supportedAtom, XCB_ATOM_ATOM, 1024);
    if (std::find(supported.begin(), supported.end(), request) == supported.end()) {
        return std::nullopt;
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    QElapsedTimer clock;
    clock.start();
    do {
        const std::vector<std::uint32_t> frame =
            Cardinals(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (frame.size() == 4) {
            return LogicalFrame(window, frame);
        }
        // Until the server next writes to the connection (the manager's change of the property
        // among what it sends), not a fixed nap: the answer is read as soon as it can be there.
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&readable, 1, 1);
    } while (clock.elapsed() < kAnswerWithinMs);
#else
    Q_UNUSED(window);
#endif
    return std::nullopt;
}

bool WhenFrameExtentsSet(QWidget* window, std::function<void(const QMargins&)> known)
{
#if defined(BELMIRA_HAVE_XCB)
    xcb_connection_t* connection = X11Connection(window);
    if (!connection) {
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto [check, extents] =
        Atoms(connection, {"_NET_SUPPORTING_WM_CHECK", "_NET_FRAME_EXTENTS"});
    if (Cardinals(connection, root, check, XCB_ATOM_WINDOW, 1).empty()) {
        return false; // no window manager, so no frame
    }
    new FrameExtentsWatch(window, connection, extents, std::move(known));
    return true;
#else
    Q_UNUSED(window);
    Q_UNUSED(known);
    return false;
#endif
}

} // namespace belmira
