#pragma once
// "AImr" (below "AAsm"): an item that adds mana to the units around its owner.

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

class AbilityAImr : public ItemSlotSpell<AbilityAImr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AImr");
    static constexpr const char* kClassName = "AImr";
    static constexpr AbilityAnswers<3> kAnswers = {0xD0135, 2, 0};

    void LoadData(Unit& unit, const AbilityDataRow* row);
    // A use reaches every unit around the owner.
    void SpellEffect() override { AreaEffect(); }
    // Runs the unit search around the owner within radius with OnUnitFound.
    void AreaEffect();
    // Adds amount to the mana of a unit that has mana at all. Always 1 (go on).
    std::int32_t OnUnitFound(Unit& unit);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("amount", self.amount);
        v("radius", self.radius);
    }

    RealMember amount;
    RealMember radius;
};

}  // namespace tessera
