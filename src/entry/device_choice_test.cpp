/*
 * Checks the distance rules of FindClosestDisplayMode on hand-made mode lists, with no device or
 * option store involved. A single parameterized test runs over the table, and each row's name
 * becomes part of a test name, so names must be unique and consist of letters, digits and
 * underscores.
 */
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

struct ClosestCase {
    const char* name;
    std::vector<DisplayMode> modes;
    WantedDisplayMode wanted;
    // An index into modes, or nullopt when no mode may be chosen.
    std::optional<int> expected;
};

class ClosestModeTest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestModeTest, PicksTheNearestModeOfTheWantedAdapter) {
    EXPECT_EQ(FindClosestDisplayMode(GetParam().modes, GetParam().wanted), GetParam().expected);
}

const WantedDisplayMode k1024{
    .width = 1024, .height = 768, .bitsPerPixel = 32, .refreshHz = 60, .adapter = 0};

// Against k1024, rates 50 and 70 both lie 10² = 100 away, so index 0 stays. Rate 85 costs 25² =
// 625 while rate 0 costs nothing. Sixteen missing bits cost 256, but six extra pixels only 36. The
// extreme rows leave the wanted adapter at its default 0, which is also the default of Mode.
INSTANTIATE_TEST_SUITE_P(
    Rules, ClosestModeTest,
    ::testing::Values(
        ClosestCase{"empty_list", {}, k1024, std::nullopt},
        ClosestCase{"exact_match", {Mode(800, 600, 32, 60), Mode(1024, 768, 32, 60)}, k1024, 1},
        ClosestCase{
            "equal_distance_keeps_the_earlier", {Mode(1024, 768, 32, 50), Mode(1024, 768, 32, 70)}, k1024, 0},
        ClosestCase{
            "refresh_0_adds_no_distance", {Mode(1024, 768, 32, 85), Mode(1024, 768, 32, 0)}, k1024, 1},
        ClosestCase{
            "other_adapters_never_chosen", {Mode(1024, 768, 32, 60, 1), Mode(640, 480, 16, 60)}, k1024, 1},
        ClosestCase{"no_mode_of_the_adapter", {Mode(1024, 768, 32, 60, 1)}, k1024, std::nullopt},
        ClosestCase{"bits_count_like_pixels", {Mode(1024, 768, 16, 60), Mode(1030, 768, 32, 60)}, k1024, 1},
        // The widest differences still measure without overflow, and the nearer mode wins.
        ClosestCase{
            "extreme_wanted_values",
            {Mode(800, 600, 32, 60), Mode(1600, 1200, 32, 60)},
            {.width = INT32_MAX, .height = INT32_MAX, .bitsPerPixel = INT32_MAX, .refreshHz = INT32_MIN},
            1},
        ClosestCase{
            "extreme_small_values",
            {Mode(1600, 1200, 32, 85), Mode(800, 600, 16, 60)},
            {.width = INT32_MIN, .height = INT32_MIN, .bitsPerPixel = INT32_MIN, .refreshHz = INT32_MIN},
            1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera
