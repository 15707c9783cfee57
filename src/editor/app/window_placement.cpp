/*
 * Keeps window rectangles in the user's settings as hex text and brings them back. A restore turns
 * the text into bytes, the bytes into a placement, and lets ChooseRestoredPlacement replace an
 * unusable rectangle before the window gets it; a save runs the opposite way through
 * PlacementToStore. The slot table and the work area set by tests live in one shared state. A
 * window has to be put in its slot before a restore or save can reach it.
 */
#include "editor/app/window_placement.h"

#include <cstdint>
#include <limits>
#include <string>

#include "base/fixed_names.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/registry.h"

namespace tessera {
namespace {

using platform::app::WindowRect;

// Written first in each value and required by DecodePlacement. A change to the field order or size
// needs a new number, or values already stored would be misread.
constexpr std::int32_t kPlacementVersion = 0;
// The main window's default width per unit of height.
constexpr int kMainAspectNumerator = 4;
constexpr int kMainAspectDenominator = 3;
// The main window's default leaves this much of the screen's height free.
constexpr int kMainHeightMargin = 240;
// Indexed by slot. The names become part of the settings keys, so a renamed entry no longer finds
// what was stored under the old one.
constexpr const char* kSlotNames[kPlacementSlotCount] = {"Main",   "Triggers", "Notes",
                                                         "Sounds", "Objects",  "Contents"};
constexpr const char* kPlacementKeyPrefix = "Placement";
// Without video the placements are computed for a screen of this size.
constexpr WindowRect kFallbackWorkArea{0, 0, 1024, 768};

// Distances from the edges of the work area; margin serves both left and top.
struct Cascade {
    int margin;
    int right;
    int bottom;
};
// Rows for slots 1 to 5. Each step moves the window 20 right and down at an unchanged size: margin
// and right add up to 190, margin and bottom to 150, which gives 834 by 618 on a 1024 by 768 area.
constexpr Cascade kCascades[] = {{70, 120, 80}, {90, 100, 60}, {110, 80, 40}, {130, 60, 20}, {150, 40, 0}};
constexpr Cascade kOtherSlotCascade{50, 140, 100};

struct Slots {
    // Not owned. A window must leave its slot before it is destroyed, because saves and restores
    // call through these pointers.
    std::array<PlacedWindow*, kPlacementSlotCount> windows{};
    std::optional<WindowRect> workArea;
};

Slots& State() {
    // Made on first use, so it does not depend on the order in which static objects of other files
    // are set up.
    static Slots slots;
    return slots;
}

const std::string& PlacementSection() {
    static const std::string section =
        std::string(fixed_names::kRegistryProductSection) + "\\Editor\\Windows";
    return section;
}

// The area set by a test wins, then the screen's if it has a positive size, then the fallback.
WindowRect WorkArea() {
    if (State().workArea) return *State().workArea;
    WindowRect area;
    if (platform::app::GetScreenWorkArea(nullptr, &area) && area.Width() > 0 && area.Height() > 0)
        return area;
    return kFallbackWorkArea;
}

bool Overlaps(const WindowRect& a, const WindowRect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap, so a window starting
    // at x 1024 is off a screen 1024 wide.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsSlot(const int slot) {
    return slot >= 0 && slot < kPlacementSlotCount;
}

std::string KeyOf(const int slot) {
    return std::string(kPlacementKeyPrefix) + kSlotNames[slot];
}

}  // namespace

std::string BytesToHexText(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        // High half first, so 0x1F becomes "1F" and an encoded placement of 24 bytes becomes 48
        // digits.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

namespace {

int HexDigit(const char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Nothing for a text that is no even run of hex digits.
std::optional<std::vector<std::uint8_t>> HexTextToBytes(const std::string& text) {
    // The even length also keeps text[i + 1] below inside the text. An empty text passes and gives
    // no bytes, which DecodePlacement then refuses.
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

WindowRect GetDefaultPlacement(const int slot, const WindowRect& workArea) {
    const int x0 = workArea.left;
    const int y0 = workArea.top;
    const int width = workArea.Width();
    const int height = workArea.Height();
    if (slot == 0) {
        // On a 1024 by 768 area the height is 768 - 240 = 528 and the width 528 * 4 / 3 = 704.
        // Multiplying before dividing keeps the rounding loss below one pixel.
        const int mainHeight = height - kMainHeightMargin;
        return WindowRect{x0, y0, x0 + mainHeight * kMainAspectNumerator / kMainAspectDenominator,
                          y0 + mainHeight};
    }
    // Any number outside 1 to 5 takes the shared cascade, so the table is never read out of range.
    const Cascade& cascade = slot >= 1 && slot <= 5 ? kCascades[slot - 1] : kOtherSlotCascade;
    return WindowRect{x0 + cascade.margin, y0 + cascade.margin, x0 + width - cascade.right,
                      y0 + height - cascade.bottom};
}

std::vector<std::uint8_t> EncodePlacement(const WindowPlacement& placement) {
    platform::objects::MemoryStream stream;
    stream.WriteInt32(kPlacementVersion);
    // Top comes before left and bottom before right, unlike the member order of WindowRect.
    // DecodePlacement must read in this same order.
    stream.WriteInt32(placement.rect.top);
    stream.WriteInt32(placement.rect.left);
    stream.WriteInt32(placement.rect.bottom);
    stream.WriteInt32(placement.rect.right);
    stream.WriteInt32(placement.showState);
    return std::vector<std::uint8_t>(stream.Data(), stream.Data() + stream.Length());
}

std::optional<WindowPlacement> DecodePlacement(const std::span<const std::uint8_t> bytes) {
    // Limited before the cast, so the length fits 32 bits. Bytes after the sixth number are
    // ignored.
    const std::size_t size = std::min(bytes.size(), kPlacementValueLimit);
    platform::objects::MemoryStream stream(bytes.data(), static_cast<std::uint32_t>(size));
    const std::int32_t version = stream.ReadInt32();
    WindowPlacement placement;
    placement.rect.top = stream.ReadInt32();
    placement.rect.left = stream.ReadInt32();
    placement.rect.bottom = stream.ReadInt32();
    placement.rect.right = stream.ReadInt32();
    placement.showState = stream.ReadInt32();
    // Tested once after all the reads; a value cut short, even at 23 bytes, gives nothing rather
    // than a partly filled placement.
    if (stream.Failed() || version != kPlacementVersion) return std::nullopt;
    return placement;
}

namespace {

// A stored rectangle is usable only with a positive size that an int holds: a damaged value's
// edges can lie further apart than a width can say.
bool HasUsableSize(const WindowRect& rect) {
    // Widened before subtracting: edges of -1 and 2147483647 lie 2147483648 apart, one more than
    // an int holds.
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
    return width > 0 && height > 0 && width <= kLargest && height <= kLargest;
}

}  // namespace

WindowPlacement ChooseRestoredPlacement(const int slot, const std::optional<WindowPlacement>& stored,
                                        const WindowRect& workArea) {
    if (!stored) return WindowPlacement{GetDefaultPlacement(slot, workArea), 0};
    WindowPlacement placement = *stored;
    const WindowRect& rect = placement.rect;
    // Any overlap is enough to keep the rectangle, so a window partly off the screen returns where
    // it stood. Only the rectangle is replaced; the show state stays as stored.
    if (rect == WindowRect{} || !HasUsableSize(rect) || !Overlaps(rect, workArea)) {
        placement.rect = GetDefaultPlacement(slot, workArea);
    }
    return placement;
}

WindowPlacement PlacementToStore(const int slot, const WindowPlacement& current, const WindowRect& workArea) {
    WindowPlacement stored = current;
    // Only an exact match counts. Slot 1 saved at its default on 1024 by 768 is stored as zeros
    // and returns as 70, 70, 1480, 1120 on 1600 by 1200.
    if (stored.rect == GetDefaultPlacement(slot, workArea)) stored.rect = WindowRect{};
    return stored;
}

void SetPlacementWindow(const int slot, PlacedWindow* const window) {
    // A number outside the slots is ignored; null empties the slot.
    if (IsSlot(slot)) State().windows[static_cast<std::size_t>(slot)] = window;
}

PlacedWindow* GetPlacementWindow(const int slot) {
    return IsSlot(slot) ? State().windows[static_cast<std::size_t>(slot)] : nullptr;
}

void RestoreWindowPlacement(const int slot) {
    PlacedWindow* const window = GetPlacementWindow(slot);
    if (window == nullptr) return;
    std::optional<WindowPlacement> stored;
    // Two digits for each byte of the limit, and the terminating zero.
    char text[kPlacementValueLimit * 2 + 1] = {};
    if (platform::support::RegistryGetText(PlacementSection().c_str(), KeyOf(slot).c_str(), text,
                                           sizeof text)) {
        // Whatever fails on the way, be it the lookup, the hex text or the decoding, leaves stored
        // empty, and the window gets its default.
        if (const auto bytes = HexTextToBytes(text)) stored = DecodePlacement(*bytes);
    }
    window->ApplyPlacement(ChooseRestoredPlacement(slot, stored, WorkArea()));
}

void SaveWindowPlacement(const int slot) {
    const PlacedWindow* const window = GetPlacementWindow(slot);
    // An empty slot writes nothing, so the value from an earlier save stays in the settings.
    if (window == nullptr) return;
    const WindowPlacement stored = PlacementToStore(slot, window->GetPlacement(), WorkArea());
    platform::support::RegistrySetText(PlacementSection().c_str(), KeyOf(slot).c_str(),
                                       BytesToHexText(EncodePlacement(stored)).c_str());
}

void RestoreAllPlacements() {
    for (int slot = 0; slot < kPlacementSlotCount; ++slot) RestoreWindowPlacement(slot);
}

void SaveAllPlacements() {
    // One write of the settings file for all of them.
    const platform::support::RegistryBatch batch;
    // The batch lives until the function returns, so all the saves fall within it.
    for (int slot = 0; slot < kPlacementSlotCount; ++slot) SaveWindowPlacement(slot);
}

void SetPlacementWorkAreaForTests(const WindowRect* const area) {
    // The rectangle is copied, so the caller's need not outlive the call.
    State().workArea = area != nullptr ? std::optional<WindowRect>(*area) : std::nullopt;
}

void ResetPlacementSlots() {
    // This drops the test work area along with the windows, since both are in the same state.
    State() = Slots{};
}

}  // namespace tessera
