#pragma once
// The scenario dialog's forces page: at most six named forces, each with its players (moved
// between forces by dragging them in the tree) and five flags (a row of check boxes per force).
// Only while the map uses custom forces can they be changed.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/dialogs/controls/editor_table.h"
#include "editor/dialogs/scenario_page_base.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/tree_view.h"

namespace tessera {

inline constexpr int kForceColumns = 5;
// The flag bit of each column, and the column it depends on (-1: none): a column whose
// dependency's flag is clear is greyed and its own flag cleared.
inline constexpr std::uint32_t kForceColumnBits[kForceColumns] = {0x1, 0x2, 0x8, 0x10, 0x20};
inline constexpr int kForceColumnDependency[kForceColumns] = {-1, 0, -1, 2, 3};
// A new force's flags: allied, with shared vision.
inline constexpr std::uint32_t kNewForceFlags = 0x9;
// The data word of a force's tree node; a player's node holds the player's number.
inline constexpr std::intptr_t kForceNodeData = 0xFFFF;

class ForcesPage final : public TabPage {
  public:
    static constexpr int kCustomBoxLocal = 0;
    static constexpr int kOptionBoxLocal = 1;
    static constexpr int kTreeLocal = 2;
    static constexpr int kNewLocal = 3;
    static constexpr int kDeleteLocal = 4;
    static constexpr int kRenameLocal = 5;
    static constexpr int kScrollLocal = 6;
    static constexpr int kFirstColumnLocal = 7;

    struct Force {
        MapForce entry;
        platform::toolkit::TreeNode node = platform::toolkit::kNoNode;
        platform::toolkit::WidgetStatic* label = nullptr;
        std::array<platform::toolkit::WidgetCheckBox*, kForceColumns> boxes{};
    };

    ForcesPage(ScenarioDialog& dialog, int originX, int originY, int baseId);
    ~ForcesPage() override;

    void BuildForceNodes();
    void RebuildTree();
    void BuildRows();
    void RefreshCells();
    void UpdateColumnEnables(int force);
    void EnableAll();
    void UpdateButtons();
    void NewForce();
    void DeleteForce();
    void RenameForce();
    void MovePlayer(std::int32_t player, int force);
    void ReadNamesFromTree();
    void ReadPlayersFromTree();
    void OnCustomChanged();
    int ForceOfItem(platform::toolkit::TreeNode node) const;
    int CurrentForce() const;
    bool IsForceItem(platform::toolkit::TreeNode node) const;
    int OnDrag(const platform::toolkit::TreeDrag& drag);

    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    void Load(EditorWorkspace& workspace, const ScenarioSettings& settings) override;
    void Apply(EditorWorkspace& workspace, ScenarioSettings& settings) override;
    void RestoreDefaults() override;
    void OnShow() override;
    void OnHide() override;

    const std::vector<Force>& Forces() const { return forces_; }
    platform::toolkit::WidgetTreeView& Tree() const { return *tree_; }
    platform::toolkit::WidgetCheckBox& CustomBox() const { return *custom_; }
    platform::toolkit::WidgetButton& NewButton() const { return *new_; }
    platform::toolkit::WidgetButton& DeleteButton() const { return *delete_; }
    platform::toolkit::TreeNode PlayerNode(std::int32_t player) const;

  private:
    std::vector<Force> forces_;
    platform::toolkit::WidgetCheckBox* custom_ = nullptr;
    platform::toolkit::WidgetCheckBox* option_ = nullptr;
    platform::toolkit::WidgetTreeView* tree_ = nullptr;
    std::array<platform::toolkit::TreeNode, kMapPlayerSlots> playerNodes_{};
    platform::toolkit::WidgetButton* new_ = nullptr;
    platform::toolkit::WidgetButton* delete_ = nullptr;
    platform::toolkit::WidgetButton* rename_ = nullptr;
    std::unique_ptr<EditorTable> table_;
    bool building_ = true;
    bool resetting_ = false;
};

}  // namespace tessera
