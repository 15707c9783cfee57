/*
 * Keeps a packed queue of unit types that are paid for on entry and trained one at a time from
 * slot 0. Enqueue takes the cost and, for a first entry, calls StartFront, which either books the
 * food and begins the job or listens for the player's food to change. The job's end arrives in
 * DeliverEvent and leads to CompleteFront, which creates the unit; CancelSlot refunds instead.
 * Both finish in RemoveSlot, which closes the gap and starts the next entry or frees the
 * structure. Food is booked exactly while the front entry trains, so a front entry that is not
 * waiting counts as booked.
 */
#include "sim/abilities/classes/construction/ability_atrn_train_units.h"

#include <algorithm>

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/player.h"
#include "game/player_requirements.h"
#include "object/classes/class_binding.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/orders/order.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/widget_footprint.h"

namespace tessera {
namespace {

// The Trains list of a type's interface record.
constexpr int kTrainsList = 1;
// How far beyond the structure's footprint a new unit is put down (before the search for free
// ground).
constexpr Real kSpawnMargin = 48.0f;

Player* PlayerOf(const std::int32_t index) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

// Where a unit trained by the structure comes out: beyond its footprint, on the side of its
// gathering point (below it without one).
Vector3 SpawnPointBeside(const Unit& trainer) {
    const Vector3 centre = trainer.position.GetPosition();
    Vector3 toward{kRealZero, -1.0f, kRealZero};
    const auto* const rally = dynamic_cast<const AbilityARal*>(FindAbility(trainer, AbilityARal::kTypeCode));
    Vector3 point{};
    if (rally != nullptr && rally->GetGatheringPoint(point)) {
        const Real dx = point.x - centre.x;
        const Real dy = point.y - centre.y;
        const Real length = RealSqrt(dx * dx + dy * dy);
        // A gathering point within 1 of the centre gives no usable direction and keeps the default
        // one; this also avoids dividing by zero.
        if (length > 1.0f) toward = Vector3{dx / length, dy / length, kRealZero};
    }
    const GridRect rect = GetWidgetFootprintRect(trainer);
    // Half the longer side plus the margin clears the footprint along both axes: sides of 128 and
    // 96 give 64 + 48 = 112.
    const Real reach = 0.5f * std::max(rect.x1 - rect.x0, rect.y1 - rect.y0) + kSpawnMargin;
    return Vector3{centre.x + toward.x * reach, centre.y + toward.y * reach, centre.z};
}

}  // namespace

std::vector<TypeCode> AbilityATrn::TrainableTypes() const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return {};
    return TypeUI::GetLevelCodes(owner->typeRecord, kTrainsList, 0);
}

bool AbilityATrn::IsTrainable(const TypeCode type) const {
    const std::vector<TypeCode> types = TrainableTypes();
    // Type 0 is refused even if listed, because 0 in the queue means an empty slot.
    return type != 0 && std::find(types.begin(), types.end(), type) != types.end();
}

std::int32_t AbilityATrn::Capacity() const {
    // The capacity is a visited data field, so it is clamped to the array's size before it bounds
    // any slot index.
    return std::clamp(capacity, 0, kSlots);
}

bool AbilityATrn::IsSlotOccupied(const std::int32_t slot) const {
    // Slots out of range answer false, so callers may pass an unchecked slot number, as
    // DeliverOrder does with the one in its order.
    return slot >= 0 && slot < Capacity() && queue[slot] != 0;
}

// Counts up to the first empty slot, which is right only while the entries are packed from slot 0.
// The result is therefore also the index of the next free slot.
std::int32_t AbilityATrn::OccupiedSlots() const {
    std::int32_t count = 0;
    while (IsSlotOccupied(count)) ++count;
    return count;
}

TypeCode AbilityATrn::SlotType(const std::int32_t slot) const {
    return IsSlotOccupied(slot) ? queue[slot] : 0;
}

