#pragma once
// The bases of effects attached to units: "ABon" (AbilityABon, below Ability) and "buff" (Buff,
// below "ABon"). The field block of every buff is the ability base's, then effectContext and
// remaining (44 items); the state a buff saves besides its field block is GameAgent's, then
// effects (the count, then each entry's agent link index and serial, or (-1, -1)), then
// expiryTimer's own record.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/typed_ref_array.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityABon : public AgentClass<AbilityABon, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABon");
    static constexpr const char* kClassName = "ABon";
    using EffectRef = TypedRef<EffectObject::kTypeCode>;

    // The owner changed its type.
    static constexpr std::uint32_t kOwnerTypeChangedEvent = 0xD01A1;

    std::int32_t ForwardKindTest(std::uint32_t kind) const override { return AbilityIsKind(kind); }
    std::int32_t QueryHolder() const override { return 1; }

    // Attached (with its data when a row is given), its effects made when asked, and listening
    // for the owner's change of type.
    void AbonAttach(Unit& unit, bool withEffects);
    virtual void AbonAttachWithData(Unit& unit, const AbilityDataRow& row, bool withEffects);
    // No longer listening, its effects released, disabled and stopped.
    void AbonDetach();
    // Effect art comes with the effect art services; the context is kept for the re-creation.
    void AbonCreateEffects(std::uint32_t context, bool quiet);
    // From the last slot to the first: each effect is told to end, then every slot is emptied.
    void AbonReleaseEffects();
    void AbonRefreshEffects();
    // kOwnerTypeChangedEvent refreshes the effects on the new model; other events go on.
    void DeliverEvent(platform::objects::Event& event) override;

    // GameAgent's state, then effects.
    // Entries are resolved at once; one that no longer names an effect object is left empty. A
    // stored list longer than kMaxRefArrayOnLoad (or than the current list, when there is
    // one) fails the load.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.effects);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("effectContext", self.effectContext);
    }

    // The context of the last effect creation, kept for the re-creation.
    std::uint32_t effectContext = 0;
    // The effect objects this holder keeps alive.
    TypedRefArray<EffectObject::kTypeCode> effects;
};

class Buff : public AgentClass<Buff, AbilityABon> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("buff");
    static constexpr const char* kClassName = "buff";

    static constexpr std::uint32_t kExpiryEvent = 0xD01C4;
    // Flag of a buff attached with a timed expiry.
    static constexpr std::uint32_t kFlagTimed = 0x80;

    // Attached without effects, its attach hook when asked, its effect sound, then timed: it
    // expires after the time.
    void BuffAttach(Unit& unit, Real time, bool callAttachHook);
    // Attached with nothing scheduled: it stays until it is removed.
    void BuffAttachUntimed(Unit& unit, bool callAttachHook);
    // Restarts expiryTimer with the time; replay plays the effects' animations again.
    virtual void BuffSetExpiry(Real time, bool replay);
    // A shorter remaining time grows to the time; a longer one is kept.
    void BuffExtendTo(Real time);
    // A paused buff keeps its remaining time and expires that much later.
    void OnPaused() override;
    void OnResumed() override;
    // The remove hook, the owner's interface, no expiry, the after-remove hook, detached.
    void BuffRemove();
    // kExpiryEvent takes the buff out of its owner's list (always handled); others go to ABon.
    void DeliverEvent(platform::objects::Event& event) override;
    virtual void OnBuffRemove() {}
    virtual void OnBuffAttach() {}
    virtual void OnBuffAfterRemove() {}
    // Whether a renewed expiry plays the effects' animations again.
    virtual bool ReplaysEffects() const { return false; }

    std::int32_t QueryBuffA() const override { return 1; }
    std::int32_t QueryBuffB() const override { return 1; }
    std::int32_t QueryBuffC() const override { return 0; }
    // The buff base's apply with the value (BuffApplyValue).
    void ApplyBuffValue(Real value) override;
    // The buff's apply operation: attaches it to the unit for the duration.
    virtual void ApplyToUnit(Agent& unit, Real duration);
    // The buff's normal removal (AbilityServices::BuffRemove, by default BuffRemove); a buff
    // taken out of its owner's list is removed so.
    virtual void RemoveBuff();
    void OnRemoval() override { RemoveBuff(); }

    // ABon's state, then expiryTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.expiryTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("remaining", self.remaining);
    }

    LongTimerMember expiryTimer;
    // The time left, kept while the buff is paused; zero otherwise.
    RealMember remaining;
};

}  // namespace tessera
