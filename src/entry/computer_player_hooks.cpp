#include "entry/computer_player_hooks.h"

#include <string>
#include <vector>

#include "ai/ai_computer_players.h"
#include "ai/ai_guard_post.h"
#include "ai/ai_names.h"
#include "ai/ai_start_locations.h"
#include "game/game.h"
#include "world/map/map_caches.h"
#include "world/map/map_info.h"

namespace tessera {
namespace {

class MapStartLocations final : public AIStartLocations {
  public:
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

ComputerPlayerService& Service() {
    static ComputerPlayerService service;
    return service;
}

MapStartLocations& StartLocations() {
    static MapStartLocations locations;
    return locations;
}

}  // namespace

void InstallComputerPlayerHooks(const char* const mapPath) {
    StartLocations().mapPath = mapPath != nullptr ? mapPath : "";
    AIStartLocationPort::Install(StartLocations());
    ComputerPlayerPort::Install(Service());
}

void RemoveComputerPlayerHooks() {
    ComputerPlayerPort::TakeBack();
    AIStartLocationPort::TakeBack();
    StartLocations().mapPath.clear();
}

void StartGameComputerPlayers(Game& game) {
    StartComputerPlayers(game, ai_names::kDefaultComputerScript);
}

void EndGameComputerPlayers() {
    EndComputerPlayers();
}

}  // namespace tessera
