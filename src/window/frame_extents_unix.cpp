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
#include <optional>
#include <poll.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcbext.h> // the reply to a cookie, taken only if it has come
#endif

namespace belmira {

#if defined(BELMIRA_HAVE_XCB)
namespace {

// A well-behaved window manager answers at once; one that announces the request and never
// answers costs start-up no more than this.
constexpr int kAnswerWithinMs = 100;

// The window's 32-bit property values from a GetProperty reply, which it frees; empty when the
// property is not set.
std::vector<std::uint32_t> Cardinals(xcb_get_property_reply_t* reply)
{
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type, std::uint32_t count)
{
    return Cardinals(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
}

// The reply to `sequence`: at once if it has come, else after waiting for it when `wait`, else
// false (and nothing taken). An error counts as a reply, of null.
template <typename Reply>
bool Take(xcb_connection_t* connection, unsigned int sequence, bool wait, Reply*& reply)
{
    void* answer = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (wait) {
        answer = xcb_wait_for_reply(connection, sequence, &error);
    } else if (!xcb_poll_for_reply(connection, sequence, &answer, &error)) {
        return false;
    }
    std::free(error);
    reply = static_cast<Reply*>(answer);
    return true;
}

xcb_window_t Root(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// What the frame's request needs from the server, asked for once a connection and kept: the
// atoms, then whether the window manager lists the request among those it answers.
class Inquiry
{
public:
    enum Atom { Request, Extents, Supported, SupportingCheck, AtomCount };

    // The inquiry on the application's X connection, begun anew on a new connection.
    static Inquiry& On(xcb_connection_t* connection)
    {
        Inquiry& inquiry = Kept();
        if (inquiry.m_connection != connection) {
            inquiry = Inquiry();
            inquiry.m_connection = connection;
            // Its cookies belong to that connection, which ends with the application object.
            qAddPostRoutine([] { Kept() = Inquiry(); });
        }
        return inquiry;
    }

    // Sends whatever step can be sent now without waiting; the server answers meanwhile.
    void advance()
    {
        askAtoms();
        if (takeAtoms(false)) {
            askSupported();
        }
        xcb_flush(m_connection);
    }

    // The atom, waiting for the server if it has not answered yet.
    xcb_atom_t atom(Atom which)
    {
        takeAtoms(true);
        return m_atoms[which];
    }

    // Whether the window manager answers the request, waiting for the server if need be.
    bool requestAnswered()
    {
        if (!m_requestAnswered) {
            takeAtoms(true);
            askSupported();
            xcb_get_property_reply_t* reply = nullptr;
            Take(m_connection, m_supportedCookie.sequence, true, reply);
            const std::vector<std::uint32_t> supported = Cardinals(reply);
            m_requestAnswered =
                std::find(supported.begin(), supported.end(), m_atoms[Request]) != supported.end();
        }
        return *m_requestAnswered;
    }

    // The window the request was last sent for.
    xcb_window_t askedFor = XCB_WINDOW_NONE;

private:
    static Inquiry& Kept()
    {
        static Inquiry inquiry;
        return inquiry;
    }

    void askAtoms()
    {
        static constexpr const char* kNames[AtomCount] = {"_NET_REQUEST_FRAME_EXTENTS",
                                                          "_NET_FRAME_EXTENTS", "_NET_SUPPORTED",
                                                          "_NET_SUPPORTING_WM_CHECK"};
        if (m_atomsAsked) {
            return;
        }
        for (std::size_t i = 0; i < AtomCount; ++i) {
            m_atomCookies[i] = xcb_intern_atom(
                m_connection, 0, static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
        }
        m_atomsAsked = true;
    }

    bool takeAtoms(bool wait)
    {
        askAtoms();
        for (; m_atomsTaken < AtomCount; ++m_atomsTaken) {
            xcb_intern_atom_reply_t* reply = nullptr;
            if (!Take(m_connection, m_atomCookies[m_atomsTaken].sequence, wait, reply)) {
                return false;
            }
            m_atoms[m_atomsTaken] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
        return true;
    }

    void askSupported()
    {
        if (!m_supportedAsked) {
            m_supportedCookie = xcb_get_property(m_connection, 0, Root(m_connection),
                                                 m_atoms[Supported], XCB_ATOM_ATOM, 0, 1024);
            m_supportedAsked = true;
        }
    }

    xcb_connection_t* m_connection = nullptr;
    std::array<xcb_intern_atom_cookie_t, AtomCount> m_atomCookies{};
    std::array<xcb_atom_t, AtomCount> m_atoms{};
    bool m_atomsAsked = false;
    std::size_t m_atomsTaken = 0;
    xcb_get_property_cookie_t m_supportedCookie{};
    bool m_supportedAsked = false;
    std::optional<bool> m_requestAnswered;
};

// The application's X connection on the X11 platform; null elsewhere, where there is no X11
// window manager (other platforms may still offer an X connection of their own).
xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || QGuiApplication::platformName() != u"xcb") {
        return nullptr;
    }
    return x11->connection();
}

// The same for a top-level window; null for any other widget.
xcb_connection_t* X11Connection(const QWidget* window)
{
    return window->isWindow() ? X11Connection() : nullptr;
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

void PrepareFrameExtents()
{
#if defined(BELMIRA_HAVE_XCB)
    if (xcb_connection_t* connection = X11Connection()) {
        Inquiry::On(connection).advance();
    }
#endif
}

void AskFrameExtents(QWidget* window)
{
#if defined(BELMIRA_HAVE_XCB)
    xcb_connection_t* connection = X11Connection(window);
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    Inquiry& inquiry = Inquiry::On(connection);
    if (!inquiry.requestAnswered()) {
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = inquiry.atom(Inquiry::Request);
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    inquiry.askedFor = id;
#else
    Q_UNUSED(window);
#endif
}

std::optional<QMargins> FrameExtentsBeforeMap(QWidget* window)
{
#if defined(BELMIRA_HAVE_XCB)
    xcb_connection_t* connection = X11Connection(window);
    if (!connection) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    Inquiry& inquiry = Inquiry::On(connection);
    if (inquiry.askedFor != id) {
        AskFrameExtents(window);
        if (inquiry.askedFor != id) {
            return std::nullopt; // the window manager does not answer the request
        }
    }
    const xcb_atom_t extents = inquiry.atom(Inquiry::Extents);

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
    Inquiry& inquiry = Inquiry::On(connection);
    if (Cardinals(connection, Root(connection), inquiry.atom(Inquiry::SupportingCheck),
                  XCB_ATOM_WINDOW, 1)
            .empty()) {
        return false; // no window manager, so no frame
    }
    new FrameExtentsWatch(window, connection, inquiry.atom(Inquiry::Extents), std::move(known));
    return true;
#else
    Q_UNUSED(window);
    Q_UNUSED(known);
    return false;
#endif
}

} // namespace belmira