bool AbilityATrn::SlotPaidWithHero(const std::int32_t slot) const {
    return IsSlotOccupied(slot) && (heroTokenBits & (1u << slot)) != 0;
}

Player* AbilityATrn::OwnerPlayer() const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr ? PlayerOf(owner->ownerIndex) : nullptr;
}

TrainingCost AbilityATrn::CostFor(const Player& player, const TypeCode type) {
    if (IsHeroTypeCode(type) && player.Stat(kStatFreeHeroes) > 0) return TrainingCost{0, 0, true};
    return TrainingCost{GetUnitTypeGoldCost(type), GetUnitTypeLumberCost(type), false};
}

// The total must fit both the cap and the food provided: with 88 used, a type of 3 makes 91 and
// fails against the cap of 90 even if 100 is provided. A type that needs no food passes even when
// the player is over either limit.
bool AbilityATrn::HasFoodFor(const Player& player, const TypeCode type) {
    const std::int32_t food = GetUnitTypeStat5Value(type);
    if (food <= 0) return true;
    const std::int32_t after = player.Stat(kStatSupplyUsed) + food;
    return after <= kFoodCap && after <= player.Stat(kStatSupplyProvided);
}

std::int32_t AbilityATrn::RequirementLevel(const Player& player, const TypeCode type) {
    return IsHeroTypeCode(type) ? PlayerHeroCount(player) : 0;
}

bool AbilityATrn::HeroTypeFree(const Player& player, const TypeCode type) {
    if (!IsHeroTypeCode(type) || IsGameSettingSet(kSettingNoTechTree)) return true;
    return PlayerHeroesOfType(player, type) == 0;
}

// The checks run in a fixed order and the first that fails names the refusal. Food that is merely
// not provided yet is no refusal: the entry is paid for and waits at the front. Food past the cap
// is refused here, although an accepted entry can still meet the cap later in StartFront.
OrderCheckStatus AbilityATrn::CheckTraining(const TypeCode type, const std::int32_t player) const {
    const Unit* const owner = OwnerUnitOfAbility();
    const Player* const payer = owner != nullptr ? PlayerOf(owner->ownerIndex) : nullptr;
    if (payer == nullptr || owner->ownerIndex != player || !IsTrainable(type)) return order_status::kNobody;
    if (OccupiedSlots() >= Capacity()) return kStatusQueueFull;
    if (!HeroTypeFree(*payer, type) || !PlayerMeetsRequirements(*payer, type, RequirementLevel(*payer, type)))
        return kStatusRequirements;
    const std::int32_t food = GetUnitTypeStat5Value(type);
    if (food > 0 && payer->Stat(kStatSupplyUsed) + food > kFoodCap) return kStatusFoodCap;
    // The player's gold and lumber are kept in tenths.
    const TrainingCost cost = CostFor(*payer, type);
    // Whole units are compared, so 1359 tenths count as 135 and pay a cost of 135 but not 136.
    if (payer->Stat(kStatGold) / 10 < cost.gold || payer->Stat(kStatLumber) / 10 < cost.lumber)
        return kStatusCannotStart;
    return order_status::kAccepted;
}

bool AbilityATrn::Enqueue(const TypeCode type) {
    Unit* const owner = OwnerUnitOfAbility();
    Player* const player = OwnerPlayer();
    // A player found here implies an owner unit, so owner may be used from this line on without
    // its own null check.
    if (player == nullptr || CheckTraining(type, owner->ownerIndex) != order_status::kAccepted) return false;
    const TrainingCost cost = CostFor(*player, type);
    if (cost.heroToken) {
        player->SetStat(kStatFreeHeroes, player->Stat(kStatFreeHeroes) - 1);
    } else {
        player->AddResource(kStatGold, -cost.gold);
        player->AddResource(kStatLumber, -cost.lumber);
    }
    // CheckTraining has made sure that this is below the capacity, so it indexes a free slot.
    const std::int32_t slot = OccupiedSlots();
    queue[slot] = type;
    if (cost.heroToken) {
        heroTokenBits |= 1u << slot;
    } else {
        // The bit is written in both cases, so that a leftover one cannot turn a paid entry's
        // refund into a free hero.
        heroTokenBits &= ~(1u << slot);
    }
    // The type counts as being made until its unit comes out or its entry goes.
    player->AddTypeCount2(type);
    // Later entries just queue up; RemoveSlot starts them when they reach the front. The busy
    // state begun here lasts until RemoveSlot empties the queue. StartFront reads its type from
    // slot 0, so the slot has to be filled first.
    if (slot == 0) {
        BeginOwnerBusy(*owner, false);
        StartFront(true);
    }
    RefreshOwnerCommandCard();
    return true;
}

