/*
 * Makes colour words from a fixed table or from one pixel of a slot's image, and keeps the
 * textures made from them in one process-wide cache. A texture getter checks its arguments, fills
 * an empty entry through the graphics hooks and answers the pointer the entry holds. A failed fill
 * leaves the entry empty, which is what makes the next call try again. The cache has no lock, so
 * calls must not overlap between threads.
 */
#include "base/standard_colors.h"

#include <array>
#include <cstdio>

#include "base/graphics_hooks.h"
#include "base/ini_registry.h"

namespace tessera {
namespace {

using platform::objects::RefObject;

// Each part must be 0 to 255, since a larger one would spill into its neighbour. Rgb(212, 94, 25)
// gives 0xD45E19.
constexpr std::uint32_t Rgb(const std::uint32_t r, const std::uint32_t g, const std::uint32_t b) {
    return (r << 16) | (g << 8) | b;
}

// The position is the public index, so entries must not be reordered. A missing entry would
// compile and read as black.
constexpr std::array<std::uint32_t, kStandardColorCount> kStandardColors = {
    Rgb(0, 0, 0),      Rgb(255, 255, 255), Rgb(255, 0, 0),     Rgb(0, 255, 0),   Rgb(0, 0, 255),
    Rgb(64, 64, 64),   Rgb(128, 128, 128), Rgb(192, 192, 192), Rgb(255, 255, 0), Rgb(255, 128, 128),
    Rgb(255, 0, 255),  Rgb(128, 255, 128), Rgb(128, 128, 255), Rgb(0, 255, 255), Rgb(128, 0, 0),
    Rgb(0, 128, 0),    Rgb(0, 0, 128),     Rgb(128, 128, 0),   Rgb(128, 0, 128), Rgb(0, 128, 128),
    Rgb(111, 37, 131), Rgb(212, 94, 25),
};

// Quarter steps of opacity; the last level is opaque.
constexpr std::array<std::uint8_t, kAlphaLevelCount> kAlphaTable = {0x40, 0x80, 0xC0, 0xFF};

// Kept apart from the colour bits so that a black image, stored as 0xFF000000, still counts as
// read.
constexpr std::uint32_t kLoadedFlag = 0xFF000000u;

struct PlayerSlot {
    // The colour with the loaded flag in the top byte; 0 until read.
    std::uint32_t color = 0;
    // One texture per alpha level, made from color; it has to be dropped whenever color is.
    std::array<TextureRef, kAlphaLevelCount> solid;
    TextureRef texture;
};

struct ColorCaches {
    std::array<std::array<TextureRef, kAlphaLevelCount>, kStandardColorCount> standard;
    std::array<PlayerSlot, kPlayerColorSlotCount> players;
};

// Built on the first call, so it does not depend on the initialisation order of other sources.
ColorCaches& Caches() {
    static ColorCaches caches;
    return caches;
}

bool IsLevel(const int level) {
    return level >= 0 && level < kAlphaLevelCount;
}

bool IsSlot(const int slot) {
    return slot >= 0 && slot < kPlayerColorSlotCount;
}

// Masking the colour removes the loaded flag before the alpha goes in: 0x6F2583 at level 2 gives
// 0xC06F2583. The level must have been checked.
std::uint32_t WithAlpha(const std::uint32_t color, const int level) {
    return (static_cast<std::uint32_t>(kAlphaTable[level]) << 24) | (color & 0xFFFFFFu);
}

// The buffer is emptied first, so a missing key or a bad slot leaves "". A key text of "Hero" with
// slot 3 gives "Hero03Tint".
void FormatPlayerImageName(const char* const key, const int slot, char* const buffer,
                           const std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    buffer[0] = '\0';
    const char* const text = GetIniRegistry().Lookup(key);
    if (text == nullptr || !IsSlot(slot)) return;
    std::snprintf(buffer, size, "%s%02d%s", text, slot, kPlayerColorNameSuffix);
}

constexpr std::size_t kNameSize = 260;

}  // namespace

std::uint8_t GetAlphaOfLevel(const int level) {
    return IsLevel(level) ? kAlphaTable[level] : 0;
}

std::uint32_t GetStandardColor(const int index, const int alphaLevel) {
    if (index < 0 || index >= kStandardColorCount || !IsLevel(alphaLevel)) return 0;
    return WithAlpha(kStandardColors[index], alphaLevel);
}

RefObject* GetCachedColorTexture(const int index, const int alphaLevel) {
    if (index < 0 || index >= kStandardColorCount || !IsLevel(alphaLevel)) return nullptr;
    TextureRef& entry = Caches().standard[index][alphaLevel];
    if (!entry) entry = graphics::GetSolidColorTexture(GetStandardColor(index, alphaLevel));
    return entry.Get();
}

RefObject* GetCachedOpaqueColorTexture(const int index) {
    return GetCachedColorTexture(index, kOpaqueAlphaLevel);
}

void GetPlayerColorImageName(const int slot, char* const buffer, const std::size_t size) {
    FormatPlayerImageName(kPlayerColorImageKey, slot, buffer, size);
}

// While the image is missing, level 3 answers 0xFF000000, the same word as true black;
// IsPlayerColorLoaded tells the two apart.
std::uint32_t GetPlayerColor(const int slot, const int alphaLevel) {
    if (!IsSlot(slot) || !IsLevel(alphaLevel)) return 0;
    PlayerSlot& entry = Caches().players[slot];
    if ((entry.color & kLoadedFlag) == 0) {
        char name[kNameSize];
        GetPlayerColorImageName(slot, name, sizeof name);
        // Only the first pixel is wanted: the texture goes as soon as it is read.
        const TextureRef image = graphics::LoadTextureByBaseName(name);
        // The pixel's own alpha is masked off, leaving the top byte to the flag.
        if (image) entry.color = kLoadedFlag | (graphics::GetImagePixel(image.Get()) & 0xFFFFFFu);
    }
    return WithAlpha(entry.color, alphaLevel);
}

bool IsPlayerColorLoaded(const int slot) {
    return IsSlot(slot) && (Caches().players[slot].color & kLoadedFlag) != 0;
}

RefObject* GetCachedPlayerColorTexture(const int slot, const int alphaLevel) {
    if (!IsSlot(slot) || !IsLevel(alphaLevel)) return nullptr;
    // This call must come before the check below: it is the one that reads the image, while
    // IsPlayerColorLoaded merely reports.
    const std::uint32_t color = GetPlayerColor(slot, alphaLevel);
    if (!IsPlayerColorLoaded(slot)) return nullptr;
    TextureRef& entry = Caches().players[slot].solid[alphaLevel];
    if (!entry) entry = graphics::GetSolidColorTexture(color);
    return entry.Get();
}

RefObject* GetPlayerColorTexture(const int slot) {
    if (!IsSlot(slot)) return nullptr;
    TextureRef& entry = Caches().players[slot].texture;
    if (!entry) {
        char name[kNameSize];
        FormatPlayerImageName(kPlayerColorTextureKey, slot, name, sizeof name);
        entry = graphics::LoadTextureByBaseName(name);
    }
    return entry.Get();
}

void ReleaseColorTextures() {
    ColorCaches& caches = Caches();
    for (auto& levels : caches.standard) {
        for (TextureRef& texture : levels) texture = nullptr;
    }
    for (PlayerSlot& slot : caches.players) {
        for (TextureRef& texture : slot.solid) texture = nullptr;
        slot.texture = nullptr;
        // Clears the flag too, so the next GetPlayerColor reads the image again.
        slot.color = 0;
    }
}

}  // namespace tessera
