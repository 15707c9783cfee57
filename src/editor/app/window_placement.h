#pragma once
// Where the editor's top-level windows stood: six slots (0 the main window, then the trigger
// editor, the window of kind 3, the sound editor, the object editor and the contents window),
// each kept as a 24-byte value in the user's settings (version 0, top, left, bottom, right, show
// state, little-endian), restored when the window is made and saved when the editor closes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/app/window_geometry.h"

namespace tessera {

inline constexpr int kPlacementSlotCount = 6;
inline constexpr std::size_t kPlacementValueSize = 24;
// The most bytes of a stored value that are read.
inline constexpr std::size_t kPlacementValueLimit = 1024;

struct WindowPlacement {
    platform::app::WindowRect rect;
    std::int32_t showState = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// A window a slot can place: what it reports and how it is moved.
class PlacedWindow {
  public:
    virtual ~PlacedWindow() = default;
    virtual WindowPlacement GetPlacement() const = 0;
    virtual void ApplyPlacement(const WindowPlacement& placement) = 0;
};

// The default rectangle of a slot on a work area.
platform::app::WindowRect GetDefaultPlacement(int slot, const platform::app::WindowRect& workArea);

// The stored form, and its reader (nothing for a short value or another version).
std::vector<std::uint8_t> EncodePlacement(const WindowPlacement& placement);
std::optional<WindowPlacement> DecodePlacement(std::span<const std::uint8_t> bytes);
// Binary settings values are kept as runs of hex digits; nothing for a text that is no even run.
std::string BytesToHexText(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> HexTextToBytes(const std::string& text);
// What a restore applies: the default rectangle for a missing value (show state 0), and for a
// rectangle that is zero, empty or off the work area (keeping the stored show state).
WindowPlacement ChooseRestoredPlacement(int slot, const std::optional<WindowPlacement>& stored,
                                        const platform::app::WindowRect& workArea);
// What a save stores: a zero rectangle for a window at its default, so that a later start takes
// the default of the screen it then has.
WindowPlacement PlacementToStore(int slot, const WindowPlacement& current,
                                 const platform::app::WindowRect& workArea);

// The slots, over the settings. The work area is the screen's, or 1024 by 768 without video.
void SetPlacementWindow(int slot, PlacedWindow* window);
PlacedWindow* GetPlacementWindow(int slot);
void RestoreWindowPlacement(int slot);
void SaveWindowPlacement(int slot);
void RestoreAllPlacements();
void SaveAllPlacements();
// Tests: a fixed work area (null: the screen's again), and no windows in the slots.
void SetPlacementWorkAreaForTests(const platform::app::WindowRect* area);
void ResetPlacementSlots();

}  // namespace tessera
