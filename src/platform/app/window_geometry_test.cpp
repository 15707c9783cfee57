/*
 * Checks window geometry first with handles that are not windows, then with a hidden SDL window on
 * the offscreen video driver. The adopted list and the owners are shared by the whole process, so
 * each test resets them before its checks and again at its end. The second test is skipped where
 * SDL cannot start video or create the window.
 */
#include "platform/app/window_geometry.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace tessera::platform::app {
namespace {

TEST(WindowGeometryTest, HandlesWithoutGeometryNeverMove) {
    ResetWindowGeometry();
    // Its address is a handle that is not null but was never adopted, so it must be turned down
    // without being used as an SDL_Window.
    int notAWindow = 0;
    WindowRect rect{1, 2, 3, 4};
    EXPECT_FALSE(GetWindowRectangle(&notAWindow, &rect));
    EXPECT_EQ(rect, (WindowRect{1, 2, 3, 4}));
    EXPECT_FALSE(MoveWindowTo(&notAWindow, 5, 5));
    EXPECT_FALSE(GetWindowRectangle(nullptr, &rect));

    // Owners are kept for any handle.
    int owner = 0;
    SetWindowOwner(&notAWindow, &owner);
    EXPECT_EQ(GetWindowOwner(&notAWindow), &owner);
    SetWindowOwner(&notAWindow, nullptr);
    EXPECT_EQ(GetWindowOwner(&notAWindow), nullptr);
    ResetWindowGeometry();
}

TEST(WindowGeometryTest, MovesAnOffscreenSdlWindow) {
    // SDL chooses its driver when video starts, so the hint has to come first. Override priority
    // makes it win over an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("geometry", 10, 20, 200, 100, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    ResetWindowGeometry();
    WindowRect rect;
    EXPECT_FALSE(GetWindowRectangle(window, &rect));  // not adopted yet
    AdoptSdlWindow(window);
    ASSERT_TRUE(GetWindowRectangle(window, &rect));
    // Right is 10 + 200 and bottom is 20 + 100. After the move below only the corner changes: 300
    // + 200 and 40 + 100.
    EXPECT_EQ(rect, (WindowRect{10, 20, 210, 120}));
    ASSERT_TRUE(MoveWindowTo(window, 300, 40));
    ASSERT_TRUE(GetWindowRectangle(window, &rect));
    EXPECT_EQ(rect, (WindowRect{300, 40, 500, 140}));

    WindowRect area;
    ASSERT_TRUE(GetScreenWorkArea(window, &area));
    EXPECT_GT(area.Width(), 0);
    EXPECT_GT(area.Height(), 0);
    ScreenPoint cursor{-1, -1};
    EXPECT_TRUE(GetCursorPosition(&cursor));

    // Forgotten while the window still exists, so the refused move shows that the list decides,
    // not the state of the window.
    ForgetSdlWindow(window);
    EXPECT_FALSE(MoveWindowTo(window, 0, 0));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With video shut down, even the fallback to the first screen gives no area.
    EXPECT_FALSE(GetScreenWorkArea(nullptr, &area));
    ResetWindowGeometry();
}

}  // namespace
}  // namespace tessera::platform::app
