#pragma once

#include "messages/directional_isolation.h"
#include "messages/visible_text.h"

#include <QString>
#include <exception>

namespace belmira {

// How a message quotes the user's text (a refused number, a chosen path).
enum class Quoting {
    // As the error box shows it: one line whose every character can be seen (Visible), isolated
    // so that its direction cannot reorder the message (Isolated).
    Shown,
    // As the user typed it, for a copy of the message.
    AsTyped,
};

// One failure's message in the user's language: the core's conversion and list-file failures are
// worded from what they carry, with the quoted text as `quoting` says; any other failure by its
// what().
QString FailureMessage(const std::exception& failure, Quoting quoting = Quoting::Shown);

} // namespace belmira
