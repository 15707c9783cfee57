/*
 * Holds the table that ties definition names to in-game frame classes and registers the usable
 * entries. Registration splits the table into two lists: every entry with a creator goes to the
 * frame creators, and the layered objects among them go to the object creators as well. The
 * creators are instances of CreateInGameFrame, except for LeaderboardRow's own Make, which passes
 * on the creation and order values that the template ignores.
 */
#include "ui/game/panels/in_game_frame_classes.h"

#include <array>
#include <vector>

#include "ui/frames/definitions/definition_registry.h"
#include "ui/game/dialogs/alliance_dialog.h"
#include "ui/game/dialogs/chat_target_panel.h"
#include "ui/game/dialogs/notice_dialogs.h"
#include "ui/game/dialogs/quest_dialog.h"
#include "ui/game/dialogs/replay_panel.h"
#include "ui/game/dialogs/script_dialog_frame.h"
#include "ui/game/dialogs/transmission_frame.h"
#include "ui/game/dialogs/waiting_players_dialog.h"
#include "ui/game/panels/edge_scroll_frame.h"
#include "ui/game/panels/leaderboard_frame.h"
#include "ui/game/panels/menu_button_bar.h"
#include "ui/game/panels/message_log_panel.h"
#include "ui/game/panels/resource_bar.h"
#include "ui/game/panels/timer_window.h"
#include "ui/game/panels/unit_list_panel.h"

namespace tessera {
namespace {

// The layeredObject value of an entry that is registered with the frame creators alone.
constexpr bool kFrame = false;
// The layeredObject value of an entry registered with both the frame and the object creators,
// provided it has a creator: ResourceBar goes to both, while HeroExperienceBar has none and goes
// to neither.
constexpr bool kObject = true;

// A null creator: the class is not built yet.
constexpr std::array kClasses = {
    InGameFrameClass{"ScriptDialogFrame", CreateInGameFrame<ScriptDialogFrame>, kFrame},
    InGameFrameClass{"ChatTargetPanel", CreateInGameFrame<ChatTargetPanel>, kFrame},
    InGameFrameClass{"MessageLogPanel", CreateInGameFrame<MessageLogPanel>, kFrame},
    InGameFrameClass{"AllianceRow", CreateInGameFrame<AllianceRow>, kFrame},
    InGameFrameClass{"AllianceDialog", CreateInGameFrame<AllianceDialog>, kFrame},
    InGameFrameClass{"ResourceBar", CreateInGameFrame<ResourceBar>, kObject},
    InGameFrameClass{"HeroExperienceBar", nullptr, kObject},
    InGameFrameClass{"AbilityProgressBar", nullptr, kObject},
    InGameFrameClass{"BuildQueuePanel", nullptr, kObject},
    InGameFrameClass{"TimedLifeBar", nullptr, kObject},
    InGameFrameClass{"AttackStatFrame", nullptr, kObject},
    InGameFrameClass{"ArmorStatFrame", nullptr, kObject},
    InGameFrameClass{"LeveledTypeStatFrame", nullptr, kObject},
    InGameFrameClass{"FoodStatFrame", nullptr, kObject},
    InGameFrameClass{"GoldStatFrame", nullptr, kObject},
    InGameFrameClass{"HeroAttributeFrame", nullptr, kObject},
    InGameFrameClass{"PlayerResourceFrame", nullptr, kObject},
    InGameFrameClass{"UnitInfoCard", nullptr, kObject},
    InGameFrameClass{"CargoInfoCard", nullptr, kObject},
    InGameFrameClass{"ObjectInfoCard", nullptr, kObject},
    InGameFrameClass{"ReplayPanel", CreateInGameFrame<ReplayPanel>, kObject},
    InGameFrameClass{"EndGameDialog", CreateInGameFrame<EndGameDialog>, kFrame},
    InGameFrameClass{"GameMenu", nullptr, kFrame},
    InGameFrameClass{"OptionsMenu", nullptr, kFrame},
    InGameFrameClass{"SavingOverlay", nullptr, kFrame},
    InGameFrameClass{"SaveLoadDialog", nullptr, kFrame},
    InGameFrameClass{"WaitingPlayerRow", CreateInGameFrame<WaitingPlayerRow>, kFrame},
    InGameFrameClass{"WaitingPlayersDialog", CreateInGameFrame<WaitingPlayersDialog>, kFrame},
    InGameFrameClass{"NoticeDialog", CreateInGameFrame<NoticeDialog>, kFrame},
    InGameFrameClass{"MenuButtonBar", CreateInGameFrame<MenuButtonBar>, kObject},
    InGameFrameClass{"EdgeScrollFrame", CreateInGameFrame<EdgeScrollFrame>, kObject},
    InGameFrameClass{"QuestDialog", CreateInGameFrame<QuestDialog>, kFrame},
    InGameFrameClass{"TransmissionFrame", CreateInGameFrame<TransmissionFrame>, kFrame},
    InGameFrameClass{"QuestListItem", nullptr, kFrame},
    InGameFrameClass{"QuestItemRow", nullptr, kFrame},
    InGameFrameClass{"PanelFrameA", nullptr, kFrame},
    InGameFrameClass{"PanelFrameB", nullptr, kFrame},
    // The console's panels the root places itself.
    InGameFrameClass{"CommandCard", nullptr, kFrame},
    InGameFrameClass{"CommandButton", nullptr, kFrame},
    InGameFrameClass{"HeroBar", nullptr, kFrame},
    InGameFrameClass{"SelectionPanel", nullptr, kFrame},
    InGameFrameClass{"QueuePanel", nullptr, kFrame},
    InGameFrameClass{"UnitListPanel", CreateInGameFrame<UnitListPanel>, kObject},
    InGameFrameClass{"TimerWindow", CreateInGameFrame<TimerWindow>, kFrame},
    InGameFrameClass{"LeaderboardFrame", CreateInGameFrame<LeaderboardFrame>, kFrame},
    InGameFrameClass{"LeaderboardRow", &LeaderboardRow::Make, kFrame},
};

}  // namespace

// Gives the whole table, the entries without a creator included, so a caller has to check creator
// before calling it. The span stays valid for the program's length, since the table is static.
std::span<const InGameFrameClass> InGameFrameClasses() {
    return kClasses;
}

// Returns the number of names registered, not the number of records: a layered object sits in both
// lists but counts once. The table has 14 frames and 5 layered objects with creators, so 19
// records go to the frame creators, 5 of them also to the object creators, and 19 is returned.
int RegisterInGameFrameClasses() {
    std::vector<CreatorRecord> records;
    std::vector<CreatorRecord> objects;
    for (const InGameFrameClass& entry : kClasses) {
        if (entry.creator == nullptr) continue;
        records.push_back({entry.name, entry.creator, 0});
        if (entry.layeredObject) objects.push_back({entry.name, entry.creator, 0});
    }
    if (records.empty()) return 0;
    // The vectors end with this function, so the arrays passed here are valid only for the length
    // of the calls; the names in them are string literals and live on.
    RegisterFrameCreators(records.data(), static_cast<int>(records.size()));
    if (!objects.empty()) RegisterObjectCreators(objects.data(), static_cast<int>(objects.size()));
    return static_cast<int>(records.size());
}

}  // namespace tessera
