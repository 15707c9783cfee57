#pragma once
// The set-up of the scenario tests: the single-player game fixture over the bundled demo data
// with every class bound, playing on the scenario field (maps/scenario.tmap beside this file,
// written by tools/make-demo-map from maps/scenario.json). The working folder is this folder
// while a test runs, so that the map's path is one a saved game keeps; saved games and the
// replay each game's end writes go to a folder of the test's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "platform/support/test_temp_dir.h"
#include "scenario_runner.h"
#include "scoped_environment.h"
#include "second_process.h"
#include "single_player_game_fixture.h"

namespace tessera::scenario {

// One line per checkpoint (its step, state hash, digest, object count and the dump's checksum):
// what a second process writes for the first to compare.
inline std::string DigestLines(const std::vector<Checkpoint>& checkpoints) {
    std::ostringstream text;
    for (const Checkpoint& c : checkpoints) {
        std::uint32_t dump = 0;
        TableCrc32(c.dump.data(), c.dump.size(), dump);
        text << c.step << ' ' << c.stateHash << ' ' << c.digest << ' ' << c.objects << ' ' << dump << '\n';
    }
    return text.str();
}

}  // namespace tessera::scenario

namespace tessera::testing {

class ScenarioTest : public SinglePlayerGameTest {
  protected:
    static constexpr const char* kScenarioMap = "maps\\scenario.tmap";

    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        std::filesystem::current_path(SourcePath("tests/scenario"));
    }
    void TearDown() override {
        SinglePlayerGameTest::TearDown();
        std::filesystem::current_path(oldDir_);
    }

    std::vector<scenario::Checkpoint> Run(const scenario::Scenario& scenario) {
        return scenario::RunScenario(scenario, kScenarioMap, folder_.path());
    }
    // The map the fixture plays on: the scenario field, or a fixture's own.
    virtual std::vector<scenario::Checkpoint> RunOnTheMap(const scenario::Scenario& scenario) {
        return Run(scenario);
    }
    // The scenario plays the same game twice in this process and once in a second process: the
    // test the filter names, which finds the variable set and writes its checkpoints' digest.
    void ExpectAlikeInASecondGameAndProcess(const scenario::Scenario& scenario, const char* const filter,
                                            const char* const variable) {
        if (const char* const output = std::getenv(variable)) {
            std::ofstream(output) << scenario::DigestLines(RunOnTheMap(scenario));
            return;
        }
        SecondProcess other(filter, variable, folder_.path() + "/other.txt");
        ASSERT_TRUE(other.Started());
        const std::vector<scenario::Checkpoint> first = RunOnTheMap(scenario);
        ASSERT_FALSE(HasFailure());
        ASSERT_FALSE(first.empty());
        const std::vector<scenario::Checkpoint> second = RunOnTheMap(scenario);
        scenario::ExpectSameCheckpoints(first, second, "the second game of the process",
                                        scenario::Sameness::kSimulationAndClock);
        ASSERT_TRUE(other.Passed()) << "the second process played its game";
        EXPECT_EQ(other.Output(), scenario::DigestLines(first)) << "the second process played another game";
    }

    platform::support::TestTempDir folder_;

  private:
    ScopedEnvironment tmp_{"TMPDIR", folder_.path()};
    std::filesystem::path oldDir_ = std::filesystem::current_path();
};

// Plays on a copy of the demo map in the test's folder, which becomes the working folder: a saved
// game keeps a map path relative to it.
class DemoMapScenarioTest : public ScenarioTest {
  protected:
    static constexpr const char* kDemoMap = "maps\\demo.tmap";

    void SetUp() override {
        ScenarioTest::SetUp();
        const std::filesystem::path folder = folder_.path();
        std::filesystem::create_directories(folder / "maps");
        std::filesystem::copy_file(SourcePath("data/maps/demo.tmap"), folder / "maps" / "demo.tmap");
        std::filesystem::current_path(folder);
    }
    std::vector<scenario::Checkpoint> RunOnDemoMap(const scenario::Scenario& scenario) {
        return scenario::RunScenario(scenario, kDemoMap, folder_.path());
    }
    std::vector<scenario::Checkpoint> RunOnTheMap(const scenario::Scenario& scenario) override {
        return RunOnDemoMap(scenario);
    }
};

}  // namespace tessera::testing
