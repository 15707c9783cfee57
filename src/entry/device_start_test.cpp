// The device chosen at start: the switches and settings that pick its kind and window flag, and
// the display mode the options ask for.
#include <string>
#include <utility>
#include <vector>

#include "entry/device_choice.h"
#include "entry/entry_test_support.h"

namespace tessera {
namespace {

using testing::LifeCycleTest;

// The switches and registry numbers go in; kind and windowFlag are what CreateMainDevice must make
// of them.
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
    // The registry numbers have to be in place before CreateMainDevice, which reads them while it
    // picks the kind and the flag.
    for (const auto& [name, value] : c.registry) {
        ASSERT_TRUE(platform::support::RegistrySetNumber(fixed_names::kRegistryProductSection, name, value));
    }
    RegisterWith(c.options);
    // The window flag is not returned. It shows indirectly, because the device gets mode index -1
    // exactly when the flag is 0.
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

// Where an OpenGL request meets "-d3d", the kind first becomes OpenGL and is then set back by the
// later Direct3D test. The last row stores 5 to show that any nonzero number counts, as the row
// with 0 shows that a mere entry does not.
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

// An empty mode list yields no mode index, so creation is never tried and the failure message is
// shown once.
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
    // Pairs of option number and value. The refresh rate is option 4 and the adapter option 3, so
    // the numbers do not follow the order of a mode's fields here.
    const std::pair<int, int> options[] = {{0, 1024}, {1, 768}, {2, 32}, {4, 75}, {3, 0}};
    for (const auto& [n, value] : options) store->SetNumber(n, value);
    // Index 3 matches exactly; index 2 is 15² = 225 away because of its refresh rate.
    EXPECT_EQ(ChooseDisplayModeFromOptions(kDeviceOpenGl), 3);
    store->SetNumber(4, 60);
    // Now index 2 is the exact match. Indexes 2 and 3 share size, depth and adapter, so the four
    // modes make three choices: 800 x 600 x 32, 1024 x 768 x 16 and 1024 x 768 x 32.
    EXPECT_EQ(ChooseDisplayModeFromOptions(kDeviceOpenGl), 2);
    // The choice refreshed the choices list: one 1024 x 768 x 32 entry, the refresh closest to 75.
    EXPECT_EQ(GetDisplayModeChoices().size(), 3u);
    // An adapter the device does not list: the first adapter's nearest mode, not a failed start.
    store->SetNumber(3, 7);
    // No mode belongs to adapter 7, so the search runs again with the adapter of the first mode.
    // The other wanted values still hold, which leads to index 2 as before.
    EXPECT_EQ(ChooseDisplayModeFromOptions(kDeviceOpenGl), 2);
}

TEST_F(LifeCycleTest, DisplayValuesOutsideTheirRangeAreRefusedWhenTheSettingsAreRead) {
    struct Case {
        const char* name;
        std::int32_t stored;
        std::int32_t used;
    };
    // Each row gives the stored number and the one the option must show after loading. Refused
    // numbers turn into 800, 600, 32, 0 or 60, depending on the option. A refresh rate of 0 is
    // accepted, while a width of 0 is not.
    const Case cases[] = {{"DisplayWidth", 0, 800},         {"DisplayWidth", 2147483647, 800},
                          {"DisplayWidth", 1920, 1920},     {"DisplayHeight", -600, 600},
                          {"DisplayBits", 24, 32},          {"DisplayBits", 16, 16},
                          {"DisplayAdapter", -1, 0},        {"DisplayAdapter", 1, 1},
                          {"RefreshRate", -2147483647, 60}, {"RefreshRate", 0, 0}};
    // The position in this array is the option number, as ChooseDisplayModeFromOptions uses it, so
    // the order must not change.
    const char* const names[] = {"DisplayWidth", "DisplayHeight", "DisplayBits", "DisplayAdapter",
                                 "RefreshRate"};
    for (const Case& c : cases) {
        // Dropping the store makes each case load into a new one, with nothing left from the case
        // before.
        DestroyOptionStore();
        ASSERT_TRUE(platform::support::RegistrySetNumber("Tessera\\Video", c.name, c.stored));
        OptionStore* const store = GetOptionStore();
        store->Load(OptionStore::kAllOptions);
        // The std::string makes find compare the characters; two plain pointers would compare by
        // address.
        const int n = static_cast<int>(std::find(std::begin(names), std::end(names), std::string(c.name)) -
                                       std::begin(names));
        std::int32_t value = 0;
        ASSERT_EQ(store->GetNumber(n, value), 1);
        EXPECT_EQ(value, c.used) << c.name << "=" << c.stored;
        // A value left behind would still be in the registry when the following cases load all
        // options.
        ASSERT_TRUE(platform::support::RegistryDeleteValue("Tessera\\Video", c.name));
    }
}

}  // namespace
}  // namespace tessera
