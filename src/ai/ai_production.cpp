// What a computer player asks to be made, by type code: a structure, put up by a worker at a site
// found round its town's gather point or else upgraded from one it has, a fallen hero revived, or
// a unit trained at a free producer. A failed site search holds every structure request back for
// ten seconds.

#include "ai/ai_captain.h"
#include "ai/ai_failed_towns.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_list.h"
#include "ai/ai_unit_record.h"
#include "game/game.h"
#include "game/player.h"
#include "sim/abilities/classes/abilities/ability_auns_unsummon.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/abilities/classes/construction/ability_arev_hero_revival.h"
#include "sim/abilities/classes/construction/ability_atrn_train_units.h"
#include "sim/abilities/classes/construction/ability_aupg_unit_upgrade.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr OrderId kOrderJob = 0xD0006;
constexpr Real kBuildRetryDelay = 10.0f;
constexpr TypeCode kMineStructure = CodeFromString("ugol");
constexpr TypeCode kFirstRaceWorker = CodeFromString("hpea");
constexpr std::uint32_t kClassBuilder = 0x100000;
constexpr std::int32_t kWorkerTraceLimit = 700;
// The way a group starts with before it has a worker. A candidate must be strictly shorter than
// this to be taken.
constexpr std::int32_t kNoWay = 9999;

bool IsHidden(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagHidden) != 0;
}

// Null when the unit has no build ability to resolve, and the callers use that as their test for a
// unit that cannot build.
AbilityABld* BuildAbilityOf(const Unit& unit) {
    return ResolveAs<AbilityABld>(unit.buildAbility);
}

const AbilityATrn* TrainAbilityOf(const Unit& unit) {
    return dynamic_cast<const AbilityATrn*>(
        FindAbility(unit, AbilityATrn::kTypeCode, true, false, true, false));
}

AbilityARes* ResearchAbilityOf(const Unit& unit) {
    return dynamic_cast<AbilityARes*>(FindAbility(unit, AbilityARes::kTypeCode, true, false, true, false));
}

AbilityArev* ReviveAbilityOf(const Unit& unit) {
    return dynamic_cast<AbilityArev*>(FindAbility(unit, AbilityArev::kTypeCode, true, false, true, false));
}

AbilityAupg* UpgradeAbilityOf(const Unit& unit) {
    return dynamic_cast<AbilityAupg*>(FindAbility(unit, AbilityAupg::kTypeCode, true, false, true, false));
}

// The player's fallen hero of the type that the reviver could take: dead, listed, not queued
// there yet.
Unit* FallenHeroFor(AbilityArev& reviver, const std::int32_t playerIndex, const TypeCode code) {
    const Player* const player = GetGame() != nullptr ? GetGame()->GetPlayer(playerIndex) : nullptr;
    if (player == nullptr) return nullptr;
    for (const Player::HeroEntry& entry : player->Heroes()) {
        if (entry[0] != static_cast<std::uint32_t>(code)) continue;
        // A hero entry holds the type code first and then the two parts of the hero's handle.
        const ObjectHandle handle{static_cast<std::int32_t>(entry[1]), static_cast<std::int32_t>(entry[2])};
        Unit* const hero = ResolveAs<Unit>(handle);
        // The search goes on, since another entry of the same type may still be a fallen hero.
        if (hero == nullptr || !hero->IsDead()) continue;
        const OrderCheckStatus status = reviver.CheckRevival(*hero, playerIndex);
        // Only these two answers rule the hero out. Any other status, even one that is not an
        // acceptance, still returns the hero and leaves the revive order to be tried.
        if (status != order_status::kNobody && status != AbilityArev::kStatusHeroUnavailable) return hero;
    }
    return nullptr;
}

// The job order behind whatever the unit was given.
void AppendJob(Unit& unit, const std::int32_t player) {
    if (Order* const job = CreateOrder(kOrderJob, player)) IssueUnitOrderNow(unit, job);
}

