// The job order of a computer player's unit: it asks what to do next, and the harvest marks of
// its record send it to its town's mine or to a tree, a load home, or the unit back to its guard
// post.

#include "ai/ai_captain.h"
#include "ai/ai_carrier_return.h"
#include "ai/ai_found_units.h"
#include "ai/ai_guard_post.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_record.h"
#include "base/real_math.h"
#include "sim/abilities/autouse/unit_census.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"
#include "sim/abilities/classes/dwelling/ability_awha_tree_dweller.h"
#include "sim/abilities/classes/economy/ability_aaha_enter_and_work.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/abilities/classes/economy/ability_apgm_worked_mine.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/search_options.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

constexpr OrderId kOrderJob = 0xD0006;
constexpr Real kOwnTreeSearch = 1200.0f;

void QueueTargetOrder(Unit& unit, const OrderId id, const Agent& target) {
    OrderTargetArgs args;
    args.target = &target;
    if (Order* const order = CreateTargetOrder(id, unit.ownerIndex, args))
        QueueUnitOrder(unit, order, true, true);
}

void QueueReturn(Unit& unit) {
    if (Order* const order = CreateOrder(AbilityAhrr::kOrderReturnOnly, unit.ownerIndex))
        QueueUnitOrder(unit, order, true, true);
}

// The cached tree in turn, else the nearest the worker finds itself.
Agent* TreeFor(AIPlayer& player, Unit& unit, const AbilityAhrb& harvest) {
    if (Widget* const tree = player.NextTree()) return tree;
    return harvest.FindTreeNear(unit, kOwnTreeSearch, nullptr);
}

// Whether the worker was sent to a tree; without one it takes its load home.
bool SendToTree(AIPlayer& player, Unit& unit, UnitAIRecord& record, const AbilityAhrl& harvest) {
    Agent* const tree = TreeFor(player, unit, harvest);
    if (tree == nullptr) {
        QueueReturn(unit);
        return false;
    }
    // The captain no longer leads a worker sent to the trees.
    record.captain.Clear();
    QueueTargetOrder(unit, AbilityAhrb::kOrderSmart, *tree);
    return true;
}

void GoldWorkerStep(AIPlayer& player, Unit& unit, UnitAIRecord& record, const AbilityAhar& harvest) {
    if (harvest.carried != 0) {
        QueueReturn(unit);
        const Order* const current = ResolveOrder(unit.currentOrder);
        if (current != nullptr && current->orderId == AbilityAhrr::kOrderReturnOnly) {
            if (Order* const job = CreateOrder(kOrderJob, unit.ownerIndex)) IssueUnitOrderNow(unit, job);
        }
        return;
    }
    const AITownSite* const town = ResolveAs<AITownSite>(record.town);
    if (town == nullptr) return;
    if (record.HasMark(UnitAIRecord::kMarkLumber) && SendToTree(player, unit, record, harvest)) return;
    if (player.SendToMine(unit, town->FirstMine(), true)) return;
    if (player.SendToMine(unit, town->SecondMine(), true)) return;
    player.SendToMine(unit, town->FirstMine(), false);
}

// The structure of the player that works the gold mine through its own mine (built over it), or
// null.
Unit* WorkedMineOver(const Unit& goldMine, const std::int32_t player) {
    const SearchWord options[] = {kSearchStructuresOnly, kSearchOwnedBy, SearchInt(player),
                                  kSearchEndOfOptions};
    for (Unit* const structure : FoundUnits(options)) {
        const auto* const worked = dynamic_cast<const AbilityApgm*>(
            FindAbility(*structure, AbilityApgm::kTypeCode, true, false, true, false));
        const AbilityAgld* const linked = worked != nullptr ? worked->LinkedMine() : nullptr;
        if (linked != nullptr && linked->OwnerUnitOfAbility() == &goldMine) return structure;
    }
    return nullptr;
}

// Whether the worker was sent into the town's mine: the mine itself when it takes the worker, else
// the player's mine built over it (a worked or an entangled mine). mayWork is the worker's own
// test of a mine: 0 when it may go in.
template <typename MineTest>
bool SendIntoMine(Unit& unit, Unit* const mine, const MineTest& mayWork) {
    if (mine == nullptr) return false;
    Unit* const worked = mayWork(*mine) == 0 ? mine : WorkedMineOver(*mine, unit.ownerIndex);
    if (worked == nullptr || mayWork(*worked) != 0) return false;
    QueueTargetOrder(unit, AbilityAhrb::kOrderHarvest, *worked);
    return true;
}

