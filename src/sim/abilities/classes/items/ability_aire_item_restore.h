#pragma once
// "AIre" (below "AAsm"): an item that restores its owner's life and mana.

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

inline constexpr std::int32_t kStatusLifeAndManaFull = 25;

class AbilityAIre : public ItemSlotSpell<AbilityAIre> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIre");
    static constexpr const char* kClassName = "AIre";
    static constexpr AbilityAnswers<4> kAnswers = {2, 0, 1, 0xD0139};

    void LoadData(Unit& unit, const AbilityDataRow* row);
    std::int32_t AbilityCanCastNow() override;
    void SpellEffect() override { Use(); }
    // Shows the effect on the owner, restores lifeAmount and adds manaAmount to its mana.
    void Use();
    // As AIma's, kStatusLifeAndManaFull only once both mana and life are full.
    std::int32_t CheckUse(std::uint32_t orderId);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("lifeAmount", self.lifeAmount);
        v("manaAmount", self.manaAmount);
    }

    RealMember lifeAmount;
    RealMember manaAmount;
};

}  // namespace tessera
