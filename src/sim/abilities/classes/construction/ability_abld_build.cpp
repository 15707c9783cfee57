#include "sim/abilities/classes/construction/ability_abld_build.h"

#include <algorithm>

#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_raise.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_grid.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"
#include "sim/abilities/classes/economy/ability_abgm_mine_work_places.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_ability_notice.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/spawn_position.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/widget_footprint.h"

namespace tessera {
namespace {

// The Builds list of a type's interface record.
constexpr int kBuildsList = 0;
// The move ability's walk to a point unless already within the range the task carries.
constexpr std::uint32_t kWalkNearTask = 0xD016C;
// A structure is counted unfinished until its construction ends, and books the supply it uses.
constexpr std::uint32_t kStructureOptions = kCreateCountUnfinished | kCreateUseSupply;
constexpr Real kQuarterDegrees = 90.0f;

// The ground a worker steps out of (grid cells, widened by the worker's size) and the level it
// keeps to.
struct StepOutArea {
    Real x0;
    Real y0;
    Real x1;
    Real y1;
    std::int32_t level;
};

bool OutsideStepOutArea(const std::int32_t column, const std::int32_t row, void* const data) {
    const auto& area = *static_cast<const StepOutArea*>(data);
    const Real x = static_cast<Real>(column);
    const Real y = static_cast<Real>(row);
    if (x >= area.x0 && x <= area.x1 && y >= area.y0 && y <= area.y1) return false;
    return IsCellAtLevel({x, y}, area.level) != 0;
}

// The worker stood on the spot the structure now covers: it goes to the nearest free ground
// beside it, so that it is neither stuck inside nor drawn within the walls.
void StepOutOfFootprint(Unit& worker, const Unit& structure) {
    const Vector3 at = worker.position.GetPosition();
    const GridRect rect = GetWidgetFootprintRect(structure);
    const Real reach = worker.position.GetRadius();
    if (at.x < rect.x0 - reach || at.x > rect.x1 + reach || at.y < rect.y0 - reach || at.y > rect.y1 + reach)
        return;
    StepOutArea area{WorldToGridX(rect.x0 - reach), WorldToGridY(rect.y0 - reach),
                     WorldToGridX(rect.x1 + reach), WorldToGridY(rect.y1 + reach),
                     GetTerrainLevelAtPoint(at.x, at.y)};
    Real x = at.x;
    Real y = at.y;
    PlaceUnitAtPoint(worker, x, y, 1, true, -1, &OutsideStepOutArea, &area);
}

Player* PlayerOf(const std::int32_t index) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

// What a builder working on a site brings to it (and takes away again): its work and the site
// type's cost to pay.
void ChangeContribution(AbilityABnP& construction, const Unit& site, const bool add) {
    const Real gold = static_cast<Real>(GetUnitTypeGoldCost(site.typeRecord));
    const Real lumber = static_cast<Real>(GetUnitTypeLumberCost(site.typeRecord));
    if (add)
        construction.AddBuilderContribution(AbilityABld::kBuilderWork, gold, lumber);
    else
        construction.RemoveBuilderContribution(AbilityABld::kBuilderWork, gold, lumber);
}

// Within this of its footprint a site stands where a build order put it.
constexpr Real kSiteAtPointSlack = 32.0f;

}  // namespace

Unit* AbilityABld::LeftSiteAt(const TypeCode type, const Real x, const Real y) const {
    const Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return nullptr;
    for (Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
        if (unit->IsDead() || unit->typeRecord != type || ConstructionOf(*unit) == nullptr ||
            JoinSiteCheck(type, worker->ownerIndex, *unit) != order_status::kAccepted)
            continue;
        const GridRect rect = GetWidgetFootprintRect(*unit);
        if (x >= rect.x0 - kSiteAtPointSlack && x <= rect.x1 + kSiteAtPointSlack &&
            y >= rect.y0 - kSiteAtPointSlack && y <= rect.y1 + kSiteAtPointSlack)
            return unit;
    }
    return nullptr;
}

void AbilityABld::WalkToWorkOn(Unit& worker, Unit& site) {
    GiveBackHeldCosts();
    // Pushed bottom first: the worker walks up to the site, then works on it.
    CreateUnitTargetTask(worker, kWorkOnSiteTask, &site, kRealZero);
    CreateUnitTargetTask(worker, move_plan::kListenWalk, &site, kBuildReach);
}

std::vector<TypeCode> AbilityABld::BuildableTypes() const {
    const Unit* const owner = OwnerUnitOfAbility();
    const TypeUIRecord* const ui = owner != nullptr ? GetTypeUIRecord(owner->typeRecord) : nullptr;
    if (ui == nullptr || ui->levelCodes[kBuildsList].empty()) return {};
    return ui->levelCodes[kBuildsList].front();
}

bool AbilityABld::IsBuildableType(const TypeCode type) const {
    const std::vector<TypeCode> types = BuildableTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

OrderCheckStatus AbilityABld::BuildCheck(const Player& player, const TypeCode type) const {
    const std::int32_t need = GetUnitTypeStat5Value(type);
    if (need > 0 && player.Stat(kStatSupplyUsed) + need > kSupplyLimit) return kStatusNoSupply;
    return order_status::kAccepted;
}

OrderCheckStatus AbilityABld::AffordCheck(const Player& player, const TypeCode type) const {
    // The player's gold and lumber are kept in tenths.
    if (player.Stat(kStatGold) / 10 < GetUnitTypeGoldCost(type) - HeldGold()) return kStatusNoGold;
    if (player.Stat(kStatLumber) / 10 < GetUnitTypeLumberCost(type) - HeldLumber()) return kStatusNoLumber;
    return order_status::kAccepted;
}

void AbilityABld::HoldCosts(Player& player, const TypeCode type) {
    const std::int32_t gold = GetUnitTypeGoldCost(type);
    const std::int32_t lumber = GetUnitTypeLumberCost(type);
    player.AddResource(kStatGold, -gold);
    player.AddResource(kStatLumber, -lumber);
    heldGold = static_cast<std::uint32_t>(gold);
    heldLumber = static_cast<std::uint32_t>(lumber);
}

void AbilityABld::GiveBackHeldCosts() {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner != nullptr) GiveBackHeldCostsTo(owner->ownerIndex);
}

void AbilityABld::GiveBackHeldCostsTo(const std::int32_t playerIndex) {
    if (heldGold == 0 && heldLumber == 0) return;
    if (Player* const player = PlayerOf(playerIndex)) {
        player->AddResource(kStatGold, HeldGold());
        player->AddResource(kStatLumber, HeldLumber());
    }
    heldGold = 0;
    heldLumber = 0;
}

bool AbilityABld::UsesOrder(const OrderId orderId) const {
    return IsBuildableType(orderId);
}

OrderCheckStatus AbilityABld::CanDoPointOrder(const OrderId orderId, const std::int32_t player,
                                              const Real /*x*/, const Real /*y*/) {
    // The mine structure goes up over a gold mine, never at a point.
    if (orderId == kMineStructureType) return order_status::kNobody;
    return OrderPayCheck(orderId, player);
}

OrderCheckStatus AbilityABld::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    if (orderId != kMineStructureType) return AbilityABbs::CanDoOrder(orderId, player);
    // Aimed at the mine it goes up over.
    const OrderCheckStatus status = OrderPayCheck(orderId, player);
    return status == order_status::kAccepted ? order_status::kTargetFlagged : status;
}

