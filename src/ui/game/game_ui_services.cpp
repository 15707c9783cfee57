// The interface root's services: input-mode switching over a stack of suspended modes, showing
// and hiding the interface with fades, input on and off, the column of docked frames, the
// observed widget and following a unit or a point with the camera.
#include <algorithm>

#include "net/net_session.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/game_ui.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// The docked column hangs from the world view's top-right corner.
constexpr float kDockOffsetX = -0.005f;
// Both docking offsets are negative, so the first frame sits a little to the left of and below the
// corner it hangs from.
constexpr float kDockOffsetY = -0.015f;
constexpr float kDockGap = -0.002f;
constexpr float kHeaderGap = -0.001f;
// The anchor points count row by row through a grid of three by three: 2 ends the top row, 3 and 5
// are the two ends of the middle one, 8 ends the bottom one.
constexpr FramePoint kTopRight = 2;
constexpr FramePoint kLeftPoint = 3;
constexpr FramePoint kRightPoint = 5;
constexpr FramePoint kBottomRight = 8;

}  // namespace

// --- Input modes --------------------------------------------------------------------------------

void GameUI::ModalModeEntering(const InputMode& mode) {
    if (mode.HoldsCameraKeys() && view_.cameraIfMade() != nullptr) view_.camera().ResetRotationPreset();
    // Closing the box also empties it and gives up its focus, so a half-typed line does not
    // outlive the switch to a modal mode.
    if (chatBox_ != nullptr && chatBox_->shown()) chatBox_->SetShown(false);
}

// A null mode counts as not modal, so the edges scroll again under it as long as a camera is
// attached. Without an attached camera a non-modal mode neither starts nor stops them.
void GameUI::InputModeEntered(const InputMode* const mode) {
    // A modal mode holds the screen: the edges stop scrolling until it is left.
    if (edgeScroll_ != nullptr) {
        if (mode != nullptr && mode->IsModal()) {
            edgeScroll_->Stop();
        } else if (view_.cameraAttached()) {
            edgeScroll_->Start(view_.cameraIfMade());
        }
    }
}

// --- Shown and hidden ---------------------------------------------------------------------------

void GameUI::StopFades() {
    for (FrameFader* const fader : {&lowerFader_, &cinematicFader_, &upperFader_, &consoleFader_}) fader->Stop(false);
}

// The cinematic frame is the counterpart of the three interface frames: with shown false they get
// alpha 0 and are hidden, while it gets 255 and is shown.
void GameUI::SetShownAtOnce(const bool shown) {
    const std::uint8_t alpha = shown ? 255 : 0;
    for (LayoutFrame* const frame : {consoleFrame_.Get(), lowerContainer_.Get(), upperContainer_.Get()}) {
        frame->SetAlpha(alpha, true);
        if (shown) {
            frame->Show();
        } else {
            frame->Hide();
        }
    }
    cinematicFrame_->SetAlpha(shown ? 0 : 255, true);
    if (shown) {
        cinematicFrame_->Hide();
    } else {
        cinematicFrame_->Show();
    }
}

void GameUI::StartFades(const bool show, const float seconds) {
    // The interface's frames fade one way, the cinematic frame the other.
    const auto fade = [seconds](FrameFader& fader, LayoutFrame& frame, const bool in, Frame* const listener,
                                const std::uint32_t done) {
        // Shown for both directions: a frame fading out must stay visible until its alpha has run
        // down, and one fading in may have been hidden before.
        frame.Show();
        if (in) {
            fader.FadeIn(&frame, seconds, listener, static_cast<std::int32_t>(done));
        } else {
            fader.FadeOut(&frame, seconds, listener, static_cast<std::int32_t>(done));
        }
    };
    fade(consoleFader_, *consoleFrame_, show, this, kConsoleFadeDone);
    fade(lowerFader_, *lowerContainer_, show, this, kLowerFadeDone);
    // No listener here: the upper container's fade reports to nobody, while the other three report
    // to the root, each with its own code.
    fade(upperFader_, *upperContainer_, show, nullptr, 0);
    fade(cinematicFader_, *cinematicFrame_, !show, this, kCinematicFadeDone);
}

