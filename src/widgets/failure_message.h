#pragma once

#include <QString>
#include <exception>

namespace belmira {

// `text` between a first-strong isolate and a pop directional isolate: whatever directional marks
// the user's text holds, they reorder nothing outside it. Every other character is kept.
QString Isolated(const QString& text);

// One failure's message in the user's language: the core's conversion and list-file failures are
// worded from what they carry, with the quoted text isolated; any other failure by its what().
QString FailureMessage(const std::exception& failure);

} // namespace belmira
