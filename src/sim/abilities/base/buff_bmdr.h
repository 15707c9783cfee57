#pragma once
// "BMDR" (below "buff"): drains its owner's mana while it lasts and ends itself once the mana
// has run low. Field block: the buff's, then drainRate (45 items). State: the buff's, then
// drainRef and emptyRef, each as the handle of its watcher (-1, -1 for none).
//
// The drain is a change of the mana value's rate by drainRate; drainRef is the watcher that
// records it. While game setting kSettingNoEnergyCost is on, no drain runs.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBMDR : public AgentClass<BuffBMDR, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BMDR");
    static constexpr const char* kClassName = "BMDR";
    // Sent by emptyRef when the mana falls to kEmptyWatchLevel.
    static constexpr std::uint32_t kEventPoolLow = 0xD01BA;
    static constexpr Real kEmptyWatchLevel = 0.1f;
    // At kEventPoolLow the buff ends when the mana is below this.
    static constexpr Real kEndBelow = 1.0f;

    // Attaches the buff to the target without a time and drains its mana by rate per second
    // (no drain while the no-energy-cost setting is on). Nothing is watched on a target that is
    // not a unit.
    void DrainBuffAttach(Agent& target, Real rate);
    // Suspended: the drain stops; otherwise it runs again at drainRate (once; a running drain is
    // left as it is).
    void DrainBuffSetDrainActive(bool suspended);
    // The step of a visit after the no-energy-cost setting changed: with the setting on, the drain
    // stops.
    static void ApplySetting(Agent& buff, bool settingOn);

    // The normal removal, then the drain and the low-mana watch go.
    void RemoveBuff() override;
    // What the owner's list runs when it removes the buff: the class's removal.
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.drainRef);
        v(self.emptyRef);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("drainRate", self.drainRate);
    }

    // The drain as a rate of the mana: the given rate with its sign flipped.
    RealMember drainRate;
    // Declared so that emptyRef goes first when the buff is destroyed.
    platform::objects::RefPtr<ThresholdListenerRef> drainRef;
    platform::objects::RefPtr<ListenerRef> emptyRef;

  private:
    // The unit whose mana the buff watches (its owner when it watches none).
    Unit* PoolUnit() const;
    void StartDrain(Unit& unit);
    void StopDrain();
};

}  // namespace tessera
