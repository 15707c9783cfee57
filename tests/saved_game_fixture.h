#pragma once
// A single-player game on the demo map as the program plays one, with its saves folder under a
// base directory of the test's own and the demo's frame definitions loaded: the game is started
// under the map's data-folder name (the name a saved game keeps), and frames run as the host's
// loop runs them (the frame events, whose elapsed time drives the session and a waiting load,
// then the interface).

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "entry/game_start.h"
#include "platform/app/command_line.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_runtime.h"

namespace tessera::testing {

class SavedGameTest : public GameInterfaceTest {
  protected:
    void SetUp() override {
        // The replay each game's end saves goes to the test's folder.
        const char* const old = std::getenv("TMPDIR");
        hadTmp_ = old != nullptr;
        if (hadTmp_) oldTmp_ = old;
        ::setenv("TMPDIR", folder_.path().c_str(), 1);
        GameInterfaceTest::SetUp();
        ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
        EndSinglePlayerGame();
        std::filesystem::current_path(SourcePath("data"));
        ASSERT_TRUE(StartSinglePlayerGame("maps\\demo.tmap"));
        // Named once the game's data is read: the saves folder is under the base directory.
        const std::string base = folder_.path();
        const char* argv[] = {"tessera", "-datadir", base.c_str()};
        ASSERT_TRUE(platform::app::ParseCommandLine(3, argv).ok);
        root_ = GetGameUI(0, 0);
        ASSERT_NE(root_, nullptr);
    }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
        platform::app::ResetCommandLine();
        std::filesystem::current_path(oldDir_);
        if (hadTmp_) {
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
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

    platform::support::TestTempDir folder_;
    std::string oldTmp_;
    bool hadTmp_ = false;
    std::filesystem::path oldDir_ = std::filesystem::current_path();
};

}  // namespace tessera::testing
