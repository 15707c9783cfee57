#pragma once
// The few system services of the object support library: modifier keys, the console-target flag,
// the data-load mode, the application-active switch and whole data files.

#include <cstddef>
#include <cstdint>

namespace tessera::platform::objects {

// Modifier keys: 0 shift, 1 control, 2 alt.
// Non-zero while that key is held; headless there is no keyboard, so always 0.
int IsModifierKeyDown(int key);
// The window layer reports modifier changes here once a window exists.
void SetModifierKeyDown(int key, bool down);

// Whether the console currently has no target (1) or has one (0). Starts at 1.
void SetConsoleWithoutTarget(int withoutTarget);
int IsConsoleWithoutTarget();

// The data-load mode: the second loader option for table files (0 or 3). Starts at 0.
int GetDataLoadMode();
void SetDataLoadMode(int mode);

// Whether the application is in front (1) or the user switched away from it (0). Starts at 1;
// the sound manager's focus hook turns it, and the sound output is silent while it is 0.
void SetApplicationActive(int active);
int IsApplicationActive();

// The whole file, zero-terminated, freed with FreeFileData (platform/support/files.h). size may be
// null; flags is reserved (0). Returns non-zero on success.
int LoadDataFile(const char* name, char** data, std::size_t* size, std::uint32_t flags = 0);

// Puts the services' state back to its start (tests).
void ResetSystemServices();

}  // namespace tessera::platform::objects
