#pragma once
// "Awan" (below the ability root): a unit that wanders. While its wander flag is set, every 5 to
// 10 seconds it is ordered to move to a point at most 250 away in x and in y from where it
// stands; two of its owner's task events set and clear the flag. Told of a unit to avoid, it
// walks 500 straight away from it. A unit whose move ability holds it in place (flag 0x200)
// never starts.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAwan : public AgentClass<AbilityAwan, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Awan");
    static constexpr const char* kClassName = "Awan";
    static constexpr std::uint32_t kFlagWander = 0x80;
    static constexpr std::uint32_t kWanderEvent = 0xD01BF;
    // The owner's events: wandering on, off, the owner busy and idle again.
    static constexpr std::uint32_t kEventWanderOn = 0xD0148;
    static constexpr std::uint32_t kEventWanderOff = 0xD014C;
    static constexpr std::uint32_t kEventBusy = 0xD0177;
    static constexpr std::uint32_t kEventIdle = 0xD0178;
    static constexpr std::uint32_t kMoveOrderId = 0xD0012;
    // The move ability's flag under which its unit stays put.
    static constexpr std::uint32_t kMoveFlagHeld = 0x200;
    // The wander points' stream; the interval draws from it too.
    static constexpr std::uint32_t kWanderStream = 8;
    static constexpr Real kBaseInterval = 5;
    static constexpr Real kIntervalSpan = 5;
    static constexpr Real kHalfSpan = 250;
    static constexpr Real kFleeDistance = 500;

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void Activate() override;
    void Deactivate() override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;
    // The timer again for the base interval plus up to five seconds.
    void StartWandering();
    // The move to a point within 250 in x and y.
    void WanderOnce();
    // 500 away from the unit; nothing while disabled, without it, or at its very place.
    void FleeFrom(const Unit* danger);
    bool MoveHoldsOwner() const;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.wanderTimer);
    }

    TimerMember wanderTimer;

  private:
    void MoveOwnerTo(Real x, Real y);
    // The first two events (the flag's) or the last two (busy and idle).
    void Listen(bool on, bool busyEvents);
};

}  // namespace tessera
