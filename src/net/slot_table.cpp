/*
 * Keeps each player in one of two fixed arrays and turns one-byte references into cells. A player
 * starts in the unindexed array, at its slot id minus 1, and AssignIndex later moves it to a
 * player index. The reference stored in an entry must match its cell, since Remove finds the cell
 * through it.
 */
#include "net/slot_table.h"

namespace tessera {

// Reference 0x82 gives position 2, the cell of slot 3; values from 16 to 0x7f name no cell. The
// cell returned may be empty, so callers test it too.
std::optional<SlotEntry>* SlotTable::CellOf(std::uint8_t reference) {
    if (reference < kMaxPlayerIndexes) return &indexed_[reference];
    if ((reference & kUnindexedRefBit) == 0) return nullptr;
    const std::uint32_t position = reference & ~kUnindexedRefBit;
    return position < unindexed_.size() ? &unindexed_[position] : nullptr;
}

SlotEntry* SlotTable::Add(std::uint8_t slotId, const PlayerInfo& info) {
    if (slotId == 0 || slotId > net_limits::kMaxSlotId || FindSlot(slotId) != nullptr) return nullptr;
    std::optional<SlotEntry>& cell = unindexed_[slotId - 1u];
    cell.emplace();
    cell->slotId = slotId;
    cell->info = info;
    cell->reference = static_cast<std::uint8_t>(kUnindexedRefBit | (slotId - 1u));
    ++count_;
    return &*cell;
}

bool SlotTable::Remove(std::uint8_t slotId) {
    SlotEntry* const entry = FindSlot(slotId);
    if (entry == nullptr) return false;
    CellOf(entry->reference)->reset();
    --count_;
    return true;
}

void SlotTable::Clear() {
    for (auto& entry : indexed_) entry.reset();
    for (auto& entry : unindexed_) entry.reset();
    count_ = 0;
}

SlotEntry* SlotTable::FindSlot(std::uint8_t slotId) {
    return const_cast<SlotEntry*>(static_cast<const SlotTable&>(*this).FindSlot(slotId));
}

const SlotEntry* SlotTable::FindSlot(std::uint8_t slotId) const {
    if (slotId == 0 || slotId > net_limits::kMaxSlotId) return nullptr;
    // A slot that was given a player index has left this cell, so the indexed array is searched
    // next.
    if (const auto& cell = unindexed_[slotId - 1u]) return &*cell;
    for (const auto& entry : indexed_) {
        if (entry && entry->slotId == slotId) return &*entry;
    }
    return nullptr;
}

SlotEntry* SlotTable::FindReference(std::uint8_t reference) {
    std::optional<SlotEntry>* const cell = CellOf(reference);
    return cell && *cell ? &**cell : nullptr;
}

const SlotEntry* SlotTable::FindReference(std::uint8_t reference) const {
    return const_cast<SlotTable*>(this)->FindReference(reference);
}

bool SlotTable::AssignIndex(std::uint8_t oldReference, std::uint8_t index) {
    if ((oldReference & kUnindexedRefBit) == 0 || index >= kMaxPlayerIndexes || indexed_[index]) return false;
    std::optional<SlotEntry>* const from = CellOf(oldReference);
    if (from == nullptr || !*from) return false;
    indexed_[index] = std::move(**from);
    // A moved-from optional still holds a value; without the reset the player would be visited
    // twice. Pointers to the old entry are stale from here, and count_ stays as it was.
    from->reset();
    indexed_[index]->reference = index;
    return true;
}

}  // namespace tessera