OrderCheckStatus AbilityABld::OrderPayCheck(const OrderId orderId, const std::int32_t player) const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !IsBuildableType(orderId) || !AbilityIsUsable()) return order_status::kNobody;
    const Player* const payer = PlayerOf(owner->ownerIndex);
    if (payer == nullptr || owner->ownerIndex != player) return order_status::kNobody;
    if (const OrderCheckStatus status = BuildCheck(*payer, orderId); status != order_status::kAccepted)
        return status;
    return AffordCheck(*payer, orderId);
}

OrderCheckStatus AbilityABld::MineSiteCheck(const Unit& target) const {
    const Unit* const worker = OwnerUnitOfAbility();
    const auto* const mine =
        dynamic_cast<const AbilityAgmb*>(FindAbility(target, kMineAbilityCode, true, false, true, false));
    if (worker == nullptr || mine == nullptr) return kStatusNoGoldMine;
    // A mine with working places, or a gold mine that one covers already.
    const auto* const gold = dynamic_cast<const AbilityAgld*>(mine);
    if (FindAbility(target, AbilityAbgm::kTypeCode, true, false, true, false) != nullptr ||
        (gold != nullptr && ResolveHandle(gold->coverUnit.Handle()) != nullptr))
        return kStatusMineTaken;
    if (const std::int32_t status = mine->CheckMineUser(*worker); status != 0) return status;
    if (dynamic_cast<const AbilityAgld*>(mine) == nullptr) return kStatusNoGoldMine;
    return order_status::kAccepted;
}

AbilityABnP* AbilityABld::ConstructionOf(const Unit& site) {
    if ((site.unitFlags & kUnitFlagUnderConstruction) == 0) return nullptr;
    return dynamic_cast<AbilityABnP*>(FindAbility(site, AbilityABnP::kTypeCode, true, false, true, false));
}

