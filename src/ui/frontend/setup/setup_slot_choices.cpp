/*
 * Turns the raw bytes of a slot record into what the row's controls show, turns a control's choice
 * back into record values, and plans the order of the panel's lines. The functions keep no state,
 * so a result depends on the arguments alone. Values outside the known tables fall back to a
 * default instead of failing.
 */
#include "ui/frontend/setup/setup_slot_choices.h"

#include <array>

#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {
namespace {

// The position is the popup item and the value is the race, so item 3 is race 8 and item 4 is race
// 4.
constexpr std::array<std::uint32_t, 5> kRaceItems = {kRandomRace, 1, 2, 8, 4};
constexpr std::uint32_t kIgnoredRaceBit = 0x40;

}  // namespace

int KindIndexOf(const std::uint8_t state, const std::uint8_t controller) {
    if (state == kSlotOpen) return kKindOpen;
    if (state == kSlotClosed) return kKindClosed;
    return controller == kControllerComputer ? kKindComputer : kKindPerson;
}

std::pair<std::uint8_t, std::uint8_t> SlotStateOfKind(const int kind) {
    switch (kind) {
        case kKindClosed:
            return {kSlotClosed, kControllerHuman};
        case kKindComputer:
            return {kSlotOccupied, kControllerComputer};
        case kKindPerson:
            return {kSlotOccupied, kControllerHuman};
        default:
            return {kSlotOpen, kControllerHuman};
    }
}

int RaceItemOf(const std::uint32_t race) {
    const std::uint32_t bits = race & ~kIgnoredRaceBit;
    // The search skips item 0 because random is also the answer for no match: 0x41 loses its 0x40
    // bit and gives item 1, while 3 matches nothing and gives 0.
    for (std::size_t i = 1; i < kRaceItems.size(); ++i)
        if (kRaceItems[i] == bits) return static_cast<int>(i);
    return 0;
}

std::uint32_t RaceOfItem(const int item) {
    if (item < 0 || item >= static_cast<int>(kRaceItems.size())) return kRandomRace;
    return kRaceItems[static_cast<std::size_t>(item)];
}

std::uint8_t TeamOfChoice(const int entry, const std::uint32_t teamCount) {
    if (entry < 0 || static_cast<std::uint32_t>(entry) >= teamCount) return kNoTeam;
    return static_cast<std::uint8_t>(entry);
}

SlotStatusText StatusTextOf(const std::uint32_t status) {
    if (status == kNoMapStatus) return SlotStatusText::kWaiting;
    if (status == kMapStatusFailed) return SlotStatusText::kFailed;
    return status < kMapStatusDone ? SlotStatusText::kNumber : SlotStatusText::kNone;
}

std::vector<SlotLayoutLine> PlanSlotLayout(const std::vector<SetupSlotRecord>& slots,
                                           const std::vector<bool>& placed, const bool grouped) {
    std::vector<SlotLayoutLine> lines;
    // A slot past the end of placed counts as placed, so an empty vector leaves nothing out.
    const auto isPlaced = [&](std::size_t i) { return i >= placed.size() || placed[i]; };
    if (!grouped) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (isPlaced(i)) lines.push_back({false, slots[i].team, static_cast<std::uint32_t>(i)});
        return lines;
    }
    // One pass over the slots per team keeps the slot order inside a team.
    for (std::uint8_t team = 0; team <= kNoTeam; ++team) {
        bool headed = false;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!isPlaced(i) || slots[i].team != team) continue;
            if (!headed) lines.push_back({true, team, 0});
            headed = true;
            lines.push_back({false, team, static_cast<std::uint32_t>(i)});
        }
    }
    return lines;
}

}  // namespace tessera::frontend
