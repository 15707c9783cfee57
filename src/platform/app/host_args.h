#pragma once

namespace tessera::platform::app {

// What the host program hands to GameMain as its host value; the framework reads the command
// line from it when the application registers. argv[0] is the program's own name.
struct HostArgs {
    int argc = 0;
    char** argv = nullptr;
};

}  // namespace tessera::platform::app
