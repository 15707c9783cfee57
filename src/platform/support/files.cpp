/*
 * Loads, probes and replaces whole files by name. Loading asks the open archives first and goes on
 * to the disk only when the last-error code says the name was not found, so the code
 * LoadArchiveFile leaves steers the search. On disk a name is normalized, tried as spelled, then
 * matched component by component without regard to case. Loaded blocks belong to the caller until
 * FreeFileData. Writing goes through a temporary whose name carries the process number, which
 * RemoveStaleTemporaries parses to tell leftovers from writes in progress.
 */
#include "platform/support/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/memory.h"
#include "platform/support/text.h"

namespace tessera::platform::support {
namespace {

constexpr const char* kFileDataTag = "FileData";

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Empty parts are skipped, so "/a//b/" gives "a" and "b"; the caller must remember the leading '/'
// itself.
std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// The entry of folder whose name equals want without regard to case; of several, the smallest
// name, so the choice does not depend on the order the folder lists them in.
std::string FindEntryNoCase(const std::string& folder, const std::string& want) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        if (StrCompareNoCase(entry->d_name, want.c_str()) != 0) continue;
        if (found.empty() || found > entry->d_name) found = entry->d_name;
    }
    ::closedir(dir);
    return found;
}

bool ReadPlainFile(const std::string& path, char** data, std::size_t* size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetLastErrorCode(kErrorFileNotFound);
        return false;
    }
    struct stat info {};
    // Checked on the open descriptor, not the path, so the file tested is the file read even if
    // the name is replaced in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        SetLastErrorCode(kErrorFileNotFound);
        return false;
    }
    const auto expected = static_cast<std::size_t>(info.st_size);
    // One byte more for the closing zero, so an empty file still yields a non-null block.
    auto* block = static_cast<char*>(MemAlloc(expected + 1, kFileDataTag, __LINE__));
    if (!block) {
        ::close(fd);
        SetLastErrorCode(kErrorNotEnoughMemory);
        return false;
    }
    // The file may shrink while we read it: keep what was there, never read past the block.
    std::size_t got = 0;
    while (got < expected) {
        const ssize_t n = ::read(fd, block + got, expected - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            MemFree(block);
            SetLastErrorCode(kErrorReadFault);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    block[got] = '\0';
    *data = block;
    if (size) *size = got;
    return true;
}

}  // namespace

// Works on the text alone: "a//b/" becomes "a/b/", while "." and ".." stay as they are. Null gives
// an empty path.
std::string NormalizePath(const char* name) {
    std::string out;
    if (!name) return out;
    for (const char* p = name; *p; ++p) {
        const char c = *p == '\\' ? '/' : *p;
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out.push_back(c);
    }
    return out;
}

// Walks from the root or the working folder, keeping each component that exists as spelled and
// otherwise taking the folder's matching entry. With "data/maps" on disk, "Data/Maps" first turns
// into "data", then "data/Maps" is tried and the walk ends at "data/maps". Once a component is
// settled, no other spelling of it is tried.
std::string FindPathNoCase(const char* name) {
    const std::string path = NormalizePath(name);
    if (path.empty()) return {};
    if (PathExists(path)) return path;
    const bool absolute = path.front() == '/';
    std::string current = absolute ? "/" : "";
    for (const std::string& part : SplitComponents(path)) {
        const std::string folder = current;
        std::string next = current.empty() || current.back() == '/' ? current + part : current + "/" + part;
        if (part != "." && part != ".." && !PathExists(next)) {
            const std::string real = FindEntryNoCase(folder, part);
            if (real.empty()) return {};
            next = current.empty() || current.back() == '/' ? current + real : current + "/" + real;
        }
        current = std::move(next);
    }
    // Parts "." and ".." were joined unchecked, so "a.txt/." on a plain file is caught here.
    return PathExists(current) ? current : std::string();
}

