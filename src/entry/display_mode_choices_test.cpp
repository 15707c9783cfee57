// The list of display modes offered to choose from: one per size, depth and adapter.
#include "entry/device_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "entry/display_mode_test_support.h"

namespace tessera {
namespace {

using testing::Mode;

// The modes stand for a device list, so their positions are the indexes the choices must report.
struct ChoicesCase {
    const char* name;
    std::vector<DisplayMode> modes;
    // Device-list indexes of the choices, in order.
    std::vector<std::int32_t> expected;
};

class ChoicesTest : public ::testing::TestWithParam<ChoicesCase> {};

TEST_P(ChoicesTest, ListsOneModePerSizeDepthAndAdapter) {
    BuildDisplayModeChoices(GetParam().modes);
    std::vector<std::int32_t> indexes;
    for (const DisplayModeChoice& choice : GetDisplayModeChoices()) {
        indexes.push_back(choice.deviceListIndex);
        // The index must lead back to the very mode stored beside it, also after a closer refresh
        // rate has replaced both.
        EXPECT_EQ(choice.mode, GetParam().modes[choice.deviceListIndex]);
    }
    EXPECT_EQ(indexes, GetParam().expected);
    // The choices list outlives the test, so it is emptied for whatever runs next.
    ClearDisplayModeChoices();
}

// Rate 85 lies 10 from 75 and 60 lies 15, so 85 replaces it; 80 and 70 both lie 5 away and the
// first stays. In the last row the 75 Hz mode takes over the place of the first entry, while the
// 16-bit mode and adapter 1 keep their own, which gives 3, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChoicesTest,
    ::testing::Values(
        ChoicesCase{"wide_modes_never_listed", {Mode(1920, 1080, 32, 60), Mode(1280, 720, 32, 60)}, {}},
        ChoicesCase{
            "four_by_three_and_five_by_four", {Mode(1280, 1024, 32, 60), Mode(1024, 768, 32, 60)}, {0, 1}},
        ChoicesCase{"85_beats_60", {Mode(1024, 768, 32, 60), Mode(1024, 768, 32, 85)}, {1}},
        ChoicesCase{"70_and_80_keep_the_first", {Mode(1024, 768, 32, 80), Mode(1024, 768, 32, 70)}, {0}},
        ChoicesCase{"depth_and_adapter_make_new_entries",
                    {Mode(800, 600, 32, 60), Mode(800, 600, 16, 60), Mode(800, 600, 32, 60, 1),
                     Mode(800, 600, 32, 75)},
                    {3, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The two lists share no size, so an entry left from the first would raise the count above 1.
TEST(ChoicesListTest, RebuildingReplacesTheList) {
    const std::vector<DisplayMode> first = {Mode(800, 600, 32, 60), Mode(1024, 768, 32, 60)};
    const std::vector<DisplayMode> second = {Mode(640, 480, 16, 60)};
    BuildDisplayModeChoices(first);
    BuildDisplayModeChoices(second);
    ASSERT_EQ(GetDisplayModeChoices().size(), 1u);
    EXPECT_EQ(GetDisplayModeChoices()[0].mode.width, 640);
    ClearDisplayModeChoices();
}

}  // namespace
}  // namespace tessera
