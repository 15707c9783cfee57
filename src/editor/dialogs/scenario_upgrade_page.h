#pragma once
// The scenario dialog's upgrade page: per player and per level of every upgrade of a race, one of
// unavailable, available (the default, never stored) or researched at the start. A player's levels
// of one upgrade stay in order: researched ones first, then available, then unavailable.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/type_code.h"
#include "editor/dialogs/controls/editor_table.h"
#include "editor/dialogs/scenario_availability_page.h"
#include "editor/dialogs/scenario_page_base.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

// The text colour of a researched upgrade level's name.
inline constexpr std::uint32_t kResearchedUpgradeColor = 0xFF800080u;

class UpgradeAvailabilityPage final : public TabPage {
  public:
    static constexpr int kCustomBoxLocal = 0;
    static constexpr int kPlayerListLocal = 1;
    static constexpr int kSelectAllLocal = 2;
    static constexpr int kRaceLocal = 3;
    static constexpr int kScrollLocal = 4;
    static constexpr int kFirstRowLocal = 5;

    struct Row {
        TypeCode code = 0;
        std::int32_t level = 0;
        platform::toolkit::WidgetBitmapButton* icon = nullptr;
        platform::toolkit::WidgetStatic* name = nullptr;
        platform::toolkit::WidgetComboBox* state = nullptr;
    };

    UpgradeAvailabilityPage(ScenarioDialog& dialog, int originX, int originY, int baseId);
    ~UpgradeAvailabilityPage() override;

    std::int32_t GetState(std::int32_t player, TypeCode code, std::int32_t level) const;
    void SetState(std::int32_t player, TypeCode code, std::int32_t level, std::int32_t state);
    void Compact();
    // Puts the player's other levels of the upgrade in order around the level just set.
    void FixLevels(std::int32_t player, TypeCode code, std::int32_t level);
    void MakeAvailable(std::int32_t player, TypeCode code, std::int32_t level, bool on);
    void MakeResearched(std::int32_t player, TypeCode code, std::int32_t level, bool on);
    std::vector<SelectedPlayer> SelectedPlayers() const;
    void UpdateCombos();
    void UpdateLabelColors();
    void OnStateChanged(int row);
    void RebuildRows();
    void RefreshPlayerList();
    int CurrentRace() const;
    void SelectRace(std::int32_t race);
    void SelectRaceOfSinglePlayer();
    void OnCustomChanged();
    // The upgrade's level count (the data's, at least 1).
    static int LevelCount(TypeCode code);

    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    void Load(EditorWorkspace& workspace, const ScenarioSettings& settings) override;
    void Apply(EditorWorkspace& workspace, ScenarioSettings& settings) override;
    void RestoreDefaults() override;
    void OnShow() override;
    void OnHide() override;

    const std::vector<MapCodeEntryA>& Entries() const { return entries_; }
    const std::vector<Row>& Rows() const { return rows_; }
    platform::toolkit::WidgetCheckBox& CustomBox() const { return *custom_; }
    platform::toolkit::WidgetListBox& PlayerList() const { return *players_; }
    platform::toolkit::WidgetComboBox& RaceList() const { return *race_; }

  private:
    std::vector<MapCodeEntryA> entries_;
    platform::toolkit::WidgetCheckBox* custom_ = nullptr;
    platform::toolkit::WidgetListBox* players_ = nullptr;
    platform::toolkit::WidgetButton* selectAll_ = nullptr;
    platform::toolkit::WidgetComboBox* race_ = nullptr;
    std::unique_ptr<EditorTable> table_;
    std::vector<SelectedPlayer> listPlayers_;
    bool building_ = true;
    std::vector<Row> rows_;
};

}  // namespace tessera
