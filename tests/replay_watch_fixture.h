#pragma once
// A game on the demo map whose replay is recorded and then watched through the game's
// interface, as the program plays one: a short game is played and ended, which saves its replay
// in the user data folder (a temporary folder of the test's), and StartReplayGame plays it back.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "entry/game_start.h"
#include "net/net_session.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::testing {

class ReplayWatchTest : public GameInterfaceTest {
  protected:
    void SetUp() override {
        // The replay a game's end saves goes to the test's folder.
        const char* const old = std::getenv("XDG_DATA_HOME");
        if (old != nullptr) oldTmp_ = old;
        hadTmp_ = old != nullptr;
        ::setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
        GameInterfaceTest::SetUp();
    }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        std::filesystem::current_path(oldDir_);
        if (hadTmp_) {
            ::setenv("XDG_DATA_HOME", oldTmp_.c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }
    // A short game on the demo map under its data-folder name (a replay names its map so), ended.
    std::string RecordReplay() {
        EndSinglePlayerGame();
        // Map names are read from the data folder, as the program runs in it.
        std::filesystem::current_path(SourcePath("data"));
        EXPECT_TRUE(StartSinglePlayerGame("maps\\demo.tmap"));
        Run(60);
        EndSinglePlayerGame();
        EXPECT_TRUE(NetHasSavedReplay());
        return session_->SavedReplayPath();
    }
    // A recorded replay played back as the program plays one, with its interface root found and
    // the camera over the middle of the map.
    void WatchRecordedReplay() {
        const std::string replay = RecordReplay();
        ASSERT_FALSE(replay.empty());
        ASSERT_TRUE(StartReplayGame(replay.c_str()));
        ASSERT_TRUE(NetIsReplayRecordActive());
        root_ = GetGameUI();
        ASSERT_NE(root_, nullptr);
        root_->view().camera().JumpTo(centre_.x, centre_.y);
    }

    platform::support::TestTempDir folder_;
    std::string oldTmp_;
    bool hadTmp_ = false;
    std::filesystem::path oldDir_ = std::filesystem::current_path();
};

}  // namespace tessera::testing
