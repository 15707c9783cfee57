/*
 * Runs a building's queue of dead heroes to be revived, from the checks and the payment to the
 * hero's return. Orders reach DeliverOrder, which queues a hero through Enqueue or takes one out
 * through CancelSlot. The heroes sit packed from slot 0, and only slot 0 has a running job. When
 * that job's event arrives, CompleteFront revives the hero, and RemoveSlot moves the rest up and
 * starts the next one or lets the building go idle. Taking a hero out of slot 0 therefore always
 * goes through RemoveSlot, after the old job has been stopped.
 */
#include "sim/abilities/classes/construction/ability_arev_hero_revival.h"

#include <cmath>

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/widget_footprint.h"

namespace tessera {
namespace {

constexpr const char* kRulesSection = "Heroes";
// How far below the building's footprint a revived hero comes back (before the search for free
// ground).
constexpr Real kReviveMargin = 48.0f;

// Null without a game, so callers test one pointer for both a missing game and a missing player.
Player* PlayerOf(const std::int32_t index) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

// The factor held to its cap; a factor no comparison orders (not a number) is the cap too.
Real CappedFactor(const Real factor, const Real cap) {
    return factor < cap ? factor : cap;
}

// The factor is capped before the multiplication and the cost after it. The added half rounds to
// the nearest whole: a factor of 0.5 on a type cost of 425 gives 212.5 + 0.5 = 213.
std::int32_t CappedCost(const Real factor, const Real cap, const std::int32_t typeCost,
                        const std::int32_t costCap) {
    const Real f = CappedFactor(factor, cap);
    const std::int32_t cost = RealToInt32(f * static_cast<Real>(typeCost) + 0.5f);
    // Compared as unsigned: a cost that wrapped below zero gives the cap.
    return static_cast<std::uint32_t>(cost) < static_cast<std::uint32_t>(costCap) ? cost : costCap;
}

}  // namespace

// A cap that is missing reads 0 and does not mean "no cap": with goldCap at 0 CappedCost gives 0
// for gold, whatever the factor.
RevivalRules RevivalRules::FromGameConstants() {
    RevivalRules rules;
    rules.goldBaseFactor = GetGameConstReal(kRulesSection, "ReviveGoldBaseFactor");
    rules.goldLevelFactor = GetGameConstReal(kRulesSection, "ReviveGoldLevelFactor");
    rules.lumberBaseFactor = GetGameConstReal(kRulesSection, "ReviveLumberBaseFactor");
    rules.lumberLevelFactor = GetGameConstReal(kRulesSection, "ReviveLumberLevelFactor");
    rules.costFactorCap = GetGameConstReal(kRulesSection, "ReviveCostFactorCap");
    rules.goldCap = GetGameConstInt(kRulesSection, "ReviveGoldCap");
    rules.lumberCap = GetGameConstInt(kRulesSection, "ReviveLumberCap");
    rules.timeLevelFactor = GetGameConstReal(kRulesSection, "ReviveTimeLevelFactor");
    rules.timeFactorCap = GetGameConstReal(kRulesSection, "ReviveTimeFactorCap");
    rules.timeCap = GetGameConstReal(kRulesSection, "ReviveTimeCap");
    return rules;
}

std::int32_t RevivalRules::GoldCost(const std::int32_t level, const std::int32_t typeGold) const {
    // The level factor counts levels above the first, so a level 1 hero pays the base factor
    // alone. With a base of 0.4 and a level factor of 0.1, level 5 gives 0.4 + 0.1 x 4 = 0.8, and
    // a type cost of 425 becomes 340.
    const Real factor = goldBaseFactor + goldLevelFactor * static_cast<Real>(level - 1);
    return CappedCost(factor, costFactorCap, typeGold, goldCap);
}

std::int32_t RevivalRules::LumberCost(const std::int32_t level, const std::int32_t typeLumber) const {
    const Real factor = lumberBaseFactor + lumberLevelFactor * static_cast<Real>(level - 1);
    return CappedCost(factor, costFactorCap, typeLumber, lumberCap);
}

Real RevivalRules::ReviveTime(const std::int32_t level, const std::int32_t buildTime) const {
    // Unlike the costs, time has no base factor and counts the whole level. With a level factor of
    // 0.5, a factor cap of 2 and a build time of 55, level 3 takes 1.5 x 55 = 82.5, while level 6
    // is held to 2 x 55 = 110.
    const Real time = CappedFactor(timeLevelFactor * static_cast<Real>(level), timeFactorCap) *
                      static_cast<Real>(buildTime);
    return time < timeCap ? time : timeCap;
}

bool AbilityArev::IsTargetLive(std::int32_t i) const {
    if (i < 0 || i >= kTargetSlots) return false;
    const AgentHandleField& entry = targets[i];
    if (entry.index == -1 && entry.serial == -1) return false;
    return ResolveHandle(ObjectHandle{entry.index, entry.serial}) != nullptr;
}

Unit* AbilityArev::HeroAt(const std::int32_t slot) const {
    if (!IsTargetLive(slot)) return nullptr;
    return AsUnit(ResolveHandle(ObjectHandle{targets[slot].index, targets[slot].serial}));
}

// Counts the unbroken run of heroes from slot 0, so the result is also the index of the slot that
// Enqueue fills next. This relies on the queue staying packed.
std::int32_t AbilityArev::OccupiedSlots() const {
    std::int32_t count = 0;
    while (count < kTargetSlots && HeroAt(count) != nullptr) ++count;
    return count;
}

// Gives -1 for a hero that is not queued. CancelSlot may be handed that value, since HeroAt
// answers null for it.
std::int32_t AbilityArev::SlotOf(const Unit& hero) const {
    for (std::int32_t slot = 0; slot < kTargetSlots; ++slot) {
        if (HeroAt(slot) == &hero) return slot;
    }
    return -1;
}

Player* AbilityArev::OwnerPlayer() const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr ? PlayerOf(owner->ownerIndex) : nullptr;
}

