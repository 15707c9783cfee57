/*
 * Runs the stock of a shop whose goods are named by type codes, one code to a slot. The code is
 * also the order id, so finding the slot tells whether an order belongs to the shop. A slot may
 * begin with a start delay; after that its stock grows by one piece per interval up to its
 * maximum. Both timers report through DeliverEvent, the replenish timer by slot index and the
 * delay timer by its address. CheckPurchase guards an order when it is asked for and again when it
 * is delivered.
 */
#include "sim/abilities/classes/shops/ability_asbs_shop_base.h"

#include "base/real_math.h"
#include "game/game.h"
#include "game/player.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/shops/ability_aneu_hero_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"

namespace tessera {

using platform::objects::MemoryStream;

// The bounds start as wide as they go; FillSlots later puts the type's maximum stock in place.
ShopSlot::ShopSlot() {
    stock.InitBounds(&kRealLowest, &kRealHighest);
}

// Load reads the same fields in the same order, so a change here must be matched there or later
// fields are read from the wrong place.
void ShopSlot::Save(MemoryStream& stream) const {
    stream.WriteUInt32(code);
    WriteRealMember16Bounds(stream, stock);
    replenishTimer.Save(stream);
    delayTimer.Save(stream);
    stream.WriteUInt32(flags);
}

void ShopSlot::Load(MemoryStream& stream) {
    code = stream.ReadUInt32();
    ReadRealMember16Bounds(stream, stock);
    replenishTimer.Load(stream);
    delayTimer.Load(stream);
    flags = stream.ReadUInt32();
}

Player* AbilityASbs::PlayerAt(const std::int32_t index) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

std::int32_t AbilityASbs::SlotOf(const TypeCode code) const {
    // Code 0 marks an empty slot, so it must never match one.
    if (code == 0) return -1;
    // Searching from the last slot down means that a code held by two slots resolves to the higher
    // one.
    for (std::int32_t i = kSlots - 1; i >= 0; --i) {
        if (Slot(i).code == code) return i;
    }
    return -1;
}

std::int32_t AbilityASbs::InStock(const TypeCode code) const {
    const std::int32_t i = SlotOf(code);
    return i >= 0 && RealAbs(Slot(i).stock.Value()) >= kStockEpsilon ? 1 : 0;
}

std::int32_t AbilityASbs::StockCount(const TypeCode code) const {
    const std::int32_t i = SlotOf(code);
    if (i < 0) return 0;
    // A stock a hair under a whole number counts as that number.
    return RealToInt32(Slot(i).stock.Value() + kStockEpsilon);
}

Real AbilityASbs::WaitingTime(const TypeCode code) const {
    const std::int32_t i = SlotOf(code);
    if (i < 0) return kRealZero;
    const ShopSlot& slot = Slot(i);
    // Only a slot marked as waiting and not blocked has a time to show, even if its replenish
    // timer is running to refill a partly sold stock.
    if ((slot.flags & ShopSlot::kFlagWaiting) == 0 || (slot.flags & ShopSlot::kFlagBlocked) != 0)
        return kRealZero;
    const Real delay = slot.delayTimer.GetRemaining();
    // The start delay comes before replenishing, so it is the one reported while it lasts.
    return delay != kRealZero ? delay : slot.replenishTimer.GetRemaining();
}

// The share of the wait already over: 30 seconds left of 120 gives 1 - 0.25 = 0.75. The whole
// length is taken from the same timer's source as the time left, so the two must be switched
// together.
Real AbilityASbs::WaitingFraction(const TypeCode code) const {
    const std::int32_t i = SlotOf(code);
    if (i < 0 || WaitingTime(code) == kRealZero) return kRealZero;
    const ShopSlot& slot = Slot(i);
    Real left = kRealZero;
    Real whole = kRealZero;
    if (slot.delayTimer.GetRemaining() != kRealZero) {
        left = slot.delayTimer.GetRemaining();
        whole = StartDelay(code);
    } else {
        left = slot.replenishTimer.GetRemaining();
        whole = ReplenishInterval(code);
    }
    // A wait of no length is as good as over.
    const Real share = whole > kRealZero ? left / whole : 1.0f;
    return 1.0f - share;
}

OrderCheckStatus AbilityASbs::CheckCost(const TypeCode code, const std::int32_t player) const {
    const Player* const payer = PlayerAt(player);
    if (payer == nullptr) return kStatusNotSold;
    return CheckPurse(*payer, GoldCost(code), LumberCost(code));
}

// The order of the checks decides which refusal the player sees: not sold, then the cost, then the
// start delay, then sold out, and the rule for the sold type last. A player number outside 0 to 11
// skips the hero test and goes on to the cost.
OrderCheckStatus AbilityASbs::CheckPurchase(const TypeCode code, const std::int32_t player) const {
    const std::int32_t i = SlotOf(code);
    const Unit* const owner = OwnerUnitOfAbility();
    if (i < 0 || owner == nullptr) return kStatusNotSold;
    // A building that heroes of any player use sells only to the players it holds a hero for.
    if (const AbilityAneu* const registry = FindHeroRegistry(*owner); registry != nullptr && player >= 0 &&
                                                                      player < AbilityAneu::kSeats &&
                                                                      !registry->HasHeroForPlayer(player))
        return kStatusNotSold;
    if (const OrderCheckStatus cost = CheckCost(code, player); cost != order_status::kAccepted) return cost;
    const ShopSlot& slot = Slot(i);
    // A delay with less than kDelayEpsilon left counts as over, so a purchase isn't refused for a
    // sliver of time.
    if (slot.delayTimer.IsScheduled() && slot.delayTimer.GetRemaining() >= kDelayEpsilon)
        return kStatusNotYetAvailable;
    if (RealAbs(slot.stock.Value()) < kStockEpsilon) return kStatusSoldOut;
    return CheckSoldType(code, player);
}

// Takes one piece off the stock without checking it, so the purchase must have been accepted
// beforehand.
void AbilityASbs::SellOne(const TypeCode code) {
    const std::int32_t i = SlotOf(code);
    if (i < 0) return;
    ShopSlot& slot = slots[static_cast<std::size_t>(i)];
    slot.stock.SetValue(slot.stock.Value() - 1.0f);
    // A running timer is left alone, so a further sale doesn't push back the next piece. With a
    // full stock of 3, the first sale starts the timer and the second, made during that interval,
    // only lowers the stock to 1.
    if (slot.replenishTimer.GetRemaining() == kRealZero) StartReplenishing(i);
    // The waiting mark is set only when the last piece is gone; until then the shop has something
    // to sell and shows no wait.
    if (RealAbs(slot.stock.Value()) < kStockEpsilon) slot.flags |= ShopSlot::kFlagWaiting;
    RefreshOwnerCommandCard();
}

void AbilityASbs::StartReplenishing(const std::int32_t index) {
    ShopSlot& slot = slots[static_cast<std::size_t>(index)];
    // The slot index serves as the event code, which is how DeliverEvent knows which slot to
    // replenish. The timer goes on until Replenish cancels it at the maximum.
    slot.replenishTimer.Start(ReplenishInterval(slot.code), static_cast<std::uint32_t>(index), this, true,
                              false);
}

void AbilityASbs::FillSlots() {
    // A loaded game brings its slots back; only a new shop takes its list.
    for (const ShopSlot& slot : slots) {
        if (slot.code != 0) return;
    }
    const std::vector<TypeCode> types = SoldTypes();
    // Types beyond the number of slots are left out.
    for (std::size_t i = 0; i < types.size() && i < slots.size(); ++i) {
        ShopSlot& slot = slots[i];
        slot.code = types[i];
        const auto maximum = static_cast<Real>(MaximumStock(slot.code));
        const Real minimum = slot.stock.Minimum();
        slot.stock.InitBounds(&minimum, &maximum);
        slot.stock.SetValue(slot.stock.Value());
        const Real delay = StartDelay(slot.code);
        // Without a delay the slot starts full and needs no timer until the first sale. With one
        // it is marked as waiting, and EndDelay gives it its first piece.
        if (delay == kRealZero) {
            slot.stock.SetValue(maximum);
        } else {
            slot.delayTimer.Start(delay, kDelayEndedEvent, this, false, false);
            slot.flags |= ShopSlot::kFlagWaiting;
        }
    }
}

void AbilityASbs::OnAdded() {
    // The slots are filled before the base class learns that the ability was added.
    FillSlots();
    AbilityABbs::OnAdded();
}

void AbilityASbs::Replenish(const std::int32_t index) {
    ShopSlot& slot = slots[static_cast<std::size_t>(index)];
    // A replenish event that comes while the start delay still runs adds nothing.
    if (slot.delayTimer.GetRemaining() != kRealZero) return;
    slot.stock.SetValue(slot.stock.Value() + 1.0f);
    slot.flags &= ~ShopSlot::kFlagWaiting;
    RefreshOwnerCommandCard();
    // At the maximum there is nothing left to wait for, so the timer stops and the next sale
    // starts it again. With a maximum of 3, the step from 2 to 3 is the one that cancels it.
    if (RealAbs(slot.stock.Value() - slot.stock.Maximum()) < kStockEpsilon) slot.replenishTimer.Cancel();
}

void AbilityASbs::EndDelay(const std::int32_t index) {
    ShopSlot& slot = slots[static_cast<std::size_t>(index)];
    slot.delayTimer.Cancel();
    // The first stock is one piece, whatever the maximum.
    slot.stock.SetValue(1.0f);
    // The rest of the stock comes piece by piece: with a maximum of 3, two more intervals fill the
    // slot.
    StartReplenishing(index);
    slot.flags &= ~ShopSlot::kFlagWaiting;
    RefreshOwnerCommandCard();
}

bool AbilityASbs::UsesOrder(const OrderId orderId) const {
    return SlotOf(orderId) >= 0;
}

OrderCheckStatus AbilityASbs::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    // An order for something the shop doesn't hold gets kNobody, not a refusal of the purchase.
    if (!UsesOrder(orderId)) return order_status::kNobody;
    return CheckPurchase(orderId, player);
}

