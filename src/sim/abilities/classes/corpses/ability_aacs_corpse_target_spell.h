#pragma once
// Spells cast at a corpse. Aimed at a point (or cast by themselves), they look for the best corpse
// near it and are cast on that one:
//   "AAcs" (below "AAsm")  the base: the corpse search and the point check
//   "Acan" (below "AAcs")  its caster consumes the corpse while channelling and gains life each
//                          second, until the channel ends or its life is full; the corpse is then
//                          sent out of the game

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/handle_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAAcs : public AgentClass<AbilityAAcs, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAcs");
    static constexpr const char* kClassName = "AAcs";
    // Aimed at a corpse or at a point near one.
    static constexpr std::uint32_t kTargetKinds = 0x210000C;
    // The level value slot of the search radius around the point.
    static constexpr std::int32_t kSearchRadiusSlot = 7;

    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The order check, then whether a corpse near the point may be taken.
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // A point cast becomes a cast on the best corpse near the point.
    void DeliverOrder(OrderId orderId, Order& order) override;
    // Cast on the best corpse near the caster, when there is one; false when not.
    bool CastOnNearestCorpse();
    // 0 with the best corpse in best; else the smallest refusal a corpse gave, or kStatusRefused
    // when none was offered. The best is the first found unless a later one is nearer and free,
    // or the best is in use by another caster of the owner's player and the later one is not.
    std::int32_t FindBestCorpse(Real x, Real y, Unit*& best);
    // How far the owner's type looks about it (0 without an owner or for a type not cached).
    Real OwnerTypeReach() const;
};

class AbilityAcan : public AgentClass<AbilityAcan, AbilityAAcs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acan");
    static constexpr const char* kClassName = "Acan";
    static constexpr std::uint32_t kOrderId = 0xD00DC;
    // The caster's life reached its maximum.
    static constexpr std::uint32_t kEventLifeFull = 0xD01A8;
    // The computer player's check: every kCheckInterval while the ability is active (its unit is
    // a computer player's), a wounded ghast feasts by itself on a corpse near it.
    static constexpr std::uint32_t kEventChannelNotice = 0xD01BF;
    static constexpr Real kCheckInterval = 2.0f;
    static constexpr Real kHungryLife = 0.5f;
    // Above this share of its life a fighting ghast goes on fighting.
    static constexpr Real kBusyLife = 0.25f;
    // A walk the feast does not break in on.
    static constexpr std::uint32_t kOrderMove = 0xD0012;
    static constexpr std::int32_t kStatusLifeFull = 26;
    // A corpse being consumed carries this unit flag.
    static constexpr std::uint32_t kUnitFlagConsumed = 0x1000;
    // Level value slots: life a second, channel time.
    static constexpr std::int32_t kLifeRateSlot = 1;
    static constexpr std::int32_t kDurationSlot = 5;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The channel time with the rest of the row, and again when the level changes.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void AbilityLevelUp() override;
    // castBackswing, the time the caster stays in the cast, := duration + durationBonus.
    void SetChannelTime();
    // A caster at full life is refused with 26 at any point, as at any corpse.
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // A corpse another caster is consuming already is refused.
    std::int32_t CheckUnitTarget(Agent& target) override;
    void SpellEffect() override;
    // The channel's end, early or not, ends the consuming.
    void OnCastInterrupted() override;
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;
    void Activate() override;
    void Deactivate() override;
    // The computer's feast: an active, castable ghast at half its life or less, not walking nor
    // feasting, casts on the best corpse near it; with busyCheck one above a quarter of its life
    // that is fighting is left alone. True when the cast was ordered.
    bool CorpseEatCheck(bool busyCheck);

    // The corpse is marked as consumed; the caster's life rate rises by the level's rate and a
    // watch listens for its life reaching the maximum.
    void StartOnCorpse(Unit& corpse);
    // The life rate and the watch are given back, and the corpse, when it is still there, is
    // sent out of the game; a caster still channelling ends its cast by the finish timer.
    // Nothing when not consuming.
    void EndConsuming();
    bool IsConsuming() const { return static_cast<bool>(lifeShare); }
    Unit* Corpse() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("corpse", self.corpse);
    }
    // AAcs's state, then the life rate share, the watch and the finish timer.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.lifeShare);
        v(self.fullWatch);
        v(self.finishTimer);
        v(self.checkTimer);
    }

    AgentHandleField corpse;
    // The consuming's share of the caster's life rate; declared first so that the watch goes
    // first when the ability is destroyed.
    platform::objects::RefPtr<ThresholdListenerRef> lifeShare;
    platform::objects::RefPtr<ListenerRef> fullWatch;
    // Ends the cast (kEventBackswingEnd) a moment after a feast ends while the caster channels.
    TimerMember finishTimer;
    // The computer's check (kEventChannelNotice, repeating) while the ability is active.
    TimerMember checkTimer;
};

}  // namespace tessera
