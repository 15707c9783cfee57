#pragma once
// The scenario dialog's ally priority page: for the selected user player, how it ranks every other
// user player (none, low or high). By default the map works the priorities out from the start
// locations; only with the custom box checked can they be changed here.

#include <array>
#include <cstdint>
#include <vector>

#include "editor/dialogs/scenario_page_base.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

enum AllyPriority : int { kPriorityNone = 0, kPriorityLow = 1, kPriorityHigh = 2 };

class AllyPriorityPage final : public TabPage {
  public:
    static constexpr int kPlayerListLocal = 0;
    static constexpr int kCustomBoxLocal = 1;
    static constexpr int kFirstPriorityLocal = 2;

    struct Row {
        bool hasData = false;
        bool isUserPlayer = false;
        std::uint32_t lowMask = 0;
        std::uint32_t highMask = 0;
        platform::toolkit::WidgetBitmapButton* swatch = nullptr;
        platform::toolkit::WidgetStatic* name = nullptr;
        platform::toolkit::WidgetBitmapButton* icon = nullptr;
        platform::toolkit::WidgetComboBox* priority = nullptr;
    };

    AllyPriorityPage(ScenarioDialog& dialog, int originX, int originY, int baseId);

    void RebuildPlayerList();
    void Refresh();
    void UpdateIcon(int slot);
    void OnPriorityChanged(int slot);
    void OnCustomChanged();
    void ResetToComputed();
    void SetRowsFromPlayers(const std::vector<MapPlayer>& players);
    void AddRow(int slot, const std::vector<MapPlayer>& players);
    void DropRow(int slot);

    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    void Load(EditorWorkspace& workspace, const ScenarioSettings& settings) override;
    void Apply(EditorWorkspace& workspace, ScenarioSettings& settings) override;
    void RestoreDefaults() override;
    void OnShow() override;

    const Row& RowOf(int slot) const { return rows_[static_cast<std::size_t>(slot)]; }
    platform::toolkit::WidgetListBox& PlayerList() const { return *players_; }
    platform::toolkit::WidgetCheckBox& CustomBox() const { return *custom_; }
    // The player of a list row; -1 outside the list.
    std::int32_t PlayerOfListRow(int row) const;

  private:
    // The player page's players, with the priorities the map would work out for them.
    std::vector<MapPlayer> ComputedPlayers() const;

    platform::toolkit::WidgetListBox* players_ = nullptr;
    platform::toolkit::WidgetCheckBox* custom_ = nullptr;
    std::array<Row, kMapPlayerSlots> rows_;
    std::vector<std::int32_t> listIndexes_;
    bool building_ = true;
    EditorWorkspace* workspace_ = nullptr;
};

}  // namespace tessera
