#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"

#include <iterator>

#include "game/game.h"
#include "game/simulation_events.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"
#include "sim/abilities/classes/economy/ability_artn_resource_depot.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_event_dispatch.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_type_cache.h"

namespace tessera {
namespace {

// The completion notices by race (0 and the races beyond the table take the first).
constexpr const char* kCompletionNotices[] = {"ConstructionComplete"};

}  // namespace

const char* AbilityABnP::CompletionNotice(const std::int32_t race) {
    constexpr std::int32_t count = static_cast<std::int32_t>(std::size(kCompletionNotices));
    return kCompletionNotices[race >= 0 && race < count ? race : 0];
}

void AbilityABnP::BeginConstruction(Unit& unit, const Real buildTime) {
    const Real maximum = unit.GetLifeMaximum();
    unit.life.SetValue(maximum * kStartingLifeShare);
    keptRegeneration.SetValue(unit.lifeRegenRate.Value());
    AbilityAInP::BeginConstruction(unit, buildTime);
    GrowLifeOverRemainingTime(unit);
}

void AbilityABnP::GrowLifeOverRemainingTime(Unit& unit) {
    // The rest of the life comes as regeneration at the rate that fills it when the countdown ends
    // (the life's maximum stops it there).
    const Real remaining = RemainingBuildTime();
    const Real missing = unit.GetLifeMaximum() - unit.GetLife();
    const Real growth = remaining > kRealZero && missing > kRealZero ? missing / remaining : kRealZero;
    unit.lifeRegenRate.SetValue(growth);
    unit.SetLifeRate(growth);
}

void AbilityABnP::OnPaused() {
    AbilityAInP::OnPaused();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->lifeRegenRate.SetValue(kRealZero);
        owner->SetLifeRate(kRealZero);
    }
}

void AbilityABnP::OnResumed() {
    AbilityAInP::OnResumed();
    if (Unit* const owner = OwnerUnitOfAbility()) GrowLifeOverRemainingTime(*owner);
}

void AbilityABnP::CompleteConstruction() {
    Unit* const owner = OwnerUnitOfAbility();
    const auto* const build = dynamic_cast<const AbilityABld*>(ResolveHandle(builder.Handle()));
    const ObjectHandle builderUnit = build != nullptr && build->OwnerUnitOfAbility() != nullptr
                                         ? build->OwnerUnitOfAbility()->Handle()
                                         : ObjectHandle{};
    if (owner != nullptr) {
        owner->lifeRegenRate.SetValue(keptRegeneration.Value());
        UpdateLifeRegeneration(*owner);
        AppendGameEvent(
            ConstructionNoticeDue{owner->Handle(), CompletionNotice(GetUnitTypeRace(owner->typeRecord))});
    }
    const ObjectHandle structure = owner != nullptr ? owner->Handle() : ObjectHandle{};
    AbilityAInP::CompleteConstruction();
    // The finished structure may be a depot: the workers hear of it once the builder is out.
    if (auto* const depot = dynamic_cast<Unit*>(ResolveHandle(structure)))
        AnnounceDepot(*depot, dynamic_cast<Unit*>(ResolveHandle(builderUnit)));
}

void AbilityABnP::OnAbilityRemoved(const Agent& ability) {
    AbilityAInP::OnAbilityRemoved(ability);
    Unit* const owner = OwnerUnitOfAbility();
    if (&ability != this || owner == nullptr || builder.IsEmpty()) return;
    auto* const build = dynamic_cast<AbilityABld*>(ResolveHandle(builder.Handle()));
    builder.Clear();
    if (build != nullptr)
        build->ReleaseFromSite(*owner, (owner->unitFlags & kUnitFlagUnderConstruction) != 0);
}

TESSERA_BIND_CLASS(AbilityABnP, "ABnP")

}  // namespace tessera