// The order in place of the unit's queue, and the job order behind it; false without an order.
bool OrderWithJob(Unit& unit, Order* const order, const std::int32_t player) {
    // Returning here leaves the unit's present queue alone; a job order is not added behind an
    // order that was never given.
    if (order == nullptr) return false;
    QueueUnitOrder(unit, order, true, true);
    AppendJob(unit, player);
    return true;
}

// The structure order: on the town's mine for the mine structure, else at the point.
bool OrderStructure(Unit& worker, const TypeCode code, const AITownSite& town, const Real x, const Real y,
                    const std::int32_t player) {
    Order* order = nullptr;
    // The mine structure takes the mine itself as its target, so x and y go unused for it. In both
    // cases the structure's type code serves as the order id, which CountBuilding relies on when
    // it compares the two.
    if (code == kMineStructure) {
        Unit* const mine = town.FirstMine() != nullptr ? town.FirstMine() : town.SecondMine();
        if (mine == nullptr) return false;
        OrderTargetArgs args;
        args.target = mine;
        order = CreateTargetOrder(code, player, args);
    } else {
        order = CreatePointOrder(code, player, x, y);
    }
    return OrderWithJob(worker, order, player);
}

// A worker still walking to put a structure up: its build order is current and its cost is held.
bool IsOnItsWayToBuild(const Unit& unit) {
    const AbilityABld* const build = BuildAbilityOf(unit);
    if (build == nullptr || UnitActivityOf(unit) != unit_activity::kBuilding) return false;
    // The held cost is what marks a worker as still walking. One that holds neither gold nor
    // lumber does not count, even while its activity is building.
    return build->HeldGold() + build->HeldLumber() > 0;
}

// The player's hero list holds a living hero of the type.
bool HasLiveHero(const std::int32_t playerIndex, const TypeCode code) {
    const Player* const player = GetGame() != nullptr ? GetGame()->GetPlayer(playerIndex) : nullptr;
    if (player == nullptr) return false;
    for (const Player::HeroEntry& entry : player->Heroes()) {
        if (entry[0] != static_cast<std::uint32_t>(code)) continue;
        const ObjectHandle handle{static_cast<std::int32_t>(entry[1]), static_cast<std::int32_t>(entry[2])};
        // The list hears of a fall only later: a hero whose body lies dead is not had.
        const Unit* const hero = ResolveAs<Unit>(handle);
        if (player->StateOfHero(entry) == HeroState::kAlive && hero != nullptr && !hero->IsDead())
            return true;
    }
    return false;
}

}  // namespace

// More than a question: it gives orders to workers held busy along the way. The first worker on
// its way that is not held busy settles the answer and ends the walk, so held workers after it in
// the list keep their orders until a later call.
bool AIPlayer::IsBuildInProgress() {
    bool inProgress = false;
    ForEachUnit(*this, [&](Unit& unit) {
        if (IsHidden(unit) || !IsOnItsWayToBuild(unit)) return true;
        const UnitAIRecord* const record = AIRecordOf(unit);
        if (record == nullptr) return true;
        if (!record->IsHeldBusy()) {
            inProgress = true;
            return false;
        }
        // A worker held busy is put back to its job rather than counted.
        if (Order* const job = CreateOrder(kOrderJob, playerIndex)) QueueUnitOrder(unit, job, true, true);
        return true;
    });
    return inProgress;
}

// Counts workers by their current order, whatever cost they hold and whether or not they are held
// busy, so it can be above zero while IsBuildInProgress says false.
std::int32_t AIPlayer::CountBuilding(const TypeCode code) const {
    std::int32_t count = 0;
    ForEachUnit(*this, [&](Unit& unit) {
        const Order* const order = ResolveOrder(unit.currentOrder);
        if (!IsHidden(unit) && BuildAbilityOf(unit) != nullptr &&
            UnitActivityOf(unit) == unit_activity::kBuilding && order != nullptr && order->orderId == code)
            ++count;
        return true;
    });
    return count;
}

