#pragma once

namespace belmira {

// Stands by while the application object opens the display. Where no platform plugin can open
// one, Qt ends the process with abort(): a core dump, exit status 134, and advice to reinstall.
// Instead the program prints one line, "belmira: cannot open the display: <reason>", with the
// platforms' own reasons, and exits with status 1. Qt's messages meanwhile are held back, and
// handed on in their order once the display is open. On Windows, where there is always a display,
// it does nothing.
class DisplayOpening
{
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

    // The display is open: the held messages go on, and later ones go as before.
    void opened();
};

} // namespace belmira
