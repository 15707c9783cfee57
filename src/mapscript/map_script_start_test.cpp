// The map's script at the game's start: one that compiles runs its configuration, then its main
// routine; one that does not compile stops the start with every error in the log and a message to
// the player, and leaves the game as it was.
#include "mapscript/map_script_test_fixture.h"

#include <fstream>
#include <string>

#include "base/game_text.h"
#include "platform/app/message_box.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

using testing::MapScriptTest;

// The open map's script, from a folder opened as a data archive.
class MapScriptStartTest : public MapScriptTest {
  protected:
    void SetUp() override {
        MapScriptTest::SetUp();
        // The player's message is the game's text.
        ASSERT_GT(LoadStringTable(), 0);
        platform::app::SetMessageBoxResponder(&Answer, &shown_);
    }
    void TearDown() override {
        platform::app::SetMessageBoxResponder(nullptr, nullptr);
        ReleaseStringTable();
        if (map_ != 0) platform::support::CloseArchive(map_);
        MapScriptTest::TearDown();
    }
    void OpenMapScript(const std::string& text) {
        std::ofstream(folder_ / "map.tsl") << text;
        ASSERT_TRUE(platform::support::OpenArchive(folder_.path().c_str(), 0, 0, &map_));
    }
    static int Answer(void* context, int /*style*/, const char* text, const char* /*caption*/) {
        *static_cast<std::string*>(context) += text;
        return 0;
    }

    platform::support::TestTempDir folder_;
    platform::support::ArchiveHandle map_ = 0;
    std::string shown_;
};

TEST_F(MapScriptStartTest, TheConfigurationRunsBeforeTheMainRoutine) {
    OpenMapScript(
        "text order = \"\"\n"
        "routine MapConfiguration()\n"
        "    set order = order + \"configuration;\"\n"
        "end routine\n"
        "routine MapMain()\n"
        "    set order = order + \"main;\"\n"
        "end routine\n");
    ASSERT_TRUE(MapHasScript());
    ASSERT_EQ(StartMapScript(*game_), MapScriptStart::kStarted);
    program_ = game_->Scripts().Program();
    EXPECT_EQ(Text("order"), "configuration;main;");
    EXPECT_TRUE(shown_.empty());
}

TEST_F(MapScriptStartTest, AScriptThatDoesNotCompileStopsTheStartAndLeavesTheGameAsItWas) {
    OpenMapScript(
        "routine MapMain()\n"
        "    do NoSuchRoutine()\n"
        "    set undeclared = 1\n"
        "end routine\n");
    const std::uint32_t before = game_->StateHash();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(StartMapScript(*game_), MapScriptStart::kFailed);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("map.tsl:2:"), std::string::npos) << "the first error, by its line:\n" << log;
    EXPECT_NE(log.find("map.tsl:3:"), std::string::npos) << "and the next one:\n" << log;
    EXPECT_NE(shown_.find("does not compile"), std::string::npos) << "the player's message: " << shown_;
    EXPECT_FALSE(game_->Scripts().HasScript());
    EXPECT_EQ(game_->Scripts().ThreadCount(), 0u);
    EXPECT_EQ(game_->StateHash(), before);
}

}  // namespace
}  // namespace tessera
