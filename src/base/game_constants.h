#pragma once

#include <cstddef>
#include <cstdint>

namespace tessera {

// Tuning numbers of the game, read by section, key and value index from the game-constant
// store (four key/value files loaded at start-up, held by the game context). Every getter gives
// its zero value when the store, section, key or value index is missing.

// Creates the store, keeps it in the game context and loads the four files in order; a file
// that fails is skipped. Returns the number of files loaded.
int LoadGameConstants();
// Releases the store and clears the context's pointer; safe when none is loaded.
void ReleaseGameConstants();

std::int32_t GetGameConstInt(const char* section, const char* key, int index = 0);
std::int32_t GetGameConstIntAlt(const char* section, const char* key, int index = 0);
float GetGameConstFloat(const char* section, const char* key, int index = 0);
// Real is the system's 32-bit float number type; read through RealFromText.
float GetGameConstReal(const char* section, const char* key, int index = 0);
// 1 when found (the text copied, bounded by `size`); 0 and an empty text when missing.
int GetGameConstText(const char* section, const char* key, char* buffer, std::size_t size, int index = 0);
// The integers at value indices index..index + 3, each modulo 256, the first in the top byte.
std::uint32_t GetGameConstColor(const char* section, const char* key, int index = 0);

// Three floats of constants (a direction, a position, a scale).
struct ConstVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
// The floats at value indices 3 * index, 3 * index + 1 and 3 * index + 2.
ConstVector GetGameConstVector(const char* section, const char* key, int index = 0);

// Packs four integers as GetGameConstColor does.
constexpr std::uint32_t PackColor(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    return (static_cast<std::uint32_t>(a & 0xFF) << 24) | (static_cast<std::uint32_t>(b & 0xFF) << 16) |
           (static_cast<std::uint32_t>(c & 0xFF) << 8) | static_cast<std::uint32_t>(d & 0xFF);
}

// The default fog: mode and three floats of the fog section (value index 0); its colour is
// GetFogColor.
std::int32_t GetFogMode();
float GetFogStart();
float GetFogEnd();
float GetFogDensity();
std::uint32_t GetFogColor();

// The selection texture for an object of the given width and height: the size class is the first
// whose threshold exceeds the larger of the two (the last class when none does); the name is that
// class's text under the normal or (alternative non-zero) the alternative key. Non-zero when the
// text exists; an empty buffer otherwise.
int GetSelectionTextureForSize(float width, float height, char* buffer, std::size_t size, int alternative);

// One of three fixed thresholds for levels 0, 1 and 2; any other level gives level 0's.
std::int32_t GetLevelThreshold(int level);
// The Real 0, 0.3 and 0.6 for levels 0, 1 and 2; 0 for any other level.
float GetLevelFactor(int level);

}  // namespace tessera
