/*
 * Builds a zip in memory behind a padded header block and hands the bytes to the file layer in one
 * piece. FormatArchive goes over the members once and grows two strings side by side, the local
 * records with their data and the central directory, then joins them and adds the end record. The
 * Put helpers append little-endian fields, so the order of the calls is the layout of the file.
 * Sizes and counts are checked before they are narrowed to the zip's fields.
 */
#include "platform/support/archive_writer.h"

#include <zlib.h>

#include <cstdint>
#include <limits>

#include "platform/support/files.h"

namespace tessera::platform::support {

namespace {

// Put32 writes the low byte first, so 0x04034b50 comes out as the bytes 50 4b 03 04, "PK" and then
// 3 and 4.
constexpr std::uint32_t kLocalHeaderMagic = 0x04034b50;
constexpr std::uint32_t kCentralHeaderMagic = 0x02014b50;
constexpr std::uint32_t kEndOfDirectoryMagic = 0x06054b50;
// Version 2.0: stored members need nothing newer.
constexpr std::uint32_t kZipVersion = 20;
// Made on a Unix system, so the external attributes below are a file mode (read and write for
// the owner, as archivers give a member written from memory).
constexpr std::uint32_t kMadeByUnix = (3u << 8) | kZipVersion;
// The mode sits in the upper 16 bits of the attributes: octal 0600 is 0x180, which gives
// 0x01800000.
constexpr std::uint32_t kMemberMode = 0600u << 16;
constexpr std::uint32_t kStored = 0;
constexpr std::size_t kMaxNameLength = 0xffff;
constexpr std::size_t kMaxMembers = 0xffff;
constexpr std::uint64_t kMaxOffset = std::numeric_limits<std::uint32_t>::max();

// Higher bits are dropped without notice, so callers check the range first.
void Put16(std::string& out, const std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void Put32(std::string& out, const std::uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// zlib takes the length as a uInt, which can be narrower than size_t, so longer input goes in
// several steps that carry the checksum on. Empty bytes skip the loop and give 0.
std::uint32_t Crc(const std::string& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t step = std::min<std::size_t>(bytes.size() - at, std::numeric_limits<uInt>::max());
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(step));
        at += step;
    }
    return static_cast<std::uint32_t>(crc);
}

// The fields the local and the central record share, from the version needed on.
void PutCommonFields(std::string& out, const std::uint32_t crc, const std::uint32_t size,
                     const std::size_t nameLength) {
    Put16(out, kZipVersion);
    Put16(out, 0);  // no flags: sizes are known before the data
    Put16(out, kStored);
    Put16(out, kArchiveMemberDosTime);
    Put16(out, kArchiveMemberDosDate);
    Put32(out, crc);
    Put32(out, size);  // stored: packed and plain sizes are the same
    Put32(out, size);
    Put16(out, static_cast<std::uint32_t>(nameLength));
    Put16(out, 0);  // no extra field
}

}  // namespace

std::optional<std::string> FormatArchive(const std::string& header, const std::size_t headerArea,
                                         const std::vector<ArchiveMember>& members) {
    if (header.size() > headerArea || members.size() > kMaxMembers) return std::nullopt;
    std::string zip;
    std::string directory;
    for (const ArchiveMember& member : members) {
        if (member.name.empty() || member.name.size() > kMaxNameLength || member.bytes.size() > kMaxOffset ||
            zip.size() > kMaxOffset)
            return std::nullopt;
        const std::uint32_t crc = Crc(member.bytes);
        const auto size = static_cast<std::uint32_t>(member.bytes.size());
        // Counted from the start of the zip, not of the file. A first member "a" with one byte
        // takes 30 + 1 + 1 = 32 bytes, so the next offset is 32 whatever headerArea is.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        Put32(zip, kLocalHeaderMagic);
        PutCommonFields(zip, crc, size, member.name.size());
        zip += member.name;
        zip += member.bytes;

        Put32(directory, kCentralHeaderMagic);
        Put16(directory, kMadeByUnix);
        PutCommonFields(directory, crc, size, member.name.size());
        Put16(directory, 0);  // comment length
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, kMemberMode);
        Put32(directory, offset);
        directory += member.name;
    }
    // The sum is taken in 64 bits so that it cannot wrap, and it bounds both casts below.
    if (std::uint64_t{zip.size()} + directory.size() > kMaxOffset) return std::nullopt;
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    const auto directorySize = static_cast<std::uint32_t>(directory.size());
    zip += directory;
    Put32(zip, kEndOfDirectoryMagic);
    Put16(zip, 0);  // this disk
    Put16(zip, 0);  // the directory's disk
    Put16(zip, static_cast<std::uint32_t>(members.size()));
    Put16(zip, static_cast<std::uint32_t>(members.size()));
    Put32(zip, directorySize);
    Put32(zip, directoryOffset);
    Put16(zip, 0);  // comment length

    std::string file = header;
    // The check at the top keeps the header within headerArea, so this only pads and cuts nothing.
    file.resize(headerArea, '\0');
    file += zip;
    return file;
}

bool WriteArchive(const char* const path, const std::string& header, const std::size_t headerArea,
                  const std::vector<ArchiveMember>& members) {
    if (path == nullptr || path[0] == '\0') return false;
    const std::optional<std::string> bytes = FormatArchive(header, headerArea, members);
    return bytes.has_value() && WriteFileWhole(path, bytes->data(), bytes->size());
}

}  // namespace tessera::platform::support
