/*
 * Launches a beam at the cast target and remembers it by handle until a timer ends. SpellEffect
 * hands a unit target to AEmbLaunchBolt, which gives the beam and the timer the same lifetime; the
 * timer's event comes back through DeliverEvent to AEmbReleaseBolt.
 */
#include "sim/abilities/classes/abilities/ability_aemb_mana_burning_beam.h"

#include <algorithm>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/beam_missiles.h"
#include "sim/abilities/classes/effects/effect_memb_mana_burning_beam.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

constexpr std::int32_t kAmountSlot = 1;
constexpr std::int32_t kDurationSlot = 5;

}  // namespace

void AbilityAEmb::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) AEmbLaunchBolt(*target);
}

void AbilityAEmb::AEmbLaunchBolt(Unit& target) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    auto* const bolt = dynamic_cast<TimedObjectMEmb*>(CreateAgent(TimedObjectMEmb::kTypeCode));
    if (bolt == nullptr) return;
    BeamLaunchRecord record;
    record.source = owner;
    record.target = &target;
    // The beam lasts at least as long as the burn delay, so that it is not over before its burn is
    // due: a level duration of 0.1 becomes 0.25, one of 2 stays 2.
    const Real lifetime = std::max(LevelValue(kDurationSlot), kBurnDelay);
    bolt->MEmbStart(record, LevelValue(kAmountSlot), kBurnDelay, lifetime);
    SetToLiveAgent(embersHandle, bolt);
    embersTimer.Start(lifetime, kReleaseEvent, this, false, false);
    GetAbilityServices().AttachAbilityEffectToUnit(*this, target);
}

void AbilityAEmb::AEmbReleaseBolt() {
    embersTimer.Cancel();
    SetToLiveAgent(embersHandle, nullptr);
    RefreshOwnerCommandCard();
}

TimedObjectMEmb* AbilityAEmb::CurrentBolt() const {
    // Null once the handle is cleared or no longer resolves to a beam, so callers must test the
    // result.
    return dynamic_cast<TimedObjectMEmb*>(ResolveHandle(embersHandle.Handle()));
}

void AbilityAEmb::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kReleaseEvent) {
        AEmbReleaseBolt();
        return;
    }
    AbilityAAsm::DeliverEvent(event);
}

TESSERA_BIND_CLASS(AbilityAEmb, "AEmb")

}  // namespace tessera
