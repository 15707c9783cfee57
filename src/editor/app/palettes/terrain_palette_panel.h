#pragma once
// The terrain page: the map's tiles, the cliff steps and types, and the terrain brushes, each a
// group with its own check box; the groups' rules (brushes exclude tiles and cliffs, a group
// switched on again gets back what it had) are the groups' own. Its choice is a terrain record.

#include <array>
#include <cstdint>

#include "editor/app/palettes/palette_panel.h"
#include "editor/app/palettes/terrain_palette_groups.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetComboBox;
class WidgetListBox;
}  // namespace platform::toolkit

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

    const TerrainPaletteGroups& Groups() const { return groups_; }
    platform::toolkit::WidgetListBox& TileList() const { return *tiles_; }
    platform::toolkit::WidgetCheckBox& GroupBox(std::int32_t group) const {
        return *boxes_[static_cast<std::size_t>(group)];
    }

  private:
    // The controls show what the groups hold, without echoing back as a choice.
    void ShowGroups();
    void UserChanged();

    TerrainPaletteGroups groups_;
    std::array<platform::toolkit::WidgetCheckBox*, 3> boxes_{};
    platform::toolkit::WidgetListBox* tiles_ = nullptr;
    platform::toolkit::WidgetComboBox* cliffLevel_ = nullptr;
    platform::toolkit::WidgetComboBox* cliffType_ = nullptr;
    platform::toolkit::WidgetComboBox* brushes_ = nullptr;
};

}  // namespace tessera
