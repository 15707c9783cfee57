#pragma once
// What a texture's files held when it was made, so that a cached texture outlives the opening of
// a map's archive: a map may give its own file under a name every map uses, and a cached texture
// is kept only while its name still reads as the same bytes.

#include <cstdint>
#include <optional>
#include <string>

namespace tessera {

struct TextureSourcePrint {
    std::uint64_t bytes = 0;
    std::uint64_t hash = 0;
    bool operator==(const TextureSourcePrint&) const = default;
};

// The print of the file the name reads as, and with levelFiles of the TGA level files
// (`<base>_level<n>.tga`) that follow it, which a texture made for a device read too; nothing
// when the file does not read. The last error code is left as it was.
std::optional<TextureSourcePrint> PrintTextureSources(const char* name, bool levelFiles);

// Where the same files read from now (platform::support::FileSource), and with levelFiles where
// each level file that follows reads from, up to the first that is missing: equal texts mean the
// files still read as the same bytes, found without reading them. Empty when the file does not
// read.
std::string PlaceTextureSources(const char* name, bool levelFiles);

}  // namespace tessera
