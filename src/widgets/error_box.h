#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace belmira {

// The text the error box shows for a failure: the message of the innermost nested failure where
// that is not empty, else the failure's own, with a full stop appended when the message is not
// empty and its last character's code is above that of ".".
QString ErrorBoxText(const std::exception& failure);
QString WithClosingFullStop(QString message);

// The application title, which titles the error box. It is not Qt's application display name:
// Qt would append that to every window's title, the dialogs' too. Until it is set it is the
// application's name.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Shows the application's error box over the active window: error icon, OK, the application
// title as its title. The focus goes back where it was once the box is closed.
void ShowErrorBox(const QString& text);

// Reports the failure in flight (call it from a catch block) in the error box.
void ReportCurrentFailure() noexcept;

// Wraps a handler for connect(): a failure ends the handler and is shown in the error box, so no
// exception reaches Qt's event loop. Like connect() itself, it drops the signal's arguments a
// handler does not take (clicked(bool) reaching a handler without parameters).
template <typename Handler> auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) {
        try {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>) {
                std::invoke(handler, std::forward<decltype(args)>(args)...);
            } else {
                std::invoke(handler);
            }
        } catch (...) {
            ReportCurrentFailure();
        }
    };
}

} // namespace belmira
