#pragma once
// The names the image and texture code chooses itself (listed in data/README.md).

namespace tessera::image_names {

// Image extensions, tried in this order on a base name; compared without regard to letter case.
inline constexpr const char* kTgaExtension = ".tga";
inline constexpr const char* kKvgExtension = ".kvg";
// A TGA texture's level n may come from its own file: the base name, this suffix, n, ".tga".
inline constexpr const char* kLevelFileSuffix = "_level";

}  // namespace tessera::image_names