std::int32_t AbilityArev::GoldCost(const Unit& hero) {
    const auto type = static_cast<TypeCode>(hero.typeRecord);
    // The constants and the hero's level are read anew on each call, so a price is never
    // remembered between queueing and cancelling.
    return RevivalRules::FromGameConstants().GoldCost(GetUnitLevel(hero), GetUnitTypeGoldCost(type));
}

std::int32_t AbilityArev::LumberCost(const Unit& hero) {
    const auto type = static_cast<TypeCode>(hero.typeRecord);
    return RevivalRules::FromGameConstants().LumberCost(GetUnitLevel(hero), GetUnitTypeLumberCost(type));
}

Real AbilityArev::ReviveTime(const Unit& hero) {
    const auto type = static_cast<TypeCode>(hero.typeRecord);
    return RevivalRules::FromGameConstants().ReviveTime(GetUnitLevel(hero), GetUnitTypeBuildTime(type));
}

// Whole units are compared, with the tenths dropped: a stored 4259 counts as 425 and meets a price
// of 425, while 4249 counts as 424 and does not. When both resources are short, gold is the one
// reported.
OrderCheckStatus AbilityArev::Affordability(const Unit& hero, const Player& player) {
    // The player's gold and lumber are kept in tenths.
    if (player.Stat(kStatGold) / 10 < GoldCost(hero)) return kStatusNoGold;
    if (player.Stat(kStatLumber) / 10 < LumberCost(hero)) return kStatusNoLumber;
    return order_status::kAccepted;
}

Unit* AbilityArev::ListedHero(const Player& player, const std::int32_t index) {
    const auto& heroes = player.Heroes();
    if (index < 0 || static_cast<std::size_t>(index) >= heroes.size()) return nullptr;
    // An entry holds the hero's type first, then the two halves of its handle. A unit found by the
    // handle but of another type than the listed one counts as gone.
    const Player::HeroEntry& entry = heroes[static_cast<std::size_t>(index)];
    Unit* const hero = AsUnit(ResolveHandle(
        ObjectHandle{static_cast<std::int32_t>(entry[1]), static_cast<std::int32_t>(entry[2])}));
    return hero != nullptr && hero->typeRecord == entry[0] ? hero : nullptr;
}