// Returns 1 for any code the shop holds, even when DeliverOrder finds that the purchase is no
// longer allowed.
std::int32_t AbilityASbs::TakeOrderWhileBusy(Order& order) {
    if (!UsesOrder(order.orderId)) return 0;
    DeliverOrder(order.orderId, order);
    return 1;
}

void AbilityASbs::DeliverOrder(const OrderId orderId, Order& order) {
    const std::int32_t player = order.GetIssuingPlayer();
    // A refused purchase changes nothing: the checks are made again here, as the order may have
    // waited while the stock or the buyer's purse changed.
    if (CheckPurchase(orderId, player) != order_status::kAccepted) return;
    Sell(orderId, player);
}

void AbilityASbs::DeliverEvent(platform::objects::Event& event) {
    // Codes below kSlots are slot indexes from the replenish timers, so no other event sent here
    // may use that range.
    if (event.code < static_cast<std::uint32_t>(kSlots)) {
        Replenish(static_cast<std::int32_t>(event.code));
        return;
    }
    if (event.code == kDelayEndedEvent) {
        const auto* const timer = dynamic_cast<const TimerEvent*>(&event);
        // All slots share one delay event code, so the slot is found by comparing the timer that
        // sent the event with each slot's own.
        for (std::int32_t i = 0; timer != nullptr && i < kSlots; ++i) {
            if (timer->source == &slots[static_cast<std::size_t>(i)].delayTimer) {
                EndDelay(i);
                return;
            }
        }
        return;
    }
    AbilityABbs::DeliverEvent(event);
}

void AbilityASbs::OnRemoval() {
    // Both timers of each slot are stopped before the base class removes the ability, so no stock
    // event is left pending for it.
    for (ShopSlot& slot : slots) {
        slot.replenishTimer.Cancel();
        slot.delayTimer.Cancel();
    }
    AbilityABbs::OnRemoval();
    RefreshOwnerCommandCard();
}

TESSERA_BIND_CLASS(AbilityASbs, "ASbs")

}  // namespace tessera
