/*
 * Switches the game between input modes, of which at most one is current, and keeps suspended ones
 * on a stack. SetInputMode leaves the old mode, may push it, and enters the new one; a refused
 * entry falls back through PopInputMode, which calls SetInputMode again with the mode below. The
 * stack and the current mode are plain pointers, while the reference members filled by Build keep
 * the modes alive. The remaining methods answer the selection controller's questions through the
 * root.
 */
#include "ui/game/input/game_input.h"

#include <algorithm>

#include "ui/frames/frame_input.h"
#include "ui/game/game_ui.h"

namespace tessera {

using platform::objects::RefPtr;

GameInput::GameInput(GameUI& root) : root_(root) {}

GameInput::~GameInput() {
    // The plain pointers are dropped before the members that own the modes are released; no mode's
    // Leave is called here.
    modeStack_.clear();
    currentMode_ = nullptr;
}

void GameInput::Build() {
    standardMode_ = RefPtr<StandardInputMode>(new StandardInputMode(root_));
    targetingMode_ = RefPtr<TargetingMode>(new TargetingMode(root_));
    dragSelectMode_ = RefPtr<DragSelectMode>(new DragSelectMode(root_));
    cameraDragMode_ = RefPtr<CameraDragMode>(new CameraDragMode(root_));
    signalMode_ = RefPtr<SignalMode>(new SignalMode(root_));
    placementMode_ = RefPtr<PlacementMode>(new PlacementMode(root_));
    modalFrameMode_ = RefPtr<ModalFrameMode>(new ModalFrameMode(root_));
    // The controller gets this object as its host, so its calls come back to the SelectionHost
    // methods below.
    selectionController_ = std::make_unique<SelectionController>(*this);
    commandCard_ = std::make_unique<CommandCard>();
}

void GameInput::SetInputMode(InputMode* const mode, const bool push) {
    // Focus is cleared even when the mode is already current and nothing else happens.
    SetFocus(nullptr, false, 0, nullptr);
    if (mode == currentMode_) return;
    // Held: leaving or entering may drop the last other reference.
    const RefPtr<InputMode> keep(mode);
    if (currentMode_ != nullptr) {
        InputMode* const leaving = currentMode_;
        leaving->Leave();
        // A stacked mode has already had its Leave, so returning to it runs Enter again.
        if (push && leaving->MayBeStacked()) modeStack_.push_back(leaving);
        // Left: nothing the new mode's entry does may leave it a second time.
        currentMode_ = nullptr;
    }
    if (mode != nullptr) {
        // The root hears of a modal mode before its Enter, so also when that entry is then
        // refused.
        if (mode->IsModal()) root_.ModalModeEntering(*mode);
        if (!mode->Enter()) {
            currentMode_ = nullptr;
            // Example: targeting is pushed over the standard mode and refuses. The standard mode
            // comes off the stack and is entered again. Each refusal shortens the stack, so the
            // fallback ends at the latest with no mode current.
            PopInputMode();
            return;
        }
    }
    currentMode_ = mode;
    root_.InputModeEntered(mode);
}

void GameInput::PopInputMode() {
    // Taken off first: a mode below that refuses in turn pops the next one, never itself again.
    if (modeStack_.empty()) {
        // Nothing is suspended, so the current mode leaves and none replaces it.
        SetInputMode(nullptr, false);
        return;
    }
    InputMode* const below = modeStack_.back();
    modeStack_.pop_back();
    SetInputMode(below, false);
}

InputMode* GameInput::GetStackedInputMode() const {
    return modeStack_.empty() ? nullptr : modeStack_.back();
}

bool GameInput::IsInputModeStacked(const InputMode* const mode) const {
    return std::find(modeStack_.begin(), modeStack_.end(), mode) != modeStack_.end();
}

bool GameInput::IsStandardModeCurrent() const {
    return currentMode_ == standardMode_.Get();
}

bool GameInput::IsTargetingModeCurrent() const {
    return currentMode_ == targetingMode_.Get();
}

bool GameInput::IsDragSelectModeCurrent() const {
    return currentMode_ == dragSelectMode_.Get();
}

bool GameInput::IsPlacementModeCurrent() const {
    // Before Build both pointers are null and would compare equal, hence the extra test.
    return placementMode_ != nullptr && currentMode_ == placementMode_.Get();
}

void GameInput::LeaveCurrentMode() {
    if (currentMode_ != nullptr) currentMode_->Leave();
    currentMode_ = nullptr;
}

void GameInput::LeaveAllModes() {
    LeaveCurrentMode();
    // The stacked modes already left when they were suspended, so they are only forgotten.
    modeStack_.clear();
}

// --- SelectionHost ------------------------------------------------------------------------------

WorldFrame* GameInput::SelectionView() const {
    return root_.view().worldView();
}

void GameInput::CursorPosition(float& x, float& y) const {
    const FrameMouseEvent& last = GetLastMouseMove();
    x = last.x;
    y = last.y;
}

void GameInput::ObserveWidget(const ObjectHandle& widget) {
    root_.view().SetObservedWidget(widget);
}

void GameInput::SelectionChanged() {
    root_.RequestRefresh(0);
    root_.MarkCommandCardDirty();
}

}  // namespace tessera
