/*
 * Runs a field from FieldStart to FieldStop through the events of its timers and its listener. The
 * listener, held in watch, is the shared state: it is non-null while the field runs and holds the
 * units counted inside. A unit entering is asked through FieldEnter and attached to watch when
 * that returns 1; leaving, changing to an unaccepted owner or the field's stop detaches it and
 * calls FieldLeave. Attaching and counting must stay paired, because the per-unit ability is
 * shared between fields by an overlap count.
 */
#include "sim/abilities/classes/areas/effect_xetq_field.h"

#include <vector>

#include "game/game_random.h"
#include "object/agent_event.h"
#include "object/agent_link.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/watcher_objects.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/areas/area_presentation.h"
#include "sim/abilities/classes/areas/field_overlap.h"
#include "sim/abilities/classes/areas/field_unit_abilities.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

// A refused unit of the strikes still takes this hit from the caster, so it knows who tried.
constexpr std::uint32_t kRefusedHitFlags = 16;

}  // namespace

// The handle is resolved anew on each call, so a caster that has gone gives null and callers must
// allow for it.
Unit* FieldXEtq::CasterUnit() const {
    return AsUnit(ResolveHandle(caster.Handle()));
}

void FieldXEtq::FieldStart(const FieldSetup& setup) {
    abilityCode = setup.ability != nullptr ? setup.ability->code : 0;
    InitAtPoint({setup.x, setup.y, 0}, kRealZero, AreaEffectArt(abilityCode), true, 0);
    if (position.ResolveBody() == nullptr) {
        TypeRegistry* const registry = GetTypeRegistry();
        if (registry != nullptr && registry->Engine() != nullptr)
            position.SetFromBody(CreatePathBody(*registry->Engine(), GetAgentLink(this), false));
    }
    position.SetPosition({setup.x, setup.y});
    radius.SetValue(setup.area);
    amount.SetValue(setup.amount);
    period.SetValue(setup.period);
    fieldTargetFlags = setup.targetFlags;
    // The player is kept apart from the caster, so the target rules can still be asked once the
    // caster is gone.
    fieldPlayer = setup.caster != nullptr ? setup.caster->OwnerPlayerIndex() : 0;
    SetToLiveAgent(caster, setup.caster);
    fieldOrderId = setup.orderId;
    SetToLiveAgent(ability, setup.ability);
    // The beat repeats each second, while the end timer fires once.
    tickTimer.Start(kTickInterval, kTickEvent, this, true, false);
    endTimer.Start(setup.duration, kDurationEndEvent, this, false, false);
    // Comes after the position and radius are set, since the listener is created from both.
    position.CreatePositionListenerRef(watch, static_cast<std::int32_t>(kUnitEnteredEvent), nullptr, this,
                                       radius.Value(), 0);
    LoopAreaSound(abilityCode, point.x, point.y, true);
}

void FieldXEtq::FieldStop() {
    // A null watch means the field has stopped already, which makes a second call harmless.
    if (!watch) return;
    // Holds the field alive until the method returns, although RemoveAgent is called on it at the
    // end.
    const platform::objects::RefPtr<Agent> keep(this);
    OnFieldStop();
    tickTimer.Cancel();
    endTimer.Cancel();
    // The units are copied to a list first, because the loop detaches them from the very listener
    // that holds them.
    std::vector<TypedRef<CodeFromString("+aga")>> held;
    watch->CollectAgents(held);
    for (TypedRef<CodeFromString("+aga")>& entry : held) {
        Unit* const unit = AsUnit(entry.Get());
        if (unit == nullptr) continue;
        watch->DetachFrom(unit->position, this);
        FieldLeave(*unit);
    }
    watch->UnregisterAll();
    watch = nullptr;
    LoopAreaSound(abilityCode, point.x, point.y, false);
    // Skips the removal when the handle no longer leads to this field, so it is not removed twice.
    if (ResolveHandle(Handle()) == this) RemoveAgent(this);
}

// The target rules come first, so a unit they refuse leaves claimed false and its abilities are
// never asked about the order.
bool FieldXEtq::Admits(Unit& unit, bool* const claimed) {
    *claimed = false;
    Unit* const source = CasterUnit();
    if (CheckTargetAllowed(unit, fieldTargetFlags, nullptr, fieldPlayer) != order_status::kAccepted)
        return false;
    // Without a caster, just the units of the field's own player count as allies.
    const bool ally =
        source != nullptr ? IsUnitAllyOf(*source, unit) : unit.OwnerPlayerIndex() == fieldPlayer;
    if (SparesAlliesImmunity() && ally) return true;
    *claimed =
        GetUnitServices().DispatchToAbilities(unit, fieldOrderId, ResolveHandle(ability.Handle())) != 0;
    return !*claimed;
}

