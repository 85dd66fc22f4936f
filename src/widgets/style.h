#pragma once

#include <QPalette>
#include <QString>
#include <optional>

class QWidget;

namespace belmira {

// A visual style carried in the program's resources: its palette, and its controls as SlateStyle
// draws them over a base style (Fusion; on Windows the system's own). Each style file names
// itself and its palette in its opening comment:
//   * Style: Slate Classico
//   * Palette: Window #dde3ea
struct CarriedStyle
{
    QString name;
    QPalette palette;
};

// Reads a style file's text; nothing when it does not name itself.
std::optional<CarriedStyle> ParseStyle(const QString& text);

// The carried style of that name, compared without regard to case.
std::optional<CarriedStyle> FindStyle(const QString& name);

// Makes the named style the look of all the program's windows. When no carried style has that
// name it shows the "Style '<name>' not found" dialog, and the default look stays. The style's
// palette stays the application's: one set in its place later is taken as the desktop's, and
// the style's set again.
bool ApplyStyle(const QString& name);

// The desktop's own palette, which the style's palette hides from QApplication::palette(); the
// number box draws in its colours. Kept from before the style was applied and from each palette
// set in the style's place since; RefreshDesktopPalette() reads it anew from the desktop's theme
// once the theme has changed.
QPalette DesktopPalette();
void RefreshDesktopPalette();

// Gives back the application's palette to each widget under `root` (itself included) that a
// desktop theme gave the desktop's palette whole, as qt6ct does to every widget when its colour
// scheme changes.
void TakeBackDesktopPalettes(QWidget* root);

} // namespace belmira
