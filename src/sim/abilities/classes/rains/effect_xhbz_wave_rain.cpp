/*
 * Drops waves of visible impacts on a circle, while a separate tick timer deals the damage. Each
 * wave lays its impacts out at random and plays them one by one; each tick damages the whole area
 * through a filter that marks the units hit. wavesLeft, impactsLeft and ticksLeft count down
 * independently, and the effect removes itself once all three are used up. The three timers come
 * back through DeliverEvent.
 */
#include "sim/abilities/classes/rains/effect_xhbz_wave_rain.h"

#include <algorithm>
#include <cstdint>

#include "base/real_math.h"
#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/abilities/classes/areas/area_presentation.h"
#include "sim/abilities/classes/rains/buff_bhbz_rain_mark.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_effects.h"
#include "sound/agent_sounds.h"

namespace tessera {

namespace {

constexpr Real kFullTurn = 6.28319f;
// With a radius of 200 the ring lies at 100 and the jitter is 80, so draws from 0 to 1 shift an
// impact by at most 40 on each axis.
constexpr Real kRingShare = 0.5f;
constexpr Real kJitterShare = 0.4f;
// A wave of more impacts than this puts one near the centre.
constexpr std::int32_t kRingOnlyImpacts = 5;
// The damage kind the rain's ticks deal.
constexpr std::uint32_t kRainDamageKind = 0;

// The draws come from a stream of the game's random source, so their number and order matter: one
// draw more or less shifts the layouts that follow.
Real Draw() {
    return RandomFloatInRange(WaveRain::kLayoutStream);
}

// The rain's sounds, from its code's interface record: the looping one over the area while it
// falls (heard once more as it ends) and the one each wave makes. Only this machine's speakers
// take them.
const char* RainLoopSound(const TypeCode code) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    return record != nullptr && record->sound != nullptr && record->sound[0] != '\0' ? record->sound
                                                                                     : nullptr;
}

// The value is the WaveRain itself, passed as a number. False spares the widget, so one that is
// not a unit takes no damage.
bool RainSparesNot(Widget& widget, const std::uintptr_t value) {
    auto* const unit = dynamic_cast<Unit*>(&widget);
    return unit != nullptr && reinterpret_cast<WaveRain*>(value)->RainBuffUnit(*unit);
}

}  // namespace

TypeCode WaveRain::RainBuffCode() const {
    return BuffBHbz::kTypeCode;
}

TypeCode WaveRainXErf::RainBuffCode() const {
    return BuffBNrf::kTypeCode;
}

void WaveRain::RainInit(const RainSetup& setup) {
    rainX.SetValue(setup.x);
    rainY.SetValue(setup.y);
    rainRadius.SetValue(setup.radius);
    // A setup with 0 or fewer waves still rains once. ticksLeft takes the raised count, so each
    // wave has one tick.
    wavesLeft = std::max(setup.waves, 1);
    ticksLeft = wavesLeft;
    rainInterval.SetValue(setup.interval);
    rainDamage.SetValue(setup.damage);
    // The lower bound keeps RainWave and RainImpact from dividing by zero, the upper one keeps the
    // impact indexes below kMostImpacts.
    impactsPerWave = std::clamp(setup.impactsPerWave, 1, kMostImpacts);
    waveTime.SetValue(setup.waveTime);
    rainFactor.SetValue(setup.factor);
    SetToLiveAgent(rainSource, setup.source);
    rainPlayer = setup.source != nullptr ? setup.source->OwnerPlayerIndex() : kNoSourcePlayer;
    rainTargetFlags = setup.targetFlags;
    rainOrderId = setup.orderId;
    // The first wave falls within this call and reads the fields set above; the first damage waits
    // for firstTickDelay.
    RainWave();
    tickTimer.Start(setup.firstTickDelay, kTickEvent, this, false, false);
    LoopNamedSound(RainLoopSound(GetTypeCode()), setup.x, setup.y, true);
}

void WaveRain::RainWave() {
    if (const char* const sound = AreaEffectSound(GetTypeCode()))
        PlaySoundOnAgent(sound, nullptr, rainX.Value(), rainY.Value(), 0, 0);
    const std::int32_t before = wavesLeft--;
    // The old count includes the wave now falling, so the timer starts only if another is to
    // follow: 3 waves see 3, 2 and 1, and start it twice.
    if (before >= 2) waveTimer.Start(rainInterval.Value(), kWaveEvent, this, false, false);
    std::int32_t n = impactsPerWave;
    impactsLeft = n;
    for (std::int32_t i = 0; i < n; ++i) impactOrder[i] = static_cast<std::uint32_t>(i);
    if (GameRandom* const random = GetGameRandom())
        random->Stream(kLayoutStream).Shuffle32(impactOrder.entries.data(), static_cast<std::uint32_t>(n));
    const Real ring = rainRadius.Value() * kRingShare;
    const Real jitter = rainRadius.Value() * kJitterShare;
    // Of 6 impacts, index 5 goes near the centre and the other 5 share the ring, 6.28319 / 5 =
    // about 1.257 radians apart. impactsLeft was set before, so the centre one is still counted
    // and played.
    if (n > kRingOnlyImpacts) {
        const Real r1 = Draw();
        const Real r2 = Draw();
        impactX[n - 1].SetValue((r1 - 0.5f) * jitter);
        impactY[n - 1].SetValue((r2 - 0.5f) * jitter);
        --n;
    }
    const Real step = kFullTurn / static_cast<Real>(n);
    // One random turn for the whole ring, so waves do not line up while the spacing within a wave
    // stays even.
    const Real base = Draw() * kFullTurn;
    for (std::int32_t i = 0; i < n; ++i) {
        const Real angle = base + static_cast<Real>(i) * step;
        const Real r4 = Draw();
        const Real r5 = Draw();
        impactX[i].SetValue(RealCos(angle) * ring + (r4 - 0.5f) * jitter);
        impactY[i].SetValue(RealSin(angle) * ring + (r5 - 0.5f) * jitter);
    }
    RainImpact();
}

