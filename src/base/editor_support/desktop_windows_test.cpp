#include "base/editor_support/desktop_windows.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "base/editor_support/dialog_services.h"

namespace tessera {
namespace {

const WindowRect kWorkArea{0, 0, 1000, 800};

TEST(DesktopWindowsTest, KeptOnScreenMovesByTheLeastAmount) {
    struct Case {
        WindowRect window;
        bool noMargin;
        WindowRect expected;
    };
    const Case cases[] = {
        {{-2, 100, 198, 200}, false, {5, 100, 205, 200}},      // 2 px off the left: 7 px right
        {{-2, 100, 198, 200}, true, {0, 100, 200, 200}},       // without margin: 2 px
        {{100, 100, 300, 200}, false, {100, 100, 300, 200}},   // inside: stays
        {{900, 750, 1100, 850}, false, {795, 695, 995, 795}},  // off right and bottom
        {{900, -40, 1000, 60}, true, {900, 0, 1000, 100}},     // off the top
        {{-50, 10, 1150, 110}, false, {5, 10, 1205, 110}},     // wider than the area: left edge in
        {{3, 3, 203, 103}, false, {5, 5, 205, 105}},           // inside the area, not the margin
    };
    for (const Case& c : cases) {
        const WindowRect kept = KeptOnScreen(c.window, kWorkArea, c.noMargin);
        EXPECT_EQ(kept, c.expected) << c.window.left << "," << c.window.top << " noMargin=" << c.noMargin;
        EXPECT_EQ(kept.Width(), c.window.Width());
        EXPECT_EQ(kept.Height(), c.window.Height());
    }
}

TEST(DesktopWindowsTest, CentringAndPlacingBeside) {
    const WindowRect window{0, 0, 100, 50};
    EXPECT_EQ(CenteredOnPoint(window, 500, 400), (WindowRect{450, 375, 550, 425}));
    const WindowRect other{200, 300, 400, 500};  // centre (300, 400)
    EXPECT_EQ(CenteredOn(window, other), (WindowRect{250, 375, 350, 425}));

    struct Case {
        int side;
        WindowRect expected;
    };
    const Case cases[] = {
        {kSideLeft, {100, 375, 200, 425}},   // right edge on other's left edge
        {kSideRight, {400, 375, 500, 425}},  // left edge on other's right edge
        {kSideAbove, {250, 250, 350, 300}}, {kSideBelow, {250, 500, 350, 550}},
        {7, {250, 375, 350, 425}},  // any other side: centred
        {-1, {250, 375, 350, 425}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlacedBeside(window, other, c.side), c.expected) << c.side;
}

class ScriptedDialog : public DialogEventLoop {
  public:
    explicit ScriptedDialog(std::vector<int> events) : events_(std::move(events)) {}
    void SetCloseCallback(CloseCallback onClose) override { onClose_ = std::move(onClose); }
    // Each event is a result to close with, or 0 for an event that does not close the dialog.
    bool ProcessEvents() override {
        if (next_ == events_.size()) return false;
        ++processed;
        const int event = events_[next_++];
        if (event != 0 && onClose_) onClose_(event);
        return true;
    }
    int processed = 0;
    bool HasCallback() const { return static_cast<bool>(onClose_); }

  private:
    std::vector<int> events_;
    std::size_t next_ = 0;
    CloseCallback onClose_;
};

TEST(DesktopWindowsTest, RunModalDialogReturnsTheCloseResult) {
    ScriptedDialog closes({0, 0, 42, 0});
    EXPECT_EQ(RunModalDialog(closes), 42);
    EXPECT_EQ(closes.processed, 3);  // nothing processed after the close
    EXPECT_FALSE(closes.HasCallback());

    ScriptedDialog endless({0, 0});  // events end without a close
    EXPECT_EQ(RunModalDialog(endless), -1);
}

// Real windows of SDL's off-screen driver, when one can be made here.
class SdlWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
        videoUp_ = true;
        platform::app::ResetWindowGeometry();
        if (!platform::app::GetScreenWorkArea(nullptr, &area_)) GTEST_SKIP() << "no screen";
    }
    void TearDown() override {
        for (SDL_Window* window : windows_) {
            platform::app::ForgetSdlWindow(window);
            SDL_DestroyWindow(window);
        }
        platform::app::ResetWindowGeometry();
        platform::app::SetAppWindow(nullptr);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    WindowHandle Make(const WindowRect& rect) {
        SDL_Window* window =
            SDL_CreateWindow("test", rect.left, rect.top, rect.Width(), rect.Height(), SDL_WINDOW_HIDDEN);
        if (window == nullptr) return nullptr;
        windows_.push_back(window);
        platform::app::AdoptSdlWindow(window);
        return window;
    }
    static WindowRect RectOf(const WindowHandle window) {
        WindowRect rect;
        EXPECT_TRUE(platform::app::GetWindowRectangle(window, &rect));
        return rect;
    }
    bool videoUp_ = false;
    WindowRect area_;
    std::vector<SDL_Window*> windows_;
};

TEST_F(SdlWindowsTest, WindowsReallyMove) {
    const WindowHandle main = Make({area_.left + 100, area_.top + 100, area_.left + 500, area_.top + 400});
    const WindowHandle dialog = Make({area_.left - 2, area_.top + 50, area_.left + 98, area_.top + 100});
    if (main == nullptr || dialog == nullptr) GTEST_SKIP() << "no window: " << SDL_GetError();

    KeepWindowOnScreen(dialog, false);
    EXPECT_EQ(RectOf(dialog).left, area_.left + 5);

    platform::app::SetAppWindow(main);
    CenterWindowOnOwner(dialog);  // no owner: the main window
    EXPECT_EQ(RectOf(dialog), CenteredOn(RectOf(dialog), RectOf(main)));

    PlaceWindowBeside(dialog, main, kSideRight, false);
    EXPECT_EQ(RectOf(dialog).left, RectOf(main).right);

    // Beside the left edge of a window at the screen's edge: kept on screen, without margin.
    const WindowHandle edge = Make({area_.left, area_.top + 10, area_.left + 300, area_.top + 210});
    ASSERT_NE(edge, nullptr);
    PlaceWindowBeside(dialog, edge, kSideLeft, true);
    EXPECT_EQ(RectOf(dialog).left, area_.left);

    // A handle without geometry is left alone.
    int notAWindow = 0;
    KeepWindowOnScreen(&notAWindow, false);
    CenterWindowOn(dialog, &notAWindow);
    EXPECT_EQ(RectOf(dialog).left, area_.left);
}

}  // namespace
}  // namespace tessera
