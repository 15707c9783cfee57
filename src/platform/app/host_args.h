#pragma once

namespace tessera::platform::app {

// What the host program hands to GameMain as its host value; the framework reads the command
// line from it when the application registers. argv[0] is the program's own name.
struct HostArgs {
    int argc = 0;
    char** argv = nullptr;
};

// The process exit status of the host program; GameMain's result is the status of a run that got
// as far as the library's entry.
enum ExitStatus : int {
    kExitNormal = 0,          // a normal run, -help, or another instance already running
    kExitHostFailure = 1,     // the host cannot load the library or finds no GameMain
    kExitBadCommandLine = 2,  // unknown option, missing or bad value
    kExitNoGameData = 3,      // the data archives cannot be opened: no base archive, or a damaged one
    kExitNoDisplay = 4,       // no display mode or no render device
    kExitStartFailed = 5,     // a start step failed (the start callback returned 0)
};

}  // namespace tessera::platform::app
