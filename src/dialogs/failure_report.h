#pragma once

#include "messages/failure_message.h"

#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

namespace belmira {

// The text the error box shows for a failure: the message of the innermost nested failure where
// that is not empty, else the failure's own, with a full stop appended when the message is not
// empty and its last character's code is above that of ".". The user's text in it is quoted as
// `quoting` says.
QString ErrorBoxText(const std::exception& failure, Quoting quoting = Quoting::Shown);
QString WithClosingFullStop(QString message);

// Reports the failure in flight (call it from a catch block) in the error box.
void ReportCurrentFailure(QWidget* owner = nullptr) noexcept;

// `value` itself, in an expression that depends on `Arguments`.
template <typename... Arguments, typename T> const T& ThroughArguments(const T& value)
{
    return value;
}

// Wraps a handler for connect(): a failure ends the handler and is shown in the error box over
// `owner`'s window, so no exception reaches Qt's event loop. Like connect() itself, it drops the
// signal's arguments a handler does not take (clicked(bool) reaching a handler without
// parameters).
template <typename Handler> auto Guarded(QWidget* owner, Handler handler)
{
    return [owner, handler = std::move(handler)](auto&&... args) {
        try {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>) {
                std::invoke(handler, std::forward<decltype(args)>(args)...);
            } else {
                // Named through the arguments, so that clang, too, compiles the call only for
                // the arguments the handler does not take.
                std::invoke(ThroughArguments<decltype(args)...>(handler));
            }
        } catch (...) {
            ReportCurrentFailure(owner);
        }
    };
}

} // namespace belmira
