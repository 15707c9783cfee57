#pragma once
// "MEmb" (below "B-Ro"): the beam of "AEmb": it takes mana from a unit and deals the same amount as
// damage. It burns once, a moment after it starts, and is drawn until its time is up.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/beam_missiles.h"
#include "sim/abilities/base/timed_world_object.h"

namespace tessera {

class Unit;

class TimedObjectMEmb : public AgentClass<TimedObjectMEmb, TimedWorldObject> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MEmb");
    static constexpr const char* kClassName = "MEmb";
    static constexpr std::uint32_t kBurnEvent = 0xD01D2;
    static constexpr std::uint32_t kEndEvent = 0xD01D3;
    // The kind of the burn's damage, and the flag of a burn that took nothing.
    static constexpr std::uint32_t kBurnDamageKind = 0x4000;
    static constexpr std::uint32_t kEmptyBurnFlag = 0x10;

    // From the record's source to its target: it burns `amount` after `burnDelay` and ends after
    // `lifetime` (at the burn at the latest).
    void MEmbStart(const BeamLaunchRecord& record, Real amount, Real burnDelay, Real lifetime);
    // The target loses up to the amount of mana and takes what it lost as damage.
    void MEmbBurn();
    // Cancels both timers and leaves the world (once).
    void MEmbEnd();
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("reservedHandle", self.reservedHandle);
        v("manaAmount", self.manaAmount);
    }

    // Both timers travel with a saved game: a beam saved while it is drawn burns and ends on time
    // after a load.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.timerA);
        v(self.timerB);
    }

    // timerA burns, timerB ends the beam.
    TimerMember timerA;
    TimerMember timerB;
    // Saved and loaded; nothing sets or reads it.
    AgentHandleField reservedHandle;
    RealMember manaAmount;
};

// The mana the unit loses to a burn of `amount`: what it has, at most.
Real BurnUnitMana(Unit& unit, Real amount);

}  // namespace tessera