// A worker that goes into its mine to work: the first mine that takes it.
template <typename MineTest>
void EnteringWorkerStep(Unit& unit, const UnitAIRecord& record, const MineTest& mayWork) {
    const AITownSite* const town = ResolveAs<AITownSite>(record.town);
    if (town == nullptr) return;
    if (!SendIntoMine(unit, town->FirstMine(), mayWork)) SendIntoMine(unit, town->SecondMine(), mayWork);
}

// A worker that dwells where it gathers: marked for gold it rides into its town's entangled mine;
// else it goes into a tree, the cached one in turn or the nearest it finds, and without a tree it
// stays as it is (it carries nothing home).
void DwellerStep(AIPlayer& player, Unit& unit, const UnitAIRecord& record, AbilityAwha& dweller) {
    if (record.HasMark(UnitAIRecord::kMarkGold)) {
        EnteringWorkerStep(unit, record, [&dweller](Unit& mine) {
            return dweller.CheckTargetOrderForm(AbilityAhrb::kOrderHarvest, &mine);
        });
        return;
    }
    if (Agent* const tree = TreeFor(player, unit, dweller))
        QueueTargetOrder(unit, AbilityAhrb::kOrderSmart, *tree);
}

void LumberWorkerStep(AIPlayer& player, Unit& unit, UnitAIRecord& record, const AbilityAhrl& harvest) {
    // A worker in a group follows its captain.
    if (IsLive(record.captain)) return;
    if (ResolveAs<AITownSite>(record.town) == nullptr) return;
    SendToTree(player, unit, record, harvest);
}

}  // namespace

bool AIPlayer::SendToMine(Unit& unit, Unit* const mine, const bool checkOccupancy) {
    if (mine == nullptr) return false;
    const AbilityAgld* const gold = GoldMineOf(*mine);
    if (gold == nullptr) return false;
    // A mine whose shafts are all taken is passed over, unless every mine is.
    if (checkOccupancy && !gold->MineHasFreeShaft()) return false;
    QueueTargetOrder(unit, AbilityAhrb::kOrderHarvest, *mine);
    return true;
}

void AIPlayer::DispatchJob(Unit& unit) {
    UnitAIRecord* const record = AIRecordOf(unit);
    if (record == nullptr) return;
    const std::uint32_t kinds = HarvestKindBits(unit);
    if (const auto* const gold = dynamic_cast<const AbilityAhar*>(HarvestAbilityOf(unit));
        gold != nullptr && (kinds & kHarvestKindGold) != 0) {
        GoldWorkerStep(*this, unit, *record, *gold);
        return;
    }
    if (auto* const dweller =
            dynamic_cast<AbilityAwha*>(FindAbility(unit, AbilityAwha::kTypeCode, true, false, true, false));
        dweller != nullptr && (kinds & kHarvestKindThird) != 0) {
        DwellerStep(*this, unit, *record, *dweller);
        return;
    }
    if (const auto* const enter = dynamic_cast<const AbilityAaha*>(
            FindAbility(unit, AbilityAaha::kTypeCode, true, false, true, false));
        enter != nullptr && (kinds & kHarvestKindGoldSecond) != 0 &&
        record->HasMark(UnitAIRecord::kMarkGold)) {
        EnteringWorkerStep(unit, *record, [enter](Unit& mine) { return enter->CheckWorkTarget(&mine); });
        return;
    }
    if (const AbilityAhrl* const lumber = HarvestAbilityOf(unit);
        lumber != nullptr && (kinds & kHarvestKindLumber) != 0 &&
        record->HasMark(UnitAIRecord::kMarkLumber)) {
        LumberWorkerStep(*this, unit, *record, *lumber);
        return;
    }
    // A transport: passengers aboard go where they asked to be put down.
    auto* const carrier =
        dynamic_cast<AbilityAdro*>(FindAbility(unit, kCargoDropAbilityCode, true, false, true, false));
    if (carrier != nullptr && (unit.Flags() & AbilityAcar::kOwnerFlagCarrying) != 0 &&
        carrier->HoldsCargo() && carrier->UnloadAtStoredPoint(false))
        return;
    // A flyer that nothing holds down is repaired where it can be.
    if (IsFlyingUnit(unit) && SendToRepair(unit)) return;
    if (carrier != nullptr && AICarrierReturnStep(*carrier, unit)) return;
    // A member goes back to its group; a guard goes back to its post.
    if (AICaptain* const captain = ResolveAs<AICaptain>(record->captain)) {
        if (captain->HasMember(unit)) captain->TakeIdleMember(unit);
        return;
    }
    if (AIGuardPost* const post = ResolveAs<AIGuardPost>(record->guardPost)) post->TakeUnit(unit);
}

}  // namespace tessera
