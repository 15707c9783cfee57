/*
 * Owns the objects through which the rest of the game reaches the computer players, and hands them
 * out as interfaces. Each is a function-local static made on first use, so the references stay
 * valid from one game to the next. What changes between games is the map path set here and the
 * tables that EndComputerPlayers clears.
 */
#include "entry/computer_player_hooks.h"

#include <string>
#include <vector>

#include "ai/ai_computer_players.h"
#include "ai/ai_guard_post.h"
#include "ai/ai_names.h"
#include "ai/ai_start_locations.h"
#include "game/game.h"
#include "mapscript/computer_script_port.h"
#include "world/map/map_caches.h"
#include "world/map/map_info.h"

namespace tessera {
namespace {

class MapStartLocations final : public AIStartLocations {
  public:
    // Looks the map up on each call, so a newly set path counts at once. Players are matched by
    // their number, not by their place in the list. On false, x and y are left untouched.
    bool StartLocation(const std::int32_t playerIndex, Real& x, Real& y) override {
        std::vector<MapPlayer> players;
        if (mapPath.empty() || GetCachedMapInfo(mapPath.c_str(), nullptr, &players, nullptr, nullptr) == 0)
            return false;
        for (const MapPlayer& player : players) {
            if (player.number != playerIndex) continue;
            x = player.startX;
            y = player.startY;
            return true;
        }
        return false;
    }
    std::string mapPath;
};

// The map's script reaches the computer players through its own port.
class MapScriptComputerScripts final : public ComputerScriptStarts {
  public:
    void StartScript(const std::int32_t playerIndex, const char* const scriptName) override {
        RequestComputerScript(playerIndex, scriptName);
    }
};

MapScriptComputerScripts& ScriptStarts() {
    static MapScriptComputerScripts starts;
    return starts;
}

ComputerPlayerService& Service() {
    static ComputerPlayerService service;
    return service;
}

ComputerProduction& Production() {
    static ComputerProduction production;
    return production;
}

MapStartLocations& StartLocations() {
    static MapStartLocations locations;
    return locations;
}

}  // namespace

AIStartLocations& MapComputerStartLocations() {
    return StartLocations();
}

// Null is stored as an empty path, for which StartLocation returns false.
void SetComputerStartMap(const char* const mapPath) {
    StartLocations().mapPath = mapPath != nullptr ? mapPath : "";
}

ComputerPlayers& GameComputerPlayerService() {
    return Service();
}

AIProductionRequests& GameComputerProduction() {
    return Production();
}

ComputerScriptStarts& MapScriptComputerStarts() {
    return ScriptStarts();
}

// Does the same as EndGameComputerPlayers, but serves when no running game is being closed.
void ForgetComputerPlayerTables() {
    EndComputerPlayers();
}

void StartGameComputerPlayers(Game& game) {
    StartComputerPlayers(game, ai_names::kDefaultComputerScript);
}

void EndGameComputerPlayers() {
    EndComputerPlayers();
}

}  // namespace tessera
