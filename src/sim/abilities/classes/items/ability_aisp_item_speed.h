#pragma once
// "AIsp" (below "AAsm"): an item that speeds its owner up for a time (buff "Bspe"). Its field block
// has 58 items for the whole object.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAIsp : public ItemSlotSpell<AbilityAIsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIsp");
    static constexpr const char* kClassName = "AIsp";
    static constexpr AbilityAnswers<2> kAnswers = {2, 1};
    static constexpr TypeCode kSpeedBuffCode = CodeFromString("Bspe");

    void LoadData(Unit& unit, const AbilityDataRow* row);
    // A use (of the carried item, by its slot's order) is the effect.
    void SpellEffect() override { ApplySpeedToOwner(); }

    std::uint32_t GetOrderId() const override { return 0xD013D; }

    // The speed of the current level (slot 5 plus durationBonus) and its duration (slot 1).
    Real GetLevelSpeed() const;
    Real GetLevelDuration() const { return LevelValue(1); }
    // Updates the owner's "Bspe" buff with the level's speed and duration, or makes, attaches and
    // adds a new one. Nothing without an owner or when no buff can be made.
    void ApplySpeedToOwner();
};

}  // namespace tessera
