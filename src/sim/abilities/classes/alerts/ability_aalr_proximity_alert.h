#pragma once
// "Aalr" (below "abil"): its owner reacts to the units that come near it, or show up within its
// reach, as if they had attacked it: each such unit with a usable attack gives the owner an empty
// hit. It starts watching a short random time after it is attached, so that many such owners do
// not all start in the same step.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAalr : public AgentClass<AbilityAalr, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aalr");
    static constexpr const char* kClassName = "Aalr";
    static constexpr std::uint32_t kStartEvent = 0xD01C1;
    static constexpr std::uint32_t kUnitInRangeEvent = 0xD01C8;
    // The stream of the start's delay (0 to 1 second).
    static constexpr std::uint32_t kStartStream = 21;
    // The owner watches only while its abilities are active and it takes orders.
    static constexpr std::uint32_t kOwnerFlagActive = 0x4;
    static constexpr std::uint32_t kOwnerFlagRefusesOrders = 0x100;
    // The empty hit the owner takes from a unit that came near.
    static constexpr std::uint32_t kAlertDamageFlags = 16;

    // The row's values, then the start's delay drawn from kStartStream and the owner's change of
    // hands heard.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The start, the units coming in range and those showing up nearby.
    void DeliverEvent(platform::objects::Event& event) override;
    // Nothing more is watched or heard.
    void OnRemoval() override;

    // The listener on the owner's point (castRange of the level) and the owner's show-up event.
    void StartWatching();
    // The empty hit from the unit when the owner may react to it and it has a usable attack.
    void Alert(Unit& unit);

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.startTimer);
        v(self.rangeListener);
    }

    TimerMember startTimer;
    platform::objects::RefPtr<ListenerRef> rangeListener;
};

}  // namespace tessera