// Free means a finished structure that is not upgrading, researching or training. Research and
// PlaceBuilding both rely on it, so a structure that trains is not given research either.
bool AIPlayer::IsProducerFree(const Unit& unit) const {
    if (!IsUnitStructure(unit)) return false;
    if ((unit.unitFlags & (kUnitFlagUnderConstruction | kUnitFlagUpgrading)) != 0) return false;
    const AbilityARes* const research = ResearchAbilityOf(unit);
    if (research != nullptr && research->IsResearching()) return false;
    const auto* const train = TrainAbilityOf(unit);
    // Only the first training slot is looked at. A structure without the training ability passes,
    // which Research needs for structures that only research.
    return train == nullptr || !train->IsSlotOccupied(0);
}

// Finds the worker with the shortest way to the current town's first mine, separately for idle
// workers, lumber workers and gold workers. An idle one wins whatever its distance: idle at 600 is
// chosen over lumber at 50. Null comes back when the town has no first mine or no worker
// qualifies.
Unit* AIPlayer::PickWorkerForTown() {
    const AITownSite* const town = GetAITownSite(CurrentTownIndex());
    const Unit* const mine = town != nullptr ? town->FirstMine() : nullptr;
    if (mine == nullptr) return nullptr;
    const Vector2 at = UnitPoint(*mine);
    struct Nearest {
        Unit* unit = nullptr;
        std::uint32_t way = kNoWay;
    } free, lumber, gold;
    ForEachUnit(*this, [&](Unit& unit) {
        const UnitAIRecord* const record = AIRecordOf(unit);
        const AbilityABld* const build = BuildAbilityOf(unit);
        if (IsHidden(unit) || (unit.classBits & kClassBuilder) == 0 || build == nullptr ||
            record == nullptr || record->IsHeldBusy() || !build->AbilityIsUsable())
            return true;
        const std::int32_t activity = UnitActivityOf(unit);
        Nearest* group = nullptr;
        if (activity == unit_activity::kIdle) {
            group = &free;
        } else if ((activity == unit_activity::kGatheringGold ||
                    activity == unit_activity::kGatheringLumber) &&
                   free.unit == nullptr) {
            // The group follows the mark on the record and not the present activity: a worker
            // marked for lumber that is gathering gold at the moment goes into the lumber group.
            group = record->HasMark(UnitAIRecord::kMarkLumber) ? &lumber : &gold;
        }
        if (group == nullptr) return true;
        // Unsigned: a way too long (-1) never wins.
        const auto way = static_cast<std::uint32_t>(WayLength(UnitPoint(unit), at, kWorkerTraceLimit));
        // Strictly shorter, so of two workers with equal ways the one earlier in the list is kept.
        if (way < group->way) *group = {&unit, way};
        return true;
    });
    if (free.unit != nullptr) return free.unit;
    return lumber.unit != nullptr ? lumber.unit : gold.unit;
}

