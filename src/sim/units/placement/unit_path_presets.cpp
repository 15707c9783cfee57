/*
 * Switches a unit's two path flag words between three presets, each given as the bits to clear and
 * the bits to set in either word; the other bits of the second word stay.
 */
#include "sim/units/placement/unit_path_presets.h"

#include <cstdint>

#include "sim/units/core/unit.h"

namespace tessera {
namespace {

constexpr std::uint32_t kEntryFlagBits = 0xFFFFFF;

// Each word loses the bits of `clear` and gains those of `set`.
struct WordChange {
    std::uint32_t clear = 0;
    std::uint32_t set = 0;
    // Clearing comes first, so a bit named in both would end up set.
    std::uint32_t Apply(const std::uint32_t word) const { return (word & ~clear) | set; }
};

void ChangePathFlags(Unit& unit, const WordChange entry, const WordChange second) {
    MovingPointRef& position = unit.position;
    // The top eight bits are dropped here and so are not written back.
    const std::uint32_t a = position.GetCollisionMask() & kEntryFlagBits;
    const std::uint32_t b = position.GetOccupancyMask();
    position.ApplyTwo(entry.Apply(a), second.Apply(b));
}

}  // namespace

void SetUnitPathFlagsPresetA(Unit& unit) {
    ChangePathFlags(unit, {.clear = 0x12}, {.clear = 0x2, .set = 0x10});
}

void SetUnitPathFlagsPresetB(Unit& unit) {
    ChangePathFlags(unit, {.set = 0x12}, {.set = 0x12});
}

void SetUnitPathFlagsPresetC(Unit& unit) {
    ChangePathFlags(unit, {.clear = 0x10, .set = 0x2}, {.clear = 0x10, .set = 0x2});
}

}  // namespace tessera
