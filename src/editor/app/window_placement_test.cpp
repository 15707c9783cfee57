/*
 * Checks the placement rules as plain functions first, then whole saves and restores through the
 * settings. The fixture works on a test settings folder, fixes the work area and puts a fake
 * window in slot 1, so the results do not depend on the real screen.
 */
#include "editor/app/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/support/registry.h"
#include "platform/support/test_settings.h"

namespace tessera {
namespace {

using platform::app::WindowRect;

constexpr WindowRect kScreen{0, 0, 1024, 768};
constexpr WindowRect kWideScreen{0, 0, 1600, 1200};

// Keeps the last placement it was given and counts the calls, so a test can tell an untouched
// window from one that was moved.
class FakeWindow final : public PlacedWindow {
  public:
    WindowPlacement GetPlacement() const override { return placement; }
    void ApplyPlacement(const WindowPlacement& p) override {
        placement = p;
        ++applied;
    }
    WindowPlacement placement;
    int applied = 0;
};

class WindowPlacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Stops the test before it touches any settings if there is no test folder.
        ASSERT_FALSE(settings_.path().empty());
        SetPlacementWorkAreaForTests(&kScreen);
        SetPlacementWindow(1, &window_);
    }
    void TearDown() override {
        // Empties the slots while window_ still exists, so no pointer to it stays behind for the
        // next test.
        ResetPlacementSlots();
        SetPlacementWorkAreaForTests(nullptr);
    }
    static void StoreText(const char* text) {
        // Section and key are spelled out for slot 1 and must match what the placement code
        // builds, or the text would not be found.
        platform::support::RegistrySetText("Tessera\\Editor\\Windows", "PlacementTriggers", text);
    }

    platform::support::TestSettingsFolder settings_;
    FakeWindow window_;
};

TEST(WindowPlacementRules, DefaultRectanglesOfTheSlots) {
    EXPECT_EQ(GetDefaultPlacement(1, kScreen), (WindowRect{70, 70, 904, 688}));
    EXPECT_EQ(GetDefaultPlacement(5, kScreen), (WindowRect{150, 150, 984, 768}));
    EXPECT_EQ(GetDefaultPlacement(0, kScreen), (WindowRect{0, 0, 704, 528}));
    // Slot 9 uses the shared cascade, and the area does not start at zero: left is 10 + 50 = 60,
    // right 10 + 1024 - 140 = 894.
    EXPECT_EQ(GetDefaultPlacement(9, WindowRect{10, 20, 1034, 788}), (WindowRect{60, 70, 894, 688}));
}

TEST(WindowPlacementRules, TheStoredFormIsVersionTopLeftBottomRightShow) {
    // All the numbers differ, so two swapped fields would show in the bytes.
    const WindowPlacement placement{WindowRect{1, 2, 3, 4}, 5};
    const std::vector<std::uint8_t> bytes = EncodePlacement(placement);
    const std::vector<std::uint8_t> expected = {0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                                                4, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(DecodePlacement(bytes), placement);
    // A short value and another version are not read.
    EXPECT_FALSE(DecodePlacement(std::span(bytes).first(23)));
    std::vector<std::uint8_t> other = bytes;
    // The lowest byte of the version, as the numbers are little-endian.
    other[0] = 1;
    EXPECT_FALSE(DecodePlacement(other));
}

TEST(WindowPlacementRules, ARestoreFallsBackToTheDefaultForUnusableRectangles) {
    const WindowRect fallback = GetDefaultPlacement(1, kScreen);
    struct Case {
        const char* name;
        std::optional<WindowPlacement> stored;
        WindowPlacement expected;
    };
    // The empty case has equal left and right edges, and the off-screen one starts at 2000, past
    // the width of 1024. The kept one hangs 50 pixels over the left edge but still overlaps.
    const Case cases[] = {
        {"missing", std::nullopt, {fallback, 0}},
        {"zero", WindowPlacement{WindowRect{}, 3}, {fallback, 3}},
        {"empty", WindowPlacement{WindowRect{100, 100, 100, 300}, 1}, {fallback, 1}},
        {"off screen", WindowPlacement{WindowRect{2000, 100, 2400, 300}, 1}, {fallback, 1}},
        {"kept", WindowPlacement{WindowRect{-50, 10, 300, 200}, 2}, {WindowRect{-50, 10, 300, 200}, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseRestoredPlacement(1, c.stored, kScreen), c.expected) << c.name;
    }
}

TEST_F(WindowPlacementTest, ASavedPlacementComesBack) {
    window_.placement = WindowPlacement{WindowRect{12, 34, 500, 400}, 1};
    SaveWindowPlacement(1);
    // Cleared, so the check passes only if the restore really brings the values back.
    window_.placement = {};
    RestoreWindowPlacement(1);
    EXPECT_EQ(window_.placement, (WindowPlacement{WindowRect{12, 34, 500, 400}, 1}));
}

TEST_F(WindowPlacementTest, AWindowSavedAtItsDefaultTakesTheDefaultOfTheNextScreen) {
    window_.placement = WindowPlacement{GetDefaultPlacement(1, kScreen), 2};
    SaveWindowPlacement(1);
    // The screen grows between save and restore, so a stored copy of the old default would fail
    // the check.
    SetPlacementWorkAreaForTests(&kWideScreen);
    window_.placement = {};
    RestoreWindowPlacement(1);
    EXPECT_EQ(window_.placement, (WindowPlacement{GetDefaultPlacement(1, kWideScreen), 2}));
}

TEST_F(WindowPlacementTest, DamagedValuesGiveTheDefault) {
    // In turn: no bytes, too few bytes, no hex digits, an odd length, and a text that is long
    // enough but says version 1.
    for (const char* text : {"", "0000", "zz", "ABC", "01000000020000000100000004000000030000000500000000"}) {
        StoreText(text);
        window_.placement = {};
        RestoreWindowPlacement(1);
        EXPECT_EQ(window_.placement, (WindowPlacement{GetDefaultPlacement(1, kScreen), 0})) << text;
    }
}

TEST_F(WindowPlacementTest, AnEmptySlotIsLeftAlone) {
    // With slot 1 emptied no slot holds a window, so both passes must run over null entries
    // without reaching the fake.
    SetPlacementWindow(1, nullptr);
    RestoreAllPlacements();
    SaveAllPlacements();
    EXPECT_EQ(window_.applied, 0);
}

}  // namespace
}  // namespace tessera