// Reached from Enqueue for a first entry, from RemoveSlot for a promoted one and from the food
// check for a waiting one. It must not run for an entry that already trains, because the food
// would be booked twice.
void AbilityATrn::StartFront(const bool report) {
    Unit* const owner = OwnerUnitOfAbility();
    Player* const player = OwnerPlayer();
    const TypeCode type = SlotType(0);
    if (player == nullptr || type == 0) return;
    if (!HasFoodFor(*player, type)) {
        // Said once, when the entry comes to the front: short of the food its player has (3),
        // or past the cap that no food lifts (7).
        if (report) TellOwnerPlayer(*owner, FoodShortageMessage(*player, type));
        // The entry looks again when the player's food changes (a unit died, a farm went up).
        WaitForFood(*player);
        return;
    }
    // The wait ends before the booking below changes the very statistic it listens to. It also
    // makes WaitsForFood false, which tells CancelSlot that there is food to give back.
    StopFoodWait();
    // The unit's food is booked while it trains; the new unit takes it over.
    AddTypeSupply(owner->ownerIndex, kStatSupplyUsed, GetUnitTypeStat5Value(type));
    PostTrainStartedEvent(*owner, type);
    BeginJob(*owner, static_cast<Real>(GetUnitTypeBuildTime(type)));
    ShowOwnerWorking(*owner, true);
}

// With 50 used, a type of 3 makes 53 and gives kMessageNeedFood; with 88 used it makes 91, past
// 90, and gives kMessageFoodCap.
std::int32_t AbilityATrn::FoodShortageMessage(const Player& player, const TypeCode type) {
    const std::int32_t food = GetUnitTypeStat5Value(type);
    return food != 0 && player.Stat(kStatSupplyUsed) + food <= kFoodCap ? kMessageNeedFood : kMessageFoodCap;
}

bool AbilityATrn::WaitsForFood() const {
    if (foodWaitTimer.IsScheduled()) return true;
    const Player* const player = OwnerPlayer();
    // One statistic is enough to ask about, since WaitForFood and StopFoodWait add and remove both
    // listeners together.
    return player != nullptr && player->StatListeners().Has(kStatSupplyUsed, Handle());
}

// Either change can end the shortage: less food used or more provided. The old wait is dropped
// first so that the ability is not listed twice.
void AbilityATrn::WaitForFood(Player& player) {
    StopFoodWait();
    player.StatListeners().Add(kStatSupplyUsed, static_cast<std::int32_t>(kFoodCheckEvent), Handle());
    player.StatListeners().Add(kStatSupplyProvided, static_cast<std::int32_t>(kFoodCheckEvent), Handle());
}

void AbilityATrn::StopFoodWait() {
    if (foodWaitTimer.IsScheduled()) foodWaitTimer.Cancel();
    // Every player's: the structure may have changed hands while it waited.
    Game* const game = GetGame();
    for (std::int32_t index = 0; game != nullptr && index < kPlayerCount; ++index) {
        if (Player* const player = game->GetPlayer(index)) {
            player->StatListeners().Remove(kStatSupplyUsed, Handle());
            player->StatListeners().Remove(kStatSupplyProvided, Handle());
        }
    }
}

