#pragma once

#include <stdexcept>
#include <string>

namespace belmira {

// Raised when a text from the window cannot be read as a number; what() is the message that the
// error box shows, word for word. message() keeps every byte, a NUL in the quoted text included.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const std::string& message)
        : std::runtime_error(message), m_message(message)
    {}

    const std::string& message() const noexcept { return m_message; }

private:
    std::string m_message;
};

} // namespace belmira
