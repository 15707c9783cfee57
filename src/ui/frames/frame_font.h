#pragma once
// The font object frames hold and inherit: the text engine's cached font. A frame chain without
// a font falls back to default font 0, and its height to that font's height.

#include "gfx/text/fonts.h"

namespace tessera {

using FrameFont = Font;

// Default font 0 (no reference added), or null before the display hooks made it.
FrameFont* GetDefaultFrameFont();
// Default font 0's height in interface units.
float GetDefaultFrameFontHeight();

}  // namespace tessera