void AbilityATrn::CompleteFront() {
    Unit* const owner = OwnerUnitOfAbility();
    Player* const player = OwnerPlayer();
    const TypeCode type = SlotType(0);
    if (player == nullptr || type == 0) return;
    StopProgress();
    const Vector3 spawn = SpawnPointBeside(*owner);
    Real x = owner->position.GetPosition().x;
    Real y = owner->position.GetPosition().y;
    Real facing = kRealZero;
    // The food was booked when training started.
    Unit* const trained = CreateUnit(owner->ownerIndex, type, x, y, facing, kCreateCountFinished, 1, -1);
    // BeginJob is called directly for the retry, since going through StartFront would book the
    // food a second time.
    if (trained == nullptr) {
        // The entry stays and trains again from the start; its food stays booked.
        TellOwnerPlayer(*owner, kMessageNoRoom);
        BeginJob(*owner, static_cast<Real>(GetUnitTypeBuildTime(type)));
        return;
    }
    // Marks the food booked by StartFront as counted for this unit, which is why nothing is added
    // to the supply here.
    trained->countFlags |= kCountSupplyUsed;
    Real toX = spawn.x;
    Real toY = spawn.y;
    PlaceUnitAtPoint(*trained, toX, toY, 1, true, -1);
    // Ends the count of types being made that Enqueue raised; CancelSlot does the same on its own
    // path.
    player->RemoveTypeCount2(type);
    PostTrainFinishedEvent(*owner, trained);
    if (const auto* const rally =
            dynamic_cast<const AbilityARal*>(FindAbility(*owner, AbilityARal::kTypeCode)))
        rally->SendToGatheringPoint(*trained);
    // Comes last because it may start the next entry, and the new unit's event and walk should be
    // done with by then.
    RemoveSlot(0);
    RefreshOwnerCommandCard();
}

// Works on any occupied slot and does nothing for an empty one or without an owner unit. The
// payment bit and the type are read before RemoveSlot shifts the queue, or the refund would follow
// the wrong entry.
void AbilityATrn::CancelSlot(const std::int32_t slot, const bool fireEvent, Player* payer) {
    Unit* const owner = OwnerUnitOfAbility();
    const TypeCode type = SlotType(slot);
    if (owner == nullptr || type == 0) return;
    if (payer == nullptr) payer = OwnerPlayer();
    if (fireEvent) PostTrainCancelledEvent(*owner, type);
    if (payer != nullptr) {
        if (SlotPaidWithHero(slot)) {
            payer->SetStat(kStatFreeHeroes, payer->Stat(kStatFreeHeroes) + 1);
        } else {
            // No paid amounts are stored in the queue, so the refund is worked out from the type's
            // cost at the time of the cancel.
            const Real share = GetGameConstReal(kRefundSection, kRefundKey);
            payer->AddResource(kStatGold, RefundedAmount(GetUnitTypeGoldCost(type), share));
            payer->AddResource(kStatLumber, RefundedAmount(GetUnitTypeLumberCost(type), share));
        }
    }
    // Only the front entry can have food booked or a job running, so the others need no more than
    // the refund and the removal.
    if (slot == 0) {
        if (WaitsForFood()) {
            StopFoodWait();
        } else {
            // The food booked at the start goes back.
            AddTypeSupply(owner->ownerIndex, kStatSupplyUsed, -GetUnitTypeStat5Value(type));
        }
        // The old job is stopped and its progress zeroed before RemoveSlot, which may begin the
        // next entry's job on the same fields.
        StopProgress();
        progressTotal.SetValue(kRealZero);
        progressLeft.SetValue(kRealZero);
    }
    if (payer != nullptr) payer->RemoveTypeCount2(type);
    RemoveSlot(slot);
    RefreshOwnerCommandCard();
}

void AbilityATrn::CancelAll() {
    // Going from the last slot down means that no removal moves another entry to the front and
    // starts it just before it is cancelled too. Empty slots are passed over by CancelSlot.
    for (std::int32_t slot = kSlots - 1; slot >= 0; --slot) CancelSlot(slot, true, nullptr);
}