// The order's distance from the first button is the index in the player's list: 0xD003D is index
// 2, the third hero. The range ends at 0xD0046, just before kReviveOrder.
Unit* AbilityArev::HeroOfButtonOrder(const OrderId orderId) const {
    const Player* const player = OwnerPlayer();
    if (player == nullptr || orderId < kFirstHeroButtonOrder ||
        orderId >= kFirstHeroButtonOrder + static_cast<OrderId>(kHeroButtons))
        return nullptr;
    return ListedHero(*player, static_cast<std::int32_t>(orderId - kFirstHeroButtonOrder));
}

// The order of the tests decides which refusal the player gets: ownership, the hero's state, room
// in the queue, gold, lumber, then food. Nothing is changed here, so it serves both for asking and
// as the guard in Enqueue.
OrderCheckStatus AbilityArev::CheckRevival(const Unit& hero, const std::int32_t player) const {
    const Unit* const owner = OwnerUnitOfAbility();
    const Player* const payer = owner != nullptr ? PlayerOf(owner->ownerIndex) : nullptr;
    if (payer == nullptr || owner->ownerIndex != player || hero.ownerIndex != player)
        return order_status::kNobody;
    const HeroState state = payer->StateOfHero(HeroListEntry(hero));
    if (state == HeroState::kNotListed) return order_status::kNobody;
    // Only a dead hero not queued here yet may be revived (its list may not have heard of its
    // fall yet while its corpse lies).
    if (!hero.IsDead() || SlotOf(hero) >= 0) return kStatusHeroUnavailable;
    if (OccupiedSlots() >= kTargetSlots) return kStatusQueueFull;
    if (const OrderCheckStatus status = Affordability(hero, *payer); status != order_status::kAccepted)
        return status;
    const std::int32_t food = GetUnitTypeStat5Value(static_cast<TypeCode>(hero.typeRecord));
    // Reaching the cap exactly is allowed: 85 used and 5 more make 90 and pass, 86 and 5 make 91
    // and are refused. A hero that needs no food passes even when the player is already over the
    // cap.
    if (food != 0 && payer->Stat(kStatSupplyUsed) + food > kFoodCap) return kStatusFoodCap;
    return order_status::kAccepted;
}

bool AbilityArev::Enqueue(Unit& hero) {
    Unit* const owner = OwnerUnitOfAbility();
    Player* const player = OwnerPlayer();
    // A player was found only through the owner, so the owner is not null once the first test has
    // passed. The full check runs again here because an order may arrive after the conditions it
    // was given under have changed.
    if (player == nullptr || CheckRevival(hero, owner->ownerIndex) != order_status::kAccepted) return false;
    player->AddResource(kStatGold, -GoldCost(hero));
    player->AddResource(kStatLumber, -LumberCost(hero));
    // The check above refused a full queue, so this index is below kTargetSlots.
    const std::int32_t slot = OccupiedSlots();
    const ObjectHandle handle = hero.Handle();
    targets[slot] = AgentHandleField{handle.index, handle.serial, 0};
    // This is a record of the level at queueing; the revival time and the refund are worked out
    // from the hero itself, not from this value.
    values[slot] = static_cast<std::uint32_t>(GetUnitLevel(hero));
    // Only the first hero makes the building busy and starts a job. Later ones wait behind it and
    // leave the running time untouched.
    if (slot == 0) {
        BeginOwnerBusy(*owner, true);
        StartFront();
    }
    RefreshOwnerCommandCard();
    return true;
}

// Gives the hero in slot 0 its full time, whether it has just been queued, moved up from slot 1,
// or been refused by ReviveHero.
void AbilityArev::StartFront() {
    Unit* const owner = OwnerUnitOfAbility();
    const Unit* const hero = HeroAt(0);
    if (owner == nullptr || hero == nullptr) return;
    BeginJob(*owner, ReviveTime(*hero));
    ShowOwnerWorking(*owner, true);
}