// The state goes through kShowing or kHiding only when the fade time is above kFadeThreshold;
// otherwise it becomes kShown or kHidden within the call. A hide over 0.5 seconds gives kHiding
// first, and kHidden once the fades are done.
void GameUI::SetInterfaceShown(const bool show, const float fadeTime) {
    // Asked before the state is overwritten below, since the old state is what tells that fades of
    // an earlier call may still be running.
    if (interfaceState_ == kHiding || interfaceState_ == kShowing) StopFades();
    if (!show && chatBox_ != nullptr && chatBox_->shown()) chatBox_->SetShown(false);
    // Input changes when the call is made, not when the fade ends: during a slow hide the player
    // has already lost control. Showing returns to the standard mode, whatever mode was current
    // before.
    SetInputEnabled(show, true, true);
    if (Minimap* const minimap = panels_.minimap()) minimap->SetEnabled(show);
    if (fadeTime > kFadeThreshold) {
        interfaceState_ = show ? kShowing : kHiding;
        StartFades(show, fadeTime);
        return;
    }
    interfaceState_ = show ? kShown : kHidden;
    SetShownAtOnce(show);
    if (show) RequestRefresh(0);
}

void GameUI::ShowScriptDialog(LayoutFrame* const frame, const float x, const float y) {
    // A frame the root does not take ends hidden: up without the mode, the game would go on and
    // the interface take input under a dialog that waits for nothing. The dialog already up stays.
    ModalFrameMode* const modal = input_.modalFrameModeIfMade();
    // A refusal leaves the frame alone when it is already the current modal dialog; hiding it then
    // would leave the modal mode current with nothing to answer.
    const auto refuse = [this, frame, modal] {
        const bool up = modal != nullptr && frame == modal->frame() && input_.IsCurrentInputMode(modal);
        if (frame != nullptr && !up) frame->Hide();
    };
    if (NetIsReplayRecordActive() || modal == nullptr) return refuse();
    LayoutFrame* const previous = modal->frame();
    if (previous != nullptr && previous != frame) previous->Hide();
    if (GetCurrentRootFrame() != this || (frame != nullptr && view_.worldView() == nullptr)) return refuse();
    modal->SetFrame(frame);
    // A null frame is the way to take the dialog down: the previous one was hidden above and the
    // mode now holds none.
    if (frame == nullptr) return;
    constexpr FramePoint kCentre = 4;
    ClearFramePoints(*frame, false);
    SetFramePoint(*frame, kCentre, *view_.worldView(), kCentre, x, y, true);
    // Both ways of ending the dialog are reported to the modal mode, not to the root. They are
    // registered before the frame is shown, so no answer can come too early.
    frame->RegisterHandler(kModalFrameDoneEvent, modal, 0);
    frame->RegisterHandler(kModalFrameCancelledEvent, modal, 0);
    input_.SetInputMode(modal, true);
    frame->Show();
}

// hideModels counts only when switching off, as switching on shows the model frame in either case.
// restoreStandard counts only when switching on; without it no mode is set here.
void GameUI::SetInputEnabled(const bool enable, const bool hideModels, const bool restoreStandard) {
    if (enable) {
        if (restoreStandard) input_.SetInputMode(input_.standardMode(), true);
        if (RootModelFrame* const model = GetModelFrame(false)) model->Show();
        inputEnabled_ = 1;
        if (WorldFrame* const worldView = view_.worldView()) {
            worldView->SetCursorLocked(false);
            worldView->ClearHover();
            // The old hover was cleared, so a new lookup is marked as due for whatever lies under
            // the pointer now.
            worldView->SetHoverRefreshDue();
        }
        return;
    }
    if (WorldFrame* const worldView = view_.worldView()) worldView->ClearHover();
    // This leaves no mode current at all, not the standard one, so code that asks for the current
    // mode must allow for null while input is off.
    input_.LeaveCurrentMode();
    if (hideModels) {
        if (RootModelFrame* const model = GetModelFrame(false)) model->Hide();
    }
    if (WorldFrame* const worldView = view_.worldView()) worldView->SetCursorLocked(true);
    inputEnabled_ = 0;
    view_.hoverBars().HideAll();
}

