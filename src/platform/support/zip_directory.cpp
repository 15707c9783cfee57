/*
 * Scans a zip file's central directory for an entry marked as a symbolic link, without unpacking
 * anything. FindZipSymbolicLink opens the file and FindLink does the search: it reads the file's
 * tail, looks backwards for the end record, loads the directory that ends where that record
 * begins, and walks its entries. A read failure or a malformed structure gives the same empty
 * result as an archive without links.
 */
#include "platform/support/zip_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tessera::platform::support {
namespace {

constexpr std::uint32_t kEndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr std::size_t kEndOfDirectorySize = 22;
constexpr std::size_t kDirectoryEntrySize = 46;
// The end record, its longest comment, and room for a signature trailer after the archive.
constexpr std::size_t kTailSearch = kEndOfDirectorySize + 0xFFFF + 1024;
// A directory larger than this is left to the mount layer (a hundred thousand entries fit).
constexpr std::uint64_t kMaxDirectoryBytes = std::uint64_t{64} << 20;
constexpr std::uint32_t kFileTypeMask = 0170000;
constexpr std::uint32_t kFileTypeLink = 0120000;

// Zip numbers are little-endian; putting them together byte by byte works on any host byte order
// and at unaligned addresses.
std::uint32_t Read16(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
}
std::uint32_t Read32(const unsigned char* p) {
    return Read16(p) | (Read16(p + 2) << 16);
}

// Fills the whole vector or fails. pread may deliver less than asked, so the loop goes on from
// what is done; reaching the end of the file early counts as failure.
bool ReadAt(const int fd, std::vector<unsigned char>& bytes, const std::uint64_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> FindLink(const int fd, const std::uint64_t fileSize) {
    const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, kTailSearch);
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    if (tail.size() < kEndOfDirectorySize || !ReadAt(fd, tail, fileSize - tailSize)) return std::nullopt;
    // The last end record of the file: the directory lies just before it, whatever comes first.
    for (std::size_t at = tail.size() - kEndOfDirectorySize + 1; at-- > 0;) {
        // The search runs from the last place a full 22-byte record fits down to 0, and the first
        // match decides the result.
        if (Read32(&tail[at]) != kEndOfDirectorySignature) continue;
        const std::uint64_t recordAt = fileSize - tailSize + at;
        const std::uint64_t directorySize = Read32(&tail[at + 12]);
        // Checked before the subtraction and the allocation below: a size above recordAt would
        // wrap the unsigned offset, and a huge one would claim that much memory.
        if (directorySize > recordAt || directorySize > kMaxDirectoryBytes) return std::nullopt;
        std::vector<unsigned char> directory(static_cast<std::size_t>(directorySize));
        // The start is computed from the record's position, not from the offset stored in the
        // archive, so data placed in front of the archive does no harm.
        if (!ReadAt(fd, directory, recordAt - directorySize)) return std::nullopt;
        for (std::size_t pos = 0; pos + kDirectoryEntrySize <= directory.size();) {
            const unsigned char* const entry = &directory[pos];
            if (Read32(entry) != kDirectoryEntrySignature) return std::nullopt;
            const std::uint32_t uncompressed = Read32(entry + 24);
            const std::size_t nameLength = Read16(entry + 28);
            const std::size_t rest = nameLength + Read16(entry + 30) + Read16(entry + 32);
            // The upper half of the external attributes holds the Unix mode; 0120777 masked with
            // 0170000 gives 0120000, a link.
            const std::uint32_t mode = Read32(entry + 38) >> 16;
            if ((mode & kFileTypeMask) == kFileTypeLink && uncompressed > 0) {
                // The declared name length may reach past the directory's end, so the copy is
                // limited to the bytes really loaded.
                const std::size_t available = directory.size() - pos - kDirectoryEntrySize;
                return std::string(reinterpret_cast<const char*>(entry + kDirectoryEntrySize),
                                   std::min(nameLength, available));
            }
            // Name, extra field and comment follow the fixed part: a 5-byte name with neither of
            // the others moves pos by 51.
            pos += kDirectoryEntrySize + rest;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindZipSymbolicLink(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> link;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        link = FindLink(fd, static_cast<std::uint64_t>(info.st_size));
    ::close(fd);
    // The name goes into a message: it ends at a zero byte.
    if (link && link->find('\0') != std::string::npos) link->resize(link->find('\0'));
    return link;
}

}  // namespace tessera::platform::support
