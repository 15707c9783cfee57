/*
 * Keeps the shared brush settings and turns the brush commands into changes of them. Commands go
 * through the same setters that other code calls directly. A setter stores its value and then runs
 * the change callback, and some setters tell the attached palettes in between. The menu side reads
 * the same fields to decide the check marks, and the two fill methods copy them into records for
 * the tools.
 */
#include "editor/app/palettes/brush_state.h"

#include "editor/app/palettes/palette_choice.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/document/tool_record.h"

namespace tessera {

namespace {

// Placement modes of the commands 175 to 179, in command order.
constexpr std::int32_t kPlacementModes[] = {0, 4, 3, 2, 1};

}  // namespace

// The flag and an index exclude each other: SetNoChoice(true) drops the index to -1, and a real
// index clears the flag here. The flag is cleared before the equality test and without a
// ClearChoice call to the palettes.
void BrushState::SetIndexChoice(const std::int32_t index) {
    if (index != -1) noChoice_ = false;
    if (index == indexChoice_) return;
    indexChoice_ = index;
    Changed();
}

// There is no upper limit here. A size of 12 is stored, and then none of the eight size commands
// shows a check.
void BrushState::SetBrushSize(const std::int32_t size) {
    if (size <= 0 || size == brushSize_) return;
    brushSize_ = size;
    Changed();
}

void BrushState::SetBrushShape(const std::int32_t shape) {
    if (shape == brushShape_) return;
    brushShape_ = shape;
    if (palettes_ != nullptr) palettes_->SetBrushShape(shape);
    Changed();
}

void BrushState::SetNoChoice(const bool on) {
    if (on == noChoice_) return;
    noChoice_ = on;
    if (on) indexChoice_ = -1;
    if (palettes_ != nullptr) palettes_->ClearChoice(on);
    Changed();
}

// Has no equality test, so the callback runs even when both values stay the same.
void BrushState::SetPlacementOptions(const bool toggle, const std::int32_t mode) {
    placementToggle_ = toggle;
    placementMode_ = mode;
    Changed();
}

int BrushState::HandleCommand(const std::int32_t command, void* /*data*/,
                              std::unique_ptr<UndoAction>& /*undo*/) {
    if (command == kCommandToggleNoChoice) {
        SetNoChoice(!noChoice_);
        indexChoice_ = -1;
    } else if (command == kCommandSetNoChoice) {
        if (!noChoice_) SetNoChoice(true);
    } else if (command >= kCommandFirstBrushSize && command <= kCommandLastBrushSize) {
        // Command 167 gives 167 - 163 + 1 = 5.
        SetBrushSize(command - kCommandFirstBrushSize + 1);
        // SetBrushSize does not tell the palettes, unlike SetBrushShape, so the command does it
        // here.
        if (palettes_ != nullptr) palettes_->SetBrushSize(brushSize_);
    } else if (command == kCommandRoundBrush || command == kCommandSquareBrush) {
        SetBrushShape(command == kCommandRoundBrush ? 0 : 1);
    } else if (command == kCommandOtherBrushShape) {
        // A shape other than round or square is left as it is.
        if (brushShape_ == 0 || brushShape_ == 1) SetBrushShape(1 - brushShape_);
    } else if (command == kCommandTogglePlacement) {
        SetPlacementOptions(!placementToggle_, placementMode_);
    } else if (command >= kCommandFirstPlacementMode && command <= kCommandLastPlacementMode) {
        SetPlacementOptions(placementToggle_, kPlacementModes[command - kCommandFirstPlacementMode]);
    } else {
        // Returning here skips the callback, so a command of another client leaves no trace.
        return 0;
    }
    // True for commands 174 to 179 only. Both values go out together, since either may have
    // changed and SetPlacementOptions tells only the callback.
    if (palettes_ != nullptr && command >= kCommandTogglePlacement)
        palettes_->SetPlacementOptions(placementToggle_, placementMode_);
    // Runs in addition to the setter's own call, so one command can reach the callback twice.
    Changed();
    return 1;
}

CommandState BrushState::GetCommandState(const std::int32_t command) const {
    // The range test comes before the workspace test, so a foreign command is reported as unknown
    // rather than disabled. It also bounds the table index used for the placement modes below.
    if (command < kCommandToggleNoChoice || command > kCommandLastPlacementMode) return {true, false, false};
    if (!hasWorkspace_) return {false, false, true};
    bool checked = false;
    if (command == kCommandToggleNoChoice) {
        checked = noChoice_;
    } else if (command >= kCommandFirstBrushSize && command <= kCommandLastBrushSize) {
        checked = brushSize_ == command - kCommandFirstBrushSize + 1;
    } else if (command == kCommandRoundBrush || command == kCommandSquareBrush) {
        checked = brushShape_ == (command == kCommandRoundBrush ? 0 : 1);
    } else if (command == kCommandTogglePlacement) {
        checked = placementToggle_;
    } else if (command >= kCommandFirstPlacementMode) {
        // With the initial mode 4 only command 176 is checked. Commands 162 and 173 match no
        // branch and stay unchecked.
        checked = placementMode_ == kPlacementModes[command - kCommandFirstPlacementMode];
    }
    return {true, checked, true};
}

void BrushState::FillChoice(ChoiceRecord& record) const {
    record.brushSize = brushSize_;
    record.brushShape = brushShape_;
    // Without an index the record's kind and values stay as the caller set them.
    if (indexChoice_ == -1) return;
    record.kind = kChoiceIndex;
    record.values[0] = indexChoice_;
}

void BrushState::FillTool(ToolRecord& tool) const {
    tool.brushSize = brushSize_;
    tool.brushShape = brushShape_;
}

}  // namespace tessera
