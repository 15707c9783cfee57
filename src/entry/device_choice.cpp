/*
 * Picks the display mode nearest to the stored options and creates the main render device with it.
 * CreateMainDevice turns switches and registry values into a device kind and a window flag, then
 * gets an index into that kind's mode list and hands both on to CreateRenderDevice. Each
 * successful enumeration also refills the choices list, whose entries carry indexes into the same
 * device list.
 */
#include "entry/device_choice.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "base/capability_probe.h"
#include "base/fixed_names.h"
#include "base/option_store.h"
#include "base/step_trace.h"
#include "entry/startup_messages.h"
#include "gfx/device_facade.h"
#include "gfx/screen_layers.h"
#include "platform/app/command_line.h"
#include "platform/app/framework_steps.h"
#include "platform/app/message_box.h"
#include "platform/app/windows.h"
#include "platform/support/debug_log.h"
#include "platform/support/registry.h"

namespace tessera {
namespace {

namespace app = platform::app;

constexpr std::int32_t kPreferredRefreshHz = 75;

RenderDevice* gMainDevice = nullptr;

// The list is constructed on first use, so it exists for whichever caller comes first, even during
// static initialization.
std::vector<DisplayModeChoice>& Choices() {
    static std::vector<DisplayModeChoice> choices;
    return choices;
}

// A value that cannot be read counts as 0, and every nonzero number sets the flag.
bool RegistryFlag(const char* const valueName) {
    std::int32_t value = 0;
    return platform::support::RegistryGetNumber(fixed_names::kRegistryProductSection, valueName, &value) &&
           value != 0;
}

// Gives 0 without an option store, and also when GetNumber leaves the value untouched.
std::int32_t OptionNumber(const int n) {
    std::int32_t value = 0;
    if (OptionStore* const store = GetOptionStore()) store->GetNumber(n, value);
    return value;
}

// Distances of 32-bit values: a difference fits 33 bits, its square 66, and a sum of four 68, so
// the measure is exact in 128 bits whatever the wanted values are.
using Distance = unsigned __int128;

// Widening before the subtraction avoids overflow, and taking the smaller from the larger keeps
// the unsigned conversion exact. For INT32_MIN and INT32_MAX the difference is 4294967295.
Distance SquaredDifference(const std::int32_t a, const std::int32_t b) {
    const Distance d = a > b ? Distance(std::int64_t{a} - b) : Distance(std::int64_t{b} - a);
    return d * d;
}

// Cross-multiplying avoids rounding. 1280 x 1024 passes as 5:4, since 1024 * 5 and 1280 * 4 are
// both 5120; 1920 x 1080 fails both tests, with 4320 against 5760 and 5400 against 7680.
bool IsListedAspect(const DisplayMode& mode) {
    const std::int64_t w = mode.width;
    const std::int64_t h = mode.height;
    return h * 4 == w * 3 || h * 5 == w * 4;
}

void ShowDeviceFailure() {
    const std::string text = LoadStartupMessage(2, fixed_names::kDeviceFailureFallbackText);
    app::ShowMessageBox(app::GetAppWindow(app::kMessageBoxOwner), 0, text.c_str(),
                        fixed_names::kProductCaption);
}

}  // namespace

int CreateMainDevice() {
    // The window flag and the device kind: switch 0 wins over switch 1 and the registry.
    int windowFlag = 1;
    if (app::HasCommandLineSwitch(app::kSwitchWindowed) != 0 ||
        RegistryFlag(fixed_names::kRegistryClearWindowFlag)) {
        windowFlag = 0;
    }
    int kind = kDeviceDirect3D8;
    if (app::HasCommandLineSwitch(app::kSwitchOpenGL) != 0 || RegistryFlag(fixed_names::kRegistryUseOpenGl)) {
        kind = kDeviceOpenGl;
    }
    if (app::HasCommandLineSwitch(app::kSwitchDirect3D) != 0) kind = kDeviceDirect3D8;

    TraceStep("FrameworkDeviceStep");
    app::FrameworkDeviceStep(1);
    CapabilityProbe();

    // A mode must be found even for a window, although its index is then replaced by -1. No mode
    // and no device both end in the null test below, which expects gMainDevice to be null on
    // entry; a second call therefore needs DestroyMainDevice first.
    if (const std::optional<int> modeIndex = ChooseDisplayModeFromOptions(kind)) {
        // A cleared window flag (-window) keeps the desktop's mode: a window, not a full screen.
        const int deviceMode = windowFlag != 0 ? *modeIndex : -1;
        gMainDevice = CreateRenderDevice(kind, app::AppWindowProcedure, deviceMode, windowFlag, 0);
        if (gMainDevice != nullptr) {
            // The device's window is recorded before the title is set further down, which looks
            // the window up again through GetAppWindow.
            app::SetAppWindow(GetDeviceWindow());
            SetPresentFinishFlag(OptionNumber(13));
            OptionNumber(6);
        }
    }
    if (gMainDevice == nullptr) {
        ShowDeviceFailure();
        return 0;
    }
    app::SetWindowTitle(app::GetAppWindow(app::kMainWindow), fixed_names::kProductCaption);
    SetLightAttenuation(0.0f, fixed_names::kDefaultLightAttenuation);
    return 1;
}

RenderDevice* GetMainDevice() {
    return gMainDevice;
}

void DestroyMainDevice() {
    DestroyRenderDevice();
    // Clearing the pointer keeps GetMainDevice from handing out the destroyed device.
    gMainDevice = nullptr;
}

// The distance is the plain sum of squared differences in bits, width, height and refresh rate.
// With 1024 x 768 wanted and the rest equal, 800 x 600 lies at 224² + 168² = 78400 and 1280 x 1024
// at 256² + 256² = 131072, so 800 x 600 wins.
std::optional<int> FindClosestDisplayMode(const std::span<const DisplayMode> modes,
                                          const WantedDisplayMode& wanted) {
    // All bits set is larger than any possible sum, so the first mode of the wanted adapter is
    // always taken.
    Distance best = ~Distance{0};
    std::optional<int> found;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const DisplayMode& mode = modes[i];
        if (mode.adapter != wanted.adapter) continue;
        Distance distance = SquaredDifference(mode.bitsPerPixel, wanted.bitsPerPixel) +
                            SquaredDifference(mode.width, wanted.width) +
                            SquaredDifference(mode.height, wanted.height);
        // A mode with refresh rate 0 is measured by size and depth alone instead of being pushed
        // away by the whole wanted rate.
        if (mode.refreshHz != 0) distance += SquaredDifference(mode.refreshHz, wanted.refreshHz);
        if (distance < best) {
            best = distance;
            found = static_cast<int>(i);
        }
    }
    return found;
}

