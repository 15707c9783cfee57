#include "entry/device_choice.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "entry/entry_test_support.h"

namespace tessera {
namespace {

using testing::LifeCycleTest;

DisplayMode Mode(std::int32_t width, std::int32_t height, std::int32_t bits, std::int32_t refresh,
                 std::int32_t adapter = 0) {
    return DisplayMode{.adapter = adapter,
                       .modeIndex = 0,
                       .width = width,
                       .height = height,
                       .bitsPerPixel = bits,
                       .refreshHz = refresh};
}

struct ClosestCase {
    const char* name;
    std::vector<DisplayMode> modes;
    WantedDisplayMode wanted;
    std::optional<int> expected;
};

class ClosestModeTest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestModeTest, PicksTheNearestModeOfTheWantedAdapter) {
    EXPECT_EQ(FindClosestDisplayMode(GetParam().modes, GetParam().wanted), GetParam().expected);
}

const WantedDisplayMode k1024{
    .width = 1024, .height = 768, .bitsPerPixel = 32, .refreshHz = 60, .adapter = 0};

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
        EXPECT_EQ(choice.mode, GetParam().modes[choice.deviceListIndex]);
    }
    EXPECT_EQ(indexes, GetParam().expected);
    ClearDisplayModeChoices();
}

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

TEST(ChoicesListTest, RebuildingReplacesTheList) {
    const std::vector<DisplayMode> first = {Mode(800, 600, 32, 60), Mode(1024, 768, 32, 60)};
    const std::vector<DisplayMode> second = {Mode(640, 480, 16, 60)};
    BuildDisplayModeChoices(first);
    BuildDisplayModeChoices(second);
    ASSERT_EQ(GetDisplayModeChoices().size(), 1u);
    EXPECT_EQ(GetDisplayModeChoices()[0].mode.width, 640);
    ClearDisplayModeChoices();
}

struct SwitchCase {
    const char* name;
    std::vector<std::string> options;
    // Registry numbers of the product section: {value name, number}.
    std::vector<std::pair<const char*, int>> registry;
    int kind;
    int windowFlag;
};

class DeviceSwitchTest : public LifeCycleTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DeviceSwitchTest, SwitchesAndRegistryPickKindAndWindowFlag) {
    const SwitchCase& c = GetParam();
    for (const auto& [name, value] : c.registry) {
        ASSERT_TRUE(platform::support::RegistrySetNumber(fixed_names::kRegistryProductSection, name, value));
    }
    RegisterWith(c.options);
    ASSERT_EQ(CreateMainDevice(), 1);
    EXPECT_EQ(GetDeviceKind(), c.kind);
    // A cleared window flag keeps the desktop's mode.
    EXPECT_EQ(GetDisplayModeIndex() == -1, c.windowFlag == 0);
    EXPECT_TRUE(messages_.empty());
}

constexpr int kGl = kDeviceOpenGl;
constexpr int kD3d = kDeviceDirect3D8;
const char* const kUseGl = fixed_names::kRegistryUseOpenGl;
const char* const kNoWindow = fixed_names::kRegistryClearWindowFlag;

INSTANTIATE_TEST_SUITE_P(
    Table, DeviceSwitchTest,
    ::testing::Values(SwitchCase{"default", {}, {}, kD3d, 1},
                      SwitchCase{"switch_1_opengl", {"-opengl"}, {}, kGl, 1},
                      SwitchCase{"switch_0_direct3d", {"-d3d"}, {}, kD3d, 1},
                      SwitchCase{"switch_0_wins_over_switch_1", {"-opengl", "-d3d"}, {}, kD3d, 1},
                      SwitchCase{"registry_opengl", {}, {{kUseGl, 1}}, kGl, 1},
                      SwitchCase{"registry_opengl_zero", {}, {{kUseGl, 0}}, kD3d, 1},
                      SwitchCase{"switch_0_wins_over_registry", {"-d3d"}, {{kUseGl, 1}}, kD3d, 1},
                      SwitchCase{"switch_2_clears_window_flag", {"-window"}, {}, kD3d, 0},
                      SwitchCase{"registry_clears_window_flag", {}, {{kNoWindow, 5}}, kD3d, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The display's modes, as the window system enumerates them.
void UseDisplayModes(std::vector<platform::app::DisplaySettings> modes) {
    platform::app::SetWindowSystem(std::make_unique<platform::app::HeadlessWindowSystem>(
        platform::app::HeadlessOptions{.modes = std::move(modes)}));
}

TEST_F(LifeCycleTest, NoDisplayModeMeansNoDeviceAndTheSecondMessage) {
    UseDisplayModes({});
    RegisterWith({});
    EXPECT_EQ(CreateMainDevice(), 0);
    EXPECT_EQ(GetMainDevice(), nullptr);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "second line: no device");
}

TEST_F(LifeCycleTest, TheWantedModeComesFromTheOptions) {
    UseDisplayModes({{800, 600, 32, 60}, {1024, 768, 16, 60}, {1024, 768, 32, 60}, {1024, 768, 32, 75}});
    OptionStore* const store = GetOptionStore();
    ASSERT_NE(store, nullptr);
    const std::pair<int, int> options[] = {{0, 1024}, {1, 768}, {2, 32}, {4, 75}, {3, 0}};
    for (const auto& [n, value] : options) store->SetNumber(n, value);
    EXPECT_EQ(ChooseDisplayModeFromOptions(kDeviceOpenGl), 3);
    store->SetNumber(4, 60);
    EXPECT_EQ(ChooseDisplayModeFromOptions(kDeviceOpenGl), 2);
    // The choice refreshed the choices list: one 1024 x 768 x 32 entry, the refresh closest to 75.
    EXPECT_EQ(GetDisplayModeChoices().size(), 3u);
    // An adapter the device does not list: the first adapter's nearest mode, not a failed start.
    store->SetNumber(3, 7);
    EXPECT_EQ(ChooseDisplayModeFromOptions(kDeviceOpenGl), 2);
}

TEST_F(LifeCycleTest, DisplayValuesOutsideTheirRangeAreRefusedWhenTheSettingsAreRead) {
    struct Case {
        const char* name;
        std::int32_t stored;
        std::int32_t used;
    };
    const Case cases[] = {{"DisplayWidth", 0, 800},         {"DisplayWidth", 2147483647, 800},
                          {"DisplayWidth", 1920, 1920},     {"DisplayHeight", -600, 600},
                          {"DisplayBits", 24, 32},          {"DisplayBits", 16, 16},
                          {"DisplayAdapter", -1, 0},        {"DisplayAdapter", 1, 1},
                          {"RefreshRate", -2147483647, 60}, {"RefreshRate", 0, 0}};
    const char* const names[] = {"DisplayWidth", "DisplayHeight", "DisplayBits", "DisplayAdapter",
                                 "RefreshRate"};
    for (const Case& c : cases) {
        DestroyOptionStore();
        ASSERT_TRUE(platform::support::RegistrySetNumber("Tessera\\Video", c.name, c.stored));
        OptionStore* const store = GetOptionStore();
        store->Load(OptionStore::kAllOptions);
        const int n = static_cast<int>(std::find(std::begin(names), std::end(names), std::string(c.name)) -
                                       std::begin(names));
        std::int32_t value = 0;
        ASSERT_EQ(store->GetNumber(n, value), 1);
        EXPECT_EQ(value, c.used) << c.name << "=" << c.stored;
        ASSERT_TRUE(platform::support::RegistryDeleteValue("Tessera\\Video", c.name));
    }
}

}  // namespace
}  // namespace tessera
