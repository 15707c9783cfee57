#pragma once
// A single-player game on the demo map as the program plays one, in a data folder of the test's
// own (the demo map under maps, the saves folder beside it) that the working folder is not: the
// game is started under the map's data-folder name (the name a saved game keeps), and frames run
// as the host's loop runs them (the frame events, whose elapsed time drives the session and a
// waiting load, then the interface). The last game's replay goes to the test's own user data
// folder.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "entry/game_start.h"
#include "platform/app/command_line.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/errors.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/save_name.h"

namespace tessera::testing {

class SavedGameTest : public GameInterfaceTest {
  protected:
    void SetUp() override {
        // The replay each game's end saves goes to the test's folder.
        const char* const old = std::getenv("XDG_DATA_HOME");
        hadDataHome_ = old != nullptr;
        if (hadDataHome_) oldDataHome_ = old;
        ::setenv("XDG_DATA_HOME", (folder_.path() + "/user").c_str(), 1);
        GameInterfaceTest::SetUp();
        ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
        EndSinglePlayerGame();
        // The data folder as the program names it: the base directory and the archives' base path.
        std::filesystem::create_directories(data_ / "maps");
        std::filesystem::copy_file(SourcePath("data/maps/demo.tmap"), data_ / "maps/demo.tmap");
        savedBasePath_ = platform::support::GetBasePath();
        platform::support::SetBasePath(data_.c_str());
        const std::string base = data_.string();
        const char* argv[] = {"tessera", "-datadir", base.c_str()};
        ASSERT_TRUE(platform::app::ParseCommandLine(3, argv).ok);
        ASSERT_NE(std::filesystem::current_path(), data_);
        ASSERT_TRUE(StartSinglePlayerGame("maps\\demo.tmap"));
        root_ = GetGameUI();
        ASSERT_NE(root_, nullptr);
    }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
        platform::app::ResetCommandLine();
        platform::support::SetBasePath(savedBasePath_.c_str());
        if (hadDataHome_) {
            ::setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }

    void HostFrames(const int frames) {
        for (int i = 0; i < frames; ++i) {
            FakeNowMs() += 20;
            auto elapsed = platform::objects::LibraryEvent::WithFloat(
                platform::objects::kLibraryEventElapsedTime, 0.02f);
            platform::objects::PostLibraryEvent(elapsed);
            UpdateFrames(0.02f);
        }
    }

    // Saves the running game through the menus' service under the name; the file's body.
    std::vector<std::uint8_t> SaveBodyThroughMenus(const char* name) {
        const std::string path = SavedGamePathOf(name);
        EXPECT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), name));
        frontend::SavedGameFile file;
        EXPECT_EQ(file.ReadHeader(path.c_str()), 1);
        const std::span<const std::uint8_t> body = file.Body();
        return {body.begin(), body.end()};
    }

    // Loads the file through the menus' services; the next frame starts the loaded game.
    void LoadThroughMenus(const std::string& path) {
        ASSERT_EQ(GetGameMenuServices().LoadSavedGame(path.c_str()), SavedGameLoad::kStarted);
        HostFrames(1);
        ASSERT_TRUE(frontend::IsProviderGameRunning());
        ASSERT_NE(GetGameUI(), nullptr);
    }

    platform::support::TestTempDir folder_;
    const std::filesystem::path data_ = std::filesystem::path(folder_.path()) / "data";
    std::string savedBasePath_;
    std::string oldDataHome_;
    bool hadDataHome_ = false;
};

}  // namespace tessera::testing
