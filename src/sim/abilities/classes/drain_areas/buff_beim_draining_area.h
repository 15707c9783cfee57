#pragma once
// "BEim" (below "Blsh"): the periodic area damage that also drains its carrier's mana while it
// lasts and ends itself once the mana has run out. The units it hurts carry the marker "BEia",
// which keeps the amount of the tick that marked them: within one interval a unit is hurt once
// by all such areas together, and a stronger area raises the marker's amount in place of hurting
// it again. "BNpi" and "BIcf" are the same buff that the passive abilities keep on their owner,
// without a drain.
//
// While game setting kSettingNoEnergyCost is on the drain does not start, but the mana watch does:
// mana lost another way still ends the buff.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/classes/auras/buff_blsh_area_damage.h"
#include "sim/abilities/classes/buffs/buff_baoe_kept_value_base.h"

namespace tessera {

class Unit;

class BuffBEim : public AgentClass<BuffBEim, BuffBlsh> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BEim");
    static constexpr const char* kClassName = "BEim";
    static constexpr TypeCode kMarkerCode = CodeFromString("BEia");
    // Sent by the mana watch when the carrier's mana falls to kWatchLevel.
    static constexpr std::uint32_t kEventManaLow = 0xD01BA;
    static constexpr Real kWatchLevel = 0.1f;
    // At kEventManaLow the buff ends when the mana is below this.
    static constexpr Real kEndBelow = 1.0f;
    // A drain smaller than this is none.
    static constexpr Real kLeastDrain = 0.001f;

    // Attached until it is removed, ticking every interval; a drain above 0 takes that much mana
    // a second from the carrier.
    void BEimAttach(Unit& target, Real drain, Real interval, Real radius, Real amount, std::uint32_t hitFlags,
                    std::int32_t player, std::uint32_t hitEvent, Agent* source);
    // Suspended, the drain stops; otherwise it runs again (whatever the setting says).
    void BEimSetDrainSuspended(bool suspended);
    // The area's removal, then the drain and the watch go.
    void RemoveBuff() override;
    void OnPaused() override;
    void OnResumed() override;
    void DeliverEvent(platform::objects::Event& event) override;
    bool BlshMarkTarget(Unit& unit) override;
    std::uint32_t BlshDamageKind() const override { return 0x100; }

    // Blsh's items, then auxHandle and drainRate.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("auxHandle", self.auxHandle);
        v("drainRate", self.drainRate);
    }
    // Blsh's state, then the drain's and the watch's handles.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.drainChange);
        v(self.manaWatch);
    }

    // Kept and saved; nothing reads it.
    AgentHandleField auxHandle;
    // The drain as a rate of the mana: the drain with its sign flipped.
    RealMember drainRate;
    // The drain's share of the carrier's mana rate; declared first so that the watch goes first
    // when the buff is destroyed.
    platform::objects::RefPtr<ThresholdListenerRef> drainChange;
    platform::objects::RefPtr<ListenerRef> manaWatch;

  private:
    // The unit whose mana the buff drains: its carrier.
    Unit* PoolUnit() const;
    void StartDrain();
    void StopDrain();
};

// The draining area the handle names is removed from its owner (when it is one); the handle is
// cleared first, so that the abilities hearing of the removal no longer find it there.
void RemoveKeptDrainingArea(Unit* owner, AgentHandleField& handle);

// The buff of the passive ability and of its item variant: the same area, no drain.
class BuffBNpi : public AgentClass<BuffBNpi, BuffBEim> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BNpi");
    static constexpr const char* kClassName = "BNpi";
};

class BuffBIcf : public AgentClass<BuffBIcf, BuffBEim> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BIcf");
    static constexpr const char* kClassName = "BIcf";
};

// "BEia" (below "BAOE"): the marker of a unit a draining area hurt within the current interval;
// its value is the amount of the strongest tick that reached the unit in it.
class BuffBEia : public AgentClass<BuffBEia, BuffBAOE> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BEia");
    static constexpr const char* kClassName = "BEia";
};

}  // namespace tessera
