#include "gfx/textures_sources.h"

#include <functional>
#include <string>
#include <string_view>

#include "gfx/images/image_names.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"

namespace tessera {
namespace {

namespace support = platform::support;

// Above any chain's level count: a run of level files is never longer.
constexpr int kMaxLevelFiles = 32;

// The name of a texture's level file.
std::string LevelFileName(const std::string& base, const int level) {
    return base + image_names::kLevelFileSuffix + std::to_string(level) + image_names::kTgaExtension;
}

bool AddFile(const char* const name, TextureSourcePrint& print) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!support::LoadFile(name, &data, &size)) return false;
    // The library's byte hash runs at memory speed; each file's hash is folded in with its size.
    const std::uint64_t hash = std::hash<std::string_view>{}(std::string_view(data, size));
    support::FreeFileData(data);
    print.bytes += size;
    print.hash = (print.hash ^ hash ^ size) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull;
    return true;
}

}  // namespace

std::optional<TextureSourcePrint> PrintTextureSources(const char* const name, const bool levelFiles) {
    if (name == nullptr || name[0] == '\0') return std::nullopt;
    const std::uint32_t error = support::GetLastErrorCode();
    TextureSourcePrint print;
    bool read = AddFile(name, print);
    if (read && levelFiles) {
        const std::string path(name);
        const std::string base = path.substr(0, path.rfind('.'));
        for (int level = 1; level <= kMaxLevelFiles; ++level) {
            const std::string levelPath = LevelFileName(base, level);
            if (!support::FileExists(levelPath.c_str())) break;
            if (!AddFile(levelPath.c_str(), print)) break;
        }
    }
    support::SetLastErrorCode(error);
    if (!read) return std::nullopt;
    return print;
}

std::string PlaceTextureSources(const char* const name, const bool levelFiles) {
    if (name == nullptr || name[0] == '\0') return {};
    const std::uint32_t error = support::GetLastErrorCode();
    std::string places = support::FileSource(name);
    if (!places.empty() && levelFiles) {
        const std::string path(name);
        const std::string base = path.substr(0, path.rfind('.'));
        for (int level = 1; level <= kMaxLevelFiles; ++level) {
            // The first missing level ends the run, so a level file that comes later changes the text.
            const std::string place = support::FileSource(LevelFileName(base, level).c_str());
            places += "\n" + place;
            if (place.empty()) break;
        }
    }
    support::SetLastErrorCode(error);
    return places;
}

}  // namespace tessera
