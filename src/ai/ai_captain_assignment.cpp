// The script asks for so many units of a type in a captain's group: those already in it are kept
// (wounded ones of the attack group go to the defense), and free units of the type are recruited,
// healthy ones first.

#include <array>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_captain_members.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_list.h"
#include "ai/ai_unit_record.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "sim/abilities/classes/rooting/ability_aroo_rooting.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr OrderId kOrderAttackRandomTarget = 0xD000E;
constexpr std::uint32_t kUnitFlagHeldElsewhere = 0x2000000;

// The types that count as one another's: a form and its second form.
constexpr std::array<std::array<TypeCode, 2>, 3> kAlternateForms = {{
    {CodeFromString("edoc"), CodeFromString("edcm")},
    {CodeFromString("edot"), CodeFromString("edtm")},
    {CodeFromString("ugar"), CodeFromString("ugrm")},
}};

TypeCode AlternateForm(const TypeCode type) {
    for (const auto& [form, second] : kAlternateForms)
        if (form == type) return second;
    return 0;
}

bool IsWounded(const Unit& unit) {
    return LifeRatio(unit) < 0.5f;
}

void QueueJob(Unit& unit, const std::int32_t player) {
    if (Order* const job = CreateOrder(AICaptain::kOrderJob, player)) QueueUnitOrder(unit, job, true, true);
}

// A recruit that can pull up its roots does so first and asks for its job at once; any other
// queues its job.
void JoinOrders(Unit& unit, const std::int32_t player) {
    if (FindAbility(unit, AbilityAroo::kTypeCode, true, false, true, false) == nullptr) {
        QueueJob(unit, player);
        return;
    }
    if (Order* const uproot = CreateOrder(AbilityAroo::kOrderUproot, player))
        QueueUnitOrder(unit, uproot, true, true);
    if (Order* const job = CreateOrder(AICaptain::kOrderJob, player)) IssueUnitOrderNow(unit, job);
}

// A worker on a lumber round hands its load in first, then asks for its job.
void HandInLumber(Unit& unit, const std::int32_t player) {
    if (Order* const handIn = CreateOrder(AbilityAhrr::kOrderReturnOnly, player))
        QueueUnitOrder(unit, handIn, true, true);
    if (Order* const job = CreateOrder(AICaptain::kOrderJob, player)) IssueUnitOrderNow(unit, job);
}

bool IsRecruitable(const Unit& unit, const AICaptain& captain) {
    if (unit.IsDead() || IsUnitStructure(unit)) return false;
    if ((unit.unitFlags & (kUnitFlagHeldElsewhere | kUnitFlagSecondRecord)) != 0) return false;
    if (captain.HasMember(unit)) return false;
    if (IsWorkerUnit(unit)) {
        const std::int32_t activity = UnitActivityOf(unit);
        if (activity != unit_activity::kIdle && activity != unit_activity::kGatheringGold) return false;
    }
    const Order* const order = ResolveOrder(unit.currentOrder);
    return order == nullptr ||
           (order->orderId != AICaptain::kOrderAttackMove && order->orderId != kOrderAttackRandomTarget);
}

}  // namespace

bool AIPlayer::AssignToCaptain(AICaptain& captain, const std::int32_t count, const TypeCode type) {
    std::int32_t remaining = count;
    const std::array<TypeCode, 2> forms = {type, AlternateForm(type)};
    // Collected first: moving a unit between groups changes the lists being walked.
    const auto unitsOf = [&](const TypeCode form) {
        std::vector<Unit*> units;
        if (form == 0) return units;
        ForEachUnit(*this, [&](Unit& unit) {
            if (UnitTypeOf(unit) == form && AIRecordOf(unit) != nullptr) units.push_back(&unit);
            return true;
        });
        return units;
    };
    for (const TypeCode form : forms) {
        for (Unit* const unit : unitsOf(form)) {
            if (remaining <= 0) break;
            if (!captain.HasMember(*unit)) continue;
            if (captain.mode == AICaptain::kModeAttack && !CountsAsHero(*unit) && IsWounded(*unit)) {
                if (AICaptain* const defense = DefenseCaptain()) {
                    captain.RemoveUnit(*unit);
                    defense->AddUnit(*unit);
                    QueueJob(*unit, captain.playerIndex);
                    continue;
                }
            }
            if (IsOnALumberRound(*unit)) {
                HandInLumber(*unit, captain.playerIndex);
                continue;
            }
            --remaining;
        }
    }
    for (const bool healthyOnly : {true, false}) {
        for (const TypeCode form : forms) {
            for (Unit* const unit : unitsOf(form)) {
                if (remaining <= 0) break;
                if (!IsRecruitable(*unit, captain)) continue;
                if (IsWounded(*unit)) {
                    if (healthyOnly) continue;
                    if ((aiFlags & kFlagWoundedCountInPlace) != 0) {
                        --remaining;
                        continue;
                    }
                }
                // A lumber worker on its round is not taken; the attack group has it hand in.
                if (IsOnALumberRound(*unit)) {
                    if (captain.mode == AICaptain::kModeAttack) HandInLumber(*unit, captain.playerIndex);
                    continue;
                }
                const UnitAIRecord* const record = AIRecordOf(*unit);
                const AICaptain* const other =
                    record != nullptr ? ResolveAs<AICaptain>(record->captain) : nullptr;
                if (other != nullptr && other != &captain && other->mode >= captain.mode &&
                    other->HasMember(*unit))
                    continue;
                captain.AddUnit(*unit);
                JoinOrders(*unit, captain.playerIndex);
                --remaining;
            }
        }
    }
    if (remaining > 0) {
        captain.captainFlags &= ~AICaptain::kFlagReady;
        return false;
    }
    return true;
}

}  // namespace tessera