// The result tells DeliverEvent whether to attach the unit. It stays 1 even when the ability
// cannot be created, so the unit is still watched and leaves the usual way.
std::int32_t FieldXEtq::FieldEnter(Unit& unit) {
    bool claimed = false;
    if (!Admits(unit, &claimed)) return 0;
    ListenForOwnerChange(unit, *this, true);
    if (AbilityAEtr* const carried = CarriedBy<AbilityAEtr>(unit)) {
        // The carried ability keeps the rate it was attached with. An amount of 20 over a period
        // of 2 gives 10 life a second, under one field or two.
        ++carried->overlapCount;
        return 1;
    }
    auto* const regen = dynamic_cast<AbilityAEtr*>(CreateAgent(AbilityAEtr::kTypeCode));
    if (regen == nullptr) return 1;
    regen->RegenAttach(unit, AbilityAEtr::RateOf(amount.Value(), period.Value()));
    AddAbility(unit, *regen);
    return 1;
}

void FieldXEtq::FieldLeave(Unit& unit) {
    ListenForOwnerChange(unit, *this, false);
    LetGo<AbilityAEtr>(unit);
}

bool FieldXEtq::AdmitsOrWarns(Unit& unit) {
    bool claimed = false;
    if (Admits(unit, &claimed)) return true;
    // Separates the two refusals: a unit the target rules turned down gets no hit.
    if (claimed) {
        DamageInfo hit = InitDamageInfo(kRealZero, 0, CasterUnit(), kRefusedHitFlags, 0);
        GetUnitServices().DamageUnit(unit, hit);
    }
    return false;
}

std::int32_t FieldXEsf::FieldEnter(Unit& unit) {
    if (!AdmitsOrWarns(unit)) return 0;
    ListenForOwnerChange(unit, *this, true);
    // Drawn before the check for a carried ability, so each admitted entry moves the stream by one
    // draw, even when the delay goes unused. Moving it below would shift the later draws.
    const Real delay = RandomFloatInRange(kStrikeStream);
    if (AbilityAEsd* const carried = CarriedBy<AbilityAEsd>(unit)) {
        ++carried->overlapCount;
        return 1;
    }
    auto* const strikes = dynamic_cast<AbilityAEsd*>(CreateAgent(AbilityAEsd::kTypeCode));
    if (strikes == nullptr) return 1;
    strikes->StrikesAttach(unit, CasterUnit(), amount.Value(), period.Value(), delay);
    AddAbility(unit, *strikes);
    return 1;
}

void FieldXEsf::FieldLeave(Unit& unit) {
    ListenForOwnerChange(unit, *this, false);
    LetGo<AbilityAEsd>(unit);
}

// Asks the target rules alone, not the immunity question, and can only drop a unit, not take one
// in. Units this field does not hold are passed over.
void FieldXEtq::OwnerChanged(Unit& unit) {
    if (!watch || !watch->ContainsRef(&unit.position)) return;
    if (CheckTargetAllowed(unit, fieldTargetFlags, nullptr, fieldPlayer) == order_status::kAccepted) return;
    watch->DetachFrom(unit.position, this);
    FieldLeave(unit);
}

void FieldXEtq::DeliverEvent(platform::objects::Event& event) {
    // FieldStop may remove the field during this call, so a reference is held until it returns.
    const platform::objects::RefPtr<Agent> keep(this);
    const auto* const report = dynamic_cast<const AgentEvent*>(&event);
    Unit* const unit = report != nullptr ? AsUnit(report->partner) : nullptr;
    switch (event.code) {
        case kTickEvent:
            // The beat the computer player's use of the spell listens to on the caster.
            return;
        case kDurationEndEvent:
            FieldStop();
            return;
        case kUnitEnteredEvent:
            // A repeated entry for a unit already held is ignored; otherwise this field would
            // raise the overlap count twice and lower it once, and the ability would outlive it.
            if (unit != nullptr && watch && !watch->ContainsRef(&unit->position) && FieldEnter(*unit) != 0)
                watch->AttachTo(unit->position, static_cast<std::int32_t>(kUnitLeftEvent), this);
            return;
        case kUnitLeftEvent:
            if (unit == nullptr) return;
            if (watch) watch->DetachFrom(unit->position, this);
            FieldLeave(*unit);
            return;
        // Here the unit is the event's subject, while entering and leaving name it as the partner.
        case kOwnerChangedEvent:
            if (Unit* const changed = report != nullptr ? AsUnit(report->subject) : nullptr)
                OwnerChanged(*changed);
            return;
        default:
            TwoPointEffect::DeliverEvent(event);
    }
}

TESSERA_BIND_CLASS(FieldXEtq, "XEtq")
TESSERA_BIND_CLASS(FieldXEsf, "XEsf")

}  // namespace tessera
