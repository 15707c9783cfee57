#pragma once
// Bonuses that add a regeneration rate to one of the carrier's pools while they are attached and
// in play (item_bonus.h gives the load and the removal):
//   "AREB"  the mechanism: the rate share and the watch of whether the pool is full
//   "Arel"  on life, with the life maximum for a fraction
//   "Arem"  on mana, with the mana maximum for a fraction
// The bonus amount is the rate, or (flag 0x100) the share of the pool's maximum per second. The
// pool counts as full above its maximum - 0.1, and a full pool is reported below full only once it
// falls to its maximum - 0.2, so that a pool hovering at its maximum does not switch on every small
// change. Flag 0x80 is set while the pool is full. A unit whose abilities are locked gets no rate
// but is still watched.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/linear_value_ref.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/classes/bonuses/item_bonus.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {

class AbilityAREB : public ItemBonus<AbilityAREB> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AREB");
    static constexpr const char* kClassName = "AREB";
    static constexpr std::uint32_t kFlagFull = 0x80;
    static constexpr std::uint32_t kFlagFractionOfMaximum = 0x100;
    static constexpr std::uint32_t kEventCrossing = 0xD01E1;
    // Full above maximum - kFullMargin; a full pool is reported below full at maximum - 2 x it.
    static constexpr Real kFullMargin = 0.1f;

    // Attached with an amount from the caller instead of a data row.
    void AttachRegeneration(Unit& unit, Real amount, bool fractionOfMaximum);
    void ApplyBonus(Unit& /*owner*/) override { StartRegenerationWatch(); }
    void RemoveBonus(Unit& owner) override;
    void DeliverEvent(platform::objects::Event& event) override;

    bool IsFull() const { return (flags & kFlagFull) != 0; }
    // The rate the share puts on the pool now; 0 without one.
    Real RegisteredRate() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("bonusAmount", self.bonusAmount);
    }
    // The share and the watch travel with the saved game, so that a loaded bonus still takes its
    // rate back off the pool and still hears the crossing.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.rateRef);
        v(self.crossingRef);
    }

    platform::objects::RefPtr<ThresholdListenerRef> rateRef;
    platform::objects::RefPtr<ListenerRef> crossingRef;

  protected:
    // The regenerated pool, and the unit notification of its maximum's change; none on "AREB".
    virtual LinearValueRef* Pool(Unit& /*owner*/) const { return nullptr; }
    virtual std::uint32_t MaximumChangeEvent() const { return 0; }

    virtual void StartRegenerationWatch();
    virtual void StopRegenerationWatch();
    // The rate the share puts on the pool: the amount, or its share of the pool's maximum.
    virtual Real RateFor(Unit& owner, const LinearValueRef& pool) const;
    // The pool's maximum changed (after the full state followed it).
    virtual void OnMaximumChanged() {}

  private:
    void Toggle();
    void EnterFull();
    void EnterBelowFull();
    bool IsPoolFull() const;
    void WatchCrossing(LinearValueRef& pool, bool rising);
};

class AbilityArel : public AgentClass<AbilityArel, AbilityAREB> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arel");
    static constexpr const char* kClassName = "Arel";

  protected:
    LinearValueRef* Pool(Unit& owner) const override { return &owner.life; }
    std::uint32_t MaximumChangeEvent() const override { return kEventUnitMaxLifeChange; }
};

class AbilityArem : public AgentClass<AbilityArem, AbilityAREB> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arem");
    static constexpr const char* kClassName = "Arem";
    static constexpr std::uint32_t kEventMaxManaChange = 0xD01A9;

  protected:
    LinearValueRef* Pool(Unit& owner) const override { return &owner.mana; }
    std::uint32_t MaximumChangeEvent() const override { return kEventMaxManaChange; }
};

// "AIrm" (below "Arem"): mana regeneration that follows the hero's intelligence: the amount times
// the hero's own rate (his type's mana regeneration plus the game's rate per intelligence point);
// 0 for a unit that is no hero. A rise of his intelligence (by a level or an attribute item) moves
// his maximum mana, and with it the rate.
class AbilityAIrm : public AgentClass<AbilityAIrm, AbilityArem> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIrm");
    static constexpr const char* kClassName = "AIrm";

  protected:
    Real RateFor(Unit& owner, const LinearValueRef& pool) const override;
    void OnMaximumChanged() override;
};

}  // namespace tessera
