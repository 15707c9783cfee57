#pragma once
// The two default fonts (slots 0 and 1) that frames fall back to, and the drawing of the
// screenshot message with slot 0. They live from the display hooks' start to their stop, which
// also start and stop the text engine.

#include <string>

namespace tessera {

class Font;

// Starts the text engine and creates both slots from the fixed default font file.
void CreateDefaultFonts();
// Replaces the font of slot 0 or 1 with one of the resolved file; false for another slot or when
// the file gives no font (the slot is then empty).
bool CreateDefaultFont(int slot, const char* fontPath);
// Releases both slots and stops the text engine.
void ReleaseDefaultFonts();
// The font of a slot (no reference added), or null.
Font* GetDefaultFont(int slot);
// The slot's height in the engine's units (0 for another slot).
float GetDefaultFontHeight(int slot);
// The face name (the resolved file) of a slot's font; empty when it has none.
std::string GetDefaultFontPath(int slot);
// The screenshot message drawer: (text, x, y, height, ARGB) in screen units with slot 0.
void DrawScreenshotMessage(const char* text, float x, float y, float height, std::uint32_t argb);

}  // namespace tessera
