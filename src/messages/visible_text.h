#pragma once

#include <QString>
#include <QStringView>

namespace belmira {

// `text` as a quote in a message shows it: one line in which every character can be seen. A
// C0 control (tab, line feed and carriage return among them) and DEL become their control
// pictures ("␉", "␊", "␍", "␡"); every other character that would break the line or draw
// nothing (C1 controls, the line and paragraph separators, format characters such as U+200B,
// U+FEFF, U+00AD and the directional marks, variation selectors, fillers, lone surrogates and
// noncharacters) becomes its code, "\u200B", or "\U000E0001" beyond the first plane. Every
// other character stays as it is.
QString Visible(QStringView text);

} // namespace belmira
