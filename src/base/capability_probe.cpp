#include "base/capability_probe.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/graphics_hooks.h"
#include "base/option_store.h"
#include "base/step_trace.h"
#include "platform/app/system_info.h"

namespace tessera {

namespace {

namespace app = platform::app;

struct DisplayModeRow {
    std::int32_t width;
    std::int32_t height;
    std::int32_t bitsPerPixel;
};

constexpr DisplayModeRow kDisplayModeRows[6] = {
    {640, 480, 16}, {800, 600, 16}, {800, 600, 32}, {1024, 768, 32}, {1280, 1024, 32}, {1600, 1200, 32},
};

// [processor level][memory level]: the data archive set (option 6; set 0 holds the lighter data).
constexpr std::int32_t kArchiveSetTable[3][3] = {{0, 0, 0}, {0, 1, 1}, {0, 1, 1}};
// [processor level][memory level]: the performance level (option 7).
constexpr std::int32_t kPerformanceTable[3][3] = {{0, 0, 1}, {0, 1, 1}, {1, 1, 2}};

struct AdapterRow {
    std::uint16_t vendorId;
    std::uint16_t deviceId;
    std::int32_t displayModeRow;
    std::int32_t highestTextureLevel;
    std::int32_t lowestLightLevel;
    std::int32_t screenLayerValue;
};

// The vendor whose device ids group into families: an id without a row of its own takes the row
// of its family (ids from 0x200 up form one family, smaller ones group by 16).
constexpr std::uint16_t kFamilyVendor = 0x10DE;
constexpr std::uint16_t kFamilyFloor = 0x0200;

// Row 0 serves adapters that no row names: modest settings that any adapter carries.
constexpr AdapterRow kAdapterRows[26] = {
    {0x0000, 0x0000, 1, 1, 0, 0},  // 0: an adapter no row names
    {kFamilyVendor, 0x0030, 0, 0, 0, 0}, {kFamilyVendor, 0x0050, 1, 0, 0, 0},
    {kFamilyVendor, 0x0070, 1, 1, 0, 0}, {kFamilyVendor, 0x0090, 1, 1, 0, 0},
    {kFamilyVendor, 0x0100, 3, 1, 0, 0}, {kFamilyVendor, 0x0110, 2, 1, 1, 0},
    {kFamilyVendor, 0x0120, 3, 1, 1, 0}, {kFamilyVendor, 0x0130, 3, 2, 1, 0},
    {kFamilyVendor, 0x0140, 3, 2, 1, 1}, {kFamilyVendor, 0x0160, 4, 2, 1, 1},
    {kFamilyVendor, 0x0200, 4, 2, 2, 1}, {kFamilyVendor, 0x0230, 5, 2, 2, 1},
    {kFamilyVendor, 0x0260, 5, 2, 2, 1}, {0x7001, 0x0001, 0, 0, 0, 0},
    {0x7001, 0x0002, 1, 0, 0, 0},        {0x7001, 0x0003, 2, 1, 0, 0},
    {0x7001, 0x0004, 3, 2, 1, 1},        {0x7002, 0x0001, 0, 0, 0, 0},
    {0x7002, 0x0002, 1, 1, 0, 0},        {0x7002, 0x0003, 2, 1, 1, 0},
    {0x7002, 0x0004, 4, 2, 2, 1},        {0x7003, 0x0001, 0, 0, 0, 0},
    {0x7003, 0x0002, 1, 0, 0, 0},        {0x7003, 0x0003, 2, 1, 0, 0},
    {0x7003, 0x0004, 3, 1, 1, 0},
};
constexpr int kAdapterRowCount = 26;

// The processor clock (hertz) times kClockToMegahertz is the speed; the speed times
// kSpeedToProcessorLevel, truncated and at most 2, the processor level: 1 from 1 GHz, 2 from 2 GHz.
constexpr double kClockToMegahertz = 1.0 / 1000000.0;
constexpr double kSpeedToProcessorLevel = 1.0 / 1000.0;
// Megabytes times this, truncated and at most 2, is the memory level: 1 from 512 MB, 2 from 1 GB.
constexpr double kMemoryToMemoryLevel = 1.0 / 512.0;
// Below this many megabytes the textures stay at the lowest level.
constexpr std::uint64_t kTextureMemoryLimitMegabytes = 512;
// Either of the two vector instruction sets makes the clock count.
constexpr std::uint32_t kProcessorFeatureMask = app::kProcessorFeatureSse | app::kProcessorFeatureSse2;
// The platform kind that turns on the alternative sound output (option 16).
constexpr int kAlternativeSoundPlatformKind = 7;
// Only the Direct3D-shaped device kind can read the adapter's ids.
constexpr int kAdapterIdsDeviceKind = 1;

std::optional<int> gRememberedRow;

int LevelOf(const double scaled) {
    if (!(scaled > 0.0)) return 0;
    return scaled >= 2.0 ? 2 : static_cast<int>(scaled);
}

std::optional<int> FindAdapterRow(const std::uint16_t vendor, const std::uint16_t device) {
    for (int i = 0; i < kAdapterRowCount; ++i) {
        if (kAdapterRows[i].vendorId == vendor && kAdapterRows[i].deviceId == device) return i;
    }
    return std::nullopt;
}

int ChooseAdapterRow(const std::uint16_t vendor, const std::uint16_t device) {
    std::optional<int> row = FindAdapterRow(vendor, device);
    if (row) {
        gRememberedRow = row;
    } else {
        row = gRememberedRow;
    }
    if (row.value_or(0) != 0) return *row;
    if (vendor == kFamilyVendor) {
        const std::uint16_t family =
            device >= kFamilyFloor ? kFamilyFloor : static_cast<std::uint16_t>(device & 0xFFF0);
        if (const std::optional<int> familyRow = FindAdapterRow(vendor, family)) {
            gRememberedRow = familyRow;
            return *familyRow;
        }
    }
    return 0;
}

}  // namespace

void CapabilityProbe() {
    TraceStep("CapabilityProbe");

    int processorLevel = 0;
    if ((app::GetProcessorFeatures() & kProcessorFeatureMask) != 0) {
        const double speed = static_cast<double>(app::GetProcessorClock()) * kClockToMegahertz;
        processorLevel = LevelOf(speed * kSpeedToProcessorLevel);
    }
    const std::uint64_t megabytes = app::GetPhysicalMemoryBytes() >> 20;
    const int memoryLevel = LevelOf(static_cast<double>(megabytes) * kMemoryToMemoryLevel);
    const int platformKind = app::GetPlatformKind();

    std::uint16_t vendor = 0;
    std::uint16_t device = 0;
    if (graphics::GetGraphicsAdapterIds(kAdapterIdsDeviceKind, &vendor, &device) == 0) return;

    const AdapterRow& row = kAdapterRows[ChooseAdapterRow(vendor, device)];
    const int textureLevel =
        std::min(megabytes < kTextureMemoryLimitMegabytes ? 0 : 2, row.highestTextureLevel);
    const int lightLevel = std::max(processorLevel, row.lowestLightLevel);

    OptionStore* const store = GetOptionStore();
    if (store == nullptr) return;
    OptionStore& options = *store;
    // A value of option 0 in the settings means the user (or an earlier run) has chosen already.
    if (options.ReadRegistryValue(0) != 0) return;

    const DisplayModeRow& mode = kDisplayModeRows[row.displayModeRow];
    options.SetNumber(0, mode.width);
    options.SetNumber(1, mode.height);
    options.SetNumber(2, mode.bitsPerPixel);
    options.SetNumber(6, kArchiveSetTable[processorLevel][memoryLevel]);
    options.SetNumber(7, kPerformanceTable[processorLevel][memoryLevel]);
    options.SetNumber(8, textureLevel);
    options.SetNumber(9, textureLevel == 0 ? 1 : 0);
    options.SetNumber(10, textureLevel == 2 ? 32 : 16);
    options.SetNumber(11, processorLevel);
    options.SetNumber(12, lightLevel);
    options.SetNumber(13, row.screenLayerValue);
    if (platformKind == kAlternativeSoundPlatformKind) options.SetNumber(16, 1);
}

void ResetCapabilityProbe() {
    gRememberedRow.reset();
}

}  // namespace tessera
