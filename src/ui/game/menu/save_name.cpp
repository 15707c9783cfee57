/*
 * Turns typed text into a bounded path in the saves folder, and a path back into the name to list.
 * Cleaning comes first, then the folder, name and extension are joined; an empty string means
 * failure at each step, so callers must test for it before using a path.
 */
#include "ui/game/menu/save_name.h"

#include "platform/app/application.h"
#include "platform/support/typed_file_name.h"
#include "ui/game/menu/saved_game_names.h"

namespace tessera {
namespace {

namespace names = saved_game_names;

}  // namespace

std::string CleanSaveName(const std::string& typed) {
    return platform::support::CleanTypedFileName(typed, names::kMaxSaveNameChars,
                                                 platform::support::NameLength::kCharacters);
}

std::string SavesFolderPath() {
    char base[names::kMaxPathBytes];
    if (platform::app::GetBaseDirectory(base, sizeof base) == 0) return {};
    // Nothing is put between the two, so the base directory has to end in its own separator.
    std::string folder = std::string(base) + names::kSavesFolder + "/";
    return folder.size() < names::kMaxPathBytes ? folder : std::string();
}

std::string SavedGamePathOf(const std::string& typed) {
    const std::string name = CleanSaveName(typed);
    const std::string folder = SavesFolderPath();
    // Without this check an empty name would still give a path, made of just the folder and the
    // extension.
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
