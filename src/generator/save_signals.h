#pragma once

namespace belmira {

// Lets a save that is under way finish before SIGTERM, SIGHUP or SIGINT ends the program, so
// that a logout, a closed terminal or Ctrl+C in it never leaves a list half-written or a file
// beside it. The program calls this once at start-up, before it starts any thread. Outside a
// save each signal ends the program at once, as it would without; during one it ends the program
// when the save has finished or been undone, with the signal's own status. A signal that the
// program was started with ignored stays ignored. On Windows, which ends a windowed program
// through messages that its event loop takes only between saves, it does nothing.
void HoldTerminationDuringSaves();

// Marks a save as under way while it exists; ReplaceFileContent makes one for each save. A
// termination signal that came meanwhile ends the program when it goes.
class SaveUnderWay
{
public:
    SaveUnderWay();
    ~SaveUnderWay();
    SaveUnderWay(const SaveUnderWay&) = delete;
    SaveUnderWay& operator=(const SaveUnderWay&) = delete;
};

} // namespace belmira
