// The description a host writes for a new game: the map's check value and its two facts come
// from the map file, and a map signed by the program's key marks the game as one on its own map.

#include <gtest/gtest.h>

#include <string>

#include "platform/support/test_signing.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/start/provider_game_start.h"
#include "world/map/map_caches.h"
#include "world/map/test_map_builder.h"

namespace tessera::frontend {
namespace {

namespace keys = platform::support::testing_keys;

// A map file whose information gives the playable size.
std::string MapBytes(const std::int32_t width, const std::int32_t height) {
    MapInfo info;
    MapInfo::ResetAll(info);
    info.tilesetLetter = 'A';
    info.playableWidth = width;
    info.playableHeight = height;
    platform::objects::MemoryStream out;
    MapInfo::Write(out, info);
    return testing_support::MapFileBytes("Hosted",
                                         {{"map.info", testing_support::StreamText(out)},
                                          {"map.terrain", testing_support::FlatTerrainBytes(32, 32, 'A')}});
}

class HostedGameDescriptionTest : public ::testing::Test {
  protected:
    void TearDown() override { ClearMapCaches(); }
    // The description hosted on the map; false when none is built.
    static bool Host(const std::string& path, GameDescription& out, const std::uint32_t flags = 1) {
        HostedGameRequest request;
        request.name = "Game";
        request.hostName = "Host";
        request.mapPath = path;
        request.gameFlags = flags;
        GameEntry entry;
        return BuildHostedGameDescription(request, entry) &&
               ParseGameDescription(out, entry, PathOrigin::kLocal) == 1;
    }
    platform::support::TestTempDir maps_;
};

TEST_F(HostedGameDescriptionTest, TheMapsCheckValueAndPlayableSizeAreWrittenAndItsSignatureMarksItsOwnMaps) {
    const keys::Key ours = keys::LoadKey("signing_key.pem");
    const keys::Key theirs = keys::LoadKey("other_key.pem");
    ASSERT_TRUE(ours && theirs);
    const std::string bytes = MapBytes(96, 64);
    const auto signedBy = [&bytes](EVP_PKEY* key) {
        const keys::Bytes file = keys::Sign(key, bytes);
        return std::string(file.begin(), file.end());
    };
    const struct {
        const char* name;
        std::string file;
        bool own;
    } cases[] = {
        {"plain.tmap", bytes, false},
        {"ours.tmap", signedBy(ours.get()), true},
        {"theirs.tmap", signedBy(theirs.get()), false},
    };
    for (const auto& c : cases) {
        const std::string path = maps_.Write(c.name, c.file);
        GameDescription hosted;
        ASSERT_TRUE(Host(path, hosted)) << c.name;
        EXPECT_EQ(hosted.mapChecksum, ComputeMapCheckValue(path.c_str())) << c.name;
        EXPECT_NE(hosted.mapChecksum, 0u) << c.name;
        EXPECT_EQ(hosted.mapPlayableWidth, 96) << c.name;
        EXPECT_EQ(hosted.mapPlayableHeight, 64) << c.name;
        EXPECT_EQ((hosted.gameFlags & kGameFlagBuiltInMap) != 0, c.own) << c.name;
        EXPECT_EQ(hosted.gameFlags & ~kGameFlagBuiltInMap, 1u) << c.name << ": the host's flags stay";
    }
    // A size beyond the 16 bits counts as none; a map that does not open hosts nothing.
    GameDescription wide;
    ASSERT_TRUE(Host(maps_.Write("wide.tmap", MapBytes(70000, 64)), wide));
    EXPECT_EQ(wide.mapPlayableWidth, 0);
    EXPECT_EQ(wide.mapPlayableHeight, 64);
    GameDescription none;
    EXPECT_FALSE(Host(maps_ / "missing.tmap", none));
}

}  // namespace
}  // namespace tessera::frontend
