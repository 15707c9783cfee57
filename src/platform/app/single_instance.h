#pragma once

namespace tessera::platform::app {

// One instance per name, held by a lock on a file in $XDG_RUNTIME_DIR (or /tmp/tessera-<uid>/).
// The name is made safe for a file name. A lock file left by a finished process is not "running".

// Non-zero when another process holds the name (a claim of this process does not count).
int IsOtherInstanceRunning(const char* name);
// Atomic: of processes that claim one name at the same instant, exactly one gets it. 1 when this
// process now holds the name (or already held it); 0 when another process holds it;
// kClaimUnavailable (non-zero, so a caller that only tests for 0 runs on) when no lock can be
// made here, with a warning. The claim lasts until released, unregistration or exit.
inline constexpr int kClaimUnavailable = -1;
int ClaimSingleInstance(const char* name);
void ReleaseSingleInstance(const char* name);
void ReleaseAllSingleInstances();

}  // namespace tessera::platform::app