OrderCheckStatus AbilityABld::JoinSiteCheck(const OrderId orderId, const std::int32_t player,
                                            const Unit& site) const {
    const Unit* const worker = OwnerUnitOfAbility();
    const AbilityABnP* const construction = ConstructionOf(site);
    if (worker == nullptr || construction == nullptr || worker->ownerIndex != player ||
        site.ownerIndex != player || (orderId != kSmartOrder && orderId != site.typeRecord) ||
        !IsBuildableType(site.typeRecord) || !AbilityIsUsable())
        return order_status::kNobody;
    const Agent* const builder = ResolveHandle(construction->builder.Handle());
    if (SiteWorkedOn() != nullptr || (builder != nullptr && builder != this))
        return order_status::kTargetRefused;
    return order_status::kAccepted;
}

Unit* AbilityABld::SiteOfTopTask(const Unit& worker) {
    const auto* const task = dynamic_cast<const TargetTask*>(TopUnitTask(worker));
    if (task == nullptr || task->eventCode != kWorkOnSiteTask) return nullptr;
    return dynamic_cast<Unit*>(ResolveHandle(task->target.Handle()));
}

Unit* AbilityABld::SiteWorkedOn() const {
    const Unit* const worker = OwnerUnitOfAbility();
    Unit* const site = worker != nullptr ? SiteOfTopTask(*worker) : nullptr;
    const AbilityABnP* const construction = site != nullptr ? ConstructionOf(*site) : nullptr;
    return construction != nullptr && ResolveHandle(construction->builder.Handle()) == this ? site : nullptr;
}

std::int32_t AbilityABld::OrderPriority(const OrderId orderId) const {
    return orderId == kSmartOrder ? kJoinSitePriority : 0;
}

OrderCheckStatus AbilityABld::CanDoTargetOrder(const OrderId orderId, const std::int32_t player,
                                               Agent* const target) {
    const Unit* const owner = OwnerUnitOfAbility();
    const auto* const site = dynamic_cast<const Unit*>(target);
    if (site != nullptr && ConstructionOf(*site) != nullptr &&
        (orderId == kSmartOrder || orderId == site->typeRecord))
        return JoinSiteCheck(orderId, player, *site);
    if (owner == nullptr || orderId != kMineStructureType || site == nullptr) return order_status::kNobody;
    if (const OrderCheckStatus status = OrderPayCheck(orderId, player); status != order_status::kAccepted)
        return status;
    return MineSiteCheck(*site);
}

void AbilityABld::DeliverOrder(const OrderId orderId, Order& order) {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const point = dynamic_cast<PointOrder*>(&order);
    Player* const player = owner != nullptr ? PlayerOf(owner->ownerIndex) : nullptr;
    if (point == nullptr || player == nullptr) return;
    const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
    Unit* const target =
        aimed != nullptr ? dynamic_cast<Unit*>(ResolveHandle(aimed->target.Handle())) : nullptr;
    if (target != nullptr && ConstructionOf(*target) != nullptr &&
        (orderId == kSmartOrder || orderId == target->typeRecord)) {
        // A site is worked on, never built over: one that another builder works on is refused.
        if (JoinSiteCheck(orderId, owner->ownerIndex, *target) != order_status::kAccepted) return;
        WalkToWorkOn(*owner, *target);
        return;
    }
    if (!IsBuildableType(orderId)) return;
    // The mine structure goes up over a free gold mine only.
    const bool onMine = orderId == kMineStructureType;
    // A build order that runs again after an order put in front of it finds the structure it put
    // up standing at its point, left by its builder: the worker goes back to it rather than paying
    // for a second one.
    if (!onMine) {
        if (Unit* const site = LeftSiteAt(orderId, point->x.Value(), point->y.Value())) {
            WalkToWorkOn(*owner, *site);
            return;
        }
    }
    if (onMine && (target == nullptr || MineSiteCheck(*target) != order_status::kAccepted)) return;
    // A build still holding its cost (its order was replaced before the structure stood) pays back
    // before the new one pays.
    GiveBackHeldCosts();
    if (AffordCheck(*player, orderId) != order_status::kAccepted) return;
    HoldCosts(*player, orderId);
    placementTriesLeft = kPlacementTries;
    // Pushed bottom first: the worker walks within reach, then places.
    CreateUnitOrderIdTask(*owner, kPlaceTask, orderId);
    if (onMine)
        CreateUnitTargetTask(*owner, move_plan::kListenWalk, target, kBuildReach);
    else
        CreateUnitPointTask(*owner, kWalkNearTask, point->x.Value(), point->y.Value(), kBuildReach);
}