void AbilityArev::CompleteFront() {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const hero = HeroAt(0);
    StopProgress();
    if (owner == nullptr || hero == nullptr) {
        // With the hero gone there is nothing to price, so the slot is dropped without a refund
        // and the next hero starts.
        RemoveSlot(0);
        return;
    }
    const Vector3 centre = owner->position.GetPosition();
    const GridRect rect = GetWidgetFootprintRect(*owner);
    // Half the footprint's height plus the margin, measured from the centre: a footprint 256 high
    // puts the hero 128 + 48 = 176 below it.
    const Real below = 0.5f * (rect.y1 - rect.y0) + kReviveMargin;
    // While this is set HeroBeingRevived ignores its calls. Otherwise a call for this very hero
    // would cancel slot 0 and refund a revival that is succeeding.
    revivingFront_ = true;
    const std::int32_t revived = ReviveHero(*hero, centre.x, centre.y - below, true);
    revivingFront_ = false;
    if (revived == 0) {
        // Refused for now (its food): it tries again after its time once more.
        StartFront();
        return;
    }
    if (const auto* const rally =
            dynamic_cast<const AbilityARal*>(FindAbility(*owner, AbilityARal::kTypeCode)))
        rally->SendToGatheringPoint(*hero);
    // RemoveSlot rather than CancelSlot, because the revival was delivered and the payment stays
    // spent.
    RemoveSlot(0);
    RefreshOwnerCommandCard();
}

void AbilityArev::HeroBeingRevived(const Unit& hero) {
    if (revivingFront_) return;
    if (const std::int32_t slot = SlotOf(hero); slot >= 0) CancelSlot(slot, nullptr);
}

// An empty or invalid slot is ignored, so cancelling the same entry twice refunds once.
void AbilityArev::CancelSlot(const std::int32_t slot, Player* payer) {
    const Unit* const hero = HeroAt(slot);
    if (hero == nullptr) return;
    if (payer == nullptr) payer = OwnerPlayer();
    if (payer != nullptr) {
        const Real share = GetGameConstReal(kRefundSection, kRefundKey);
        payer->AddResource(kStatGold, RefundedAmount(GoldCost(*hero), share));
        payer->AddResource(kStatLumber, RefundedAmount(LumberCost(*hero), share));
    }
    // The job belongs to slot 0 only; cancelling a waiting hero must not disturb it. The progress
    // is cleared before RemoveSlot, which may start the next hero's job at once; clearing it
    // afterwards would wipe that new job.
    if (slot == 0) {
        StopProgress();
        progressTotal.SetValue(kRealZero);
        progressLeft.SetValue(kRealZero);
    }
    RemoveSlot(slot);
    RefreshOwnerCommandCard();
}

void AbilityArev::RemoveSlot(const std::int32_t slot) {
    if (slot < 0 || slot >= kTargetSlots) return;
    // Closes the gap so the queue stays packed: removing slot 1 from A, B, C leaves A, C. The
    // levels move along with their heroes, and the last slot is emptied.
    for (std::int32_t i = slot; i + 1 < kTargetSlots; ++i) {
        targets[i] = targets[i + 1];
        values[i] = values[i + 1];
    }
    targets[kTargetSlots - 1] = AgentHandleField{};
    values[kTargetSlots - 1] = 0;
    // A waiting hero's leaving changes neither the running job nor the busy state.
    if (slot != 0) return;
    if (HeroAt(0) != nullptr) {
        StartFront();
        return;
    }
    // The last hero went: the building is idle again.
    if (Unit* const owner = OwnerUnitOfAbility()) {
        EndOwnerBusy(*owner, true);
        ShowOwnerWorking(*owner, false);
    }
}

