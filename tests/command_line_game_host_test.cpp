// The program started on a map from its command line: it plays the map's single-player game for
// the frames asked and exits normally; a map that is missing or damaged ends the start with an
// error that names it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host_process.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

namespace app = platform::app;
using testing::HostProcess;

std::vector<std::string> MapRun(const std::string& map) {
    return {"-datadir", testing::DemoDataFolder(), "-launch-text", map, "-frames", "30", "-loglevel", "debug"};
}

TEST(CommandLineGameHostTest, TheDemoMapPlaysForTheFramesAskedAndTheGameEndsWithTheRun) {
    HostProcess host;
    ASSERT_EQ(host.Run(TESSERA_HOST_PATH, MapRun("maps\\demo.tmap")), app::kExitNormal) << host.Stderr();
    const std::string log = host.Stderr();
    const std::size_t started = log.find("step: OnGameLaunched");
    const std::size_t quit = log.find("step: HandleQuitRequestInGame");
    const std::size_t ended = log.find("step: EndSinglePlayerGame");
    ASSERT_NE(started, std::string::npos) << log;
    EXPECT_LT(started, quit) << "the main menu starts the game before the frames end";
    EXPECT_LT(quit, ended) << "and ends with the stop order";
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

TEST(CommandLineGameHostTest, AMissingOrDamagedMapEndsTheStartNamingTheMap) {
    platform::support::TestTempDir folder;
    const std::string damaged = folder.Write("damaged.tmap", "TMAP but no archive follows");
    for (const std::string& map : {std::string("maps\\missing.tmap"), damaged}) {
        SCOPED_TRACE(map);
        HostProcess host;
        EXPECT_EQ(host.Run(TESSERA_HOST_PATH, MapRun(map)), app::kExitStartFailed) << host.Stderr();
        EXPECT_NE(host.Stderr().find("the map " + map + " cannot be loaded"), std::string::npos) << host.Stderr();
        EXPECT_EQ(host.Stderr().find("step: HandleQuitRequestInGame"), std::string::npos) << "no frame ran";
    }
}

}  // namespace
}  // namespace tessera
