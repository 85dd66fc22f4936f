#pragma once

namespace belmira {

// Makes the window's own widgets known to assistive technology as the controls they stand for:
// SpinEdit as a spin button with its value and bounds, HyperlinkLabel as a link that can be
// followed and read, a plain top-level widget as a window, a plain frame as a grouping, a widget
// that lies over a status bar as part of it, and the error box as an alert. Qt's built-in widgets
// keep Qt's own interfaces. The program installs it once, at start-up, before it makes a window;
// calling it again does nothing.
void InstallWidgetAccessibility();

} // namespace belmira
