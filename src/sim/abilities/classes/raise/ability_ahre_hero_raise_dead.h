#pragma once
// "AHre" (below "AUan"): the hero's raise of the dead, which brings its own player's units back
// first, to their own players and whole. Its item form "AIrs" is used by its slot's order, spends
// a charge, and cancels the second timer when the spell stops.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_auan_raise_dead.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {

class AbilityAHre : public AgentClass<AbilityAHre, AbilityAUan> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHre");
    static constexpr const char* kClassName = "AHre";
    static constexpr std::uint32_t kOrderId = 0xD007E;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t RaisePrefersOwnUnits() const override { return 1; }
    std::int32_t RaiseForCaster() const override { return 0; }

    // The raise base's state, then secondTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.secondTimer);
    }

    // Left to whatever starts it: no operation of the hero's raise does. Its stop leaves it
    // running.
    TimerMember secondTimer;
};

class AbilityAIrs : public ItemSlotSpell<AbilityAIrs, AbilityAHre> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIrs");
    static constexpr const char* kClassName = "AIrs";
    static constexpr std::uint32_t kOrderId = 0xD013B;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void LoadData(Unit& unit, const AbilityDataRow* row);
    // The raise's stop, and the second timer with it.
    void OnDisabled() override;
};

}  // namespace tessera
