#pragma once
// The editor's recently opened files: at most nine entries in the settings file, entry 0 the most
// recent.

#include <cstddef>

namespace tessera {

inline constexpr int kRecentFileCapacity = 9;

// The number of consecutive present, non-empty entries from entry 0.
int GetRecentFileCount();
// Non-zero when entry n is stored; its text is copied within size ("" otherwise).
int GetRecentFileAt(int n, char* buffer, std::size_t size);
// Puts path at entry 0: an entry equal to it moves to the top, otherwise the oldest (entry 8)
// drops out. A null or empty path changes nothing.
void AddRecentFile(const char* path);
// Closes the gap of entry n (0 <= n < count); the last entry becomes empty.
void RemoveRecentFileAt(int n);
// Drops entries naming files that no longer exist and repeats of earlier entries, keeping order.
void CompactRecentFiles();

}  // namespace tessera
