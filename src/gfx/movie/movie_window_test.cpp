#include "gfx/movie/movie_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "gfx/golden_image.h"
#include "gfx/movie/movie_playback.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/input_events.h"
#include "platform/app/window_messages.h"
#include "platform/support/archives.h"

namespace tessera::movie {
namespace {

namespace app = platform::app;

// Without TESSERA_SOURCE_DIR the path is relative to the working directory, so the tests then have
// to be started from the source root.
std::string SourcePath(const std::string& relative) {
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/" + relative;
}

// Keeps the pictures asked for by number and can press a key at a given picture.
class RecordingWindows : public app::HeadlessWindowSystem {
  public:
    // The base call comes first, so the count read after it includes this picture and the first
    // one has number 1. A picture the base refuses is neither kept nor counted as a trigger.
    bool PresentPixels(app::WindowHandle window, const std::uint8_t* rgba, int width, int height) override {
        if (!HeadlessWindowSystem::PresentPixels(window, rgba, width, height)) return false;
        const int number = PresentedPictureCount();
        if (number == keepAt) kept = LastPresentedPicture();
        // Posted to the window rather than acted on here, so the movie receives it from its
        // message loop and a few more pictures may follow.
        if (number == pressAt) PostMessage(window, app::kWindowKeyDown, 0, app::MakeKeyParam(app::kInterfaceKeyEscape));
        return true;
    }
    // Both numbers count from 1, so -1 matches no picture and turns the feature off.
    int keepAt = -1;
    int pressAt = -1;
    Picture kept;
};

class MovieWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto windows = std::make_unique<RecordingWindows>();
        // The raw pointer is taken before the move, since the window system owns the recorder from
        // then on and the tests still have to reach it.
        windows_ = windows.get();
        app::SetWindowSystem(std::move(windows));
        platform::support::ArchiveHandle base{};
        // A failed ASSERT here skips the test body, so no movie is played without its archive;
        // TearDown still runs.
        ASSERT_TRUE(platform::support::OpenArchive(SourcePath("data/base").c_str(), 0, 0, &base));
    }
    // The window system and the archives are shared by the whole process, so what SetUp installed
    // is taken down here before the next test installs its own.
    void TearDown() override {
        platform::support::CloseAllArchives();
        app::SetWindowSystem(nullptr);
        ResetMoviePlayback();
    }
    RecordingWindows* windows_ = nullptr;
};

// The first case scales 368 rows by 1024/800, giving 471.04 and so 471; the 297 rows left over
// halve to 148.5 and so 148 on top. The last case would need 1600 rows for its 800 columns and is
// cut to the window's 600, which leaves a top of 0.
TEST(MovieLayoutTest, TheVideoFillsTheWidthCentredAndTheSubtitlesStartBelowIt) {
    struct Case {
        int windowWidth, windowHeight, sourceWidth, sourceHeight, top, height;
    };
    const Case cases[] = {
        {1024, 768, kDefaultMovieWidth, kDefaultMovieHeight, 148, 471},
        {1024, 768, 320, 160, 128, 512},
        {800, 600, 800, 600, 0, 600},
        // Taller than the window: clamped to it.
        {800, 600, 100, 200, 0, 600},
    };
    for (const Case& c : cases) {
        const MovieLayout layout = ComputeMovieLayout(c.windowWidth, c.windowHeight, c.sourceWidth, c.sourceHeight);
        EXPECT_EQ(layout.videoTop, c.top);
        EXPECT_EQ(layout.videoHeight, c.height);
        EXPECT_EQ(layout.subtitleTop, c.top + c.height);
    }
}

// The first path does not exist; the second can be read but is no movie. Both have to fail before
// a window is opened or the display is switched, hence the empty call list. The request is
// remembered even though it failed.
TEST_F(MovieWindowTest, AMissingOrUndecodableFileReturnsZeroAndLeavesTheScreenAlone) {
    EXPECT_EQ(PlayMovie(0, SourcePath("data/no-such.movie").c_str(), nullptr, 0), 0);
    EXPECT_EQ(PlayMovie(0, SourcePath("data/startup_messages.txt").c_str(), nullptr, 0), 0);
    EXPECT_EQ(windows_->WindowCount(), 0u);
    EXPECT_TRUE(windows_->Calls().empty());
    EXPECT_EQ(GetLastMovieRequest(), SourcePath("data/startup_messages.txt"));
}

