// The natives of what the players see and hear: texts, sounds and the camera (notices to the
// view side, which shows them only on the machines of the players named), the game's quests and
// the script dialogs (game state, which the interface reads).

#include "game/game.h"
#include "game/simulation_events.h"
#include "game/simulation_events_script.h"
#include "mapscript/map_script_natives.h"
#include "script/script_native_call.h"

namespace tessera {
namespace {

constexpr std::uint16_t kEveryPlayer = 0xFFFF;

// The player argument as a mask: none names every player.
std::uint16_t PlayersOf(const ScriptNativeCall& call, const std::uint32_t index) {
    const int player = ArgumentPlayerIndex(call, index);
    return player >= 0 ? static_cast<std::uint16_t>(1u << player) : kEveryPlayer;
}

// (player, text, seconds).
void DisplayText(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    if (game == nullptr) return;
    game->Events().Append(ScriptTextShown{PlayersOf(call, 0), std::string(call.Text(1)), call.RealValue(2)});
}

void PlaySound(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    const ScriptObject object = ArgumentObject(call, 0, ScriptObjectKind::kSound);
    const ScriptSound* const sound = object.IsNone() ? nullptr : game->Scripts().FindSound(object.id);
    if (sound == nullptr) return;
    game->Events().Append(ScriptSoundDue{sound->path, sound->positional, {}, sound->volume, sound->pitch});
}

// (player, x, y).
void PanCamera(ScriptNativeCall& call) {
    if (Game* const game = NativeGame())
        game->Events().Append(CameraPanDue{PlayersOf(call, 0), call.RealValue(1), call.RealValue(2)});
}

// (player, camera): the camera's target.
void ApplyCamera(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    const ScriptObject object = ArgumentObject(call, 1, ScriptObjectKind::kCamera);
    const ScriptCamera* const camera = object.IsNone() ? nullptr : game->Scripts().FindCamera(object.id);
    if (camera != nullptr)
        game->Events().Append(CameraPanDue{PlayersOf(call, 0), camera->targetX, camera->targetY});
}

// (title, description, required): a quest the players know of; an optional one is listed apart.
void MakeQuest(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    if (game == nullptr) return call.ReturnWord(0);
    GameQuests& quests = game->Quests();
    const std::uint32_t quest = quests.CreateQuest();
    if (quest == 0) return call.ReturnWord(0);
    quests.SetQuestTitle(quest, std::string(call.Text(0)));
    quests.SetQuestDescription(quest, std::string(call.Text(1)));
    quests.SetQuestFlags(quest, quest_flags::kDiscovered, true);
    quests.SetQuestFlags(quest, quest_flags::kListSelector, !call.Boolean(2));
    ReturnObject(call, ScriptObject::Numbered(ScriptObjectKind::kQuest, quest));
}

void SetQuestFlag(ScriptNativeCall& call, const std::uint32_t flag) {
    const ScriptObject quest = ArgumentObject(call, 0, ScriptObjectKind::kQuest);
    if (!quest.IsNone()) NativeGame()->Quests().SetQuestFlags(quest.id, flag, call.Boolean(1));
}

void SetQuestCompleted(ScriptNativeCall& call) {
    SetQuestFlag(call, quest_flags::kCompleted);
}

void SetQuestFailed(ScriptNativeCall& call) {
    SetQuestFlag(call, quest_flags::kFailed);
}

void MakeDialog(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    const std::uint32_t dialog = game != nullptr ? game->Dialogs().Create() : 0;
    if (dialog == 0) return call.ReturnWord(0);
    game->Dialogs().SetTitle(dialog, std::string(call.Text(0)));
    ReturnObject(call, ScriptObject::Numbered(ScriptObjectKind::kDialog, dialog));
}

// (dialog, text, hot key): the button's index, -1 when none was added.
void AddDialogButton(ScriptNativeCall& call) {
    const ScriptObject dialog = ArgumentObject(call, 0, ScriptObjectKind::kDialog);
    if (dialog.IsNone()) return call.ReturnInteger(-1);
    call.ReturnInteger(NativeGame()->Dialogs().AddButton(dialog.id, std::string(call.Text(1)), call.Word(2)));
}

// (dialog, player, shown).
void ShowDialog(ScriptNativeCall& call) {
    const ScriptObject dialog = ArgumentObject(call, 0, ScriptObjectKind::kDialog);
    const int player = ArgumentPlayerIndex(call, 1);
    if (!dialog.IsNone() && player >= 0) NativeGame()->Dialogs().Display(dialog.id, player, call.Boolean(2));
}

// (dialog, player): the button the player clicked last in the dialog, -1 for none.
void DialogAnswer(ScriptNativeCall& call) {
    const ScriptObject dialog = ArgumentObject(call, 0, ScriptObjectKind::kDialog);
    const int player = ArgumentPlayerIndex(call, 1);
    if (dialog.IsNone() || player < 0) return call.ReturnInteger(-1);
    const ScriptDialogAnswer answer = NativeGame()->Dialogs().LastAnswer(player);
    call.ReturnInteger(answer.dialog == dialog.id ? static_cast<std::int32_t>(answer.button) : -1);
}

constexpr ScriptNativeBodyEntry kBodies[] = {
    {"DisplayText", DisplayText},
    {"PlaySound", PlaySound},
    {"PanCamera", PanCamera},
    {"ApplyCamera", ApplyCamera},
    {"MakeQuest", MakeQuest},
    {"SetQuestCompleted", SetQuestCompleted},
    {"SetQuestFailed", SetQuestFailed},
    {"MakeDialog", MakeDialog},
    {"AddDialogButton", AddDialogButton},
    {"ShowDialog", ShowDialog},
    {"DialogAnswer", DialogAnswer},
};

}  // namespace

std::span<const ScriptNativeBodyEntry> InterfaceNativeBodies() {
    return kBodies;
}

}  // namespace tessera
