#pragma once

#include "messages/directional_isolation.h"

#include <QString>
#include <exception>

namespace belmira {

// One failure's message in the user's language: the core's conversion and list-file failures are
// worded from what they carry, with the quoted text isolated; any other failure by its what().
QString FailureMessage(const std::exception& failure);

} // namespace belmira
