#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace belmira {

// `text` between a first-strong isolate and a pop directional isolate, paragraph by paragraph:
// whatever directional formatting characters the user's text holds, they reorder nothing outside
// it. Within each paragraph an embedding, override or isolate left open is closed at its end,
// and a closing character with nothing to close is paired with an opening one just before it,
// so that it cannot close the isolate around the text. Every character of the text is kept; a
// text without such characters or paragraph breaks gets nothing but the two isolates.
QString Isolated(const QString& text);

// Whether `c` ends a paragraph, for the bidirectional algorithm: a line feed, a carriage return,
// U+2029 and the other paragraph separators. Directions never reach past one.
bool EndsParagraph(QChar c);

// The directional embeddings, overrides and isolates open at a point of a text, read from its
// beginning as the bidirectional algorithm reads them. A part of the text shown on its own (a
// line of the error box, a block of its details) opens what was open where it starts and closes
// what is open where it ends, so that it reads as it does within the whole text.
class OpenDirections
{
public:
    void read(QStringView text);
    void read(QChar c);
    // The opening characters of what is open, outermost first.
    QString opening() const;
    // The characters that close what is open, innermost first.
    QString closing() const;
    bool isEmpty() const { return m_open.empty(); }

private:
    std::vector<char16_t> m_open;
};

} // namespace belmira
