// The program's start of a map named on its command line, run as a user runs it, from a working
// folder that is not the data folder: the demo map starts without a word of warning (it has no
// path map, so its units walk everywhere) and leaves no error log, while a map with a part cut,
// missing or holding a huge count never starts a game. Its start ends with the failed-start
// status, the error names the map and the part, and the error log keeps the refusal.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host_process.h"
#include "platform/app/host_args.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

namespace app = platform::app;
using testing::HostProcess;

std::vector<std::string> LaunchArgs(const std::string& map, const int frames) {
    return {"-datadir", testing::DemoDataFolder(), "-launch-text", map,
            "-frames",  std::to_string(frames),    "-loglevel",    "info"};
}

TEST(MapStartRefusalTest, TheDemoMapStartsWithoutAWarningFromAnotherFolder) {
    ASSERT_NE(std::filesystem::current_path(), std::filesystem::path(testing::DemoDataFolder()));
    HostProcess program;
    ASSERT_EQ(program.Run(TESSERA_HOST_PATH, LaunchArgs("maps\\demo.tmap", 120)), app::kExitNormal)
        << program.Stderr();
    const std::string log = program.Stderr();
    // The demo map's script makes its objects; a map without one has them placed.
    EXPECT_NE(log.find("game start: the map's script map.tsl made the map's objects"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("path map"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(program.StateFolder() + "/errors.log")) << "no error was reported";
}

TEST(MapStartRefusalTest, AMapWithACutMissingOrHugePartEndsTheStartNamingThePart) {
    // The map seeds of the map load's fuzz target, in a folder whose path a game's description
    // keeps whole.
    const std::filesystem::path corpus = testing::DemoDataFolder() + "/../fuzz/corpus/world_map_load";
    const platform::support::TestTempDir folder;
    const std::string seeds = folder.path() + "/";
    const struct Case {
        const char* file;
        const char* part;
    } cases[] = {
        {"damaged_info_cut.tmap", "map.info"},
        {"damaged_info_missing.tmap", "map.info"},
        {"damaged_terrain_cut.tmap", "map.terrain"},
        {"damaged_terrain_missing.tmap", "map.terrain"},
        {"damaged_terrain_huge_count.tmap", "map.terrain"},
        {"damaged_terrain_cut_shadows.tmap", "map.terrain"},
        {"damaged_doodads_cut.tmap", "map.doodads"},
        {"damaged_doodads_missing.tmap", "map.doodads"},
        {"damaged_doodads_huge_count.tmap", "map.doodads"},
        {"damaged_units_cut.tmap", "map.units"},
        {"damaged_units_missing.tmap", "map.units"},
        {"damaged_units_huge_count.tmap", "map.units"},
    };
    // All at once: each start is short, and they share nothing.
    std::vector<std::unique_ptr<HostProcess>> programs;
    for (const Case& c : cases) {
        std::filesystem::copy_file(corpus / c.file, seeds + c.file);
        programs.push_back(std::make_unique<HostProcess>());
        ASSERT_TRUE(programs.back()->Start(TESSERA_HOST_PATH, LaunchArgs(seeds + c.file, 600)));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        HostProcess& program = *programs[i];
        SCOPED_TRACE(c.file);
        EXPECT_EQ(program.Wait(std::chrono::seconds(120)), app::kExitStartFailed) << program.Stderr();
        const std::string log = program.Stderr();
        const std::string refusal = std::string("the map ") + seeds + c.file +
                                    " cannot be played: its part " + c.part + " is missing or damaged";
        EXPECT_NE(log.find("[error] game start: " + refusal), std::string::npos) << log;
        EXPECT_EQ(log.find("game end:"), std::string::npos) << "no game began: " << log;
        const std::string errors = testing::ReadWholeFile(program.StateFolder() + "/errors.log");
        EXPECT_NE(errors.find(std::string("part ") + c.part + " is missing or damaged"), std::string::npos)
            << errors;
    }
}

}  // namespace
}  // namespace tessera
