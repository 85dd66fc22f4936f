#pragma once

#include <stdexcept>
#include <string>

namespace belmira {

// Raised when a text from the window cannot be read as a number; what() is the message that the
// error box shows, word for word.
class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace belmira
