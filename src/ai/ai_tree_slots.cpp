// The eight trees a computer player hands out to its lumber workers: the nearest reachable trees
// round its lumber drop-offs, sorted nearest first and handed out in turn. They are searched
// again only while a slot is empty or its tree died.

#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_list.h"
#include "base/real_math.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

constexpr Real kTreeSearchRadius = 1200.0f;
// Larger than kTreeWayLimit, so a reachable tree beats an emptied slot.
constexpr Real kEmptiedSlotDistance = 99999.0f;
constexpr std::int32_t kTreeWayLimit = 5000;
constexpr std::uint32_t kTreeTypeFlag = 0x40;
constexpr std::uint32_t kAgentFlagKeptOff = 0x40;
// Unit flag of a unit that takes lumber deliveries.
constexpr std::uint32_t kUnitFlagLumberDropOff = 0x8000;

bool NearlyEqual(const Real a, const Real b) {
    // Keeps distances that differ only by rounding from displacing or reordering each other.
    return RealAbs(a - b) <= Real(0.001);
}

bool IsLiveTree(const Agent* const agent) {
    // A null agent fails the cast, so an unresolved handle counts as no live tree.
    const auto* const tree = dynamic_cast<const Destructable*>(agent);
    return tree != nullptr && !tree->IsDead();
}

// Empties the slots whose tree is gone; whether any slot is empty.
bool HasRoomForTrees(AIPlayer& player) {
    bool room = false;
    for (std::int32_t slot = 0; slot < AIPlayer::kTreeSlots; ++slot) {
        // Only the handle is cleared. The old distance stays until ConsiderTree picks the slot and
        // resets it.
        if (!IsLiveTree(ResolveAs<Destructable>(player.treeSlot[slot]))) player.treeSlot[slot].Clear();
        if (player.treeSlot[slot].IsEmpty()) room = true;
        // Stops at the first empty slot, so later slots may still hold dead trees; ConsiderTree
        // tests each slot for itself.
        if (room) return true;
    }
    return false;
}

bool IsLumberDropOff(const Unit& unit) {
    if ((unit.unitFlags & Unit::kFlagHidden) != 0 || (unit.unitFlags & kUnitFlagUnderConstruction) != 0)
        return false;
    return (unit.unitFlags & kUnitFlagLumberDropOff) != 0;
}

// Lives on the stack of RefreshTreeSlots for the length of one FindWidgets call.
struct TreeSearch {
    AIPlayer* player;
    Unit* dropOff;
};

std::int32_t OfferTree(Widget& widget, void* const context) {
    auto* const search = static_cast<TreeSearch*>(context);
    search->player->ConsiderTree(widget, *search->dropOff);
    return 1;
}

}  // namespace

Widget* AIPlayer::GetTreeSlot(const std::int32_t slot) const {
    if (slot < 0 || slot >= kTreeSlots) return nullptr;
    // May return a dead tree that still resolves, which is why NextTree checks again.
    return ResolveAs<Destructable>(treeSlot[slot]);
}

Widget* AIPlayer::NextTree() {
    for (std::int32_t tried = 0; tried < kTreeSlots; ++tried) {
        // The cursor moves before it is read and is kept between calls, so successive workers get
        // successive slots. From slot 7 of 8 it goes to 0.
        nextTreeSlot = (nextTreeSlot + 1) % kTreeSlots;
        // The remainder of a negative number is negative: a cursor of -5 gives -4, then 4.
        if (nextTreeSlot < 0) nextTreeSlot += kTreeSlots;
        Widget* const tree = GetTreeSlot(nextTreeSlot);
        if (IsLiveTree(tree)) return tree;
    }
    return nullptr;
}

