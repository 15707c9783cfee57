/*
 * Checks how the front end asks for a movie, using a fake player that only takes notes. The
 * fixture installs that player in the port and loads the message popup with one string, so a
 * refusal is seen as popup text and an accepted movie as a noted play. Asking and playing are two
 * steps: the last test asks, posts an elapsed-time event to let a frame pass, and then reads what
 * the player noted.
 */
#include "ui/frontend/movies/front_end_movies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/objects/next_frame_call.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

constexpr const char* kStrings = R"(Strings { MovieCannotPlay "No movie", })";

// Plays what it is asked to, noting the request and whether the screens were down meanwhile.
class FakePlayer final : public FrontEndMoviePlayer {
  public:
    // Needs the full file name as well as the flag: a bare movie name is refused even while
    // playable is true.
    bool CanPlay(const char* const file) override {
        return playable && std::string(file).ends_with(".movie");
    }
    bool Play(const char* const file, const char* const subtitles, const bool mute) override {
        // Looked up during the play, because the row is already back when the event that started
        // it returns.
        const ScreenManager* const screens = FindScreenManager();
        played.push_back(std::string(file) + " | " + subtitles + (mute ? " | muted" : ""));
        screensDown = screens != nullptr && screens->currentScreen() == nullptr;
        return true;
    }
    bool playable = true;
    bool screensDown = false;
    std::vector<std::string> played;
};

class FrontEndMoviesTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        Load((std::string(testing::kMessagePopupFrames) + kStrings).c_str());
        GetScreenManager();
        FrontEndMoviePort::Install(player_);
    }
    void TearDown() override {
        // Taken back before the base teardown, so the port does not keep a player that goes away
        // with the fixture.
        FrontEndMoviePort::TakeBack();
        FrontEndFixture::TearDown();
    }
    // The popup has to be visible too; the right text in a hidden popup counts as no message.
    static bool PopupSays(const char* const text) {
        const MessagePopupFrame* const popup = GetMessagePopup();
        const auto* const shown = dynamic_cast<TextFrame*>(GetFrameByName("PopupText", 0));
        return popup != nullptr && popup->IsVisible() && shown != nullptr && shown->GetText(false) == text;
    }
    FakePlayer player_;
};

TEST_F(FrontEndMoviesTest, AMovieNameStaysInTheMovieFolder) {
    // One name for each way out of the plain form: empty, parent folder, either slash, a dot, a
    // space.
    for (const char* const name : {"", "../outside", "movies/other", "a\\b", "name.movie", "with space"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(frontend::FormatMoviePath(name), "");
        EXPECT_EQ(frontend::FormatMovieName(name), frontend::kNoSubtitles);
    }
    const std::string path = frontend::FormatMoviePath("AshValeOpening");
    // Only the end is compared, since the base directory depends on where the test runs.
    EXPECT_TRUE(path.ends_with("movies/AshValeOpening.movie")) << path;
    EXPECT_EQ(frontend::FormatMovieName("AshValeOpening"), "movies\\AshValeOpening.subtitles");
}

TEST_F(FrontEndMoviesTest, AMovieThatCannotPlaySaysSoAndLeavesTheScreenAsItIs) {
    // The player refuses in both passes, but "../x" already fails because no path can be formed
    // from it.
    for (const bool bad : {true, false}) {
        SCOPED_TRACE(bad ? "a bad name" : "a file that does not play");
        player_.playable = false;
        EXPECT_FALSE(frontend::PlayMovieFromFrontEnd(bad ? "../x" : "AshValeOpening"));
        EXPECT_TRUE(PopupSays("No movie"));
        EXPECT_EQ(frontend::PendingFrontEndMovie(), "") << "nothing waits for the next frame";
        EXPECT_TRUE(player_.played.empty());
        // Closed so that the second pass has to bring up a popup of its own.
        CloseMessagePopup(0, false);
    }
}

TEST_F(FrontEndMoviesTest, APlayableMovieTakesTheScreensDownAtTheNextFrameAndBringsTheRowBack) {
    ScreenManager& screens = *GetScreenManager();
    RegisterScreenCreators();
    Load(R"(Define "Frame" "AnyKeyScreen" { })");
    screens.SwitchTo(kAnyKeyRow, 1);
    ASSERT_NE(screens.currentScreen(), nullptr);
    const int row = screens.currentRow();
    ASSERT_TRUE(frontend::PlayMovieFromFrontEnd("AshValeOpening"));
    EXPECT_TRUE(player_.played.empty()) << "not inside the asking handler";
    EXPECT_EQ(frontend::PendingFrontEndMovie(), "AshValeOpening");
    platform::objects::LibraryEvent frame(platform::objects::kLibraryEventElapsedTime);
    platform::objects::PostLibraryEvent(frame);
    ASSERT_EQ(player_.played.size(), 1u);
    // The separator after .movie pins the end of the file name within the noted line.
    EXPECT_TRUE(player_.played[0].find("movies/AshValeOpening.movie | ") != std::string::npos)
        << player_.played[0];
    EXPECT_TRUE(player_.screensDown);
    EXPECT_EQ(screens.currentRow(), row) << "the same row comes back";
    EXPECT_NE(screens.currentScreen(), nullptr);
    EXPECT_EQ(GetReturnScreenRow(), kNoScreenRow);
}

}  // namespace
}  // namespace tessera
