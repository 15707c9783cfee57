/*
 * Copies, lists, creates and deletes files and folders, keeps a work folder below the base path,
 * moves memory streams to and from files, and records the map file type in the settings registry.
 * Copying and saving gather all bytes in memory first, so a failed read or a refusing callback
 * ends before the target is touched. Deleting and listing ask IsRealDirectory before they descend,
 * which keeps them out of linked folders. The error_code overloads turn file system failures into
 * results instead of exceptions.
 */
#include "base/desktop_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "base/desktop_messages.h"
#include "base/game_text.h"
#include "base/message_log.h"
#include "base/text_utilities.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "platform/support/registry.h"
#include "platform/support/text.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using platform::objects::MemoryStream;

constexpr const char* kDirectoryFailedFormat = "%s\n%s";
constexpr const char* kDirectoryFailedKey = "STRINGREF_DIRECTORY_CREATE_FAILED";
constexpr const char* kReportLineFormat = "%s\n";
constexpr int kReportLogLevel = 3;

// The file-type record: a description, the program (its icon source) and the open command.
constexpr const char* kFileTypeDescriptionValue = "Description";
constexpr const char* kFileTypeDescription = "Tessera map";
constexpr const char* kFileTypeProgramValue = "Program";
constexpr const char* kFileTypeProgramFormat = "%s";
constexpr const char* kFileTypeCommandValue = "OpenCommand";
// The doubled percent sign prints as one: for the program /opt/t the command is "/opt/t" "%1". The
// quotes keep a path with spaces in one piece.
constexpr const char* kFileTypeCommandFormat = "\"%s\" \"%%1\"";
constexpr const char* kFileTypeReplaceKey = "FILE_TYPE_REPLACE";
constexpr std::size_t kTextSize = 1024;

// The whole plain file (no archive lookup: these are the user's own files).
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // is_regular_file follows links, so a link to a file loads its target, while folders and
    // missing paths are refused.
    if (path == nullptr || !fs::is_regular_file(path, error)) return false;
    const auto size = fs::file_size(path, error);
    // LoadFileAsStream passes the length on as 32 bits; a larger file would have its length cut
    // there.
    if (error || size > std::numeric_limits<std::uint32_t>::max()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives a short read and fails. An empty file
    // reads 0 of 0 bytes and succeeds.
    return static_cast<std::size_t>(in.gcount()) == bytes.size();
}

// A real directory, not a link to one.
bool IsRealDirectory(const fs::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself, where status would report the folder it points to.
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder gives the bare name, and "maps/" gets no second slash.
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Returns bare names, gathered completely before the caller acts on them. The sort makes the order
// independent of the file system; a folder that cannot be opened gives an empty list.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path().filename());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::string_view tail(suffix);
    // The size test comes first, since the subtraction would wrap for a text shorter than the
    // suffix. For "a.map.bak" and ".map" the last four characters are ".bak", so there is no
    // match.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string WorkDirectoryPath() {
    return JoinPath(platform::support::GetBasePath(), kWorkSubFolder);
}

std::string ProgramPath() {
    std::error_code error;
    // On Linux this link names the running executable. An unreadable link gives an empty string.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

std::string Formatted(const char* format, const std::string& text) {
    char buffer[kTextSize];
    platform::support::StrPrintF(buffer, sizeof buffer, format, text.c_str());
    return buffer;
}

}  // namespace

int CopyFileThroughMemory(const char* source, const char* destination) {
    std::vector<std::uint8_t> bytes;
    if (destination == nullptr || !ReadWholeFile(source, bytes)) return 0;
    return platform::support::WriteFileWhole(destination, bytes.data(), bytes.size()) ? 1 : 0;
}

int EnsureDirectory(const char* path, const bool report) {
    if (path == nullptr || path[0] == '\0') return 0;
    std::error_code error;
    fs::create_directories(path, error);
    // The folder's existence decides, not the result of create_directories, which is false when
    // the folder was already there.
    if (fs::is_directory(path, error)) return 1;
    if (report) ShowFormattedMessage(kDirectoryFailedFormat, kDirectoryFailedKey, path);
    return 0;
}

int DeleteDirectoryContents(const char* path, const bool recurse) {
    if (path == nullptr || !IsRealDirectory(path)) return 0;
    int result = 1;
    const fs::path folder(path);
    // The names are a finished list, so deleting entries does not disturb a running directory
    // iteration.
    for (const fs::path& name : SortedEntries(folder)) {
        const fs::path entry = folder / name;
        std::error_code error;
        if (IsRealDirectory(entry)) {
            if (!recurse) continue;
            // A failure is remembered but the loop goes on, so one stubborn entry does not keep
            // the others from being deleted.
            if (DeleteDirectoryContents(entry.c_str(), true) == 0) result = 0;
            // Has to follow the recursive call, because remove takes only an empty directory.
            if (!fs::remove(entry, error)) result = 0;
            continue;
        }
        // Files, and links of any kind: the link itself goes, never what it points to.
        if (!fs::remove(entry, error)) result = 0;
    }
    return result;
}

int RemoveDirectory(const char* path, const bool withContents) {
    if (path == nullptr || !IsRealDirectory(path)) return 0;
    if (withContents && DeleteDirectoryContents(path, true) == 0) return 0;
    std::error_code error;
    // Without withContents a folder that still has entries fails here and is left as it was.
    return fs::remove(path, error) ? 1 : 0;
}