void AbilityABld::RefusePlacement(const Unit& worker, const OrderCheckStatus status) {
    // The owner's machine shows the answer for the worker's race and pings the worker.
    AppendGameEvent(
        PlacementRefusedDue{worker.Handle(), worker.ownerIndex, status, GetUnitTypeRace(worker.typeRecord)});
    GiveBackHeldCosts();
}

void AbilityABld::PlaceOnMine(Unit& mine) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    OrderCheckStatus status = MineSiteCheck(mine);
    const Vector3 at = mine.position.GetPosition();
    if (status == order_status::kAccepted &&
        !owner->position.IsWithinRangeOfPoint(kBuildReach + mine.position.GetRadius() + 1.0f, at.x, at.y)) {
        // The walk ended short of the mine.
        GiveBackHeldCosts();
        return;
    }
    if (status != order_status::kAccepted) {
        // Another builder took the mine meanwhile.
        RefusePlacement(*owner, status);
        return;
    }
    NotifyUnitAbilities(*owner, nullptr);
    Real x = at.x;
    Real y = at.y;
    Real facing = static_cast<Real>(BuildingFacingQuarter()) * kQuarterDegrees;
    Unit* const structure =
        CreateUnit(owner->ownerIndex, kMineStructureType, x, y, facing, kStructureOptions, 1, -1);
    if (structure == nullptr) {
        GiveBackHeldCosts();
        return;
    }
    // The new structure works the mine below it from now on.
    if (auto* const places = dynamic_cast<AbilityAbgm*>(
            FindAbility(*structure, AbilityAbgm::kTypeCode, true, false, true, false)))
        places->Link(mine);
    BeginConstructionOf(*structure);
}

void AbilityABld::PlaceAtCurrentOrder() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const auto* const order = dynamic_cast<const PointOrder*>(ResolveOrder(owner->currentOrder));
    if (order == nullptr || !IsBuildableType(order->orderId)) {
        GiveBackHeldCosts();
        return;
    }
    const TypeCode type = order->orderId;
    if (type == kMineStructureType) {
        const auto* const aimed = dynamic_cast<const TargetOrder*>(order);
        if (Unit* const mine =
                aimed != nullptr ? dynamic_cast<Unit*>(ResolveHandle(aimed->target.Handle())) : nullptr)
            PlaceOnMine(*mine);
        else
            GiveBackHeldCosts();
        return;
    }
    Real x = order->x.Value();
    Real y = order->y.Value();
    if (!owner->position.IsWithinRangeOfPoint(kBuildReach + 1.0f, x, y)) {
        // The walk ended short of the site.
        GiveBackHeldCosts();
        return;
    }
    SpawnPositionTest test;
    test.unit = owner;
    test.player = owner->ownerIndex;
    test.collectBlockers = true;
    test.orderBlockersAway = true;
    OrderCheckStatus status = FindSpawnPosition(type, x, y, test);
    if (status == placement_status::kBlockersOrderedAway) {
        if (placementTriesLeft > 1) {
            // The site is tried again once the units standing on it have walked off.
            --placementTriesLeft;
            CreateUnitTask(*owner, kPlaceWaitTask);
            owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
            StartUnitTaskTimer(*owner, kPlacementRetryDelay);
            return;
        }
        // The last try found the spot still taken.
        status = placement_status::kBlocked;
    }
    if (status != placement_status::kAccepted) {
        RefusePlacement(*owner, status);
        return;
    }
    NotifyUnitAbilities(*owner, nullptr);
    Real facing = static_cast<Real>(BuildingFacingQuarter()) * kQuarterDegrees;
    Unit* const structure = CreateUnit(owner->ownerIndex, type, x, y, facing, kStructureOptions, 1, -1);
    if (structure == nullptr) {
        GiveBackHeldCosts();
        return;
    }
    BeginConstructionOf(*structure);
}

