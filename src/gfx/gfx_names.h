#pragma once
// The names the graphics layer chooses itself (listed in data/README.md).

namespace tessera::gfx_names {

// Screenshots go to <user data folder>/screenshots/screenshot_0001.tga, the next free number.
inline constexpr const char* kScreenshotFolder = "screenshots";
inline constexpr const char* kScreenshotPrefix = "screenshot_";
inline constexpr const char* kScreenshotExtension = ".tga";
// The title of the device window.
inline constexpr const char* kDeviceWindowTitle = "Tessera";

// The editor's pictures in the game text: the tint colour of a control whose state is on, and
// the names of the two noise patterns that mark tile icons.
inline constexpr const char* kEditorImageSection = "EditorImages";
inline constexpr const char* kTintColourKey = "TintColour";
inline constexpr const char* kNoisePattern1Key = "NoisePattern1";
inline constexpr const char* kNoisePattern2Key = "NoisePattern2";

}  // namespace tessera::gfx_names
