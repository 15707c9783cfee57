// What the map information panel and the local network's game list show of the bundled maps: the
// suggested players come from their own field of the map information (the map tool writes the
// author apart), and a hosted game lists as many places as the map's setup has seats.
#include <gtest/gtest.h>

#include "demo_map_fixture.h"

#include <string>

#include "net/lan_discovery.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/lan/lan_create_game_screen.h"
#include "ui/frontend/lan/lan_game_rows.h"
#include "ui/frontend/maps/map_info_panel.h"
#include "ui/frontend/start/provider_game_start.h"
#include "world/map/map_info.h"

namespace tessera {
namespace {

class DemoMapFactsTest : public testing::DemoMapTest {};

TEST_F(DemoMapFactsTest, TheMapsShowTheirSuggestedPlayersAndListTheirOwnSeatCount) {
    struct Case {
        const char* map;
        const char* suggested;
        std::uint32_t settings;
        std::uint32_t places;
    };
    const Case cases[] = {
        {"data/maps/demo.tmap", "1 vs 1", frontend::kDefaultGameSettings, 2},
        {"data/maps/demo.tmap", "1 vs 1", frontend::kSettingObservers, 2},
        {"data/campaign/ashen_crossing.tmap", "1 player", frontend::kDefaultGameSettings, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        const std::string path = testing::SourcePath(c.map);
        MapInfo info;
        ASSERT_NE(GetCachedMapInfo(path.c_str(), &info, nullptr, nullptr, nullptr), 0);
        const frontend::MapInfoSummary summary = frontend::SummarizeMapInfo(info, false);
        EXPECT_EQ(summary.suggestedPlayers, c.suggested);
        EXPECT_STREQ(info.text97, "Tessera") << "the author has a field of its own";

        frontend::HostedGameRequest request;
        ASSERT_TRUE(MakeLanGameRequest(path.c_str(), "Host", 1, c.settings, request));
        EXPECT_EQ(request.playerCount, c.places);
        // The list shows what the host announces: itself taken of the game's places.
        LanListedGame listed;
        listed.advert.taken = 1;
        listed.advert.total = request.playerCount;
        frontend::LanGameRows rows;
        rows.Add(listed);
        const std::string text = frontend::LanGameRowText(rows.rows()[0]);
        EXPECT_EQ(text.substr(text.size() - 6), " (1/" + std::to_string(c.places) + ")");
    }
}

}  // namespace
}  // namespace tessera