std::optional<int> ChooseDisplayMode(const int kind, const WantedDisplayMode& wanted) {
    const std::vector<DisplayMode>* const modes = EnumerateDisplayModes(kind);
    if (modes == nullptr) return std::nullopt;
    // The choices are rebuilt before the search, so they match the device list even when no mode
    // is found. A null enumeration leaves the old choices in place.
    BuildDisplayModeChoices(*modes);
    if (const std::optional<int> found = FindClosestDisplayMode(*modes, wanted)) return found;
    // front() below needs at least one element.
    if (modes->empty()) return std::nullopt;
    // An adapter that is gone (a stored index of another machine) would fail every start: the
    // first adapter of the list stands in.
    WantedDisplayMode first = wanted;
    first.adapter = modes->front().adapter;
    platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                "display: adapter %d has no display mode; using adapter %d", wanted.adapter,
                                first.adapter);
    // This search always finds something, because the front mode itself has the adapter asked for.
    return FindClosestDisplayMode(*modes, first);
}

std::optional<int> ChooseDisplayModeFromOptions(const int kind) {
    const WantedDisplayMode wanted{.width = OptionNumber(0),
                                   .height = OptionNumber(1),
                                   .bitsPerPixel = OptionNumber(2),
                                   .refreshHz = OptionNumber(4),
                                   .adapter = OptionNumber(3)};
    return ChooseDisplayMode(kind, wanted);
}

void BuildDisplayModeChoices(const std::span<const DisplayMode> modes) {
    std::vector<DisplayModeChoice>& choices = Choices();
    choices.clear();
    // Key text -> position in the choices list.
    std::unordered_map<std::string, std::size_t> byKey;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const DisplayMode& mode = modes[i];
        if (!IsListedAspect(mode)) continue;
        char key[100];
        // Four numbers of at most 11 characters and three separators fit easily. The refresh rate
        // stays out of the key, so modes that differ only in it meet in one entry.
        std::snprintf(key, sizeof key, "%dx%dx%d@%d", mode.width, mode.height, mode.bitsPerPixel,
                      mode.adapter);
        const DisplayModeChoice choice{mode, static_cast<std::int32_t>(i)};
        // choices.size() is the position push_back fills next. For a known key emplace changes
        // nothing and returns the stored position.
        const auto [it, inserted] = byKey.emplace(key, choices.size());
        if (inserted) {
            choices.push_back(choice);
            continue;
        }
        DisplayModeChoice& stored = choices[it->second];
        // A closer rate replaces the entry in place, so the order of the list stays that of first
        // appearance. With rates 60, 72 and 100 the distances are 15, 3 and 25: 72 replaces 60 and
        // then stays.
        if (std::abs(mode.refreshHz - kPreferredRefreshHz) <
            std::abs(stored.mode.refreshHz - kPreferredRefreshHz)) {
            stored = choice;
        }
    }
}

// This is the live list: references to its elements do not survive a refill, which
// ChooseDisplayMode also triggers.
const std::vector<DisplayModeChoice>& GetDisplayModeChoices() {
    return Choices();
}

void ClearDisplayModeChoices() {
    std::vector<DisplayModeChoice>& choices = Choices();
    choices.clear();
    // clear() keeps the capacity; this asks for the memory to be given back as well.
    choices.shrink_to_fit();
}

}  // namespace tessera