// The chat box normally lives in the lower container, so it could not be seen while that is
// hidden. The state is asked as well because a container that is fading out still counts as
// visible.
bool GameUI::CanOpenChat() const {
    // Its hidden flags; its state bits are the container's own.
    return lowerContainer_ != nullptr && lowerContainer_->IsVisible() && interfaceState_ != kHiding;
}

// --- Docked frames ------------------------------------------------------------------------------

void GameUI::AnchorDocked(const std::size_t index) {
    LayoutFrame& frame = *dockedFrames_[index];
    ClearFramePoints(frame, false);
    if (index == 0) {
        SetFramePoint(frame, kTopRight, *view_.worldView(), kTopRight, kDockOffsetX, kDockOffsetY, true);
    } else {
        SetFramePoint(frame, kRightPoint, *dockedFrames_[index - 1], kLeftPoint, kDockGap, 0.0f, true);
    }
}

void GameUI::AnchorHeader() {
    if (dockedHeader_ == nullptr) return;
    ClearFramePoints(*dockedHeader_, false);
    if (dockedFrames_.empty()) {
        SetFramePoint(*dockedHeader_, kTopRight, *view_.worldView(), kTopRight, kDockOffsetX, kDockOffsetY,
                      true);
    } else {
        SetFramePoint(*dockedHeader_, kTopRight, *dockedFrames_.front(), kBottomRight, 0.0f, kHeaderGap, true);
    }
}

void GameUI::PushDockedFrame(LayoutFrame* const frame) {
    if (frame == nullptr || IsFrameDocked(frame)) return;
    dockedFrames_.emplace_back(frame);
    // The frame has to be in the list first, since AnchorDocked finds it and its neighbour by
    // index.
    AnchorDocked(dockedFrames_.size() - 1);
    // The header hangs from the first frame only, so later additions do not move it.
    if (dockedFrames_.size() == 1) AnchorHeader();
    frame->Show();
}

void GameUI::RemoveDockedFrame(LayoutFrame* const frame) {
    const auto found = std::find_if(dockedFrames_.begin(), dockedFrames_.end(),
                                    [frame](const RefPtr<LayoutFrame>& docked) { return docked.Get() == frame; });
    if (found == dockedFrames_.end()) return;
    const auto index = static_cast<std::size_t>(found - dockedFrames_.begin());
    // This reference keeps the frame alive past the erase, which drops the list's own, so that it
    // can still be hidden.
    const RefPtr<LayoutFrame> removed = *found;
    dockedFrames_.erase(found);
    removed->Hide();
    // After the erase the index names the frame that followed, the only one that hung from the
    // removed frame. With three docked and the first removed, the second becomes index 0 and moves
    // to the world view's corner, and the third still hangs from it.
    if (index < dockedFrames_.size()) AnchorDocked(index);
    AnchorHeader();
}

bool GameUI::IsFrameDocked(const LayoutFrame* const frame) const {
    return std::any_of(dockedFrames_.begin(), dockedFrames_.end(),
                       [frame](const RefPtr<LayoutFrame>& docked) { return docked.Get() == frame; });
}

void GameUI::SetDockedHeader(LayoutFrame* const frame) {
    // Setting the same header again must not hide it. The old one is hidden before Reset gives up
    // the reference to it.
    if (dockedHeader_ != nullptr && dockedHeader_.Get() != frame) dockedHeader_->Hide();
    dockedHeader_.Reset(frame);
    AnchorHeader();
    if (frame != nullptr) frame->Show();
}

}  // namespace tessera