void AIPlayer::ConsiderTree(Widget& widget, Unit& dropOff) {
    auto* const tree = dynamic_cast<Destructable*>(&widget);
    if (tree == nullptr || (tree->ReadTypeFlags() & kTreeTypeFlag) == 0 || tree->IsDead() ||
        (tree->Flags() & kAgentFlagKeptOff) != 0)
        return;
    // A tree within reach of two drop-offs may be offered twice. It keeps its one slot and the
    // distance first stored for it.
    for (std::int32_t slot = 0; slot < kTreeSlots; ++slot)
        if (!treeSlot[slot].IsEmpty() && treeSlot[slot].Handle() == tree->Handle()) return;
    const std::int32_t way = LineLength(WidgetPoint(*tree), UnitPoint(dropOff), kTreeWayLimit);
    if (way < 0) return;
    // The first slot whose tree is gone, else the farthest (the earlier one of a tie).
    std::int32_t chosen = -1;
    for (std::int32_t slot = 0; slot < kTreeSlots && chosen < 0; ++slot) {
        if (IsLiveTree(ResolveAs<Destructable>(treeSlot[slot]))) continue;
        // The dead tree's distance must go, or a new tree farther away than the old one would be
        // refused below.
        treeDistance[slot].SetValue(kEmptiedSlotDistance);
        chosen = slot;
    }
    if (chosen < 0) {
        chosen = 0;
        for (std::int32_t slot = 1; slot < kTreeSlots; ++slot) {
            const Real distance = treeDistance[slot].Value();
            const Real farthest = treeDistance[chosen].Value();
            // With slots at 300, 900 and 900, and the rest nearer, the second slot is chosen: the
            // third is not clearly farther.
            if (distance > farthest && !NearlyEqual(distance, farthest)) chosen = slot;
        }
    }
    const Real distance = static_cast<Real>(way);
    const Real held = treeDistance[chosen].Value();
    // Against a full table the new tree must be clearly nearer than the farthest one. If that one
    // is at 900, a tree at 500 replaces it and another at 900 does not.
    if (distance < held && !NearlyEqual(distance, held)) {
        SetToLiveAgent(treeSlot[chosen], tree);
        treeDistance[chosen].SetValue(distance);
    }
}

void AIPlayer::RefreshTreeSlots() {
    bool stop = false;
    ForEachUnit(*this, [&](Unit& unit) {
        if (!IsLumberDropOff(unit)) return true;
        // Asked again at each drop-off, because the search round the one before may have filled
        // the last slot.
        if (!HasRoomForTrees(*this)) {
            stop = true;
            return false;
        }
        const Vector2 at = UnitPoint(unit);
        TreeSearch search{this, &unit};
        // The search narrows only by class and radius; ConsiderTree decides whether a destructable
        // is a usable tree.
        const SearchWord options[] = {
            kWidgetOfClass,   kDestructableCode, kWidgetWithinRadiusOfPoint, SearchReal(kTreeSearchRadius),
            SearchReal(at.x), SearchReal(at.y),  kWidgetEndOfOptions};
        FindWidgets(&OfferTree, &search, options);
        return true;
    });
    if (stop) return;
    // Nearest first; a slot whose tree is gone keeps no handle.
    for (std::int32_t slot = 0; slot < kTreeSlots - 1; ++slot) {
        // A selection sort: distances 400, 150, 300 become 150, 400, 300 after the first pass and
        // 150, 300, 400 after the second.
        std::int32_t nearest = slot;
        for (std::int32_t other = slot + 1; other < kTreeSlots; ++other) {
            const Real distance = treeDistance[other].Value();
            const Real best = treeDistance[nearest].Value();
            if (distance < best && !NearlyEqual(distance, best)) nearest = other;
        }
        // Distance and handle share a slot number, so both are swapped in the same pass.
        const Real distance = treeDistance[nearest].Value();
        treeDistance[nearest].SetValue(treeDistance[slot].Value());
        treeDistance[slot].SetValue(distance);
        // Both trees are read before either slot is written, otherwise the first write would lose
        // the tree it replaces.
        const Agent* const first = ResolveAs<Destructable>(treeSlot[nearest]);
        const Agent* const second = ResolveAs<Destructable>(treeSlot[slot]);
        SetToLiveAgent(treeSlot[slot], IsLiveTree(first) ? first : nullptr);
        SetToLiveAgent(treeSlot[nearest], IsLiveTree(second) ? second : nullptr);
    }
}

}  // namespace tessera
