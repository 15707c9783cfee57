#pragma once
// The front-end screens' literals: the INI section and keys of the backdrop and cursor, the game
// constants they read, the map folder scan and the definition strings of the shared frames.

#include <cstddef>
#include <cstdint>

#include "ui/frames/frame_keys.h"

namespace tessera::screen_names {

// The INI section the front end selects for its lookups, and its keys.
inline constexpr const char* kIniSection = "FrontEnd";
inline constexpr const char* kCursorModelKey = "FrontEndCursor";
inline constexpr const char* kBackdropModelKeys[3] = {"FrontEndBackdrop", "FrontEndBackdropLeft",
                                                       "FrontEndBackdropRight"};
inline constexpr const char* kTooltipFontKey = "FrontEndTooltipFont";
inline constexpr const char* kTooltipBackground = "FrontEndTooltipBackground";
inline constexpr const char* kTooltipEdge = "FrontEndTooltipEdge";
inline constexpr const char* kListFontKey = "FrontEndListFont";

// Game constants.
inline constexpr const char* kConstSection = "FrontEnd";
inline constexpr const char* kFadeTimeKey = "FadeTime";
inline constexpr const char* kTooltipFontSizeKey = "TooltipFontSize";
inline constexpr const char* kTooltipMarginKey = "TooltipMargin";
inline constexpr const char* kTooltipWidthKey = "TooltipMaxWidth";
inline constexpr const char* kListFontSizeKey = "ListFontSize";
inline constexpr const char* kPopupMarginKey = "PopupMargin";
inline constexpr const char* kPopupMinHeightKey = "PopupMinHeight";
// The backdrop scene's fog: style (0 linear, 1 exponential, 2 squared), colour (alpha, red, green,
// blue), density, start and end distances.
inline constexpr const char* kBackdropFogStyleKey = "BackdropFogStyle";
inline constexpr const char* kBackdropFogColorKey = "BackdropFogColor";
inline constexpr const char* kBackdropFogDensityKey = "BackdropFogDensity";
inline constexpr const char* kBackdropFogStartKey = "BackdropFogStart";
inline constexpr const char* kBackdropFogEndKey = "BackdropFogEnd";

// The map folder scan.
inline constexpr const char* kMapFolder = "maps";
inline constexpr const char* kMapExtension = ".tmap";
inline constexpr int kMaxMapScanDepth = 3;
inline constexpr int kMaxScannedMaps = 255;

// Definition strings.
inline constexpr const char* kAnyKeyText = "AnyKeyText";
inline constexpr const char* kEllipsis = "...";
inline constexpr const char* kMissingScreenFormat = "The screen %s cannot be shown";

}  // namespace tessera::screen_names
