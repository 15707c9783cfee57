#pragma once
// The running game's input: the input modes of the interface root and the stack of suspended
// ones, the selection controller, the command card and the pointer hold of the modes that own the
// pointer. The root owns it for the game's length; callers reach it through root->input().

#include <memory>
#include <vector>

#include "platform/objects/ref_object.h"
#include "ui/frames/pointer_hold.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/selection_controller.h"

namespace tessera {

class CameraDragMode;
class CommandCard;
class DragSelectMode;
class GameUI;
class InputMode;
class ModalFrameMode;
class PlacementMode;
class SelectionController;
class SignalMode;
class StandardInputMode;
class TargetingMode;

// The selection controller's host: what the controller needs of the interface around it.
class GameInput final : public SelectionHost {
  public:
    explicit GameInput(GameUI& root);
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;
    ~GameInput();

    // Makes the modes, the selection controller and the command card over the root.
    void Build();

    // --- Input modes. ---
    // The mode becomes current; with push the one it replaces waits on the stack (when it may).
    // A mode that refuses to enter pops the next one below.
    void SetInputMode(InputMode* mode, bool push);
    void PopInputMode();
    InputMode* GetStackedInputMode() const;
    bool IsCurrentInputMode(const InputMode* mode) const { return currentMode_ == mode; }
    bool IsInputModeStacked(const InputMode* mode) const;
    InputMode* CurrentInputMode() const { return currentMode_; }
    // The current mode leaves and none is current (input switched off); the stack stays.
    void LeaveCurrentMode();
    // The current mode leaves and the stack is forgotten (the root's close).
    void LeaveAllModes();

    StandardInputMode* standardMode() const { return standardMode_.Get(); }
    TargetingMode& targetingMode() { return *targetingMode_; }
    DragSelectMode& dragSelectMode() { return *dragSelectMode_; }
    CameraDragMode& cameraDragMode() { return *cameraDragMode_; }
    SignalMode& signalMode() { return *signalMode_; }
    PlacementMode& placementMode() { return *placementMode_; }
    ModalFrameMode& modalFrameMode() { return *modalFrameMode_; }
    bool IsStandardModeCurrent() const;
    bool IsTargetingModeCurrent() const;
    bool IsDragSelectModeCurrent() const;
    bool IsPlacementModeCurrent() const;
    // Null before Build.
    ModalFrameMode* modalFrameModeIfMade() const { return modalFrameMode_.Get(); }
    TargetingMode* targetingModeIfMade() const { return targetingMode_.Get(); }
    PlacementMode* placementModeIfMade() const { return placementMode_.Get(); }

    SelectionController& selectionController() { return *selectionController_; }
    SelectionController* selectionControllerIfMade() const { return selectionController_.get(); }
    CommandCard& commandCard() { return *commandCard_; }
    CommandCard* commandCardIfMade() const { return commandCard_.get(); }
    // What the command card reports of each button; until the reporters of the abilities exist,
    // the standard one.
    void SetCommandReporter(CommandReporter* reporter) { commandReporter_ = reporter; }
    CommandReporter& commandReporter() const { return *commandReporter_; }
    // Raised by the camera drag, the drag box and the modal modes while they own the pointer.
    PointerHold& pointerHold() override { return pointerHold_; }

    // --- SelectionHost. ---
    WorldFrame* SelectionView() const override;
    void CursorPosition(float& x, float& y) const override;
    void ObserveWidget(const ObjectHandle& widget) override;
    void SelectionChanged() override;

  private:
    GameUI& root_;
    InputMode* currentMode_ = nullptr;
    std::vector<InputMode*> modeStack_;
    PointerHold pointerHold_;
    platform::objects::RefPtr<StandardInputMode> standardMode_;
    platform::objects::RefPtr<TargetingMode> targetingMode_;
    platform::objects::RefPtr<DragSelectMode> dragSelectMode_;
    platform::objects::RefPtr<CameraDragMode> cameraDragMode_;
    platform::objects::RefPtr<SignalMode> signalMode_;
    platform::objects::RefPtr<PlacementMode> placementMode_;
    platform::objects::RefPtr<ModalFrameMode> modalFrameMode_;
    std::unique_ptr<SelectionController> selectionController_;
    std::unique_ptr<CommandCard> commandCard_;
    StandardCommandReporter standardReporter_;
    CommandReporter* commandReporter_ = &standardReporter_;
};

}  // namespace tessera
