// The map document's players: the list the player dialog hands back, and the ally priorities
// worked out from where the players start.

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/game_constants.h"
#include "base/game_text.h"
#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "editor/document/scenario_settings.h"
#include "world/map/map_info.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace doc = document_names;

namespace {

// The ally priorities are set by hand: the document leaves them alone.
constexpr std::uint32_t kHandSetAllyPrioritiesFlag = 0x2;
// Player numbers count from zero. These two get names of their own in GetPlayerName when the
// player list has no entry for them.
constexpr std::int32_t kNeutralHostilePlayer = 12;
constexpr std::int32_t kNeutralPassivePlayer = 15;
constexpr std::size_t kPlayerLabelSize = 40;

}  // namespace

// Takes the first start location in layer order that belongs to the player; empty when there is
// none.
std::optional<std::pair<float, float>> MapDocument::FindStartLocation(const std::int32_t player) {
    UnitLayer& units = Units();
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        const PlacedObject& object = units.At(i);
        if (object.key.code == kStartLocationCode && object.settings.owner == player)
            return std::make_pair(object.key.x, object.key.y);
    }
    return std::nullopt;
}

// Returns a copy, so edits to it reach the map only through SetPlayers.
std::vector<MapPlayer> MapDocument::GetPlayers() const {
    return Info().players;
}

// A player missing from the list counts as race 0. One who is added with race 0 therefore shows no
// change in RefreshStartLocationRaces.
std::int32_t FindPlayerRace(const std::vector<MapPlayer>& players, const int player) {
    for (const MapPlayer& entry : players) {
        if (entry.number == player) return entry.race;
    }
    return 0;
}

// Compares the old list with the one already stored in the map info, so it must run after the new
// list is in place.
void MapDocument::RefreshStartLocationRaces(const std::vector<MapPlayer>& before) {
    const std::vector<MapPlayer>& now = Info().players;
    std::vector<std::int32_t> numbers;
    // Both lists are walked so that dropped and added players are compared too. Old players 0 and
    // 1 with new players 1 and 2 give 0, 1, 1, 2; the repeat only costs a second refresh.
    for (const auto* list : {&before, &now}) {
        for (const MapPlayer& entry : *list) numbers.push_back(entry.number);
    }
    for (const std::int32_t player : numbers) {
        if (FindPlayerRace(before, player) != FindPlayerRace(now, player))
            Units().RefreshStartLocation(player);
    }
}

void MapDocument::SetPlayers(const std::vector<MapPlayer>& players) {
    // Copied before the assignment below overwrites the list, since the refresh needs both states.
    const std::vector<MapPlayer> before = Info().players;
    Info().players = players;
    RefreshStartLocationRaces(before);
    // The new list brings its own ally priorities, so they are worked out again unless the map
    // marks them as set by hand.
    UpdateAllyPriorities(true);
    SetModified(true);
}

std::vector<MapForce> MapDocument::GetForces() const {
    return Info().forces;
}

void MapDocument::SetForces(const std::vector<MapForce>& forces) {
    Info().forces = forces;
    SetModified(true);
}

std::vector<MapCodeEntryA> MapDocument::GetUpgradeList() const {
    return Info().codeListA;
}

void MapDocument::SetUpgradeList(const std::vector<MapCodeEntryA>& upgrades) {
    Info().codeListA = upgrades;
    SetModified(true);
}

std::vector<MapCodeEntryB> MapDocument::GetTechList() const {
    return Info().codeListB;
}

void MapDocument::SetTechList(const std::vector<MapCodeEntryB>& techs) {
    Info().codeListB = techs;
    SetModified(true);
}

std::optional<MapPlayer> MapDocument::FindPlayer(const std::int32_t number) const {
    for (const MapPlayer& player : Info().players) {
        if (player.number == number) return player;
    }
    return std::nullopt;
}

std::string MapDocument::GetPlayerName(const std::int32_t number) const {
    // A name may fill its whole array without a terminator, so strnlen bounds the length.
    if (const auto player = FindPlayer(number))
        return std::string(player->name, strnlen(player->name, sizeof player->name));
    const char* const key = number == kNeutralHostilePlayer   ? doc::kNeutralHostileNameKey
                            : number == kNeutralPassivePlayer ? doc::kNeutralPassiveNameKey
                                                              : doc::kPlayerLabelKey;
    // Without a text for it the key itself becomes the name, so the caller still has something to
    // show.
    if (!StringTable::HasKey(doc::kStringsSection, key)) {
        WarnOnce(key, 1);
        return key;
    }
    char text[kPlayerLabelSize + 1];
    StringTable::GetString(key, text, sizeof text);
    std::string label = text;
    // The label comes from data: its "%d" is filled in by hand, never used as a format.
    const std::size_t at = label.find("%d");
    // key was copied from this very constant, so comparing the pointers is enough. Labels count
    // from one: for player 3 the "%d" becomes "4".
    if (key == doc::kPlayerLabelKey && at != std::string::npos)
        label.replace(at, 2, std::to_string(number + 1));
    return label;
}

// With markModified false the priorities are refreshed without marking the document as changed.
void MapDocument::UpdateAllyPriorities(const bool markModified) {
    MapInfo& info = Info();
    if ((info.flags & kHandSetAllyPrioritiesFlag) != 0) return;
    ComputeAllyPriorities(*this, info.players);
    if (markModified) SetModified(true);
}

}  // namespace tessera
