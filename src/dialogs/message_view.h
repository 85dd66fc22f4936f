#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <vector>

namespace belmira {

// The error box's details: the whole of a message, however long, read-only and scrollable.
//
// The view lays out only the blocks it shows, so the message is handed to it in blocks of at
// most kBlockLength characters: a paragraph of the message longer than that is cut, where it
// can be at a space, never inside a character as the user sees it. Each block opens the
// directional embeddings and isolates open where it starts and closes those open where it ends,
// so that it reads as it does within the whole message. A copy gives the message's own
// characters, without the cuts or those additions.
class MessageView : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr qsizetype kBlockLength = 2000;

    explicit MessageView(const QString& message, QWidget* parent = nullptr);

    QString message() const { return m_message; }
    // The part of the message that the document positions `from` to `to` show.
    QString messageBetween(int from, int to) const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Where a block's text comes from: its first character in the message, its length there,
    // and the characters added before it.
    struct Block
    {
        qsizetype start;
        qsizetype length;
        qsizetype opening;
    };

    qsizetype messageIndex(int position) const;

    QString m_message;
    std::vector<Block> m_blocks;
};

} // namespace belmira
