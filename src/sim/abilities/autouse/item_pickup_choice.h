#pragma once
// What a computer player's unit does about an item that came near it: walks over and picks it
// up while a slot is free, or, with a full inventory, exchanges its cheapest item for a dearer
// one. The decision reads only plain facts, so the inventory's watcher and tests share it.

#include <array>
#include <cstdint>

namespace tessera {

inline constexpr std::int32_t kPickupSlots = 6;
// The bound the cheapest slot's value starts from: an item worth this much or more is never the
// cheapest.
inline constexpr std::int32_t kPickupValueBound = 9999;

struct ItemPickupCase {
    // The item's link still lives and the agent is an item.
    bool itemAlive = true;
    bool isItem = true;
    // The owner's computer player lets its units take items (a missing computer player does not
    // forbid it).
    bool pickupAllowed = true;
    // The owner's current order is already aimed at this item.
    bool alreadyOrderedToItem = false;
    bool inventoryFull = false;
    std::int32_t itemValue = 0;
    // The value of each slot's item, in inventory order (read only when the inventory is full).
    std::array<std::int32_t, kPickupSlots> slotValues{};
};

enum class ItemPickupStep : std::uint8_t { kNothing, kPickUp, kExchange };

struct ItemPickupDecision {
    ItemPickupStep step = ItemPickupStep::kNothing;
    // The slot given up for the item (kExchange only); -1 otherwise.
    std::int32_t slot = -1;
};

ItemPickupDecision DecideItemPickup(const ItemPickupCase& c);

class AbilityAInv;
class Agent;

// The order a computer player's unit walks to an item and takes it with.
inline constexpr std::uint32_t kComputerPickUpOrder = 0xD0012;

// The whole rule on the running game, for the item (null for a dead link) that came near the
// inventory's owner: a free slot queues the pick-up order on the item and then hands the owner
// its computer player's order at once; with a full inventory, the owner's inventory exchanges the
// chosen slot's item for it when it lies within reach. The answer says what was decided.
ItemPickupDecision ConsiderItemPickup(AbilityAInv& inventory, Agent* item, bool pickupAllowed);

}  // namespace tessera
