/*
 * Writes and loads saved games through the services that GetGameMenuServices returns.
 * QuickSaveGame and QuickLoadGame both take their file from QuickSavePath, so the one loads what
 * the other wrote. A save ends in SaveGameAndTell, which tells the result; a quick save refused
 * before that point is silent.
 */
#include "ui/game/menu/game_menu_services.h"

#include <filesystem>

#include "base/game_constants.h"
#include "platform/support/errors.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu_names.h"
#include "ui/game/menu/menu_frame_parts.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/menu/saved_game_names.h"

namespace tessera {
namespace {

namespace names = saved_game_names;

// How long the line that tells a save's result stays among the game's messages.
constexpr float kSaveNoticeSeconds = 10.0f;

}  // namespace

bool SaveGameAndTell(const std::string& path, const std::string& description) {
    const GameMenuServices& services = GetGameMenuServices();
    // The order of the tests keeps an empty path from reaching the service. MaySave is not asked
    // here, so a caller that must respect it asks first, as QuickSaveGame does.
    const bool saved =
        !path.empty() && services.OffersSaves() && services.SaveGame(path.c_str(), description.c_str());
    if (!saved)
        platform::support::ReportLibraryWarning(kSavedGameNotWrittenError, "saved game: %s cannot be written",
                                                path.c_str());
    if (GameUI* const ui = GetGameUI()) {
        const std::string line =
            MenuString(saved ? game_menu_names::kSavedString : game_menu_names::kSaveFailedString);
        ui->AddChatSystemLine(line.c_str(), kSaveNoticeSeconds);
    }
    return saved;
}

std::string QuickSavePath() {
    // Zeroed, so that a lookup that writes nothing reads as an empty name and the fallback is
    // used.
    char name[names::kMaxPathBytes] = {};
    GetGameConstText(names::kConstSection, names::kQuickSaveNameKey, name, sizeof name);
    return SavedGamePathOf(name[0] != '\0' ? name : names::kQuickSaveFallback);
}

bool QuickSaveGame() {
    const GameMenuServices& services = GetGameMenuServices();
    if (!services.OffersSaves() || !services.MaySave()) return false;
    const std::string path = QuickSavePath();
    return SaveGameAndTell(path, SaveNameOfPath(path));
}

SavedGameLoad QuickLoadGame() {
    const GameMenuServices& services = GetGameMenuServices();
    if (!services.OffersLoads() || !services.MayLoad()) return SavedGameLoad::kLoadFailed;
    const std::string path = QuickSavePath();
    std::error_code error;
    // With an error code the file test gives false instead of throwing, so a path that cannot be
    // examined also ends as kLoadFailed.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return SavedGameLoad::kLoadFailed;
    return services.LoadSavedGame(path.c_str());
}

}  // namespace tessera
