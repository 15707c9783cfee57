/*
 * Starts a rain effect for a cast and makes the cast last as long as the rain. SpellEffect copies
 * the level's numbers into a setup for the new effect, which then runs on its own timers.
 * rainEffect keeps the link to it, so that an interrupted cast can stop it.
 */
#include "sim/abilities/classes/rains/ability_ahbz_wave_rain_spell.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/classes/rains/effect_xhbz_wave_rain.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// The caster's channelling: animation 9 with tag 13 for the call.
constexpr std::int32_t kChannelAnimation = 9;
constexpr std::int32_t kChannelTagBits = 0x400;
constexpr std::int32_t kStandAnimation = 4;

}  // namespace

TypeCode AbilityAHbz::RainCode() const {
    return WaveRain::kTypeCode;
}

TypeCode AbilityANrf::RainCode() const {
    return WaveRainXErf::kTypeCode;
}

void AbilityAHbz::SetRainBackswing() {
    // The wave count is cut to a whole number just as in SpellEffect, so cast and rain agree: 6.9
    // waves at an interval of 1 + 0.5 give 6 x 1.5 = 9.
    castBackswing.SetValue(static_cast<Real>(static_cast<std::int32_t>(LevelValue(1))) *
                           (LevelValue(5) + durationBonus.Value()));
}

void AbilityAHbz::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    SetRainBackswing();
}

void AbilityAHbz::AbilityLevelUp() {
    AbilityAAsm::AbilityLevelUp();
    SetRainBackswing();
}

void AbilityAHbz::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    auto* const rain = dynamic_cast<WaveRain*>(CreateAgent(RainCode()));
    if (rain == nullptr) return;
    SetToLiveAgent(rainEffect, rain);
    RainSetup setup;
    setup.x = targetX.Value();
    setup.y = targetY.Value();
    setup.radius = LevelValue(7);
    setup.waves = static_cast<std::int32_t>(LevelValue(1));
    setup.interval = LevelValue(5) + durationBonus.Value();
    setup.damage = LevelValue(2);
    setup.firstTickDelay = kFirstTickDelay;
    setup.impactsPerWave = static_cast<std::int32_t>(LevelValue(3));
    setup.waveTime = kWaveTime;
    setup.factor = LevelValue(4);
    setup.source = caster;
    setup.targetFlags = targetFlags;
    setup.orderId = GetOrderId();
    // RainInit drops the first wave itself, so the setup has to be complete before this call.
    rain->RainInit(setup);
    // The flag decides only whether the caster's pose repeats; the rain falls either way.
    if ((flags & kFlagSwitchedOn) != 0) channelTimer.Start(kChannelBeat, kChannelEvent, this, true, false);
}

void AbilityAHbz::OnCastInterrupted() {
    AbilityAAsm::OnCastInterrupted();
    if (Unit* const caster = OwnerUnitOfAbility()) caster->AnimationKindSecond(kStandAnimation, 0, 1);
    // Resolved before the field is cleared, which would lose the handle. It is null when the rain
    // has already ended by itself.
    auto* const rain = dynamic_cast<WaveRain*>(ResolveHandle(rainEffect.Handle()));
    rainEffect.Set(nullptr, 0);
    if (rain != nullptr) rain->RainStop();
    channelTimer.Cancel();
    rainChannelWord = 0;
}

void AbilityAHbz::DeliverEvent(platform::objects::Event& event) {
    // Only the pose beat is handled here; other events must still reach the base.
    if (event.code != kChannelEvent) {
        AbilityAAsm::DeliverEvent(event);
        return;
    }
    if (Unit* const caster = OwnerUnitOfAbility())
        caster->AnimationKindSecond(kChannelAnimation, kChannelTagBits, 1);
}

TESSERA_BIND_CLASS(AbilityAHbz, "AHbz")
TESSERA_BIND_CLASS(AbilityANrf, "ANrf")

}  // namespace tessera
