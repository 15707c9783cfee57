#pragma once
// The terrain page: the map's tiles (with the blight, its picture on its button, and the two
// boundary entries as buttons), the cliff steps and actions and types, and the terrain brushes,
// each a group with its own check box; the groups' rules (brushes exclude tiles and cliffs, a group
// switched on again gets back what it had) are the groups' own. Below them the brush size and
// shape lists, which go to the brush state. Its choice is a terrain record.

#include <array>
#include <cstdint>
#include <vector>

#include "editor/app/palettes/palette_panel.h"
#include "editor/app/palettes/terrain_palette_groups.h"

namespace tessera {

namespace platform::toolkit {
class Control;
class WidgetCheckBox;
class WidgetComboBox;
class WidgetImageButton;
class WidgetListBox;
}  // namespace platform::toolkit

// The brush sizes of the size list's entries.
inline constexpr std::array<std::int32_t, 5> kTerrainBrushSizes{1, 2, 4, 6, 8};

class TerrainPalettePanel final : public PalettePanel {
  public:
    TerrainPalettePanel(platform::toolkit::WidgetWindow& parent, int originX, int originY);
    ~TerrainPalettePanel() override;

    void GetChoice(ChoiceRecord& record) const override;
    void ApplyChoice(const ChoiceRecord& record, std::int32_t flag) override;
    void ResetChoice() override;
    void ClearChoice(bool notify) override;
    std::int32_t IsNoChoice() const override;
    void Resize(int width, int height) override;
    void SetActive(bool active) override;
    void OnWorkspaceChanged(EditorWorkspace* previous) override;
    // The size list's entry of that size (none when the table has no such size).
    void SetBrushSize(std::int32_t size) override;
    void SetBrushShape(std::int32_t shape) override;
    // -1 without a selected size.
    std::int32_t GetBrushSize() const override;
    std::int32_t GetBrushShape() const override;
    // The size entries' texts follow the brush state's shape.
    int OnBrushStateChanged() override;

    const TerrainPaletteGroups& Groups() const { return groups_; }
    platform::toolkit::WidgetListBox& TileList() const { return *tiles_; }
    platform::toolkit::WidgetCheckBox& GroupBox(std::int32_t group) const {
        return *boxes_[static_cast<std::size_t>(group)];
    }
    // Buttons 0 to 2 of the tile group (blight, the boundary entries) or the cliff group (actions).
    platform::toolkit::WidgetImageButton& TileButton(std::int32_t button) const {
        return *tileButtons_[static_cast<std::size_t>(button)];
    }
    platform::toolkit::WidgetImageButton& CliffButton(std::int32_t button) const {
        return *cliffButtons_[static_cast<std::size_t>(button)];
    }
    platform::toolkit::WidgetComboBox& CliffLevels() const { return *cliffLevel_; }
    platform::toolkit::WidgetComboBox& SizeList() const { return *sizes_; }
    platform::toolkit::WidgetComboBox& ShapeList() const { return *shapes_; }

  private:
    // The controls show what the groups hold, without echoing back as a choice.
    void ShowGroups();
    void UserChanged();
    void FillSizeList();
    // Every control of the page, for showing, hiding and destroying them together.
    std::vector<platform::toolkit::Control*> Controls() const;
    void ShowBlightPicture();

    TerrainPaletteGroups groups_;
    std::array<platform::toolkit::WidgetCheckBox*, 3> boxes_{};
    platform::toolkit::WidgetListBox* tiles_ = nullptr;
    platform::toolkit::WidgetComboBox* cliffLevel_ = nullptr;
    platform::toolkit::WidgetComboBox* cliffType_ = nullptr;
    platform::toolkit::WidgetComboBox* brushes_ = nullptr;
    // The blight's button shows the tileset's blight; the others their texts.
    std::array<platform::toolkit::WidgetImageButton*, 3> tileButtons_{};
    std::array<platform::toolkit::WidgetImageButton*, 3> cliffButtons_{};
    platform::toolkit::WidgetComboBox* sizes_ = nullptr;
    platform::toolkit::WidgetComboBox* shapes_ = nullptr;
};

}  // namespace tessera
