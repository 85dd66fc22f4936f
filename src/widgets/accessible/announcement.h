#pragma once

class QString;
class QWidget;

namespace belmira {

// Has screen readers speak `text` at once, as news from `source`, leaving the focus where it is.
void AnnounceToScreenReader(QWidget* source, const QString& text);

} // namespace belmira
