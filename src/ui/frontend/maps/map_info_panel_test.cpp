/*
 * Checks the panel's logic that needs no frames: the throttle runs on times passed in by hand, and
 * the summary is made from a MapInfo filled in memory.
 */
#include "ui/frontend/maps/map_info_panel.h"

#include <gtest/gtest.h>

#include <cstring>

#include "world/map/map_info.h"

namespace tessera::frontend {
namespace {

TEST(MapLoadThrottle, OfPathsSet50MsApartTheFirstLoadsAtOnceAndOnlyTheLastAfterIt) {
    MapLoadThrottle throttle;
    std::uint32_t now = 1000;  // long after the last load
    throttle.SetMapPath("Maps\\a.tmap", now);
    EXPECT_TRUE(throttle.TakeDue(now + 1));
    EXPECT_EQ(throttle.Path(), "Maps\\a.tmap");
    std::vector<std::string> loaded;
    for (const char* path : {"Maps\\b.tmap", "Maps\\c.tmap", "Maps\\d.tmap", "Maps\\e.tmap"}) {
        now += 50;
        throttle.SetMapPath(path, now);
        if (throttle.TakeDue(now)) loaded.push_back(throttle.Path());
    }
    EXPECT_TRUE(loaded.empty()) << "each path moved the wait";
    // The last path came at 1000 + 4 * 50 = 1200, so nothing is due up to and including 1400; the
    // load comes at 1401, once the delay is exceeded.
    for (std::uint32_t t = now; t <= now + 200; t += 10) EXPECT_FALSE(throttle.TakeDue(t)) << t;
    EXPECT_TRUE(throttle.TakeDue(now + 201));
    EXPECT_EQ(throttle.Path(), "Maps\\e.tmap");
    EXPECT_FALSE(throttle.TakeDue(now + 1000)) << "loaded once";
    throttle.SetMapPath("", now + 2000);
    EXPECT_FALSE(throttle.Pending());
}

TEST(MapInfoSummary, CountsThePeoplesSeatsAndHonoursThePreviewFlag) {
    MapInfo info;
    std::strcpy(info.name, "Ridge");
    std::strcpy(info.suggestedPlayers, "1v1");
    // Three of the four records have type 1, hence the count of 3 below.
    for (const std::int32_t type : {1, 2, 1, 1}) {
        MapPlayer player;
        player.type = type;
        info.players.push_back(player);
    }
    MapInfoSummary summary = SummarizeMapInfo(info, false);
    EXPECT_EQ(summary.name, "Ridge");
    EXPECT_EQ(summary.suggestedPlayers, "1v1");
    EXPECT_EQ(summary.playerCount, 3u);
    EXPECT_FALSE(summary.hidePreview);
    EXPECT_TRUE(SummarizeMapInfo(info, true).hidePreview);
    // Bit 0 of the map's flags hides the preview even when the caller does not ask for it.
    info.flags |= 1;
    EXPECT_TRUE(SummarizeMapInfo(info, false).hidePreview);
    // The cut is made at the last separator of either kind, here the slash after a backslash.
    EXPECT_EQ(MapFileNameOf("Maps\\Ladder/ridge.tmap"), "ridge.tmap");
    EXPECT_EQ(MapFileNameOf("ridge.tmap"), "ridge.tmap");
}

}  // namespace
}  // namespace tessera::frontend
