/*
 * Runs the clock of a timed job and keeps the owner's other abilities switched off while it works.
 * BeginJob sets the total and the amount left, then StartProgress lets that amount fall at the
 * build rate until the done event is due. ChangeProgressRate and StopProgress act on the same run,
 * which exists as long as thresholdRef is set. The busy calls work on shared disable counts, so
 * each BeginOwnerBusy needs an EndOwnerBusy with the same alsoHide.
 */
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"

#include <limits>

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/player_requirements.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_raise.h"
#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "pathing/watcher_objects.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/call_to_arms/ability_amic_call_to_arms.h"
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// The stand animation a structure plays again when its work starts or ends.
constexpr std::int32_t kStandAnimation = 4;

// The owner's abilities a job spares from the unit-wide count.
void ChangeSpared(Unit& owner, AbilityABbs& self, const bool alsoHide, const bool disable) {
    // An owner without one of the spared abilities is skipped, so callers need not check which
    // ones it has.
    const auto change = [disable](UnitOwnedAgent* const agent, const bool hide) {
        AbilityOperations* const ability = agent != nullptr ? agent->AsAbility() : nullptr;
        if (ability == nullptr) return;
        if (disable) {
            ability->AbilityAddDisable(hide, 1);
        } else {
            ability->AbilityRemoveDisable(hide, 1);
        }
    };
    change(FindAbility(owner, AbilityAmic::kTypeCode), alsoHide);
    change(FindAbility(owner, AbilityARal::kTypeCode), alsoHide);
    // The job's own ability is never hidden by its work.
    change(&self, false);
    // The attack is spared by its own calls, with the hide choice passed as 1 or 0.
    const std::int32_t kind = alsoHide ? 1 : 0;
    if (disable) {
        DisableUnitAttack(owner, kind);
    } else {
        EnableUnitAttack(owner, kind);
    }
}

}  // namespace

// --- "ABbs" and "ABqu". ---
void AbilityABbs::SetOwnerSubscription(std::int32_t on) {
    Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr) return;
    if (on != 0) {
        owner->RegisterSubscription(kOwnerEventCode, static_cast<std::int32_t>(kOwnerEventCode), this);
        return;
    }
    owner->UnsubscribeEngineEvent(kOwnerEventCode, this);
}

std::int32_t AbilityABbs::GetUnitTypeStat5(std::uint32_t unitType) const {
    return GetUnitServices().GetUnitTypeStat5Value(unitType);
}

std::int32_t AbilityABbs::RefundedAmount(const std::int32_t cost, const Real share) {
    // A cost of 205 at a share of 0.75 is 153.75, so 153 is given back.
    return RealToInt32(static_cast<Real>(cost) * share);
}

std::uint32_t AbilityABbs::MenuOrderOfRace(const std::uint32_t order, const std::int32_t race) {
    if (order != kMenuOrder) return order;
    switch (race) {
        case 1:
            return 0xD001B;
        case 2:
            return 0xD001C;
        case 3:
            // The last two ids are crossed: race 3 gets 0xD001E and race 4 gets 0xD001D, so the id
            // can't be computed as order plus race.
            return 0xD001E;
        case 4:
            return 0xD001D;
        default:
            return order;
    }
}

std::uint32_t AbilityABbs::MenuOrderShown(const std::uint32_t order) const {
    const Unit* const owner = OwnerUnit(*this);
    // Without an owner the race counts as 0, which leaves the order unchanged.
    return MenuOrderOfRace(order, owner != nullptr ? GetUnitTypeRace(owner->typeRecord) : 0);
}

void AbilityABbs::BeginJob(const Unit& owner, const Real total) {
    progressTotal.SetValue(total);
    // The amount left is an engine value made with the job (a saved game brings its own back).
    if (progressLeft.ResolveValue() == nullptr) {
        progressLeft.Create(this, total, kRealZero, kRealLowest, kRealHighest);
    } else {
        progressLeft.SetValue(total);
    }
    Real rate = kRealZero;
    // The rate is read through the returned pointer, not from the local directly.
    StartProgress(*GetFlagScaledConstant(owner, &rate));
}

void AbilityABbs::StartProgress(const Real rate) {
    progressRate.SetValue(rate);
    // The rate is stored before this test, but a rate near 0 goes no further, as the division
    // below would give no usable time.
    if (RealAbs(rate) < kRateEpsilon) return;
    StopProgress();
    // With 60 left at a rate of 2 the time is 30; the value then changes by -2 and the run is
    // recorded with 31.
    const Real time = progressLeft.GetValue() / rate;
    // The value runs at the rate set on it; thresholdRef records the run and its end.
    progressLeft.SetRate(-rate);
    if (progressLeft.CreateThresholdListenerRef(thresholdRef, -rate, time + 1.0f) == nullptr) {
        // Without a run record the amount must not keep falling, so it is halted and no done event
        // is armed.
        progressLeft.SetRate(kRealZero);
        return;
    }
    progressLeft.CreateListenerRef(listenerRef, kRealZero, std::numeric_limits<Real>::lowest(),
                                   static_cast<std::int32_t>(kJobDoneEvent), this, 0);
}

