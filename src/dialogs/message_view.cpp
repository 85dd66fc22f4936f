#include "dialogs/message_view.h"

#include "messages/directional_isolation.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace belmira {
namespace {

// Where a block of a paragraph too long for one is cut, short of `limit`: after the last space
// of its last stretch if there is one, else at the last boundary of a character as the user sees
// it, so that neither a surrogate pair nor a letter with its marks is split.
qsizetype CutPoint(const QString& text, qsizetype start, qsizetype limit)
{
    constexpr qsizetype kStretch = 200;
    for (qsizetype i = limit; i > std::max(start, limit - kStretch); --i) {
        if (text[i - 1] == u' ') {
            return i;
        }
    }
    const qsizetype from = std::max(start, limit - kStretch);
    const qsizetype to = std::min(text.size(), limit + kStretch);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
    finder.setPosition(limit - from);
    if (!finder.isAtBoundary()) {
        finder.toPreviousBoundary();
    }
    if (finder.position() > 0) {
        return from + finder.position();
    }
    // One character of hundreds of marks: cut it, yet never between the halves of a pair.
    return text[limit].isLowSurrogate() ? limit + 1 : limit;
}

} // namespace

MessageView::MessageView(const QString& message, QWidget* parent)
    : QPlainTextEdit(parent), m_message(message)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Each block reads in the message's own direction, whatever the user's text begins with.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(layoutDirection());
    document()->setDefaultTextOption(option);

    const qsizetype size = message.size();
    QString shown;
    shown.reserve(size + size / kBlockLength * 8 + 16);
    OpenDirections open;
    qsizetype start = 0;
    for (;;) {
        const qsizetype limit = std::min(size, start + kBlockLength);
        qsizetype end = start;
        while (end < limit && !EndsParagraph(message[end])) {
            ++end;
        }
        const bool paragraphEnds = end < size && EndsParagraph(message[end]);
        if (!paragraphEnds && end < size) {
            end = std::max(start + 1, CutPoint(message, start, end));
        }
        const QString opening = open.opening();
        QString part = message.mid(start, end - start);
        // What the document would take for frame marks shows as what it is, a stray character.
        part.replace(QChar(0xFDD0), QChar::ReplacementCharacter);
        part.replace(QChar(0xFDD1), QChar::ReplacementCharacter);
        open.read(part);
        shown += opening;
        shown += part;
        shown += open.closing();
        m_blocks.push_back({start, end - start, opening.size()});
        if (end == size) {
            break;
        }
        shown += u'\n';
        if (paragraphEnds) {
            open.read(message[end]);
            ++end;
        }
        start = end;
    }
    setPlainText(shown);
}

qsizetype MessageView::messageIndex(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const int number = block.isValid() ? block.blockNumber() : -1;
    if (number < 0 || static_cast<std::size_t>(number) >= m_blocks.size()) {
        return position <= 0 ? 0 : m_message.size();
    }
    const Block& from = m_blocks[static_cast<std::size_t>(number)];
    return from.start +
           std::clamp<qsizetype>(position - block.position() - from.opening, 0, from.length);
}

QString MessageView::messageBetween(int from, int to) const
{
    const qsizetype start = messageIndex(std::min(from, to));
    return m_message.mid(start, messageIndex(std::max(from, to)) - start);
}

QMimeData* MessageView::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(messageBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

} // namespace belmira
