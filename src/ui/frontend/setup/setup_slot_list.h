#pragma once
// The setup slots every participant of a game being set up sees: who sits where, and each slot's
// state, controller, team, colour and race. The host publishes the list as the record's setup
// blob: count byte, the 7-byte records, seed word, flags byte, map player count byte.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tessera::frontend {

struct SetupSlotRecord {
    std::uint8_t playerId = 0;    // network slot of the player; 0 none
    std::uint8_t mapStatus = 255; // 255 none yet, 0..100 transfer progress, 254 failed
    std::uint8_t state = 0;       // 0 open, 1 closed, 2 occupied
    std::uint8_t controller = 0;  // 0 human, 1 computer, ... 5 observer place
    std::uint8_t team = 12;       // 12 none (observer)
    std::uint8_t colour = 12;     // 12 none
    std::uint8_t race = 32;
    friend bool operator==(const SetupSlotRecord&, const SetupSlotRecord&) = default;
};

inline constexpr std::uint8_t kSlotOpen = 0;
inline constexpr std::uint8_t kSlotClosed = 1;
inline constexpr std::uint8_t kSlotOccupied = 2;
inline constexpr std::uint8_t kControllerHuman = 0;
inline constexpr std::uint8_t kControllerComputer = 1;
inline constexpr std::uint8_t kControllerObserverPlace = 5;

// Flags byte.
inline constexpr std::uint8_t kListTeamsFixed = 1;
inline constexpr std::uint8_t kListSettingsFixed = 2;
inline constexpr std::uint8_t kListRacesFixed = 4;

struct SetupSlotList {
    std::vector<SetupSlotRecord> records;
    std::uint32_t seed = 0;
    std::uint8_t flags = 0;
    std::uint8_t mapPlayerCount = 0;
    friend bool operator==(const SetupSlotList&, const SetupSlotList&) = default;
};

std::vector<std::uint8_t> WriteSetupSlotList(const SetupSlotList& list);
// False for a list that is short, has trailing bytes, or breaks IsValidSetupSlotList.
bool ReadSetupSlotList(std::span<const std::uint8_t> bytes, SetupSlotList& out);
// At least one and at most 12 records, not fewer than the map players; every field in range
// (state 2 at most, controller 5, team and colour 12, races 1, 2, 4, 8, 32); no colour below 12
// twice; an occupied record is a human with an id no earlier occupied record has, or a computer
// without an id.
bool IsValidSetupSlotList(const SetupSlotList& list);

// The name of the participant in a network slot (empty when none).
using SlotNameLookup = std::function<std::string(std::uint8_t slot)>;

}  // namespace tessera::frontend