void AbilityABbs::ChangeProgressRate(const Real rate) {
    progressRate.SetValue(rate);
    // With no run there is nothing to adjust; the stored rate is all that changes.
    if (RealAbs(rate) < kRateEpsilon || !thresholdRef) return;
    const Real left = progressLeft.GetValue();
    if (left < kLeftEpsilon) return;
    if (ValueWatchObject* const run = thresholdRef->Object()) {
        // The record and the value's own rate must change together. With 40 left and a new rate of
        // 4, the record gets -4 and 40 / 4 + 1 = 11. listenerRef stays as it is, because it was
        // made for the amount 0 and not for a time.
        run->parameters[0] = -rate;
        run->threshold = left / rate + 1.0f;
    }
    progressLeft.SetRate(-rate);
}

void AbilityABbs::StopProgress() {
    progressLeft.SetRate(kRealZero);
    // The listener is unregistered before its reference is dropped, so a stopped job leaves no
    // done event armed. With no run, both steps are skipped harmlessly.
    if (listenerRef) {
        listenerRef->Unregister();
        listenerRef = nullptr;
    }
    ReleaseAndDrop(thresholdRef);
}

void AbilityABbs::RefreshBuildState() {
    const Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    Real rate = kRealZero;
    // Changing the rate, rather than starting progress, keeps an idle ability from beginning a
    // run.
    ChangeProgressRate(*GetFlagScaledConstant(*owner, &rate));
}

void AbilityABbs::BeginOwnerBusy(Unit& owner, const bool alsoHide) {
    // The spared abilities are lowered first, so that the raise that follows leaves them where
    // they were and none of them is switched off on the way.
    ChangeSpared(owner, *this, alsoHide, false);
    ChangeAbilityDisableCount(owner, 0, false, true);
}

void AbilityABbs::EndOwnerBusy(Unit& owner, const bool alsoHide) {
    // The reverse order of the begin: a spared count at 0 dips to -1 and returns to 0, and never
    // passes through 1.
    ChangeAbilityDisableCount(owner, 0, false, false);
    ChangeSpared(owner, *this, alsoHide, true);
}

void AbilityABbs::ShowOwnerWorking(Unit& owner, const bool working) {
    if (working) {
        AddUnitAnimTag(owner, kWorkingTag);
    } else {
        RemoveUnitAnimTag(owner, kWorkingTag);
    }
    // Played after the tag has changed, in both directions, so that the animation starts with the
    // new set of tags.
    owner.AnimationKindFirst(kStandAnimation, 0, 1);
}

bool AbilityABbs::PlayerMeetsRequirements(const Player& player, const TypeCode code,
                                          const std::int32_t level) {
    // Answers before the player's requirements are looked up at all.
    if (IsGameSettingSet(kSettingNoTechTree)) return true;
    const RequirementsAnswer answer = PlayerRequirementsMet(player, code, level);
    // Both parts are needed for a waiver: the answer must allow it and the game setting must be
    // on.
    return answer.met || (answer.waivable && IsGameSettingSet(kSettingWaiveRequirements));
}

void AbilityABbs::TellOwnerPlayer(const Unit& owner, const std::int32_t message) {
    // The message is queued as a game event with the owner's index and race, not shown from here.
    AppendGameEvent(JobMessageDue{owner.ownerIndex, message, GetUnitTypeRace(owner.typeRecord)});
}

std::int32_t AbilityABbs::ListRefMembers(RefMemberContext* context) {
    // The parent returns the next free number. If that is 5, progressLeft becomes member 5 and a
    // derived class goes on from 6.
    const std::int32_t n = AbilityAAin::ListRefMembers(context);
    RegisterLinearValueMember(progressLeft, n, context, kRealZero, kRealLowest, kRealHighest, 0);
    return n + 1;
}

std::int32_t AbilityABbs::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = AbilityAAin::VisitRefMembers(context);
    // Must use the same number as ListRefMembers, so a member added to one has to be added to the
    // other at the same place.
    VisitRefMember(progressLeft, n, context);
    return n + 1;
}

TESSERA_BIND_CLASS(AbilityABbs, "ABbs")

}  // namespace tessera