bool AbilityArev::UsesOrder(const OrderId orderId) const {
    return orderId == kReviveOrder || orderId == kCancelOrder || orderId == kEntryCancelOrder ||
           (orderId >= kFirstHeroButtonOrder &&
            orderId < kFirstHeroButtonOrder + static_cast<OrderId>(kHeroButtons));
}

OrderCheckStatus AbilityArev::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    const Unit* const owner = OwnerUnitOfAbility();
    // A button whose place in the list is empty finds no hero and falls through to the refusal
    // below, as do the revive and cancel orders, which need a target.
    if (owner == nullptr) return order_status::kNobody;
    // A hero button names its hero by its place in the player's list.
    if (const Unit* const hero = HeroOfButtonOrder(orderId)) return CheckRevival(*hero, player);
    if (orderId != kEntryCancelOrder) return order_status::kNobody;
    // Asks only whether something is queued. Which entry is meant is settled in DeliverOrder,
    // where the slot and type are known.
    return HeroAt(0) != nullptr && owner->ownerIndex == player ? order_status::kAccepted
                                                               : order_status::kNobody;
}

OrderCheckStatus AbilityArev::CanDoTargetOrder(const OrderId orderId, const std::int32_t player,
                                               Agent* target) {
    const Unit* const hero = AsUnit(target);
    const Unit* const owner = OwnerUnitOfAbility();
    if (hero == nullptr || owner == nullptr) return order_status::kNobody;
    if (orderId == kCancelOrder)
        return owner->ownerIndex == player && SlotOf(*hero) >= 0 ? order_status::kAccepted
                                                                 : order_status::kNobody;
    if (orderId != kReviveOrder) return order_status::kNobody;
    return CheckRevival(*hero, player);
}

// Lets the queue grow or shrink while a revival keeps the building busy. The order counts as taken
// (1) even when Enqueue then refuses it.
std::int32_t AbilityArev::TakeOrderWhileBusy(Order& order) {
    if (!UsesOrder(order.orderId)) return 0;
    DeliverOrder(order.orderId, order);
    return 1;
}

void AbilityArev::DeliverOrder(const OrderId orderId, Order& order) {
    if (orderId == kEntryCancelOrder) {
        // Named by slot and type, so that a cancel meant for a hero that has moved on takes
        // nothing else.
        const auto* const values = dynamic_cast<const ValueOrder*>(&order);
        // The local name hides the member array of the same name within this block.
        if (values == nullptr) return;
        const auto slot = static_cast<std::int32_t>(values->commandByte);
        const Unit* const hero = HeroAt(slot);
        // If a cancel for slot 1 arrives after the front hero has left, slot 1 holds the next
        // hero; a different type there means nothing is cancelled.
        if (hero != nullptr && hero->typeRecord == values->commandWord) CancelSlot(slot, nullptr);
        return;
    }
    if (Unit* const listed = HeroOfButtonOrder(orderId)) {
        Enqueue(*listed);
        return;
    }
    const auto* const targeted = dynamic_cast<const TargetOrder*>(&order);
    Unit* const hero = targeted != nullptr ? AsUnit(ResolveHandle(targeted->target.Handle())) : nullptr;
    if (hero == nullptr) return;
    if (orderId == kReviveOrder) {
        Enqueue(*hero);
    } else if (orderId == kCancelOrder) {
        CancelSlot(SlotOf(*hero), nullptr);
    }
}

void AbilityArev::DeliverEvent(platform::objects::Event& event) {
    // The end of the job is handled here and not passed to the base class; other events go on to
    // it.
    if (event.code == kJobDoneEvent) {
        CompleteFront();
        return;
    }
    AbilityABqu::DeliverEvent(event);
}

void AbilityArev::OnRemoval() {
    // Goes from the back so that slot 0 is cancelled last, when nothing waits behind it. From the
    // front, each cancel would start the next hero's job, and the entries moving down would be
    // skipped by a rising index.
    for (std::int32_t slot = kTargetSlots - 1; slot >= 0; --slot) CancelSlot(slot, nullptr);
    AbilityABqu::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityArev, "Arev")

}  // namespace tessera
