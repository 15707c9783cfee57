#pragma once
// The standard colours and the player colours, each with solid-colour textures cached per alpha
// level. Colour words are 0xAARRGGBB. The caches hold one reference of every texture they hand
// out; the getters answer borrowed pointers (a caller that keeps one takes its own reference) and
// ReleaseColorTextures drops them all.

#include <cstddef>
#include <cstdint>

namespace tessera::platform::objects {
class RefObject;
}

namespace tessera {

inline constexpr int kStandardColorCount = 22;
inline constexpr int kAlphaLevelCount = 4;
// The level of the opaque alpha.
inline constexpr int kOpaqueAlphaLevel = 3;
inline constexpr int kPlayerColorSlotCount = 16;

// The INI keys (current section) whose texts begin the player colour image names, and the text
// that ends them: "<text><slot, two digits><suffix>".
inline constexpr const char kPlayerColorImageKey[] = "PlayerColorImage";
inline constexpr const char kPlayerColorTextureKey[] = "PlayerColorTexture";
inline constexpr const char kPlayerColorNameSuffix[] = "Tint";

// The alpha byte of a level; 0 outside 0..3.
std::uint8_t GetAlphaOfLevel(int level);
// (alpha of level << 24) | the colour's red, green and blue; 0 for an index outside 0..21 or a
// level outside 0..3.
std::uint32_t GetStandardColor(int index, int alphaLevel);
// The solid-colour texture of GetStandardColor(index, level), made on first use; null for an index
// outside 0..21, a level outside 0..3, or when no texture can be made (the next call tries again).
platform::objects::RefObject* GetCachedColorTexture(int index, int alphaLevel);
platform::objects::RefObject* GetCachedOpaqueColorTexture(int index);

// "<text of the image key><slot %02d><suffix>", bounded by size; "" without the key.
void GetPlayerColorImageName(int slot, char* buffer, std::size_t size);
// The slot's colour with the alpha of the level. The colour is the first pixel of the slot's
// colour image, read on first use; while the image cannot be loaded the colour part is 0 and each
// call tries again. 0 for a slot outside 0..15 or a level outside 0..3.
std::uint32_t GetPlayerColor(int slot, int alphaLevel);
// True once the slot's colour was read.
bool IsPlayerColorLoaded(int slot);
// The solid-colour texture of GetPlayerColor(slot, level), cached once the colour is known; null
// while the colour image cannot be loaded (so a failed load never pins a wrong colour).
platform::objects::RefObject* GetCachedPlayerColorTexture(int slot, int alphaLevel);
// The texture named by the second key, loaded on first use and cached; null while it cannot be
// loaded (the next call tries again).
platform::objects::RefObject* GetPlayerColorTexture(int slot);

// Releases every cached standard-colour texture, then per player slot its four solid-colour
// textures and its player colour texture; the player colours are read again on next use.
void ReleaseColorTextures();

}  // namespace tessera
