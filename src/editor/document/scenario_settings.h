#pragma once
// The part of the map information the scenario dialog edits: the information flags, the players,
// the forces and the two availability lists. The dialog works on copies; applying them is one
// undoable edit that puts back the whole record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/map/map_info.h"
#include "world/undo_action.h"

namespace tessera {

class MapDocument;

// Information flags the scenario pages switch.
inline constexpr std::uint32_t kMapFlagCustomAllyPriorities = 0x2;
inline constexpr std::uint32_t kMapFlagForcesOption = 0x20;
inline constexpr std::uint32_t kMapFlagCustomForces = 0x40;
inline constexpr std::uint32_t kMapFlagCustomUnits = 0x80;
inline constexpr std::uint32_t kMapFlagCustomAbilities = 0x100;
inline constexpr std::uint32_t kMapFlagCustomUpgrades = 0x200;

inline constexpr int kMapPlayerSlots = 12;
inline constexpr int kMaxMapForces = 6;
// The controller kind of which a map needs at least one player.
inline constexpr std::int32_t kUserControllerKind = 1;
// Upgrade entry states; available is the default and never stored.
inline constexpr std::int32_t kUpgradeUnavailable = 0;
inline constexpr std::int32_t kUpgradeAvailable = 1;
inline constexpr std::int32_t kUpgradeResearched = 2;

struct ScenarioSettings {
    std::uint32_t flags = 0;
    std::vector<MapPlayer> players;
    std::vector<MapForce> forces;
    // Disabled types {players, code}.
    std::vector<MapCodeEntryB> techs;
    // Upgrade levels {players, code, level, state}.
    std::vector<MapCodeEntryA> upgrades;
    friend bool operator==(const ScenarioSettings& a, const ScenarioSettings& b);
};

ScenarioSettings ReadScenarioSettings(const MapDocument& document);
// The settings go into the document, which is marked modified. With workOutPriorities the ally
// priorities are worked out again from the start locations unless the settings keep them by hand;
// without, they are taken as they stand (an undo puts back exactly what was there).
void WriteScenarioSettings(MapDocument& document, const ScenarioSettings& settings,
                           bool workOutPriorities = true);

// Puts the settings in and returns the undo step that puts back what was there; the step changes
// nothing (and an undo list drops it) when the settings were already the document's.
std::unique_ptr<UndoAction> ApplyScenarioSettings(MapDocument& document, const ScenarioSettings& settings);

// The players of a new map: one user player in slot 0, race 1, with the default name.
std::vector<MapPlayer> DefaultMapPlayers();
// One force, flags 0, every player, the default force name with number 1.
std::vector<MapForce> DefaultMapForces();
// "<word> <number>": the default name of player or force number n (1-based), word from the key.
std::string DefaultNumberedName(const char* wordKey, int number);

// For every user player of the list, the other user players whose starts (the document's start
// locations) lie nearest go into its high-priority mask and those of the next ring into its
// low-priority mask; the other entries keep theirs.
void ComputeAllyPriorities(MapDocument& document, std::vector<MapPlayer>& players);

// Text fields of the records: at most the field's size less the terminator.
void SetPlayerName(MapPlayer& player, const std::string& name);
void SetForceName(MapForce& force, const std::string& name);
std::string PlayerName(const MapPlayer& player);
std::string ForceName(const MapForce& force);

}  // namespace tessera