std::string PlainFileSource(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    // The file number too: a whole-file write renames a new file over the old one, which the
    // time alone may not show when both fall in one tick of the file system's clock.
    return path + " " + std::to_string(info.st_ino) + " " + std::to_string(info.st_size) + " " +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

std::string FileSource(const char* name) {
    if (!name || !*name) return {};
    if (std::string packed = ArchiveFileSource(name); !packed.empty()) return packed;
    const std::string plain = PlainFileSource(FindPathNoCase(name));
    return plain.empty() ? std::string() : "file " + plain;
}

bool LoadFile(const char* name, char** data, std::size_t* size) {
    return LoadFileEx(name, data, size, 1, 0);
}

bool LoadFileEx(const char* name, char** data, std::size_t* size, int /*option1*/, int /*option2*/) {
    // Cleared before the other checks, so a failure below leaves size 0 and data null.
    if (size) *size = 0;
    if (!data) return false;
    *data = nullptr;
    if (!name || !*name) {
        SetLastErrorCode(kErrorInvalidParameter);
        return false;
    }
    if (LoadArchiveFile(name, data, size)) return true;
    // Found in the archives but not readable: a plain file of the same name must not stand in.
    if (GetLastErrorCode() != kErrorFileNotFound) return false;
    const std::string path = FindPathNoCase(name);
    if (path.empty()) {
        SetLastErrorCode(kErrorFileNotFound);
        return false;
    }
    return ReadPlainFile(path, data, size);
}

bool ReadFileStart(const char* const name, const std::size_t count, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!name || !*name) {
        SetLastErrorCode(kErrorInvalidParameter);
        return false;
    }
    char* data = nullptr;
    std::size_t size = 0;
    if (LoadArchiveFile(name, &data, &size)) {
        out.assign(data, data + std::min(size, count));
        FreeFileData(data);
        return true;
    }
    if (GetLastErrorCode() != kErrorFileNotFound) return false;
    const std::string path = FindPathNoCase(name);
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        SetLastErrorCode(kErrorFileNotFound);
        return false;
    }
    // Sized for the request, then cut to what came: a count of 16 on a 5-byte file reads 5, then
    // 0, and leaves 5 bytes.
    out.resize(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, out.data() + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return true;
}

void FreeFileData(void* data) {
    // Blocks from archives and from disk both end here, so both loaders must allocate in a way
    // MemFree accepts.
    MemFree(data, kFileDataTag, kMemLinePlainFree);
}

bool FileExists(const char* name) {
    if (!name || !*name) return false;
    // A folder counts as well, because FindPathNoCase tests existence and not the file type.
    return ArchiveFileExists(name) || !FindPathNoCase(name).empty();
}

void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = name + ".tmp";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (file.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        // For the name "a.txt", the entry "a.txt.tmp1234.7" yields 1234 and stops at the '.'; an
        // entry without a positive number and that dot is left alone.
        const long pid = std::strtol(file.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || end == nullptr || *end != '.') continue;
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves it
        // gone; a refusal for lack of rights means it is alive, so its file stays.
        if (pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            ::unlink((folder + "/" + file).c_str());
        }
    }
    ::closedir(dir);
}

bool WriteFileWhole(const char* path, const void* data, const std::size_t size) {
    if (!path || !*path || (!data && size)) {
        SetLastErrorCode(kErrorInvalidParameter);
        return false;
    }
    static std::atomic<unsigned> counter{0};
    const std::string target = NormalizePath(path);
    char suffix[64];
    // The process number keeps processes apart and the counter keeps writes within one process
    // apart, threads included. RemoveStaleTemporaries parses this form, so change both together.
    StrPrintF(suffix, sizeof suffix, ".tmp%ld.%u", static_cast<long>(::getpid()), counter.fetch_add(1));
    const std::string temp = target + suffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetLastErrorCode(kErrorWriteFault);
        return false;
    }
    bool ok = true;
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (ok && done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing counts as a failure, or the loop could run forever.
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // The order matters: the data is flushed before the rename, so the target name does not go
    // live on half-written data.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        SetLastErrorCode(kErrorWriteFault);
    }
    return ok;
}

}  // namespace tessera::platform::support
