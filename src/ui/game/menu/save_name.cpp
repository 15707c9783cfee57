#include "ui/game/menu/save_name.h"

#include <cstring>

#include "platform/app/application.h"
#include "ui/frames/text_characters.h"
#include "ui/game/menu/saved_game_names.h"

namespace tessera {
namespace {

namespace names = saved_game_names;

bool IsRefusedChar(const unsigned char c) {
    return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string CleanSaveName(const std::string& typed) {
    // Characters, not bytes: a cut inside a multi-byte character would leave a broken name.
    const std::string trimmed = Trimmed(typed);
    const std::string name = Trimmed(trimmed.substr(0, Utf8PrefixBytes(trimmed, names::kMaxSaveNameChars)));
    if (name.empty() || name.front() == '.' || name.find("..") != std::string::npos) return {};
    for (const char c : name) {
        if (IsRefusedChar(static_cast<unsigned char>(c))) return {};
    }
    return name;
}

std::string SavesFolderPath() {
    char base[names::kMaxPathBytes];
    if (platform::app::GetBaseDirectory(base, sizeof base) == 0) return {};
    std::string folder = std::string(base) + names::kSavesFolder + "/";
    return folder.size() < names::kMaxPathBytes ? folder : std::string();
}

std::string SavedGamePathOf(const std::string& typed) {
    const std::string name = CleanSaveName(typed);
    const std::string folder = SavesFolderPath();
    if (name.empty() || folder.empty()) return {};
    std::string path = folder + name + names::kExtension;
    return path.size() < names::kMaxPathBytes ? path : std::string();
}

std::string SaveNameOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

}  // namespace tessera
