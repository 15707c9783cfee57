/*
 * Runs the end-of-game dialog as an input mode. Open makes the dialog once, listens to its three
 * events and fills it anew at each call; Enter and Leave show and hide it while the menu bar is
 * switched off and on. Accept and cancel end the game from here, after the mode has closed. The
 * closed event comes from a dialog that ends the game itself, so it just goes on to the base
 * class.
 */
#include "ui/game/dialogs/end_game_dialog_mode.h"

#include "ui/frames/dialog_frame.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/dialogs/dialog_texts.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/panels/menu_button_bar.h"

namespace tessera {
namespace {

constexpr std::int32_t kDialogOrder = 700;
constexpr FramePoint kCentrePoint = 4;
constexpr float kDialogRaise = 0.05f;

}  // namespace

EndGameDialogMode::EndGameDialogMode(GameUI& root) : DialogMode(root, {}, false) {}

EndGameDialogMode::~EndGameDialogMode() {
    // Handlers are registered only once a dialog has been made, so without one there is nothing to
    // drop.
    if (dialog_ != nullptr) platform::objects::GetSubscriptionTable().DropListener(this);
}

bool EndGameDialogMode::Open(const int type, const char* const text, const bool secondLabel,
                             const bool options, const bool gameCondition) {
    if (dialog_ == nullptr) {
        dialog_ = CreateDialogFrame<EndGameDialog>(notice_names::kEndGameDefinition, &root_, kDialogOrder, 0);
        if (dialog_ == nullptr) return false;
        ClearFramePoints(*dialog_, false);
        SetFramePoint(*dialog_, kCentrePoint, root_, kCentrePoint, 0.0f, kDialogRaise, true);
        // Done in the first-use branch, so that reopening the kept dialog does not register the
        // handlers again.
        for (const std::uint32_t code : {kDialogAcceptEvent, kDialogCancelEvent, kEndGameClosedEvent})
            dialog_->RegisterHandler(code, this, 0);
        dialog_->Hide();
    }
    dialog_->Setup(type, text, secondLabel, options, gameCondition);
    // An earlier click may have left the buttons of the kept dialog disabled.
    dialog_->EnableButtons(true);
    return DialogMode::Open();
}

bool EndGameDialogMode::Enter() {
    if (dialog_ == nullptr) return false;
    if (root_.panels().menuBar() != nullptr) root_.panels().menuBar()->DisableAll();
    dialog_->Show();
    return true;
}

void EndGameDialogMode::Leave() {
    if (dialog_ != nullptr) dialog_->Hide();
    if (root_.panels().menuBar() != nullptr) root_.panels().menuBar()->EnableAll();
}

int EndGameDialogMode::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr) return 0;
    // The dialog's own end of the game: it has ended it and closed.
    if (event->code == kEndGameClosedEvent) return DialogMode::OnEvent(value, event);
    if (event->code != kDialogAcceptEvent && event->code != kDialogCancelEvent) return 0;
    // A click that comes after the dialog closed leaves nothing again.
    if (!IsCurrent()) return 1;
    if (dialog_ != nullptr) dialog_->EnableButtons(false);
    Close();
    // Last: leaving the game may take the interface down.
    GetGameMenuServices().EndGame();
    return 1;
}

}  // namespace tessera
