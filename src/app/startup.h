#pragma once

namespace belmira {

// The program's whole life: seeds the random source, prepares the application, applies the
// style, shows the window and runs the event loop. Returns the exit code, 0.
int RunProgram(int argc, char* argv[]);

} // namespace belmira
