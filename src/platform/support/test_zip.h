#pragma once
// For tests: zip files made in memory, of stored entries, with an optional header before the
// archive and one entry that can be given damaged compressed bytes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tessera::platform::support {

inline std::uint32_t ZipCrc32(const std::string& data) {
    std::uint32_t crc = 0xffffffffu;
    for (const unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void ZipPut16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void ZipPut32(std::string& out, std::uint32_t v) {
    ZipPut16(out, v & 0xffff);
    ZipPut16(out, v >> 16);
}

// A zip of stored (uncompressed) entries, optionally after `prefix` bytes that are not part of
// the archive (as a file with its own header in front of a zip).
// With `damaged` named, that entry is compressed (one deflate block of stored bytes) with a broken
// block length, as a zip whose compressed bytes were damaged. With `link` named, that entry is
// marked as a symbolic link made on a Unix system (its data is the link's target).
inline std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries,
                           const std::string& prefix = "", const std::string& damaged = "",
                           const std::string& link = "") {
    std::string out = prefix;
    std::string central;
    for (const auto& [name, data] : entries) {
        const auto offset = static_cast<std::uint32_t>(out.size() - prefix.size());
        const std::uint32_t crc = ZipCrc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        const bool deflated = name == damaged;
        std::string packed = data;
        if (deflated) {
            packed.clear();
            packed.push_back(1);  // final block, stored
            ZipPut16(packed, size);
            ZipPut16(packed, size);  // should be ~size
            packed += data;
        }
        const auto packedSize = static_cast<std::uint32_t>(packed.size());
        const std::uint32_t method = deflated ? 8 : 0;
        ZipPut32(out, 0x04034b50);
        ZipPut16(out, 20);  // version needed
        ZipPut16(out, 0);   // flags
        ZipPut16(out, method);
        ZipPut16(out, 0);     // time
        ZipPut16(out, 0x21);  // date
        ZipPut32(out, crc);
        ZipPut32(out, packedSize);
        ZipPut32(out, size);
        ZipPut16(out, static_cast<std::uint32_t>(name.size()));
        ZipPut16(out, 0);
        out += name;
        out += packed;

        const bool isLink = name == link;
        ZipPut32(central, 0x02014b50);
        ZipPut16(central, isLink ? (3u << 8) | 20 : 20);  // made by: Unix for the link
        ZipPut16(central, 20);
        ZipPut16(central, 0);
        ZipPut16(central, method);
        ZipPut16(central, 0);
        ZipPut16(central, 0x21);
        ZipPut32(central, crc);
        ZipPut32(central, packedSize);
        ZipPut32(central, size);
        ZipPut16(central, static_cast<std::uint32_t>(name.size()));
        ZipPut16(central, 0);
        ZipPut16(central, 0);
        ZipPut16(central, 0);
        ZipPut16(central, 0);
        ZipPut32(central, isLink ? 0120777u << 16 : 0);  // external attributes: the Unix mode
        ZipPut32(central, offset);
        central += name;
    }
    const auto centralOffset = static_cast<std::uint32_t>(out.size() - prefix.size());
    out += central;
    ZipPut32(out, 0x06054b50);
    ZipPut16(out, 0);
    ZipPut16(out, 0);
    ZipPut16(out, static_cast<std::uint32_t>(entries.size()));
    ZipPut16(out, static_cast<std::uint32_t>(entries.size()));
    ZipPut32(out, static_cast<std::uint32_t>(central.size()));
    ZipPut32(out, centralOffset);
    ZipPut16(out, 0);
    return out;
}

}  // namespace tessera::platform::support
