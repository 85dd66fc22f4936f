#pragma once

namespace belmira {

// The program's whole life: seeds the random source, prepares the application, applies the
// style, shows the window and runs the event loop. Returns the exit code, 0; without a display
// the program ends with status 1 while the application object is being made.
int RunProgram(int argc, char* argv[]);

} // namespace belmira
