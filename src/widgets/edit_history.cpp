/*
 * Keeps undo steps as lists of range replacements, with m_done dividing done steps from undone
 * ones and m_open telling record whether a typed edit may join the last step. Difference derives
 * an Edit from two texts, record appends a step or extends the last, undo applies a step's edits
 * backwards and redo forwards. Callers check canUndo or canRedo first, as both index m_steps
 * directly.
 */
#include "widgets/edit_history.h"

#include <algorithm>

namespace belmira {

// The common end is sought only past the common start, so the two never overlap: "abc" to "abxc"
// gives start 2, tail 1, nothing removed and "x" inserted at 2.
EditHistory::Edit EditHistory::Difference(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start]) {
        ++start;
    }
    qsizetype tail = 0;
    while (tail < shorter - start &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    Edit edit;
    edit.at = start;
    edit.removed = before.mid(start, before.size() - start - tail);
    edit.inserted = after.mid(start, after.size() - start - tail);
    return edit;
}

void EditHistory::record(Edit edit, Join join)
{
    m_steps.resize(m_done);
    if (join == Join::Continues && edit.anchor != edit.cursor) {
        join = Join::Starts; // typing over a selection
    }
    // Joins only where the cursor sits at the end of the last insertion: after "a" typed at 3, the
    // next letter must come at 4.
    const bool joins = join == Join::Continues && m_open && !m_steps.empty() && [&] {
        const Edit& last = m_steps.back().back();
        return edit.cursor == last.at + last.inserted.size();
    }();
    if (joins) {
        m_steps.back().push_back(std::move(edit));
    } else {
        m_steps.push_back({std::move(edit)});
    }
    m_done = m_steps.size();
    // A paste closes its step; the other kinds leave it open to typing.
    m_open = join != Join::Alone;
}

void EditHistory::clear()
{
    m_steps.clear();
    m_done = 0;
    m_open = false;
}

EditHistory::Selection EditHistory::undo(QString& text)
{
    m_open = false;
    const std::vector<Edit>& step = m_steps[--m_done];
    // In reverse, as each edit's position assumes those before it were applied.
    for (auto edit = step.rbegin(); edit != step.rend(); ++edit) {
        text.replace(edit->at, edit->inserted.size(), edit->removed);
    }
    // The first edit's selection is the one before the whole step.
    return {step.front().anchor, step.front().cursor};
}

EditHistory::Selection EditHistory::redo(QString& text)
{
    m_open = false;
    const std::vector<Edit>& step = m_steps[m_done++];
    for (const Edit& edit : step) {
        text.replace(edit.at, edit.removed.size(), edit.inserted);
    }
    const qsizetype end = step.back().at + step.back().inserted.size();
    return {end, end};
}

} // namespace belmira
