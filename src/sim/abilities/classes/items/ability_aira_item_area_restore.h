#pragma once
// "AIra" (below "AAsm"): an item that restores life and mana to the units around its owner.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAIra : public ItemSlotSpell<AbilityAIra> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIra");
    static constexpr const char* kClassName = "AIra";
    static constexpr AbilityAnswers<4> kAnswers = {0xD013A, 2, 0, 1};

    void LoadData(Unit& unit, const AbilityDataRow* row);
    // A use reaches every unit around the owner.
    void SpellEffect() override { AreaEffect(); }
    void AreaEffect();
    // Shows the effect on the unit, restores lifeAmount and adds manaAmount to its mana. Always 1.
    std::int32_t OnUnitFound(Unit& unit);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("lifeAmount", self.lifeAmount);
        v("manaAmount", self.manaAmount);
        v("radius", self.radius);
    }

    RealMember lifeAmount;
    RealMember manaAmount;
    RealMember radius;
};

}  // namespace tessera
