#include "platform/support/range_io.h"

#include <physfs.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace tessera::platform::support {
namespace {

struct Range {
    std::string path;
    std::FILE* file = nullptr;
    std::uint64_t start = 0;
    std::uint64_t length = 0;
    std::uint64_t position = 0;
};

Range* RangeOf(PHYSFS_Io* io) {
    return static_cast<Range*>(io->opaque);
}

PHYSFS_sint64 Read(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 size) {
    Range* range = RangeOf(io);
    const std::uint64_t left = range->length - range->position;
    if (size > left) size = left;
    if (size == 0) return 0;
    if (fseeko(range->file, static_cast<off_t>(range->start + range->position), SEEK_SET) != 0) return -1;
    const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(size), range->file);
    if (got == 0 && std::ferror(range->file)) return -1;
    range->position += got;
    return static_cast<PHYSFS_sint64>(got);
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
    if (::fstat(fileno(file), &info) != 0 || start > static_cast<std::uint64_t>(info.st_size) ||
        length > static_cast<std::uint64_t>(info.st_size) - start) {
        std::fclose(file);
        return nullptr;
    }
    auto* range = new Range{path, file, start, length, 0};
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
