#pragma once
// "Asla" (below "abil"): makes a unit of the neutral hostile player sleep at night while nothing
// disturbs it, and wakes it when it is disturbed, its owner changes or a nearby attack wakes it.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/typed_ref_array.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

class AbilityDataRow;
struct DamageInfo;
class Unit;

// The sleep ability base: puts its owner to sleep for sleepValue and wakes it when disturbed.
class AbilityAsla : public AgentClass<AbilityAsla, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asla");
    static constexpr const char* kClassName = "Asla";
    static constexpr AbilityAnswers<1> kAnswers = {1};
    // Set while the owner sleeps by this ability.
    static constexpr std::uint32_t kFlagSleeping = 0x80;
    // The one-shot timer that shows the sleep, and the watch that ticks while the owner sleeps.
    static constexpr std::uint32_t kEventShowSleep = 0xD01C1;
    static constexpr std::uint32_t kEventWatch = 0xD01BF;
    static constexpr Real kWatchPeriod = 2.0f;
    static constexpr Real kShowDelay = 0.1f;
    // Set while a pause has taken the sleep's art away, to be shown again as it resumes.
    static constexpr std::uint32_t kFlagVisualsPaused = 0x200;

    using EffectRef = TypedRef<EffectObject::kTypeCode>;

    // Wakes the owner unless it cannot react (paused, being changed, busy or shielded).
    void OnDisturbed();
    // Wakes the owner at once.
    void OnWoken();

    // Listens for its owner's changes of hands and for day and night, and falls asleep when it
    // is night already.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // Whether the owner may fall asleep now: a creep of the neutral hostile player that takes
    // orders, neither fights nor is about to, and bears no damage over time.
    bool MayFallAsleep(const Unit& unit) const;
    // withTest: nothing while this ability is disabled. Every ability of the owner but its
    // illusions, detection, night hiding, fading and this sleep is disabled while it sleeps.
    void FallAsleep(bool withTest);
    void WakeUp(bool withTest);
    bool IsSleeping() const { return (flags & kFlagSleeping) != 0; }

    void SleepFall(bool withTest) override { FallAsleep(withTest); }
    void SleepWake(bool withTest) override { WakeUp(withTest); }
    // Any hit, a harmless one of a fight nearby too, disturbs the sleeper before its abilities
    // hear of the hit, so that it answers it awake.
    std::int32_t DamageHandlerTier() const override { return 1; }
    void HandleDamage(DamageInfo& info) override;
    // A pause takes the art and the sound of the sleep away; the resume brings them back.
    void OnPaused() override;
    void OnResumed() override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    // GameAgent's state, sleepTimer's and repeatTimer's records, then sleepers (count, then each
    // effect's link index and serial, or -1, -1).
    // A sleeper whose stored handle names no effect object comes back empty.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.sleepTimer);
        v(self.repeatTimer);
        v(self.sleepers);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sleepValue", self.sleepValue);
    }

    // The art of the ability on the owner (kept in sleepers), its sound and the sleep animation.
    void ShowSleepVisuals(Unit& owner);
    // Both timers cancelled, the art ended and the sound taken off the owner.
    void StopSleepVisuals(Unit& owner);

    RealMember sleepValue;
    // Runs for sleepValue once the owner falls asleep.
    TimerMember sleepTimer;
    TimerMember repeatTimer;
    // The sleep effects shown on the owner.
    TypedRefArray<EffectObject::kTypeCode> sleepers;
};

// An attack near sleepers: the first "Asla" (or "ACsp") in handle order whose unit is alive, not
// allied with the attacker and within radius of the point takes a harmless hit from the attacker,
// which wakes it if it sleeps. Nothing calls it yet; a hit on the sleeper itself wakes it anyway.
void WakeSleepersAround(Unit* attacker, Real x, Real y, Real radius);

}  // namespace tessera
