#pragma once
// The names the graphics layer chooses itself (listed in data/README.md).

namespace tessera::gfx_names {

// Screenshots go to <user data folder>/screenshots/screenshot_0001.tga, the next free number.
inline constexpr const char* kScreenshotFolder = "screenshots";
inline constexpr const char* kScreenshotPrefix = "screenshot_";
inline constexpr const char* kScreenshotExtension = ".tga";
// The title of the device window.
inline constexpr const char* kDeviceWindowTitle = "Tessera";

}  // namespace tessera::gfx_names
