#pragma once
// "AIma" (below "AAsm"): an item that restores its owner's mana.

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

// Check statuses of the mana and restoration items: the unit has nothing to gain.
inline constexpr std::int32_t kStatusManaFull = 24;

class AbilityAIma : public ItemSlotSpell<AbilityAIma> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIma");
    static constexpr const char* kClassName = "AIma";
    static constexpr AbilityAnswers<3> kAnswers = {2, 0, 0xD0134};

    void LoadData(Unit& unit, const AbilityDataRow* row);
    std::int32_t AbilityCanCastNow() override;
    void SpellEffect() override { Use(); }
    // Shows the effect on the owner and adds amount to its mana.
    void Use();
    // The framework's answer when the order is one of its own; else 0 while the owner's mana is
    // below its maximum, kStatusManaFull once it is not.
    std::int32_t CheckUse(std::uint32_t orderId);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("amount", self.amount);
    }

    RealMember amount;
};

}  // namespace tessera
