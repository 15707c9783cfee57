#pragma once
// What the items that are used by their slot's order share: a carried item's spell is cast by
// the use order of the slot it lies in (0xD0028 + slot), without a target, and the cast is the
// item's use, which spends a charge.

#include <cstdint>

#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityDataRow;
class Unit;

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

// The base of the item spells used by their slot's order: carried, the spell is cast by that
// order without a target and its effect spends one of the item's charges. The data set-up of an
// ability made by id also loads the class's own amounts (Derived::LoadData).
template <typename Derived, typename Base = AbilityAAsm>
class ItemSlotSpell : public AgentClass<Derived, Base> {
  public:
    std::uint32_t GetCastOrderId() const override { return ItemUseOrderId(*this, Base::GetCastOrderId()); }
    std::uint32_t GetCastTargetKinds() const override {
        return ItemUseTargetKinds(*this, Base::GetCastTargetKinds());
    }
    bool OnEffectPhase() override { return true; }
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override {
        Base::AbilityLoadData(unit, row);
        static_cast<Derived&>(*this).LoadData(unit, &row);
    }
};

}  // namespace tessera
