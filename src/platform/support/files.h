#pragma once
// Whole files. Names are looked up through the open data archives first (see archives.h), then as
// plain paths; backslashes count as separators and a plain path is found whatever the letter case
// of its components.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessera::platform::support {

// The whole file in one block with one zero byte after the data (so text parsers may treat it as
// a terminated text). size may be null. Returns false (data null, size 0) when the file cannot be
// read; the last-error code is set then.
bool LoadFile(const char* name, char** data, std::size_t* size);
// The same; the two options are the loader options callers pass through (1,1 / 0,3 / 0,0). Every
// combination loads the same way: the archives first, then plain paths.
bool LoadFileEx(const char* name, char** data, std::size_t* size, int option1, int option2);
// At most count bytes from the start of the file, looked up as LoadFile does (a plain file is
// not read beyond them). Returns false when the file cannot be read.
bool ReadFileStart(const char* name, std::size_t count, std::vector<std::uint8_t>& out);
// Frees what LoadFile / LoadFileEx gave; null is ignored.
void FreeFileData(void* data);

// True when the name is found in the open archives or as a plain path.
bool FileExists(const char* name);

// Writes the whole file: a temporary file in the same folder, flushed to disk, then renamed over
// the target, so a failed write leaves the old file as it was. Returns false on any failure.
bool WriteFileWhole(const char* path, const void* data, std::size_t size);
// Removes the temporaries that whole-file writes of folder/name left when their process was
// killed ("<name>.tmp<pid>.<n>" of a process that is gone); those of live processes stay.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name);

// Where a name reads from now, as LoadFile would read it: the archives' source of it
// (ArchiveFileSource), else the plain file's. Equal texts name the same bytes while the archives
// stay mounted and the file is not rewritten; empty when the name reads as nothing.
std::string FileSource(const char* name);
// A plain file's path, file number, size and time of its last change (to the nanosecond); empty
// when the path names no regular file.
std::string PlainFileSource(const std::string& path);

// Backslashes become '/', repeated separators collapse.
std::string NormalizePath(const char* name);
// The plain path that exists for name: the name itself when it exists, otherwise the path found
// by matching each component without regard to letter case. Empty when nothing matches.
std::string FindPathNoCase(const char* name);

}  // namespace tessera::platform::support
