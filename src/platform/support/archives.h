#pragma once
// Data archives: directories or zip files mounted read-only, each with a priority; a name is
// looked up in the archive of the highest priority first (of equal priorities, the one opened
// last). Names that data files give use backslashes and any letter case: every archive keeps an
// index of its names (lower-cased, '/'-separated -> real name) so lookups ignore both.
// Relative archive names are resolved against the base path (errors.h, SetBasePath).

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessera::platform::support {

// 0 = none. Stale or unknown handles are refused, never dereferenced.
using ArchiveHandle = std::uint32_t;
using ArchiveFileHandle = std::uint32_t;

// Archive modes. In override mode the override folder (SetArchiveOverridePath) is searched before
// every archive, so loose files there replace packed ones.
inline constexpr int kArchiveModeNormal = 0;
inline constexpr int kArchiveModeOverride = 3;
void SetArchiveMode(int mode);
int GetArchiveMode();
// Null or "" clears it. Relative paths are resolved against the base path when used.
void SetArchiveOverridePath(const char* path);

// flags are the open flags callers pass through (0 or 2); both open the same way. A zip file may
// carry other data before the archive (a header): the archive is found from the file's end.
bool OpenArchive(const char* name, int priority, std::uint32_t flags, ArchiveHandle* handle);
bool CloseArchive(ArchiveHandle handle);
// Closes every archive and open archive file, clears mode and override path (shut-down, tests).
void CloseAllArchives();
// Raised whenever an archive opens or closes: names found before may now name other files.
std::uint32_t GetArchiveGeneration();
// The name the archive was opened with, bounded like StrCopy. False for an unknown handle.
bool GetArchiveFileName(ArchiveHandle handle, char* buffer, std::size_t size);

// Across the override folder (in override mode) and the open archives.
bool ArchiveFileExists(const char* name);
bool OpenArchiveFile(const char* name, ArchiveFileHandle* handle);
// Size in bytes; 0 for an unknown handle.
std::uint64_t GetArchiveFileSize(ArchiveFileHandle handle);
// Reads up to size bytes at the current position; returns the bytes read (0 at the end or on error).
std::size_t ReadArchiveFile(ArchiveFileHandle handle, void* buffer, std::size_t size);
bool CloseArchiveFile(ArchiveFileHandle handle);
// Where the name reads from now, across the override folder and the archives: the archive's mount
// and the file in it, or the loose file, with the file's size and time. Equal texts name the same
// bytes while the archive stays mounted, so a reader can tell without reading that a name still
// reads as it did. Empty when no archive has the name.
std::string ArchiveFileSource(const char* name);
// Opens, reads whole and closes; data gets a zero byte after it and is freed with FreeFileData.
bool LoadArchiveFile(const char* name, char** data, std::size_t* size);

}  // namespace tessera::platform::support
