#pragma once

class QString;
class QWidget;

// Makes the window's own widgets known to assistive technology as the controls they stand for:
// SpinEdit as a spin button with its value and bounds, HyperlinkLabel as a link that can be
// followed and read, a plain top-level widget as a window, a plain frame as a grouping, and a
// widget that lies over a status bar as part of it. Qt's built-in widgets keep Qt's own
// interfaces. Each of those widgets calls it when made; calling it again does nothing.
void InstallWidgetAccessibility();

// Has screen readers speak `text` at once, as news from `source`, leaving the focus where it is.
void AnnounceToScreenReader(QWidget* source, const QString& text);
