/*
 * Answers two lookups for input code: which uncarried, visible item lies nearest a ground point,
 * and which use order belongs to a pressed key. The first runs a visitor over the agents of the
 * item type, narrowing one shared record as it goes. The second finds the selection frame by name
 * and leaves the key match to its inventory panel, if that is visible.
 */
#include "ui/game/selection/inventory_item_pick.h"

#include "object/type_registry.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/widgets/widget.h"
#include "ui/frames/frame_registry.h"
#include "ui/game/selection/inventory_panel.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

struct NearestItem {
    float x = 0;
    float y = 0;
    float bestSquared = kItemClickRadius * kItemClickRadius;
    Item* found = nullptr;
};

int Consider(Agent* const agent, void* const context) {
    auto& nearest = *static_cast<NearestItem*>(context);
    auto* const item = dynamic_cast<Item*>(agent);
    if (item == nullptr || !item->holder.IsEmpty() || (item->flags & kItemFlagHidden) != 0) return 1;
    const Vector3 at = item->position.GetPosition();
    const float dx = at.x - nearest.x;
    const float dy = at.y - nearest.y;
    const float squared = dx * dx + dy * dy;
    // An item exactly at the radius still counts: at distance 64 the square is 4096, equal to the
    // starting bound, so only the null test lets it in. Later ties fail, which keeps the item
    // visited first.
    if (squared < nearest.bestSquared || (nearest.found == nullptr && squared == nearest.bestSquared)) {
        nearest.bestSquared = squared;
        nearest.found = item;
    }
    return 1;
}

}  // namespace

Item* FindItemLyingAt(const float x, const float y) {
    NearestItem nearest;
    nearest.x = x;
    nearest.y = y;
    ForEachAgentOfType(kItemCode, Consider, &nearest, true);
    return nearest.found;
}

bool FindItemSlotHotKey(const std::int32_t key, OrderId& order, std::uint32_t& flags, ObjectHandle& item) {
    const auto* const area = dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
    const InventoryPanel* const panel = area != nullptr ? area->inventory() : nullptr;
    return panel != nullptr && panel->IsVisible() && panel->FindHotKey(key, order, flags, item);
}

}  // namespace tessera
