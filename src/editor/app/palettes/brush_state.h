#pragma once
// The painting settings that every tool palette shares: brush size and shape, the no-choice flag
// (nothing to paint or place is chosen, so clicks select), an index choice, and the doodad
// placement toggle and mode. The brush commands (161 to 179) arrive here from the dispatcher;
// the owner hears of every change, so the world view's tool and the menus follow.

#include <cstdint>
#include <functional>
#include <memory>

#include "editor/app/menu_builder.h"
#include "world/editor_layer.h"

namespace tessera {

struct ChoiceRecord;
struct ToolRecord;
class ToolPaletteSet;

inline constexpr std::int32_t kCommandToggleNoChoice = 161;
inline constexpr std::int32_t kCommandSetNoChoice = 162;
inline constexpr std::int32_t kCommandFirstBrushSize = 163;
inline constexpr std::int32_t kCommandLastBrushSize = 170;
inline constexpr std::int32_t kCommandRoundBrush = 171;
inline constexpr std::int32_t kCommandSquareBrush = 172;
inline constexpr std::int32_t kCommandOtherBrushShape = 173;
inline constexpr std::int32_t kCommandTogglePlacement = 174;
inline constexpr std::int32_t kCommandFirstPlacementMode = 175;
inline constexpr std::int32_t kCommandLastPlacementMode = 179;

class BrushState final : public DispatcherClient {
  public:
    BrushState() = default;
    ~BrushState() override { Attach(nullptr); }

    int HandleCommand(std::int32_t command, void* data, std::unique_ptr<UndoAction>& undo) override;
    // Unknown for commands outside 161..179; every command disabled without a workspace.
    CommandState GetCommandState(std::int32_t command) const;

    // -1 for none; any other index clears the no-choice flag (and tells nobody).
    void SetIndexChoice(std::int32_t index);
    std::int32_t IndexChoice() const { return indexChoice_; }
    // Sizes of 0 or less are ignored.
    void SetBrushSize(std::int32_t size);
    std::int32_t BrushSize() const { return brushSize_; }
    void SetBrushShape(std::int32_t shape);
    std::int32_t BrushShape() const { return brushShape_; }
    // A set flag also drops the index choice.
    void SetNoChoice(bool on);
    bool NoChoice() const { return noChoice_; }
    void SetPlacementOptions(bool toggle, std::int32_t mode);
    bool PlacementToggle() const { return placementToggle_; }
    std::int32_t PlacementMode() const { return placementMode_; }

    void SetHasWorkspace(bool on) { hasWorkspace_ = on; }
    // After every change, and after every handled command.
    void SetChangeCallback(std::function<void()> callback) { changed_ = std::move(callback); }

    // The palettes whose pages hear of no-choice, shape, size and placement changes (null: none).
    void SetPaletteSet(ToolPaletteSet* palettes) { palettes_ = palettes; }
    // The brush words of a choice, and an index choice when one is set.
    void FillChoice(ChoiceRecord& record) const;

    // The brush words of a tool record.
    void FillTool(ToolRecord& tool) const;

  private:
    void Changed() const {
        if (changed_) changed_();
    }

    std::int32_t indexChoice_ = -1;
    std::int32_t brushSize_ = 1;
    std::int32_t brushShape_ = 0;
    bool placementToggle_ = true;
    std::int32_t placementMode_ = 4;
    bool noChoice_ = false;
    bool hasWorkspace_ = false;
    ToolPaletteSet* palettes_ = nullptr;
    std::function<void()> changed_;
};

}  // namespace tessera
