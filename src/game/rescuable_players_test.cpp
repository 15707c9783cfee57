#include "game/rescuable_players.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "world/map/map_info.h"

namespace tessera {
namespace {

MapPlayer Entry(const std::int32_t number, const std::int32_t type) {
    MapPlayer player;
    player.number = number;
    player.type = type;
    return player;
}

// Only the map's rescuable players change: they take the rescuable controller, and they and every
// other player keep the peace both ways; a neutral map player and the seats stay as they were.
TEST(RescuablePlayersTest, ARescuablePlayerTakesItsControllerAndKeepsThePeaceWithEveryone) {
    Game game;
    game.GetPlayer(0)->SetController(Controller::kUser);
    const std::vector<MapPlayer> players = {Entry(0, 1), Entry(1, 2), Entry(2, kMapPlayerRescuable),
                                            Entry(3, 3), Entry(40, kMapPlayerRescuable)};
    SeatRescuablePlayers(game, players);

    const Player& rescuable = *game.GetPlayer(2);
    EXPECT_EQ(rescuable.GetController(), Controller::kRescuable);
    for (const int other : {0, 1, 3, kHostileNeutralPlayer, kPassiveNeutralPlayer}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(rescuable.Grants(Alliance::kFriendly, other));
        EXPECT_TRUE(game.GetPlayer(other)->Grants(Alliance::kFriendly, 2));
        EXPECT_FALSE(rescuable.Grants(Alliance::kSharedVision, other)) << "only the peace";
    }
    EXPECT_EQ(game.GetPlayer(0)->GetController(), Controller::kUser);
    EXPECT_EQ(game.GetPlayer(3)->GetController(), Controller::kUser)
        << "a neutral map player is not rescuable";
    EXPECT_FALSE(game.GetPlayer(0)->Grants(Alliance::kFriendly, 1)) << "the seats keep their own alliances";
}

}  // namespace
}  // namespace tessera