void AbilityABld::BeginConstructionOf(Unit& structure) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const TypeCode type = structure.typeRecord;
    auto* const construction = dynamic_cast<AbilityABnP*>(MakeAbilityOfClass(AbilityABnP::kTypeCode));
    // What was held for the build now belongs to the structure, which the player pays off as it
    // grows: the held cost goes back and becomes the builder's contribution.
    const Real gold = static_cast<Real>(HeldGold());
    const Real lumber = static_cast<Real>(HeldLumber());
    GiveBackHeldCosts();
    if (construction == nullptr) {
        StepOutOfFootprint(*owner, structure);
        return;
    }
    construction->BeginConstruction(structure, static_cast<Real>(GetUnitTypeBuildTime(type)));
    AddAbilityAndNotify(structure, *construction);
    if (GoesInside()) {
        construction->AddBuilderContribution(kBuilderWork, gold, lumber);
        LinkToSite(*owner, structure, *construction);
        return;
    }
    // A builder from outside stays by the site and works on it as one that joined it does, so
    // that calling it off takes its contribution away again.
    StepOutOfFootprint(*owner, structure);
    CreateUnitTargetTask(*owner, kWorkOnSiteTask, &structure, kRealZero);
    JoinSite(structure);
    // Out of reach of it (no free ground beside it): the site still grows and is paid off with
    // what was held, and the worker goes on.
    if (ResolveHandle(construction->builder.Handle()) != this) {
        PopUnitTask(*owner);
        construction->AddBuilderContribution(kBuilderWork, gold, lumber);
    }
}

void AbilityABld::StepOutBeside(Unit& worker, const Unit& site) {
    StepOutOfFootprint(worker, site);
}

void AbilityABld::JoinSite(Unit& site) {
    Unit* const worker = OwnerUnitOfAbility();
    AbilityABnP* const construction = ConstructionOf(site);
    if (worker == nullptr || construction == nullptr ||
        JoinSiteCheck(site.typeRecord, worker->ownerIndex, site) != order_status::kAccepted)
        return;
    // The site moved off or was never reached: the chain goes on without work.
    const Vector3 at = site.position.GetPosition();
    if (!worker->position.IsWithinRangeOfPoint(kBuildReach + site.position.GetRadius() + 1.0f, at.x, at.y))
        return;
    construction->builder.Set(GetAgentLink(this), 0);
    if (GoesInside())
        LinkToSite(*worker, site, *construction);
    else
        // The arrival task waits while the worker builds.
        worker->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    ChangeContribution(*construction, site, true);
}

void AbilityABld::LeaveSite() {
    const Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr || GoesInside()) return;
    Unit* const site = SiteWorkedOn();
    AbilityABnP* const construction = site != nullptr ? ConstructionOf(*site) : nullptr;
    if (construction == nullptr) return;
    construction->builder.Clear();
    ChangeContribution(*construction, *site, false);
}

void AbilityABld::EndSiteTask(Unit& worker) {
    // The work on the site, and the placement the builder of the site went on from.
    for (const Task* top = TopUnitTask(worker);
         top != nullptr && (top->eventCode == kPlaceTask || top->eventCode == kWorkOnSiteTask);
         top = TopUnitTask(worker))
        PopUnitTask(worker);
    RunUnitTasks(worker);
}

void AbilityABld::ReleaseFromSite(Unit& site, const bool /*removed*/) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker != nullptr && SiteOfTopTask(*worker) == &site) EndSiteTask(*worker);
}

void AbilityABld::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kPlaceTask:
            PlaceAtCurrentOrder();
            return;
        case kWorkOnSiteTask: {
            const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
            const auto* const task = ran != nullptr ? dynamic_cast<const TargetTask*>(ran->subject) : nullptr;
            if (auto* const site =
                    task != nullptr ? dynamic_cast<Unit*>(ResolveHandle(task->target.Handle())) : nullptr)
                JoinSite(*site);
            return;
        }
        case kTaskAbortEvent:
            GiveBackHeldCosts();
            LeaveSite();
            return;
        case kOwnerChangeEvent:
            // What the former owner paid for the build goes back to that player, and the site
            // stays its: the worker stops working on it.
            if (const auto* const change = dynamic_cast<const OwnerChangeEvent*>(&event))
                GiveBackHeldCostsTo(change->oldOwner);
            LeaveSite();
            return;
        default:
            AbilityABbs::DeliverEvent(event);
    }
}

void AbilityABld::OnEnabled() {
    AbilityABbs::OnEnabled();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->AddListener(kPlaceTask, 0, this);
        owner->AddListener(kWorkOnSiteTask, 0, this);
        owner->AddListener(kTaskAbortEvent, 0, this);
        ListenForOwnerChange(*owner, *this, true);
    }
}

void AbilityABld::OnDisabled() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->RemoveListener(kPlaceTask, this);
        owner->RemoveListener(kWorkOnSiteTask, this);
        owner->RemoveListener(kTaskAbortEvent, this);
        ListenForOwnerChange(*owner, *this, false);
    }
    AbilityABbs::OnDisabled();
}

TESSERA_BIND_CLASS(AbilityABld, "ABld")

}  // namespace tessera
