#pragma once
// How a game's settings word reads as the settings panel's five check boxes and two choice
// menus, and as the summary's seven lines. The word is the game's: the panel keeps no copy.

#include <array>
#include <cstdint>

namespace tessera::frontend {

inline constexpr std::uint32_t kPanelDefaultSettings = 1608;
inline constexpr int kSettingsCheckBoxes = 5;

struct GameSettingsChoices {
    std::array<bool, kSettingsCheckBoxes> boxes{};
    // First menu: 0 all visible, 1 explored, 2 hidden.
    int visibility = 2;
    // Second menu: 0..3.
    int reveal = 1;
    friend bool operator==(const GameSettingsChoices&, const GameSettingsChoices&) = default;
};

GameSettingsChoices ChoicesOfFlags(std::uint32_t flags);
std::uint32_t FlagsOfChoices(const GameSettingsChoices& choices);

// The summary: hidden for the standard word; else five yes/no lines, one of three visibility
// texts (0 A, 1 B, 2 C) and one of four reveal texts (0 D .. 3 G).
struct GameSettingsSummaryLines {
    bool shown = false;
    std::array<bool, kSettingsCheckBoxes> yes{};
    int visibilityText = 2;
    int revealText = 3;
};
GameSettingsSummaryLines SummaryOfFlags(std::uint32_t flags);

}  // namespace tessera::frontend
