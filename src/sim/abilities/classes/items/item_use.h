#pragma once
// What the items that are used by their slot's order share: a carried item's spell is cast by
// the use order of the slot it lies in (0xD0028 + slot), without a target, and the cast is the
// item's use, which spends a charge.

#include <cstdint>

#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

inline constexpr std::uint32_t kItemUseFirstOrder = 0xD0028;

inline bool IsCarriedItemSpell(const AbilityAAsp& spell) {
    return (spell.flags & AbilityAAsp::kFlagItemSpell) != 0;
}

// The slot's use order for a carried item's spell, else the class's own.
inline std::uint32_t ItemUseOrderId(const AbilityAAsp& spell, std::uint32_t own) {
    return IsCarriedItemSpell(spell) ? kItemUseFirstOrder + static_cast<std::uint32_t>(spell.itemSlot) : own;
}

inline std::uint32_t ItemUseTargetKinds(const AbilityAAsp& spell, std::uint32_t own) {
    return IsCarriedItemSpell(spell) ? kTargetMaskNone : own;
}

}  // namespace tessera
