#pragma once
// What a setup slot's controls show of its record and what the player's choices ask for: the
// kind popup's index, the race popup's item, the team a team-menu entry stands for, the status
// text, and the order in which the slot panel lays out its rows and team headers.

#include <cstdint>
#include <utility>
#include <vector>

#include "ui/frontend/setup/setup_slot_list.h"

namespace tessera::frontend {

// Kind popup: -1 a person (no item), 0 open, 1 closed, 2 computer.
inline constexpr int kKindPerson = -1;
inline constexpr int kKindOpen = 0;
inline constexpr int kKindClosed = 1;
inline constexpr int kKindComputer = 2;

int KindIndexOf(std::uint8_t state, std::uint8_t controller);
// (state, controller) of a kind index.
std::pair<std::uint8_t, std::uint8_t> SlotStateOfKind(int kind);

// Race popup items 0..4 stand for races 32 (random), 1, 2, 8 and 4; bit 0x40 is ignored.
int RaceItemOf(std::uint32_t race);
std::uint32_t RaceOfItem(int item);

// The entry after the last team of a team menu is the observers' entry: team 12.
std::uint8_t TeamOfChoice(int entry, std::uint32_t teamCount);

// 255 and 254 have texts of their own (-1 and -2 here); 0..99 show the number; others nothing.
enum class SlotStatusText { kNone, kWaiting, kFailed, kNumber };
SlotStatusText StatusTextOf(std::uint32_t status);

// One line of the panel: a team header (slot unused) or the row of a slot.
struct SlotLayoutLine {
    bool header = false;
    std::uint8_t team = 0;
    std::uint32_t slot = 0;
    friend bool operator==(const SlotLayoutLine&, const SlotLayoutLine&) = default;
};
// Grouped: teams 0 to 12 in order, a header before each team's first placed slot; flat: the
// placed slots in order. placed[i] false leaves slot i out (hidden).
std::vector<SlotLayoutLine> PlanSlotLayout(const std::vector<SetupSlotRecord>& slots,
                                           const std::vector<bool>& placed, bool grouped);

}  // namespace tessera::frontend
