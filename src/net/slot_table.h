#pragma once
// The players of a connection record by network slot. A player is named by a one-byte player
// reference: its player index once it has one (array A), or 0x80 plus the slot id minus 1 while
// it has none (array B). 0xff names nobody.
//
// Slot ids come from peers: slot 0 (array B starts at slot 1), slots above the bound and a slot
// that already has an entry are refused.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "net/session_message.h"

namespace tessera {

inline constexpr std::uint8_t kNoPlayerRef = 0xff;
// Always answers slot 255 (a reference without a lookup).
inline constexpr std::uint8_t kAnyPlayerRef = 0xfe;
// A send list of this one entry means every player but the local one.
inline constexpr std::uint8_t kEveryOtherPlayerRef = kEveryOtherPlayer;
inline constexpr std::uint8_t kUnindexedRefBit = 0x80;
// Player indexes a slot entry can take (array A).
inline constexpr std::uint8_t kMaxPlayerIndexes = 16;

struct SlotEntry {
    std::uint8_t globalByte = 0;
    std::uint8_t slotId = 0;
    PlayerInfo info;
    std::uint32_t value = 0;  // message 44
    std::uint8_t reference = kNoPlayerRef;
    std::uint32_t pauseCount = 0;
    std::uint32_t ready = 0;
    std::uint32_t answered = 0;  // timed pause
    std::uint32_t answer = 0;
};

class SlotTable {
  public:
    // Adds the slot's entry without a player index; null when the slot is refused.
    SlotEntry* Add(std::uint8_t slotId, const PlayerInfo& info);
    // False when the slot has no entry.
    bool Remove(std::uint8_t slotId);
    void Clear();

    SlotEntry* FindSlot(std::uint8_t slotId);
    const SlotEntry* FindSlot(std::uint8_t slotId) const;
    SlotEntry* FindReference(std::uint8_t reference);
    const SlotEntry* FindReference(std::uint8_t reference) const;

    // Moves the entry named by an unindexed reference to the player index. False when the
    // reference names no unindexed entry, the index is out of range or taken.
    bool AssignIndex(std::uint8_t oldReference, std::uint8_t index);

    std::uint32_t Count() const { return count_; }

    // Visits the entries, array A by index, then array B by slot.
    template <typename Visitor>
    void ForEach(Visitor&& visitor) {
        for (auto& entry : indexed_) {
            if (entry) visitor(*entry);
        }
        for (auto& entry : unindexed_) {
            if (entry) visitor(*entry);
        }
    }
    template <typename Visitor>
    void ForEach(Visitor&& visitor) const {
        for (const auto& entry : indexed_) {
            if (entry) visitor(*entry);
        }
        for (const auto& entry : unindexed_) {
            if (entry) visitor(*entry);
        }
    }

  private:
    std::optional<SlotEntry>* CellOf(std::uint8_t reference);

    std::array<std::optional<SlotEntry>, kMaxPlayerIndexes> indexed_;
    std::array<std::optional<SlotEntry>, net_limits::kMaxSlotId> unindexed_;
    std::uint32_t count_ = 0;
};

}  // namespace tessera
