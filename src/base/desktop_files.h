#pragma once
// Directory and file utilities of the game and the editor. Paths are plain paths of this platform
// ('/' separators). Every function reports failure by its result; only EnsureDirectory (with
// report) shows a message. Files are written whole: a temporary file in the same folder, then a
// rename, so a failed write leaves the old file as it was.

#include <cstddef>
#include <string>
#include <vector>

namespace tessera::platform::objects {
class MemoryStream;
}

namespace tessera {

// 1 when the whole source was loaded and written whole to destination, else 0.
int CopyFileThroughMemory(const char* source, const char* destination);

// Non-zero when the directory exists or was created (parents included). On failure with report
// set, a message naming the path is shown.
int EnsureDirectory(const char* path, bool report);

// 1 unless a deletion failed: every file (and symbolic link) of the directory is deleted;
// subdirectories are removed with their contents when recurse is set, skipped otherwise. A
// symbolic link is removed itself, never entered.
int DeleteDirectoryContents(const char* path, bool recurse);

// Non-zero when the directory was removed; with withContents its contents go first (a failure
// there returns 0).
int RemoveDirectory(const char* path, bool withContents);

// True when the directory holds no entry besides "." and "..". False when it cannot be read.
bool IsDirectoryEmpty(const char* path);

// Appends to list the path (folder + '/' + name) of every file of folder whose name ends with
// suffix (exact compare; every file when suffix is null); subfolders are searched with recurse.
// Entries of one folder are appended in name order, so the list does not depend on the file
// system's order. Symbolic links to folders are not followed.
void ListFiles(const char* folder, std::vector<std::string>& list, bool recurse, const char* suffix);

// The work directory: the base path joined with kWorkSubFolder. Non-zero when it exists; when it
// does not and create is set, it is made (EnsureDirectory with report). buffer gets the path.
inline constexpr const char* kWorkSubFolder = "work";
int GetWorkDirectory(char* buffer, std::size_t size, bool create);
// 1 when there is no work directory; 0 when it is not empty and keepIfNotEmpty is set;
// otherwise the result of removing it with its contents.
int ClearWorkDirectory(bool keepIfNotEmpty);

// Stream callback: (stream, writing 1 / reading 0, user value) → non-zero to go on / its result.
using StreamFileCallback = int (*)(platform::objects::MemoryStream& stream, int writing, void* user);

// 1 on success: the callback fills a new stream; when it answers 0 nothing is written and the
// result is 0; otherwise the bytes are written whole to baseName + extension.
int SaveStreamToFile(const char* baseName, const char* extension, StreamFileCallback write, void* user);
// Writes the stream's bytes whole to path: 1 on success.
int WriteStreamToFile(const char* path, const platform::objects::MemoryStream& stream);
// The callback's result, or 0 when baseName + extension does not exist or cannot be loaded: the
// whole file is loaded and a stream reading it is given to the callback.
int LoadFileAsStream(const char* baseName, const char* extension, StreamFileCallback read, void* user);

// The editor's map-file association, kept in our settings registry under kFileTypeSection (no
// system-wide writes). When a registration exists whose open command differs from ours and ask is
// set, the user is asked first, and a "no" writes nothing. Returns 1 when the record was written,
// 0 when the user declined or a write failed.
inline constexpr const char* kFileTypeSection = "Tessera\\FileTypes\\Map";
int RegisterFileType(bool ask);

// Report destinations of WriteReportLine.
enum ReportDestination : int {
    kReportToLog = 0,  // the message log, level 3, the text as text
    kReportNowhere = 1,
    kReportToFile = 2,  // appended as a line to fileName
};
void WriteReportLine(const char* text, int destination, const char* fileName);

}  // namespace tessera
