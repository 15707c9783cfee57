#pragma once
// "XOre" (below GameAgent): a dead unit's coming reincarnation. Made by a reincarnation ability
// at its owner's death, it holds the unit (its death is not announced and its corpse keeps lying)
// until its delay runs out; then the unit stands up where it lies at full life and mana and the
// object removes itself. A unit that is gone by then is not brought back.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/timer.h"
#include "sim/abilities/base/revival_hold.h"

namespace tessera {

class Unit;

class EffectXOre : public AgentClass<EffectXOre, GameAgent>, public RevivalHold {
  public:
    static constexpr TypeCode kTypeCode = kRevivalHoldClassCode;
    static constexpr const char* kClassName = "XOre";
    static constexpr std::uint32_t kDelayEvent = 0xD01C4;

    // Holds the unit (none unless it is a live link) for the source ability's code and starts
    // the delay.
    void Start(Unit& unit, Real delay, TypeCode source);
    // The delay's end brings the unit back and removes the object; other events are not handled.
    void DeliverEvent(platform::objects::Event& event) override;
    // The delay goes with the object.
    void OnBeforeRemoval() override;
    bool HoldsForRevival(const Unit& unit) const override;
    // The held unit while it lives as an object (dead or not); null otherwise.
    Unit* HeldUnit() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("unit", self.unit);
        v("sourceCode", self.sourceCode);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.delayTimer);
    }

    TimerMember delayTimer;
    AgentHandleField unit;
    std::uint32_t sourceCode = 0;

  private:
    void BringBack();
};

// Whether a live "XOre" holds the unit.
bool HasPendingReincarnation(const Unit& unit);

}  // namespace tessera
