#pragma once
// "AIda" (below "AAsm"): an item that gives every friendly unit around its owner the armor buff
// "Bdef" for a time.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {

class AbilityDataRow;
class Unit;

// Gives every friendly unit around its owner a "Bdef" armor buff.
class AbilityAIda : public ItemSlotSpell<AbilityAIda> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIda");
    static constexpr const char* kClassName = "AIda";
    static constexpr AbilityAnswers<2> kAnswers = {0xD012D, 1};
    static constexpr TypeCode kBuffCode = CodeFromString("Bdef");

    void LoadData(Unit& unit, const AbilityDataRow* row);
    // A use (of the carried item, by its slot's order) is the effect.
    void SpellEffect() override { AreaEffect(); }

    // Per-level slot 2: the radius of the effect.
    Real GetEffectRadius() const { return LevelValue(2); }
    // Runs the unit search around the owner with OnUnitFound.
    void AreaEffect();
    // Refreshes the unit's "Bdef" or gives it a new one, unless one of its abilities takes the
    // order. Always 1 (go on).
    std::int32_t OnUnitFound(Unit& unit);
};

}  // namespace tessera
