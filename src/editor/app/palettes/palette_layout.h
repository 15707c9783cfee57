#pragma once
// The palettes' layout as kept in the user's settings from one run to the next: one binary value
// of little-endian words (version, count, current index; per palette its kind, current page and
// outer rectangle), at most 2,048 bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tessera {

inline constexpr std::size_t kPaletteLayoutLimit = 2048;
// Pages of the one palette kind there is: terrain, doodads, units, regions, cameras.
inline constexpr std::int32_t kPaletteKindCount = 1;
inline constexpr std::int32_t kPalettePageCount = 5;

struct PaletteLayoutRecord {
    std::int32_t kind = 0;
    std::int32_t panel = -1;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const PaletteLayoutRecord&, const PaletteLayoutRecord&) = default;
};

struct PaletteLayout {
    std::int32_t current = -1;
    std::vector<PaletteLayoutRecord> palettes;
    friend bool operator==(const PaletteLayout&, const PaletteLayout&) = default;
};

// Palettes beyond what the limit holds are left out.
std::vector<std::uint8_t> EncodePaletteLayout(const PaletteLayout& layout);
// Nothing for a value that is too long or too short for its count, a kind that does not exist, a
// page outside its kind, or a current index outside the palettes.
std::optional<PaletteLayout> DecodePaletteLayout(std::span<const std::uint8_t> bytes);

}  // namespace tessera
