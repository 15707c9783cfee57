#pragma once

namespace tessera {

// The map editor's whole run: its command line, the start-up the game's entry also runs (base
// services, data, device, frames, models, images), the editor's window, and the shut-down. The
// result is the process exit status (platform::app::ExitStatus).
int EditorMain(void* hostValue);

}  // namespace tessera
