#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"

#include <iterator>

#include "base/real_math.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_raise.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"
#include "sim/abilities/classes/economy/ability_artn_resource_depot.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

// The completion notices by race (0 and the races beyond the table take the first).
constexpr const char* kCompletionNotices[] = {"ConstructionComplete"};
// A payment due sooner than this stays timed as it is when the payments are spread again.
constexpr Real kKeepPaymentDueWithin = 1.0f;

Player* PlayerOf(const Unit& unit) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(unit.ownerIndex) : nullptr;
}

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
    // The countdown starts with the first builder's contribution.
    if (!IsRunning()) HoldWork();
    Retime();
}

bool AbilityABnP::HasBuilders() const {
    return RealAbs(builderCount.Value()) >= kRateEpsilon;
}

bool AbilityABnP::IsRunning() const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr && (owner->unitFlags & kUnitFlagUnderConstruction) != 0 && pauseCount <= 0 &&
           !IsWaitingForPayment() && HasBuilders();
}

void AbilityABnP::StopPayments() {
    goldTimer.Cancel();
    lumberTimer.Cancel();
}

void AbilityABnP::Retime() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (!IsRunning()) {
        StopPayments();
        return;
    }
    GrowLifeOverRemainingTime(*owner);
    const Real rate = progressRate.Value();
    const Real total = progressTotal.Value();
    if (RealAbs(builderCount.Value()) < kRateEpsilon || total <= kRealZero || RealAbs(rate) < kRateEpsilon) {
        goldInterval.SetValue(kRealZero);
        lumberInterval.SetValue(kRealZero);
        StopPayments();
        return;
    }
    // The contributions are paid off unit by unit over the build time at this rate.
    const Real span = total / rate;
    goldInterval.SetValue(SafeDivide(span, contributedGold.Value()));
    lumberInterval.SetValue(SafeDivide(span, contributedLumber.Value()));
    for (const bool gold : {true, false}) {
        const TimerMember& timer = gold ? goldTimer : lumberTimer;
        if (!IsRunning()) return;
        if (!timer.IsScheduled() || timer.GetRemaining() > kKeepPaymentDueWithin) PayNextUnit(gold);
    }
}

void AbilityABnP::PayNextUnit(const bool gold) {
    TimerMember& timer = gold ? goldTimer : lumberTimer;
    timer.Cancel();
    Unit* const owner = OwnerUnitOfAbility();
    Player* const player = owner != nullptr ? PlayerOf(*owner) : nullptr;
    if (player == nullptr) return;
    const std::int32_t cost =
        gold ? GetUnitTypeGoldCost(owner->typeRecord) : GetUnitTypeLumberCost(owner->typeRecord);
    std::uint32_t& paid = gold ? goldPaid : lumberPaid;
    const Real contributed = (gold ? contributedGold : contributedLumber).Value();
    // Nothing more is owed once the cost is paid, and nothing is asked for what no builder brings
    // or once the work is done.
    if (static_cast<std::int32_t>(paid) >= cost || contributed < kRateEpsilon ||
        progressLeft.GetValue() < kLeftEpsilon)
        return;
    const std::uint32_t stat = gold ? kStatGold : kStatLumber;
    // The player's resources are kept in tenths: a unit is ten of them.
    if (player->Stat(stat) / 10 < 1) {
        HoldForPayment();
        return;
    }
    player->AddResource(stat, -1);
    ++paid;
    const Real interval = (gold ? goldInterval : lumberInterval).Value();
    if (static_cast<std::int32_t>(paid) < cost && RealAbs(interval) >= kRateEpsilon)
        timer.Start(interval, gold ? kPayGoldEvent : kPayLumberEvent, this, false, false);
}

void AbilityABnP::ShowProgress(const bool running) {
    if (Unit* const owner = OwnerUnitOfAbility()) TimeBuildAnimation(*owner, running);
}

void AbilityABnP::HoldForPayment() {
    flags |= kFlagWaitingForPayment;
    HoldWork();
}

void AbilityABnP::HoldWork() {
    ShowProgress(false);
    StopProgress();
    goldInterval.SetValue(kRealZero);
    lumberInterval.SetValue(kRealZero);
    StopPayments();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->lifeRegenRate.SetValue(kRealZero);
        owner->SetLifeRate(kRealZero);
    }
}

void AbilityABnP::AddBuilderContribution(const Real work, const Real gold, const Real lumber) {
    contributedWork.SetValue(contributedWork.Value() + work);
    contributedGold.SetValue(contributedGold.Value() + gold);
    contributedLumber.SetValue(contributedLumber.Value() + lumber);
    const bool wasRunning = IsRunning();
    builderCount.SetValue(builderCount.Value() + 1.0f);
    flags &= ~kFlagWaitingForPayment;
    // The countdown goes on where it was held (unless the ability is paused as well).
    if (!wasRunning && IsRunning()) {
        AbilityAInP::OnResumed();
        ShowProgress(true);
    }
    Retime();
}

void AbilityABnP::RemoveBuilderContribution(const Real work, const Real gold, const Real lumber) {
    contributedWork.SetValue(contributedWork.Value() - work);
    contributedGold.SetValue(contributedGold.Value() - gold);
    contributedLumber.SetValue(contributedLumber.Value() - lumber);
    const bool wasRunning = IsRunning();
    builderCount.SetValue(builderCount.Value() - 1.0f);
    // The last builder gone, the site waits as it stands: it neither grows nor pays until a
    // builder comes back, so that it is never finished for less than its cost.
    if (wasRunning && !IsRunning()) HoldWork();
    if (!IsWaitingForPayment()) Retime();
}

void AbilityABnP::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kPayGoldEvent || event.code == kPayLumberEvent) {
        if (IsRunning()) PayNextUnit(event.code == kPayGoldEvent);
        return;
    }
    AbilityAInP::DeliverEvent(event);
}

std::int32_t AbilityABnP::PaidCost(const bool gold) const {
    return static_cast<std::int32_t>(gold ? goldPaid : lumberPaid);
}

void AbilityABnP::RefreshBuildState() {
    AbilityAInP::RefreshBuildState();
    Retime();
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
    StopPayments();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->lifeRegenRate.SetValue(kRealZero);
        owner->SetLifeRate(kRealZero);
    }
}

void AbilityABnP::OnResumed() {
    // A construction held for want of payment, or left by its builders, waits for a builder, not
    // for the resume.
    if (IsWaitingForPayment() || !HasBuilders()) return;
    AbilityAInP::OnResumed();
    Retime();
}

void AbilityABnP::CompleteConstruction() {
    Unit* const owner = OwnerUnitOfAbility();
    const auto* const build = dynamic_cast<const AbilityABld*>(ResolveHandle(builder.Handle()));
    const ObjectHandle builderUnit = build != nullptr && build->OwnerUnitOfAbility() != nullptr
                                         ? build->OwnerUnitOfAbility()->Handle()
                                         : ObjectHandle{};
    StopPayments();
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
    if (&ability == this) StopPayments();
    Unit* const owner = OwnerUnitOfAbility();
    if (&ability != this || owner == nullptr || builder.IsEmpty()) return;
    auto* const build = dynamic_cast<AbilityABld*>(ResolveHandle(builder.Handle()));
    builder.Clear();
    if (build != nullptr)
        build->ReleaseFromSite(*owner, (owner->unitFlags & kUnitFlagUnderConstruction) != 0);
}

TESSERA_BIND_CLASS(AbilityABnP, "ABnP")

}  // namespace tessera
