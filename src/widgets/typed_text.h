#pragma once

#include <QKeyEvent>
#include <QString>

namespace belmira {

// True when QLineEdit would insert the key event's text: a printable character that is not a
// Ctrl or Ctrl+Shift shortcut (AltGr, which some systems report as Ctrl+Alt, still types). The
// window's boxes filter typing by it and leave shortcuts, pasting among them, alone.
inline bool TypesText(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty() || !text.front().isPrint()) {
        return false;
    }
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    return mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace belmira
