/*
 * Runs a caller's frame as a modal input mode, and supplies the console hold and release that the
 * modal modes share. Enter shows the frame, stops the camera, holds the console, pauses a local
 * game and turns input off; Leave reverses the hold, the pause and the input state.
 */
#include "ui/game/modal/modal_frame_mode.h"

#include "net/net_session.h"
#include "object/command_message.h"
#include "ui/frames/pointer_hold.h"
#include "ui/game/game_ui.h"

namespace tessera {

// Each call needs one matching ReleaseConsoleFromModal, because the pointer hold is raised and
// lowered and the cursor state pushed and popped.
void HoldConsoleForModal(GameUI& root) {
    root.input().pointerHold().Raise(PointerHold::kDragKind);
    if (MenuButtonBar* const bar = root.panels().menuBar()) bar->DisableAll();
    if (WorldFrame* const view = root.view().worldView()) {
        CursorStates& cursor = view->cursorStates();
        cursor.Push(true, true, 0);
        cursor.Set(0, nullptr);
    }
}

void ReleaseConsoleFromModal(GameUI& root) {
    root.input().pointerHold().Lower(PointerHold::kDragKind);
    if (MenuButtonBar* const bar = root.panels().menuBar()) bar->EnableAll();
    if (WorldFrame* const view = root.view().worldView()) view->cursorStates().Pop();
}

ModalFrameMode::ModalFrameMode(GameUI& root, const NetworkTest isNetworkGame)
    : root_(root), isNetworkGame_(isNetworkGame != nullptr ? isNetworkGame : &NetIsRemoteGame) {}

ModalFrameMode::~ModalFrameMode() {
    // The frame may outlive the mode: it tells it nothing more.
    platform::objects::GetSubscriptionTable().DropListener(this);
}

bool ModalFrameMode::Enter() {
    if (frame_ != nullptr) frame_->Show();
    root_.view().camera().StopAll(true);
    HoldConsoleForModal(root_);
    // Only a game on this machine alone can wait for the player.
    if (!isNetworkGame_()) {
        SendCommand(CommandMessage(action::kPause));
        pausedByInterface_ = true;
    }
    // Input goes off after the console hold, since the cursor could not be changed once it is
    // locked. The old state is remembered so that Leave does not turn on input that was already
    // off.
    inputWasOn_ = root_.inputEnabled();
    if (inputWasOn_) root_.SetInputEnabled(false, false, false);
    return true;
}

void ModalFrameMode::Leave() {
    if (frame_ != nullptr) frame_->Hide();
    // Input on first: the cursor is locked while it is off and keeps its state then.
    if (inputWasOn_) root_.SetInputEnabled(true, false, false);
    inputWasOn_ = false;
    ReleaseConsoleFromModal(root_);
    if (pausedByInterface_) {
        SendCommand(CommandMessage(action::kResume));
        pausedByInterface_ = false;
    }
}

// A null event is ignored here, unlike in DialogMode, where it closes the mode. A closing event is
// reported as used even if the mode is no longer current.
int ModalFrameMode::OnEvent(std::int32_t /*value*/, platform::objects::Event* const event) {
    if (event == nullptr) return 0;
    if (event->code != kModalFrameDoneEvent && event->code != kModalFrameCancelledEvent) return 0;
    if (root_.input().IsCurrentInputMode(this)) root_.input().PopInputMode();
    return 1;
}

}  // namespace tessera
