#pragma once
// "aura" (below "ABon"): the base of every aura. An aura carried by its owner keeps one buff of its
// code on each unit within its radius, the owner included. It never takes a buff away: it only
// hands buffs out and refreshes them every 2 seconds, and a buff no aura refreshed for 4 seconds
// runs out by itself ("BAUR", buff_bases.h). So a unit that walks away, or whose aura's owner
// dies, loses the effect 2 to 4 seconds later, and of two like auras the stronger one counts.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class BuffBAUR;
class Unit;

class AuraAbility : public AgentClass<AuraAbility, AbilityABon> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("aura");
    static constexpr const char* kClassName = "aura";

    // Flag bits: the owner's player may use the aura (only then are buffs handed out), the
    // alternate button is shown, and no button at all.
    static constexpr std::uint32_t kFlagLive = 0x80;
    static constexpr std::uint32_t kFlagAlternateButton = 0x100;
    static constexpr std::uint32_t kFlagNoButton = 0x200;
    // The refresh tick and the report of a unit within the radius.
    static constexpr std::uint32_t kRefreshEvent = 0xD01C1;
    static constexpr std::uint32_t kUnitInRangeEvent = 0xD01C7;
    static constexpr Real kRefreshInterval = 2.0f;
    // Owner flags: its abilities are locked (0x40000000) or it is faded out (0x1000000); such an
    // owner refreshes only its own buff.
    static constexpr std::uint32_t kOwnerKeepsToItself = 0x40000000u | 0x1000000u;
    // Unit flags of units that take no aura buff: carried, and the top bit.
    static constexpr std::uint32_t kRefusedUnitFlags = 0x10u | 0x80000000u;
    // The buff of a unit that is changed into another for a time takes no aura buff either.
    static constexpr TypeCode kTransformedBuff = CodeFromString("Bply");

    // The order id shown on the command card; none here.
    virtual std::uint32_t GetAuraOrderId() const { return kNoOrderId; }
    // 0 accepts the unit, 170 refuses it. Every aura's own filter calls this one first.
    virtual std::int32_t AuraCheckTarget(Unit& unit);
    virtual TypeCode GetAuraBuffCode() const { return 0; }
    // A new buff takes buffAmount; a buff the unit already has is refreshed with it.
    virtual void AuraApplyNewBuff(BuffBAUR& buff);
    virtual void AuraRefreshBuff(BuffBAUR& buff);
    // Makes the buff, attaches it with the owner as source and adds it to the unit; null when
    // none could be made.
    virtual BuffBAUR* AuraCreateBuff(Unit& /*unit*/) { return nullptr; }
    // The unit already carries a buff of the aura's code: refreshes it (an aura buff through
    // AuraRefreshBuff); otherwise gives it a new one. An aura whose buff is no aura buff replaces
    // both.
    virtual void AuraRefreshFound(UnitOwnedAgent& found);
    virtual void AuraGiveBuff(Unit& unit);
    // Makes a buff of the aura's code by the type registry and attaches it from the owner.
    BuffBAUR* CreateAttachedBuff(Unit& unit);

    // The radius (level 1 of the area column, whatever the level) and the amount of the current
    // level, then the base's load and attach; it listens on its owner for leaving play, coming
    // back and changing hands, asks whether it is live and refreshes once.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // An enabled aura runs: its refresh timer and its listener on the owner's moving point. It
    // runs for every owner, not only for the units a computer player has taken over, so the
    // enable hooks (which the attach, the disable counter and the owner leaving play and coming
    // back call) start and stop it; buffs already handed out stay until their life runs out.
    void OnEnabled() override;
    void OnDisabled() override;
    // The next level's amount at once; buffs in range take it at their next refresh when larger.
    void AbilityLevelUp() override;
    void AuraAddAmount(Real delta) { buffAmount.SetValue(buffAmount.Value() + delta); }
    void AuraHide() { flags |= kFlagNoButton; }
    // Live when the owner's player may use the aura; its effects show while it is.
    void AuraUpdateLive();
    void AuraApplyToUnit(Unit& unit);
    void DeliverEvent(platform::objects::Event& event) override;
    // The aura's button (none with kFlagNoButton).
    std::uint32_t GetOrderId() const override {
        return (flags & kFlagNoButton) != 0 ? kNoOrderId : GetAuraOrderId();
    }
    void OnRemoval() override;
    // Heard as the owner leaves play, before the aura stops.
    virtual void AuraOwnerLeavesPlay(Unit& /*owner*/) {}

    // ABon's items, then radius and buffAmount.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("radius", self.radius);
        v("buffAmount", self.buffAmount);
    }
    // ABon's state, then the listener's handle and the refresh timer.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.rangeListener);
        v(self.refreshTimer);
    }

    // What the aura hands its buffs.
    RealMember buffAmount;
    // World units around the owner.
    RealMember radius;
    // Reports the units that come within the radius; null while the aura is inactive.
    platform::objects::RefPtr<ListenerRef> rangeListener;
    TimerMember refreshTimer;

  private:
    void RefreshTick();
    void ListenOnOwner(Unit& owner, bool on);
};

}  // namespace tessera
