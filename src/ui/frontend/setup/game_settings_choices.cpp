/*
 * Translates the settings word into the panel's controls and the summary's lines, and the controls
 * back into a word. Both readings share BoxesOf and VisibilityOf but rank the reveal bits
 * differently, so one word may read differently in the two places. Nothing is stored between
 * calls.
 */
#include "ui/frontend/setup/game_settings_choices.h"

#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {
namespace {

// The settings bit of check boxes 2 to 5; box 1 stands for 0x200 and 0x400 together.
constexpr std::uint32_t kBoxPair = 0x600;
// Entry i belongs to boxes[i + 1], since boxes[0] is the pair above.
constexpr std::array<std::uint32_t, kSettingsCheckBoxes - 1> kBoxBits = {0x40, 0x10000, 0x40000, 0x20000};
constexpr std::uint32_t kVisibleAll = 0x30;
constexpr std::uint32_t kExplored = 0x20;
// The second menu's choices in menu order.
constexpr std::array<std::uint32_t, 4> kRevealBits = {0x8, 0x1, 0x2, 0x4};

std::array<bool, kSettingsCheckBoxes> BoxesOf(const std::uint32_t flags) {
    std::array<bool, kSettingsCheckBoxes> boxes{};
    boxes[0] = (flags & kBoxPair) == kBoxPair;
    for (std::size_t i = 0; i < kBoxBits.size(); ++i) boxes[i + 1] = (flags & kBoxBits[i]) != 0;
    return boxes;
}

int VisibilityOf(const std::uint32_t flags) {
    // Both bits must be set here: 0x30 gives 0, 0x20 gives 1, and 0x10 alone falls through to 2.
    if ((flags & kVisibleAll) == kVisibleAll) return 0;
    return (flags & kExplored) != 0 ? 1 : 2;
}

}  // namespace

GameSettingsChoices ChoicesOfFlags(const std::uint32_t flags) {
    GameSettingsChoices choices;
    choices.boxes = BoxesOf(flags);
    choices.visibility = VisibilityOf(flags);
    // No reveal bit at all reads as the second choice.
    choices.reveal = 1;
    for (std::size_t i = 0; i < kRevealBits.size(); ++i) {
        if ((flags & kRevealBits[i]) != 0) {
            choices.reveal = static_cast<int>(i);
            break;
        }
    }
    return choices;
}

// Builds the word from nothing, so bits without a control are dropped: 0x400 reads as box 1 off
// and reveal 1, and comes back as 0x1.
std::uint32_t FlagsOfChoices(const GameSettingsChoices& choices) {
    std::uint32_t flags = choices.boxes[0] ? kBoxPair : 0;
    for (std::size_t i = 0; i < kBoxBits.size(); ++i)
        if (choices.boxes[i + 1]) flags |= kBoxBits[i];
    if (choices.visibility == 0) flags |= kVisibleAll;
    if (choices.visibility == 1) flags |= kExplored;
    // An index outside the menu, such as -1, adds no reveal bit.
    if (choices.reveal >= 0 && choices.reveal < static_cast<int>(kRevealBits.size()))
        flags |= kRevealBits[static_cast<std::size_t>(choices.reveal)];
    return flags;
}

GameSettingsSummaryLines SummaryOfFlags(const std::uint32_t flags) {
    GameSettingsSummaryLines lines;
    if (flags == kDefaultGameSettings) return lines;
    lines.shown = true;
    lines.yes = BoxesOf(flags);
    lines.visibilityText = VisibilityOf(flags);
    // The summary checks the reveal bits in its own order.
    if ((flags & 0x1) != 0) {
        lines.revealText = 0;
    } else if ((flags & 0x4) != 0) {
        lines.revealText = 1;
    } else if ((flags & 0x2) != 0) {
        lines.revealText = 2;
    } else {
        lines.revealText = 3;
    }
    return lines;
}

}  // namespace tessera::frontend
