#pragma once

// Makes the window's own widgets known to assistive technology as the controls they stand for:
// SpinEdit as a spin button with its value and bounds, HyperlinkLabel as a link that can be
// followed. Qt's built-in widgets keep Qt's own interfaces. Each of those widgets calls it when
// made; calling it again does nothing.
void InstallWidgetAccessibility();