TEST_F(MovieWindowTest, TheDemoMoviePlaysToItsEndWithItsSubtitlesAndRestoresTheDesktop) {
    // Picture 30 falls at about 1.1 s, while three subtitle lines show.
    windows_->keepAt = 30;
    // An empty subtitle name selects the default subtitle file, which is where the lines checked
    // below come from.
    ASSERT_EQ(PlayMovie(0, SourcePath("data/intro.movie").c_str(), "", 0), 1);
    EXPECT_EQ(windows_->WindowCount(), 0u);
    // Every picture of the movie, and a redraw for each change of the subtitles.
    EXPECT_GE(windows_->PresentedPictureCount(), 50);
    const auto& calls = windows_->Calls();
    // The first table mode the display offers (1024 x 768, its mode 1), then back to the desktop.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ChangeDisplaySettings(0, 1)"), calls.end());
    // Showing the cursor has to be the very last call; the switch back to the desktop mode may
    // stand anywhere in the list.
    EXPECT_EQ(calls.back(), "SetCursorVisible(1)");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ChangeDisplaySettings(0, -1)"), calls.end());
    // An ASSERT, because the pixel reads below index a picture of this width and would leave the
    // buffer if picture 30 had not been kept.
    ASSERT_EQ(windows_->kept.width, 1024);
    DeviceScreenshot shot;
    shot.width = windows_->kept.width;
    shot.height = windows_->kept.height;
    shot.pixels = windows_->kept.rgba;
    // Swaps the first and third byte of each pixel, turning RGBA into the blue-first order used
    // for the comparison. The black and white checks treat the three channels alike, so the swap
    // does not affect them.
    for (std::size_t i = 0; i < shot.pixels.size(); i += 4) std::swap(shot.pixels[i], shot.pixels[i + 2]);
    // Above the video and below the subtitles the window is black; three lines of white text
    // 32 pixels apart under the video.
    const auto at = [&](int x, int y) { return shot.pixels.data() + (static_cast<std::size_t>(y) * shot.width + x) * 4; };
    EXPECT_EQ(at(500, 50)[0] + at(500, 50)[1] + at(500, 50)[2], 0);
    int whiteRows = 0;
    for (int y = 640; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            if (at(x, y)[0] > 200 && at(x, y)[1] > 200 && at(x, y)[2] > 200) {
                ++whiteRows;
                break;
            }
        }
    }
    EXPECT_GT(whiteRows, 50);
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "movie_with_subtitles", 8));
}

// The key is posted with picture 5, and the limit of 7 leaves room for two pictures shown before
// the loop handles it.
TEST_F(MovieWindowTest, EscapeEndsTheMovieAtOnce) {
    windows_->pressAt = 5;
    ASSERT_EQ(PlayMovie(0, SourcePath("data/intro.movie").c_str(), nullptr, 1), 1);
    EXPECT_EQ(windows_->WindowCount(), 0u);
    EXPECT_LE(windows_->PresentedPictureCount(), 7);
}

TEST_F(MovieWindowTest, OtherKeysAndSystemCommandsAreSwallowedWhileLosingTheFocusEndsIt) {
    struct Case {
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        bool ends;
    };
    // The first three messages must leave the movie running and the other five must end it. The
    // two mouse rows differ just in the button value, so they pin down that not every button
    // dismisses the movie.
    const Case cases[] = {
        {app::kWindowKeyDown, 0, app::MakeKeyParam('A'), false},
        {app::kWindowSysCommand, app::kSysCommandScreenSave, 0, false},
        {app::kWindowMouseUp, app::MakeButtonParam(4, 0), 0, false},
        {app::kWindowKeyDown, 0, app::MakeKeyParam(' '), true},
        {app::kWindowKeyDown, 0, app::MakeKeyParam(app::kInterfaceKeyEnter), true},
        {app::kWindowMouseUp, app::MakeButtonParam(2, 0), 0, true},
        {app::kWindowKillFocus, 0, 0, true},
        {app::kWindowClose, 0, 0, true},
    };
    for (const Case& c : cases) {
        // The message reaches the window with its first picture; a movie it does not end plays on.
        class Sender : public RecordingWindows {
          public:
            explicit Sender(const Case& c) : c_(c) {}
            bool PresentPixels(app::WindowHandle window, const std::uint8_t* rgba, int width, int height) override {
                const bool shown = RecordingWindows::PresentPixels(window, rgba, width, height);
                // The count equals 1 during one call per run, so the message is sent once.
                if (PresentedPictureCount() == 1) PostMessage(window, c_.message, c_.wParam, c_.lParam);
                return shown;
            }

          private:
            Case c_;
        };
        auto windows = std::make_unique<Sender>(c);
        Sender* const sender = windows.get();
        app::SetWindowSystem(std::move(windows));
        ASSERT_EQ(PlayMovie(0, SourcePath("data/intro.movie").c_str(), nullptr, 0), 1);
        // PlayMovie returns 1 whether the movie ran out or was dismissed, so the number of
        // pictures has to tell the two apart: a run to the end shows far more than 10.
        EXPECT_EQ(sender->PresentedPictureCount() < 10, c.ends) << c.message << " " << c.lParam;
    }
}

}  // namespace
}  // namespace tessera::movie
