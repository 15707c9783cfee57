#include "ui/game/menu/game_menu_keys.h"

#include "platform/support/debug_log.h"
#include "ui/frames/frame_keys.h"
#include "ui/game/command/in_game_menu.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/observe_player.h"

namespace tessera {
namespace {

namespace support = platform::support;
using platform::objects::RefPtr;

// The root's menu keys of the alliance dialog and of the quest log.
constexpr std::size_t kAlliesKey = 1;
constexpr std::size_t kQuestsKey = 2;
// The quick save's key (function key 6).
constexpr std::uint32_t kQuickSaveKey = 773;

RefPtr<ModalDialogMode>& QuestDialog() {
    static RefPtr<ModalDialogMode> mode;
    return mode;
}

}  // namespace

ModalDialogMode* GetQuestDialogMode() {
    return QuestDialog().Get();
}

void InstallQuestDialog(GameUI& root, ModalDialogMode::NetworkTest isNetworkGame) {
    ReleaseQuestDialog();
    QuestDialog() = RefPtr<ModalDialogMode>(new ModalDialogMode(root, isNetworkGame));
}

void ReleaseQuestDialog() {
    const RefPtr<ModalDialogMode> mode = std::move(QuestDialog());
    QuestDialog() = nullptr;
    // The root keeps no pointer to a mode that goes.
    GameUI* const root = GetGameUI();
    if (mode != nullptr && root != nullptr && root->input().IsCurrentInputMode(mode.Get()))
        root->input().PopInputMode();
}

bool HandleGameMenuKey(GameUI& root, const FrameKeyEvent& event) {
    // While a replay plays, the allies key looks through the next player's eyes instead.
    if (event.code == kKeyDownEvent && root.IsReplayWatched() &&
        static_cast<std::int32_t>(event.key) == root.menuKeys()[kAlliesKey]) {
        ObservePlayer(root, NextObservablePlayer());
        return true;
    }
    if (event.code != kKeyDownEvent || !root.inputEnabled() || root.IsReplayWatched()) return false;
    if (root.dialogs().inGameMenu() != nullptr &&
        root.input().IsCurrentInputMode(root.dialogs().inGameMenu()))
        return false;
    ModalDialogMode* const quests = GetQuestDialogMode();
    if (quests != nullptr && root.input().IsCurrentInputMode(quests)) return false;
    if (event.key == kQuickSaveKey) {
        // A save that was tried tells its result itself; this one was not allowed now.
        const GameMenuServices& services = GetGameMenuServices();
        if (!services.MaySave())
            support::DebugLog(support::LogLevel::kWarning, "saved game: no quick save now");
        QuickSaveGame();
        return true;
    }
    if (quests != nullptr && static_cast<std::int32_t>(event.key) == root.menuKeys()[kQuestsKey]) return quests->Open();
    return false;
}

}  // namespace tessera