void AbilityATrn::RemoveSlot(const std::int32_t slot) {
    if (slot < 0 || slot >= kSlots) return;
    for (std::int32_t i = slot; i + 1 < kSlots; ++i) {
        queue[i] = queue[i + 1];
        // Each token bit moves with its entry: three entries with bits 100 become two with bits
        // 010 when slot 0 goes, so the hero payment stays with the same entry.
        const std::uint32_t above = (heroTokenBits >> (i + 1)) & 1u;
        heroTokenBits = (heroTokenBits & ~(1u << i)) | (above << i);
    }
    // Nothing moves down into the top slot, so it is emptied by hand; otherwise a full queue would
    // keep a second copy of its last entry.
    queue[kSlots - 1] = 0;
    heroTokenBits &= ~(1u << (kSlots - 1));
    // Removing a later entry leaves the front one training undisturbed.
    if (slot != 0) return;
    if (IsSlotOccupied(0)) {
        StartFront(true);
        return;
    }
    // The last entry went: the structure is idle again.
    if (Unit* const owner = OwnerUnitOfAbility()) {
        EndOwnerBusy(*owner, false);
        ShowOwnerWorking(*owner, false);
    }
}

bool AbilityATrn::UsesOrder(const OrderId orderId) const {
    // A training order's id is the type code itself, so the list of trainable types is also the
    // list of order ids.
    return orderId == kCancelOrder || IsTrainable(orderId);
}

OrderCheckStatus AbilityATrn::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return order_status::kNobody;
    // A cancel needs some entry in the queue and the owning player; which entry is meant is looked
    // at in DeliverOrder.
    if (orderId == kCancelOrder)
        return IsSlotOccupied(0) && owner->ownerIndex == player ? order_status::kAccepted
                                                                : order_status::kNobody;
    return CheckTraining(orderId, player);
}

// Answers 1 once the order has been delivered, and 0 for an order this ability does not use.
std::int32_t AbilityATrn::TakeOrderWhileBusy(Order& order) {
    if (!UsesOrder(order.orderId)) return 0;
    DeliverOrder(order.orderId, order);
    return 1;
}

void AbilityATrn::DeliverOrder(const OrderId orderId, Order& order) {
    if (orderId != kCancelOrder) {
        // Enqueue repeats the full check, so an order that was valid when given but can no longer
        // be paid for changes nothing.
        Enqueue(orderId);
        return;
    }
    // The entry is named by its slot and its type, so that a cancel meant for an entry that has
    // moved on takes nothing else.
    const auto* const values = dynamic_cast<const ValueOrder*>(&order);
    if (values == nullptr) return;
    const auto slot = static_cast<std::int32_t>(values->commandByte);
    // Say slots 0 to 2 hold A, B and C and a cancel names slot 1 and B. If A finishes first, slot
    // 1 holds C, the types differ and nothing is cancelled. Had C been another B, that one would
    // go.
    if (IsSlotOccupied(slot) && SlotType(slot) == values->commandWord) CancelSlot(slot, true, nullptr);
}

void AbilityATrn::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kJobDoneEvent:
            CompleteFront();
            return;
        case kFoodCheckEvent: {
            // Only a waiting front entry starts: one that trains already has its food.
            const bool waited = WaitsForFood();
            StopFoodWait();
            // StartFront waits again if the food is still short, and false keeps it from repeating
            // the message at each change.
            if (waited && IsSlotOccupied(0)) StartFront(false);
            return;
        }
        default:
            AbilityABqu::DeliverEvent(event);
    }
}

void AbilityATrn::OnRemoval() {
    // The entries go before the base's removal, as CancelSlot refunds nothing once the owner unit
    // cannot be found.
    CancelAll();
    AbilityABqu::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityATrn, "ATrn")

}  // namespace tessera
