/*
 * A palette layout is turned into its settings value and back, one word at a time through PutWord
 * and WordAt. The decoder validates sizes before it reads records and gives either a complete
 * layout or nothing.
 */
#include "editor/app/palettes/palette_layout.h"

#include <algorithm>

namespace tessera {

namespace {

constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kRecordBytes = 24;

// Shifting the unsigned form puts the low byte first on any machine; -1 becomes four bytes of
// 0xFF.
void PutWord(std::vector<std::uint8_t>& bytes, const std::int32_t value) {
    const auto word = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}

// The caller must have made sure that four bytes exist from this offset on.
std::int32_t WordAt(const std::span<const std::uint8_t> bytes, const std::size_t at) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) word |= std::uint32_t{bytes[at + i]} << (8 * i);
    return static_cast<std::int32_t>(word);
}

}  // namespace

std::vector<std::uint8_t> EncodePaletteLayout(const PaletteLayout& layout) {
    // (2048 - 12) / 24 gives 84 records, 2,028 bytes with the header; one more would need 2,052.
    constexpr std::size_t kMostRecords = (kPaletteLayoutLimit - kHeaderBytes) / kRecordBytes;
    const std::size_t count = std::min(layout.palettes.size(), kMostRecords);
    std::vector<std::uint8_t> bytes;
    PutWord(bytes, 0);
    PutWord(bytes, static_cast<std::int32_t>(count));
    // An index to a palette that was cut off is written as -1, since the decoder would refuse it.
    PutWord(bytes, layout.current < static_cast<std::int32_t>(count) ? layout.current : -1);
    for (std::size_t i = 0; i < count; ++i) {
        const PaletteLayoutRecord& record = layout.palettes[i];
        for (const std::int32_t word :
             {record.kind, record.panel, record.left, record.top, record.right, record.bottom})
            PutWord(bytes, word);
    }
    return bytes;
}

std::optional<PaletteLayout> DecodePaletteLayout(const std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes || bytes.size() > kPaletteLayoutLimit) return std::nullopt;
    // The version word is not checked.
    const std::int32_t count = WordAt(bytes, 4);
    // Dividing the space instead of multiplying the count cannot overflow. Spare bytes pass: 41
    // bytes hold one record and leave 5 unread.
    if (count < 0 || static_cast<std::size_t>(count) > (bytes.size() - kHeaderBytes) / kRecordBytes)
        return std::nullopt;
    PaletteLayout layout;
    layout.current = WordAt(bytes, 8);
    if (layout.current < -1 || layout.current >= count) return std::nullopt;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderBytes + static_cast<std::size_t>(i) * kRecordBytes;
        PaletteLayoutRecord record{WordAt(bytes, at),      WordAt(bytes, at + 4),  WordAt(bytes, at + 8),
                                   WordAt(bytes, at + 12), WordAt(bytes, at + 16), WordAt(bytes, at + 20)};
        // One bad record discards the whole layout, including the records already read.
        if (record.kind < 0 || record.kind >= kPaletteKindCount) return std::nullopt;
        if (record.panel < -1 || record.panel >= kPalettePageCount) return std::nullopt;
        layout.palettes.push_back(record);
    }
    return layout;
}

}  // namespace tessera
