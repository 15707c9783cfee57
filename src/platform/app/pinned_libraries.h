#pragma once
// Graphics drivers are loaded and unloaded behind the program's back. A driver that is unmapped
// before the process ends leaves what it still holds looking like a leak of an unknown module,
// which no suppression can name. Pinning keeps every library loaded so far mapped until exit.

namespace tessera {

void PinLoadedLibraries();

}  // namespace tessera
