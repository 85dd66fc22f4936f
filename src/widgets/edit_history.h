#pragma once

#include <QString>
#include <vector>

namespace belmira {

// Undo and redo for a one-line text box, kept as replacements of a range rather than one record
// a character, so that a paste of any length is one step that costs what its text costs.
class EditHistory
{
public:
    struct Edit
    {
        qsizetype at = 0;
        QString removed;
        QString inserted;
        // The selection before the edit, which its undo gives back.
        qsizetype anchor = 0;
        qsizetype cursor = 0;
    };

    // Where an undo or a redo leaves the selection.
    struct Selection
    {
        qsizetype anchor = 0;
        qsizetype cursor = 0;
    };

    // The edit that turns before into after: the part between their common start and end.
    static Edit Difference(const QString& before, const QString& after);

    // How an edit joins the steps, as in QLineEdit: typing and erasing a character continue
    // the step before, if they start where it left the cursor; a word erased, or a selection
    // typed over or cut, starts a step that typing may continue; a paste is a step alone.
    enum class Join { Continues, Starts, Alone };

    // Records an edit, which drops what could be redone.
    void record(Edit edit, Join join);
    // The next edit starts a step of its own.
    void separate() { m_open = false; }
    void clear();

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // Each applies its step to text and says where the selection goes.
    Selection undo(QString& text);
    Selection redo(QString& text);

private:
    std::vector<std::vector<Edit>> m_steps;
    std::size_t m_done = 0; // the steps before this one are done, the rest undone
    bool m_open = false;    // whether a typed edit may join the last step
};

} // namespace belmira
