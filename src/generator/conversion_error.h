#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace belmira {

// Raised when a text from the window cannot be read as a number. It carries what its message is
// made of, its kind and the text it quotes, so that the window can word it in the user's
// language; message() and what() are the English wording. message() keeps every byte, a NUL in
// the quoted text included.
class ConversionError : public std::runtime_error
{
public:
    enum class Kind {
        NotInteger, // "''<text>'' is not a valid integer value"
        NotFloat,   // "'<text>' is not a valid floating point value"
    };

    ConversionError(Kind kind, std::string_view text)
        : ConversionError(kind, std::string(text), EnglishMessage(kind, text))
    {}

    Kind kind() const noexcept { return m_kind; }
    const std::string& text() const noexcept { return m_text; }
    const std::string& message() const noexcept { return m_message; }

private:
    ConversionError(Kind kind, std::string text, const std::string& message)
        : std::runtime_error(message), m_kind(kind), m_text(std::move(text)), m_message(message)
    {}

    static std::string EnglishMessage(Kind kind, std::string_view text)
    {
        const std::string_view quote = kind == Kind::NotInteger ? "''" : "'";
        const std::string_view rest = kind == Kind::NotInteger
                                          ? " is not a valid integer value"
                                          : " is not a valid floating point value";
        std::string message;
        message.reserve(text.size() + quote.size() * 2 + rest.size());
        message.append(quote).append(text).append(quote).append(rest);
        return message;
    }

    Kind m_kind;
    std::string m_text;
    std::string m_message;
};

} // namespace belmira
