#pragma once
// The running map editor inside the program: the main window drawn with Dear ImGui over the
// engine's device window, fed with the window's keys and pointer, updated once a frame.

namespace tessera {

// After the device and the data exist: true when the editor's window could be made. The map (may
// be null) is opened once the first frame has run.
bool StartEditorSession(const char* mapPath);
void StopEditorSession();

}  // namespace tessera