// With a builder given, only that unit is tried. Otherwise the code is taken as a structure, then
// as a hero, then as a unit to train. True means an order was given or, for a hero, that the
// player already has one alive; false means nothing came of this call.
bool AIPlayer::PlaceBuilding(const TypeCode code, Unit* const builder, const std::int32_t townSlot) {
    bool structure = TypeIsBuilding(code);
    ForEachUnit(*this, [&](Unit& unit) {
        const AbilityABld* const build = BuildAbilityOf(unit);
        // A code also counts as a structure when one of the player's own builders can build it,
        // even if the type itself does not say so. The walk stops at the first such builder.
        structure = structure || (build != nullptr && build->IsBuildableType(code));
        return !structure;
    });
    if (builder != nullptr) {
        // This question can itself send held workers back to their jobs, so it is not free of
        // effects even when the request goes no further.
        if (IsBuildInProgress()) return false;
        // A builder leaves the attack group, its counts with it.
        if (AICaptain* const attack = ResolveAs<AICaptain>(attackCaptain)) attack->RemoveUnit(*builder);
        UnitAIRecord* const record = AIRecordOf(*builder);
        const AbilityABld* const build = BuildAbilityOf(*builder);
        // A named builder works for the current town; townSlot is not used on this path.
        AITownSite* const town = GetAITownSite(CurrentTownIndex());
        if (build == nullptr || !build->IsBuildableType(code) || town == nullptr || record == nullptr)
            return false;
        if (buildRetryTimer.IsScheduled()) return false;
        // The builder belongs to this town from here on, even if the site search below fails and
        // no order follows.
        SetToLiveAgent(record->town, town);
        Real x = 0;
        Real y = 0;
        if (!FindBuildSite(town->gatherX.Value(), town->gatherY.Value(), code, builder, x, y)) {
            buildRetryTimer.Start(kBuildRetryDelay, ai_names::kEventTownTimer, this, false, false);
            return false;
        }
        return OrderStructure(*builder, code, *town, x, y, playerIndex);
    }
    if (structure) {
        // One structure at a time: while a worker is on its way with its cost held, or the retry
        // timer runs, not even an upgrade is tried.
        if (IsBuildInProgress() || buildRetryTimer.IsScheduled()) return false;
        // Null when the slot names no town, and then workers of any town may build.
        const AITownSite* const preferred = TownInSlot(townSlot);
        // Several workers can share a town and the search starts from the town's gather point, so
        // a town that failed once is not searched again for the next worker in this call.
        AIFailedTowns failed;
        bool anyFailed = false;
        Unit* busyWorker = nullptr;
        const AITownSite* busyTown = nullptr;
        Real busyX = 0;
        Real busyY = 0;
        bool ordered = false;
        ForEachUnit(*this, [&](Unit& unit) {
            if (IsHidden(unit)) return true;
            const std::int32_t activity = UnitActivityOf(unit);
            // A repairing worker may be called away as well, unless it is of the one type excluded
            // here.
            const bool mayRepairInstead =
                activity == unit_activity::kRepairing && UnitTypeOf(unit) != kFirstRaceWorker;
            if (!IsIdleOrGathering(activity) && !mayRepairInstead) return true;
            const AbilityABld* const build = BuildAbilityOf(unit);
            const UnitAIRecord* const record = AIRecordOf(unit);
            const AITownSite* const town = record != nullptr ? ResolveAs<AITownSite>(record->town) : nullptr;
            if (build == nullptr || !build->IsBuildableType(code) || town == nullptr) return true;
            if (failed.Contains(town)) return true;
            if (preferred != nullptr && town != preferred) return true;
            // Turned down before the site search, so a town without a mine is not remembered as
            // failed and does not start the retry timer.
            if (code == kMineStructure && town->FirstMine() == nullptr && town->SecondMine() == nullptr)
                return true;
            Real x = 0;
            Real y = 0;
            if (!FindBuildSite(town->gatherX.Value(), town->gatherY.Value(), code, &unit, x, y)) {
                failed.Remember(town);
                anyFailed = true;
                return true;
            }
            if (record->IsHeldBusy()) {
                // Only noted, with the site found for it, while the walk goes on for a worker that
                // is not held busy. A later busy worker replaces an earlier one, so the last in
                // the list is the one used.
                busyWorker = &unit;
                busyTown = town;
                busyX = x;
                busyY = y;
                return true;
            }
            ordered = OrderStructure(unit, code, *town, x, y, playerIndex);
            // The walk stops once an order has been given; if none could be made, the next worker
            // is tried.
            return !ordered;
        });
        if (ordered) return true;
        // For the mine structure a busy worker is not called away, and the request goes on to the
        // retry or the upgrade below.
        if (busyWorker != nullptr && code != kMineStructure)
            return OrderStructure(*busyWorker, code, *busyTown, busyX, busyY, playerIndex);
        // A failed search anywhere in the walk starts the delay and rules out an upgrade in this
        // call. The upgrade is reached only when no site search failed, as when no worker can
        // build the code.
        if (anyFailed) {
            buildRetryTimer.Start(kBuildRetryDelay, ai_names::kEventTownTimer, this, false, false);
            return false;
        }
        return UpgradeInto(code);
    }
    if (IsHeroTypeCode(code)) {
        // A fallen hero is brought back by the first free reviver; the first one that has none
        // to bring ends the search.
        bool revived = false;
        ForEachUnit(*this, [&](Unit& unit) {
            AbilityArev* const reviver = ReviveAbilityOf(unit);
            // A reviver with any slot taken is passed over, while the first empty one decides the
            // matter, whether or not it finds a hero.
            if (reviver == nullptr || reviver->OccupiedSlots() > 0) return true;
            Unit* const hero = FallenHeroFor(*reviver, playerIndex, code);
            if (hero == nullptr) return false;
            OrderTargetArgs args;
            args.target = hero;
            revived = OrderWithJob(unit, CreateTargetOrder(AbilityArev::kReviveOrder, playerIndex, args),
                                   playerIndex);
            return false;
        });
        // If no reviver took the hero and none is alive, the code falls through to training, which
        // is how a first hero comes to be made.
        if (revived) return true;
        // A hero the player still has is not made again.
        if (HasLiveHero(playerIndex, code)) return true;
    }
    // A unit: trained at the first free producer (of the town slot's town, when one is named).
    const AITownSite* const town = TownInSlot(townSlot);
    bool ordered = false;
    ForEachUnit(*this, [&](Unit& unit) {
        const auto* const train = TrainAbilityOf(unit);
        if (train == nullptr || !IsProducerFree(unit) || !train->IsTrainable(code)) return true;
        if (town != nullptr) {
            const UnitAIRecord* const record = AIRecordOf(unit);
            // A producer without a record cannot be matched to the named town and is left out.
            if (record == nullptr || ResolveAs<AITownSite>(record->town) != town) return true;
        }
        ordered = OrderWithJob(unit, CreateOrder(code, playerIndex), playerIndex);
        // The first producer that fits ends the search even if the order could not be made, and
        // the result is then false.
        return false;
    });
    return ordered;
}

