/*
 * Serves a byte range of a file to PhysFS as a PHYSFS_Io. OpenFileRangeIo checks the range against
 * the file's size and fills the table of callbacks, whose opaque pointer holds a Range with the
 * file handle, the position and the read-ahead block. Read clips a request to what is left of the
 * range, then fills it from the block or straight from the file. Positions count from the start of
 * the range; ReadAt alone adds the offset within the file.
 */
#include "platform/support/range_io.h"

#include <physfs.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace tessera::platform::support {
namespace {

// Small reads are served from a block read ahead: the archive readers read a directory a few
// bytes at a time, each of which was a seek and a read of the file.
constexpr std::size_t kReadAhead = 16 * 1024;

// The path is kept so that Duplicate can open the file again. position stays at or below length,
// which Read relies on when it subtracts the two.
struct Range {
    std::string path;
    std::FILE* file = nullptr;
    std::uint64_t start = 0;
    std::uint64_t length = 0;
    std::uint64_t position = 0;
    // The bytes at [aheadAt, aheadAt + ahead.size()) of the range.
    std::vector<char> ahead;
    std::uint64_t aheadAt = 0;
};

// Reads size bytes at the range's offset at into buffer; the count read, or -1.
PHYSFS_sint64 ReadAt(Range& range, const std::uint64_t at, void* buffer, const std::size_t size) {
    if (fseeko(range.file, static_cast<off_t>(range.start + at), SEEK_SET) != 0) return -1;
    const std::size_t got = std::fread(buffer, 1, size, range.file);
    if (got == 0 && std::ferror(range.file)) return -1;
    return static_cast<PHYSFS_sint64>(got);
}

Range* RangeOf(PHYSFS_Io* io) {
    return static_cast<Range*>(io->opaque);
}

PHYSFS_sint64 Read(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 size) {
    Range* range = RangeOf(io);
    const std::uint64_t left = range->length - range->position;
    // With length 100 and position 90, a request for 20 bytes becomes 10.
    if (size > left) size = left;
    if (size == 0) return 0;
    const std::uint64_t at = range->position;
    const bool inAhead = at >= range->aheadAt && at + size <= range->aheadAt + range->ahead.size();
    // A large read goes straight into the caller's buffer and leaves the block ahead as it was.
    if (!inAhead && size >= kReadAhead) {
        const PHYSFS_sint64 got = ReadAt(*range, at, buffer, static_cast<std::size_t>(size));
        if (got > 0) range->position += static_cast<std::uint64_t>(got);
        return got;
    }
    if (!inAhead) {
        range->ahead.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kReadAhead, left)));
        const PHYSFS_sint64 got = ReadAt(*range, at, range->ahead.data(), range->ahead.size());
        // Cut to the bytes that arrived, so a short or failed read never leaves stale bytes that a
        // later Read would take as valid.
        range->ahead.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        range->aheadAt = at;
        if (got < 0) return -1;
        if (size > range->ahead.size()) size = range->ahead.size();
        if (size == 0) return 0;
    }
    std::memcpy(buffer, range->ahead.data() + (at - range->aheadAt), static_cast<std::size_t>(size));
    range->position += size;
    return static_cast<PHYSFS_sint64>(size);
}

PHYSFS_sint64 Write(PHYSFS_Io*, const void*, PHYSFS_uint64) {
    return -1;
}

int Seek(PHYSFS_Io* io, const PHYSFS_uint64 offset) {
    Range* range = RangeOf(io);
    if (offset > range->length) return 0;
    range->position = offset;
    return 1;
}

PHYSFS_sint64 Tell(PHYSFS_Io* io) {
    return static_cast<PHYSFS_sint64>(RangeOf(io)->position);
}
PHYSFS_sint64 Length(PHYSFS_Io* io) {
    return static_cast<PHYSFS_sint64>(RangeOf(io)->length);
}
int Flush(PHYSFS_Io*) {
    return 1;
}

void Destroy(PHYSFS_Io* io) {
    Range* range = RangeOf(io);
    std::fclose(range->file);
    delete range;
    delete io;
}

// The copy has its own file handle and block, so reading or seeking in one stream does not move
// the other.
PHYSFS_Io* Duplicate(PHYSFS_Io* io) {
    const Range* range = RangeOf(io);
    PHYSFS_Io* copy = OpenFileRangeIo(range->path.c_str(), range->start, range->length);
    if (copy) RangeOf(copy)->position = range->position;
    return copy;
}

}  // namespace

PHYSFS_Io* OpenFileRangeIo(const char* path, const std::uint64_t start, const std::uint64_t length) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return nullptr;
    struct stat info {};
    // The length is compared with what remains after start, since start + length could wrap. For a
    // 1000-byte file and start 900, length 200 is refused because only 100 bytes remain.
    if (::fstat(fileno(file), &info) != 0 || start > static_cast<std::uint64_t>(info.st_size) ||
        length > static_cast<std::uint64_t>(info.st_size) - start) {
        std::fclose(file);
        return nullptr;
    }
    auto* range = new Range{path, file, start, length, 0, {}, 0};
    auto* io = new PHYSFS_Io{};
    io->version = 0;
    io->opaque = range;
    io->read = Read;
    io->write = Write;
    io->seek = Seek;
    io->tell = Tell;
    io->length = Length;
    io->duplicate = Duplicate;
    io->flush = Flush;
    io->destroy = Destroy;
    return io;
}

}  // namespace tessera::platform::support
