#pragma once
// The choice of the render device and its display mode.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gfx/display_mode.h"

namespace tessera {

class RenderDevice;

// A display mode of the device's list and its index there.
struct DisplayModeChoice {
    DisplayMode mode;
    std::int32_t deviceListIndex = 0;

    friend bool operator==(const DisplayModeChoice&, const DisplayModeChoice&) = default;
};

// 1 when a device exists, 0 after showing the failure message.
int CreateMainDevice();
// The device made by CreateMainDevice; null before and after.
RenderDevice* GetMainDevice();
void DestroyMainDevice();

struct WantedDisplayMode {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    std::int32_t refreshHz = 0;
    std::int32_t adapter = 0;
};
// The index in the device's mode list of the closest mode of the wanted adapter, or none. Also
// refreshes the choices list.
std::optional<int> ChooseDisplayMode(int kind, const WantedDisplayMode& wanted);
// The same with the wanted values from options 0 (width), 1 (height), 2 (bits), 4 (refresh) and
// 3 (adapter).
std::optional<int> ChooseDisplayModeFromOptions(int kind);
// The closest mode of a list (strictly smaller distance wins, so the first of equals is kept).
std::optional<int> FindClosestDisplayMode(std::span<const DisplayMode> modes,
                                          const WantedDisplayMode& wanted);

// Refills the choices list from a device list: 4:3 and 5:4 modes only, one per (width, height,
// bits, adapter), keeping the refresh rate closest to 75 Hz (the first of equals).
void BuildDisplayModeChoices(std::span<const DisplayMode> modes);
// The choices list the options screens show.
const std::vector<DisplayModeChoice>& GetDisplayModeChoices();
void ClearDisplayModeChoices();

}  // namespace tessera