// The first structure that may turn into the type now does.
bool AIPlayer::UpgradeInto(const TypeCode code) {
    bool ordered = false;
    ForEachUnit(*this, [&](Unit& unit) {
        AbilityAupg* const upgrade = UpgradeAbilityOf(unit);
        // Unlike a revival, where most answers let the order through, an upgrade goes ahead only
        // if the ability accepts it outright for this player.
        if (upgrade == nullptr || !upgrade->AbilityIsUsable() ||
            upgrade->CanDoOrder(code, playerIndex) != order_status::kAccepted)
            return true;
        ordered = OrderWithJob(unit, CreateOrder(code, playerIndex), playerIndex);
        return false;
    });
    return ordered;
}

// Gives the research to the first free structure that offers the code and accepts it now. A
// structure busy with training or other research is skipped and not queued behind, so a false may
// turn true on a later call.
bool AIPlayer::Research(const TypeCode code) {
    bool ordered = false;
    ForEachUnit(*this, [&](Unit& unit) {
        const AbilityARes* const research = ResearchAbilityOf(unit);
        if (research == nullptr || !IsProducerFree(unit) || !research->IsResearchCode(code) ||
            !research->AbilityIsUsable() ||
            research->CheckResearch(code, playerIndex) != order_status::kAccepted)
            return true;
        ordered = OrderWithJob(unit, CreateOrder(code, playerIndex), playerIndex);
        return false;
    });
    return ordered;
}

void AIPlayer::UseUnsummon(Unit& target) {
    ForEachUnit(*this, [&](Unit& unit) {
        const auto* const unsummon = dynamic_cast<const AbilityAuns*>(
            FindAbility(unit, AbilityAuns::kTypeCode, true, false, true, false));
        if (IsHidden(unit) || unsummon == nullptr) return true;
        const std::int32_t activity = UnitActivityOf(unit);
        // Repairing units may be called away here whatever their type, while PlaceBuilding leaves
        // one type at its repairs.
        if (!IsIdleOrGathering(activity) && activity != unit_activity::kRepairing) return true;
        OrderTargetArgs args;
        args.target = &target;
        // No job order behind it: the caster goes back to what it did.
        if (Order* const order = CreateTargetOrder(unsummon->GetOrderId(), playerIndex, args))
            QueueUnitOrder(unit, order, true, true);
        // One caster is enough for a target, so the walk ends with the first that is fit, even if
        // no order could be made for it.
        return false;
    });
}

}  // namespace tessera
