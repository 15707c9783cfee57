/*
 * Shows one dialog frame as an input mode and takes the console, and in local games the game
 * clock, for as long as it is up. Enter builds the frame once and keeps it hidden between uses,
 * while Leave undoes what Enter did. The frame's closed event comes back through the base class's
 * OnEvent, which pops the mode.
 */
#include "ui/game/modal/modal_dialog_mode.h"

#include "net/net_session.h"
#include "object/command_message.h"
#include "platform/support/debug_log.h"
#include "sound/sound_plays.h"
#include "ui/frames/frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/dialogs/quest_dialog.h"
#include "ui/game/game_ui.h"
#include "ui/game/modal/modal_frame_mode.h"

namespace tessera {
namespace {

namespace support = platform::support;

constexpr const char* kDialogDefinition = quest_dialog_names::kDefinition;
constexpr std::int32_t kDialogOrder = 650;
constexpr FramePoint kTop = 1;
// The keys that close the dialog: escape, enter and the dialog's own function key.
constexpr std::uint32_t kClosingKeys[] = {kKeyEscape, kKeyEnter, 0x308};

}  // namespace

ModalDialogMode::ModalDialogMode(GameUI& root, const NetworkTest isNetworkGame)
    : DialogMode(root, kClosingKeys, true),
      isNetworkGame_(isNetworkGame != nullptr ? isNetworkGame : &NetIsRemoteGame) {}

ModalDialogMode::~ModalDialogMode() = default;

bool ModalDialogMode::Enter() {
    if (dialog_ == nullptr) {
        dialog_ = CreateFrameFromDefinition(kDialogDefinition, &root_, kDialogOrder, 0);
        if (dialog_ == nullptr) {
            support::DebugLog(support::LogLevel::kWarning, "in-game interface: no frame definition %s",
                              kDialogDefinition);
            // Returning before the console is held or a pause is sent leaves nothing to undo. The
            // frame stays null, so the next Enter tries again.
            return false;
        }
        ClearFramePoints(*dialog_, false);
        SetFramePoint(*dialog_, kTop, root_, kTop, 0.0f, -0.1f, true);
        dialog_->RegisterHandler(kModalDialogClosedEvent, this, 0);
        // Hidden until the contents are refreshed below, so the dialog does not appear with old
        // ones.
        dialog_->Hide();
    }
    HoldConsoleForModal(root_);
    // Only a game on this machine alone can wait for the player.
    if (!isNetworkGame_()) {
        SendCommand(CommandMessage(action::kPause));
        pausedByInterface_ = true;
    }
    if (auto* const quests = dynamic_cast<QuestDialog*>(dialog_.Get())) quests->Refresh();
    PlayInterfaceSoundA();
    dialog_->Show();
    return true;
}

void ModalDialogMode::Leave() {
    if (dialog_ != nullptr) dialog_->Hide();
    ReleaseConsoleFromModal(root_);
    // The flag decides, not a second network test, so a resume is sent only for a pause this mode
    // sent.
    if (pausedByInterface_) {
        SendCommand(CommandMessage(action::kResume));
        pausedByInterface_ = false;
    }
}

}  // namespace tessera
