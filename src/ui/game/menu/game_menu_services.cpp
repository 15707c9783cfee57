#include "ui/game/menu/game_menu_services.h"

#include <filesystem>

#include "base/game_constants.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/menu/saved_game_names.h"

namespace tessera {
namespace {

namespace names = saved_game_names;

}  // namespace

std::string QuickSavePath() {
    char name[names::kMaxPathBytes] = {};
    GetGameConstText(names::kConstSection, names::kQuickSaveNameKey, name, sizeof name);
    return SavedGamePathOf(name[0] != '\0' ? name : names::kQuickSaveFallback);
}

bool QuickSaveGame() {
    const GameMenuServices& services = GetGameMenuServices();
    if (services.saveGame == nullptr || (services.maySave != nullptr && !services.maySave())) return false;
    const std::string path = QuickSavePath();
    return !path.empty() && services.saveGame(path.c_str(), SaveNameOfPath(path).c_str());
}

SavedGameLoad QuickLoadGame() {
    const GameMenuServices& services = GetGameMenuServices();
    if (services.loadSavedGame == nullptr || (services.mayLoad != nullptr && !services.mayLoad()))
        return SavedGameLoad::kLoadFailed;
    const std::string path = QuickSavePath();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return SavedGameLoad::kLoadFailed;
    return services.loadSavedGame(path.c_str());
}

}  // namespace tessera
