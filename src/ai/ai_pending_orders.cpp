// A computer player's delayed ability orders: asked for by its units' abilities and by a captain
// that teleports, issued together at the next tick of their timer, aged by each periodic update.

#include "ai/ai_pending_orders.h"

#include <vector>

#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_names.h"
#include "ai/ai_player.h"
#include "sim/abilities/autouse/mana_items.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr OrderId kOrderJob = 0xD0006;
// Short, but not zero: requests made in quick succession collect in the list and go out in one
// run.
constexpr Real kIssueDelay = 0.001f;

// Compares handles without resolving them; an empty field names no unit.
bool Names(const AgentHandleField& field, const Unit& unit) {
    return !field.IsEmpty() && field.Handle() == unit.Handle();
}

}  // namespace

void AIPendingOrderList::Save(platform::objects::MemoryStream& stream) const {
    stream.WriteUInt32(static_cast<std::uint32_t>(entries.size()));
    for (const AIPendingOrder& entry : entries) {
        WriteAgentHandleField(stream, entry.caster);
        WriteAgentHandleField(stream, entry.target);
        // The -1 of a request with nothing left to issue is written as 0xFFFFFFFF and turns back
        // into -1 in Load.
        stream.WriteUInt32(static_cast<std::uint32_t>(entry.orderId));
        stream.WriteUInt32(static_cast<std::uint32_t>(entry.countdown));
    }
}

void AIPendingOrderList::Load(platform::objects::MemoryStream& stream) {
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return;
    // Checked before the vector is sized, so a corrupt count cannot ask for a huge allocation.
    // Dividing the bytes left avoids the overflow that multiplying the count could bring: with 100
    // bytes left and 32 to an entry, 3 entries pass and 4 fail.
    if (count > ai_names::kMaxListEntries || count > stream.Remaining() / kEntryBytes) {
        stream.MarkFailed();
        return;
    }
    // Read into a separate vector and swapped in at the end, so a stream that fails midway leaves
    // the current entries alone too.
    std::vector<AIPendingOrder> read(count);
    for (AIPendingOrder& entry : read) {
        ReadAgentHandleFieldCopy(stream, entry.caster);
        ReadAgentHandleFieldCopy(stream, entry.target);
        entry.orderId = static_cast<std::int32_t>(stream.ReadUInt32());
        entry.countdown = static_cast<std::int32_t>(stream.ReadUInt32());
    }
    if (!stream.Failed()) entries.swap(read);
}

// Adds the caster's request or overwrites the one it has. The scan finishes before anything
// changes, so a caster refused its new target keeps its earlier request as it was. An entry
// already issued still names its target and so keeps other casters off it until it ages out.
void AIPlayer::AddPendingOrder(Unit& caster, const std::int32_t orderId, Unit& target) {
    AIPendingOrder* own = nullptr;
    for (AIPendingOrder& entry : pendingOrders.entries) {
        if (Names(entry.caster, caster)) {
            own = &entry;
        } else if (Names(entry.target, target)) {
            // Another caster already has the target.
            return;
        }
    }
    if (own == nullptr) {
        own = &pendingOrders.entries.emplace_back();
        SetToLiveAgent(own->caster, &caster);
    }
    own->orderId = orderId;
    SetToLiveAgent(own->target, &target);
    own->countdown = AIPendingOrder::kFreshCountdown;
    // Each accepted request starts the delay afresh, so the tick comes after the last of them.
    pendingOrderTimer.Cancel();
    pendingOrderTimer.Start(kIssueDelay, ai_names::kEventThreadRun, this, false, false);
    // A target of another player, and a neutral-hostile caster, may leave play before the tick.
    if (caster.ownerIndex != target.ownerIndex) SetUnitListeners(target, true, false, true, true);
    if (caster.ownerIndex == ai_names::kNeutralHostilePlayer)
        SetUnitListeners(caster, true, false, true, true);
}

void AIPlayer::IssuePendingOrders() {
    for (AIPendingOrder& entry : pendingOrders.entries) {
        if (entry.orderId == AIPendingOrder::kNothingToIssue) continue;
        Unit* const caster = ResolveAs<Unit>(entry.caster);
        const Unit* const target = ResolveAs<Unit>(entry.target);
        const auto orderId = static_cast<OrderId>(entry.orderId);
        // Cleared before the checks below, so a request is tried only once, even if its caster or
        // target is gone. The entry itself stays until AgePendingOrders removes it.
        entry.orderId = AIPendingOrder::kNothingToIssue;
        if (caster == nullptr || target == nullptr) continue;
        // The order is made for the caster's present owner, which need not be this player:
        // neutral-hostile units can be casters too.
        const std::int32_t player = caster->ownerIndex;
        OrderTargetArgs args;
        args.target = target;
        // The point is where the target stands now, not where it stood when the order was asked
        // for.
        const Vector2 at = UnitPoint(*target);
        args.x = at.x;
        args.y = at.y;
        // Mana items go first, so that a caster short of mana can still cast.
        UseManaItemsBeforeCastOrder(*caster, orderId);
        if (Order* const order = CreateTargetOrder(orderId, player, args))
            QueueUnitOrder(*caster, order, true, true);
        // A neutral-hostile caster gets no job order after its cast; other casters do, even if no
        // target order could be made.
        if (player == ai_names::kNeutralHostilePlayer) continue;
        if (Order* const job = CreateOrder(kOrderJob, player)) IssueUnitOrderNow(*caster, job);
    }
}

void AIPlayer::AgePendingOrders() {
    std::erase_if(pendingOrders.entries, [](AIPendingOrder& entry) {
        // A fresh 3 drops to 2, then to 1, and the third call removes the entry. A cancelled
        // entry, at 0, goes at the next call.
        if (entry.countdown < 2) return true;
        --entry.countdown;
        return false;
    });
}

void AIPlayer::CancelPendingOrdersOf(const Unit& unit) {
    // Matches the unit as caster or as target. Entries are only marked, not erased, so the vector
    // keeps its size and references into it stay valid.
    for (AIPendingOrder& entry : pendingOrders.entries) {
        if (!Names(entry.caster, unit) && !Names(entry.target, unit)) continue;
        entry.orderId = AIPendingOrder::kNothingToIssue;
        entry.countdown = 0;
    }
}

void CancelPlayerPendingOrdersOf(const Unit& unit, const std::int32_t playerIndex) {
    // Does nothing when ComputerPlayerOf gives no computer player for the index.
    if (AIPlayer* const player = ComputerPlayerOf(playerIndex)) player->CancelPendingOrdersOf(unit);
}

}  // namespace tessera