bool IsDirectoryEmpty(const char* path) {
    std::error_code error;
    if (path == nullptr || !fs::is_directory(path, error)) return false;
    // is_empty can fail as well, for instance without read permission, so the error is checked
    // before the answer is used.
    const bool empty = fs::is_empty(path, error);
    return !error && empty;
}

void ListFiles(const char* folder, std::vector<std::string>& list, const bool recurse, const char* suffix) {
    if (folder == nullptr) return;
    const std::string base(folder);
    for (const fs::path& name : SortedEntries(base)) {
        const std::string path = JoinPath(base, name.string());
        std::error_code error;
        if (IsRealDirectory(path)) {
            // The subfolder's files enter the list at the place of its name among its siblings:
            // a.map, sub/c.map, then z.map.
            if (recurse) ListFiles(path.c_str(), list, true, suffix);
            continue;
        }
        // A link to a file passes this test and is listed; a link to a folder fails both tests and
        // is skipped.
        if (!fs::is_regular_file(path, error)) continue;
        if (suffix == nullptr || EndsWith(name.string(), suffix)) list.push_back(path);
    }
}

int GetWorkDirectory(char* buffer, const std::size_t size, const bool create) {
    const std::string path = WorkDirectoryPath();
    if (buffer == nullptr || size == 0) return 0;
    // A cut path would name another folder.
    if (path.size() >= size) {
        buffer[0] = '\0';
        return 0;
    }
    // The path is copied before the folder is looked for, so the caller has it even when the
    // result is 0.
    platform::support::StrCopy(buffer, path.c_str(), size);
    if (IsRealDirectory(path)) return 1;
    return create ? EnsureDirectory(path.c_str(), true) : 0;
}

int ClearWorkDirectory(const bool keepIfNotEmpty) {
    const std::string path = WorkDirectoryPath();
    if (!IsRealDirectory(path)) return 1;
    if (keepIfNotEmpty && !IsDirectoryEmpty(path.c_str())) return 0;
    // The folder itself goes as well; GetWorkDirectory with create set makes it again.
    return RemoveDirectory(path.c_str(), true);
}

int WriteStreamToFile(const char* path, const MemoryStream& stream) {
    if (path == nullptr) return 0;
    return platform::support::WriteFileWhole(path, stream.Data(), stream.Length()) ? 1 : 0;
}

int SaveStreamToFile(const char* baseName, const char* extension, const StreamFileCallback write,
                     void* user) {
    if (baseName == nullptr || write == nullptr) return 0;
    MemoryStream stream;
    // The callback runs before any file is opened, so its refusal leaves an existing file
    // untouched.
    if (write(stream, 1, user) == 0) return 0;
    const std::string path = std::string(baseName) + (extension != nullptr ? extension : "");
    return WriteStreamToFile(path.c_str(), stream);
}

int LoadFileAsStream(const char* baseName, const char* extension, const StreamFileCallback read, void* user) {
    if (baseName == nullptr || read == nullptr) return 0;
    const std::string path = std::string(baseName) + (extension != nullptr ? extension : "");
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path.c_str(), bytes)) return 0;
    // bytes is declared before the stream and therefore outlives it, including during the
    // callback.
    MemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return read(stream, 0, user);
}

int RegisterFileType(const bool ask) {
    namespace support = platform::support;
    const std::string program = ProgramPath();
    const std::string command = Formatted(kFileTypeCommandFormat, program);
    char existing[kTextSize];
    // The question needs all three: ask set, a stored command, and one that differs from ours.
    // Repeating our own registration stays silent.
    if (ask && support::RegistryGetText(kFileTypeSection, kFileTypeCommandValue, existing, sizeof existing) &&
        command != existing) {
        char format[kTextSize];
        StringTable::GetString(kFileTypeReplaceKey, format, sizeof format);
        // The text comes from a data file: substituted, never used as a format.
        char question[kTextSize];
        ReplaceAllText(format, question, sizeof question, "%s", kFileTypeSection);
        // An answer of 0 declines, and nothing has been written yet.
        if (ShowMessageTextStyled(question, nullptr, true) == 0) return 0;
    }
    bool written = true;
    {
        const support::RegistryBatch batch;
        // The &= form still runs the later writes after one fails, where && would skip them.
        written &=
            support::RegistrySetText(kFileTypeSection, kFileTypeDescriptionValue, kFileTypeDescription);
        written &= support::RegistrySetText(kFileTypeSection, kFileTypeProgramValue,
                                            Formatted(kFileTypeProgramFormat, program).c_str());
        written &= support::RegistrySetText(kFileTypeSection, kFileTypeCommandValue, command.c_str());
    }
    // The batch object is destroyed at the brace above, before this flush. After a failed write
    // the flush is skipped and the result is 0.
    return written && support::RegistryFlush() ? 1 : 0;
}

void WriteReportLine(const char* text, const int destination, const char* fileName) {
    const char* line = text != nullptr ? text : "";
    switch (destination) {
        case kReportToLog:
            LogMessage(line, kReportLogLevel);
            return;
        case kReportToFile: {
            if (fileName == nullptr) return;
            // Append mode keeps earlier lines and creates a missing file. The file is opened and
            // closed for each line.
            std::FILE* file = std::fopen(fileName, "a");
            if (file == nullptr) return;
            std::fprintf(file, kReportLineFormat, line);
            std::fclose(file);
            return;
        }
        // kReportNowhere and unknown numbers both end here and drop the line.
        default:
            return;
    }
}

}  // namespace tessera
