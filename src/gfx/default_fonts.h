#pragma once
// The default fonts of slots 0 and 1. Until the font cache exists a slot only keeps the resolved
// path of its font file.

#include <string>

namespace tessera {

// Replaces the default font of slot 0 or 1 with the resolved font file; false for another slot.
bool SetDefaultFont(int slot, const char* fontPath);
// Resolves the fixed default font file and creates both slots from it.
void CreateDefaultFonts();
// Releases both slots' fonts.
void ReleaseDefaultFonts();
// The font file of a slot; empty when it has none.
std::string GetDefaultFontPath(int slot);

}  // namespace tessera