void WaveRain::RainImpact() {
    // Counting down first makes the order run from its end: 4 impacts use places 3, 2, 1 and 0.
    --impactsLeft;
    const std::uint32_t k = impactOrder[std::clamp(impactsLeft, 0, kMostImpacts - 1)];
    const char* const art = AreaEffectArt(GetTypeCode());
    // A saved game's shuffled order may name a place that is none. The impact is one of the
    // game's objects, made and ended at the same steps by every player and through a save; it
    // plays once and goes by itself.
    if (art != nullptr && k < static_cast<std::uint32_t>(kMostImpacts)) {
        const Real x = rainX.Value() + impactX[k].Value();
        const Real y = rainY.Value() + impactY[k].Value();
        if (PointEffect* const impact = CreatePointEffectOnGround(x, y, art, 0))
            EffectScheduleEnd(*impact, false);
    }
    if (impactsLeft < 1) {
        RainCheckEnd();
        return;
    }
    // The wave time is shared out among the impacts: 0.3 over 6 gives one every 0.05, the first of
    // them without a wait.
    impactTimer.Start(waveTime.Value() / static_cast<Real>(impactsPerWave), kImpactEvent, this, false, false);
}

void WaveRain::RainTick() {
    auto* const source = dynamic_cast<Unit*>(ResolveHandle(rainSource.Handle()));
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    // Keeps this object alive to the end of the tick, even if the damage leads to its removal.
    const platform::objects::RefPtr<Agent> keep(this);
    // Targets under kFactorTargets get a pass of their own with scaled damage, the rest a pass at
    // the full amount: damage 30 with factor 0.5 deals 15 and 30.
    if ((rainTargetFlags & kFactorTargets) != 0) {
        const DamageBand band{rainRadius.Value(), rainDamage.Value() * rainFactor.Value()};
        DamageArea(rainX.Value(), rainY.Value(), &band, 1, kRainDamageKind, 0, 1, kFactorTargets, source,
                   rainPlayer, &RainSparesNot, self);
    }
    if (const std::uint32_t others = rainTargetFlags & ~kFactorTargets) {
        const DamageBand band{rainRadius.Value(), rainDamage.Value()};
        DamageArea(rainX.Value(), rainY.Value(), &band, 1, kRainDamageKind, 0, 1, others, source, rainPlayer,
                   &RainSparesNot, self);
    }
    if (--ticksLeft > 0) {
        tickTimer.Start(rainInterval.Value(), kTickEvent, this, false, false);
        return;
    }
    RainCheckEnd();
}

// Answers whether the tick may hurt the unit. A unit already marked is spared, even by a stronger
// rain, which only raises the mark: a mark of 30 met by a rain of 50 becomes 50 with a new expiry,
// and the answer is still false. An equal or weaker rain leaves the mark as it is.
bool WaveRain::RainBuffUnit(Unit& unit) {
    const TypeCode code = RainBuffCode();
    if (auto* const carried = dynamic_cast<BuffBAOE*>(FindAbility(unit, code, false, false, true, true))) {
        if (carried->areaValue.Value() < rainDamage.Value()) {
            carried->areaValue.SetValue(rainDamage.Value());
            carried->AreaBuffChangeExpiry(rainInterval.Value());
        }
        return false;
    }
    auto* const buff = dynamic_cast<BuffBAOE*>(CreateAgent(code));
    // A mark that cannot be made does not save the unit from the damage.
    if (buff == nullptr) return true;
    buff->AreaBuffAttach(unit, rainInterval.Value(), rainDamage.Value());
    AddAbilityAndNotify(unit, *buff);
    return true;
}

void WaveRain::RainStop() {
    const std::int32_t notBegun = wavesLeft;
    wavesLeft = 0;
    waveTimer.Cancel();
    // Waves not begun take their ticks with them, while a wave that has fallen keeps its own. With
    // 5 waves, 2 begun and 1 tick dealt, 4 - 3 = 1 tick is still to come.
    ticksLeft -= notBegun;
    if (ticksLeft <= 0) tickTimer.Cancel();
    // Ends the rain now if nothing is pending; otherwise the last impact or tick makes this check
    // again.
    RainCheckEnd();
}

void WaveRain::RainCheckEnd() {
    if (wavesLeft < 1 && impactsLeft < 1 && ticksLeft < 1) Remove();
}

void WaveRain::Remove() {
    waveTimer.Cancel();
    impactTimer.Cancel();
    tickTimer.Cancel();
    // When the handle no longer resolves to this object, the removal is already done, and the
    // sound and the agent must not be ended twice.
    if (ResolveHandle(Handle()) != this) return;
    LoopNamedSound(RainLoopSound(GetTypeCode()), rainX.Value(), rainY.Value(), false);
    RemoveAgent(this);
}

void WaveRain::DeliverEvent(platform::objects::Event& event) {
    // Any of the three handlers may end in Remove, so the object is held until the handler has
    // returned.
    const platform::objects::RefPtr<Agent> keep(this);
    switch (event.code) {
        case kWaveEvent:
            RainWave();
            return;
        case kTickEvent:
            RainTick();
            return;
        case kImpactEvent:
            RainImpact();
            return;
        default:
            return;
    }
}

TESSERA_BIND_CLASS(WaveRain, "XHbz")
TESSERA_BIND_CLASS(WaveRainXErf, "XErf")
TESSERA_BIND_CLASS(BuffBHbz, "BHbz")
TESSERA_BIND_CLASS(BuffBNrf, "BNrf")

}  // namespace tessera
