#pragma once
// The scenario dialog's players page: the twelve player slots as rows (name, colour, race,
// controller and the row's flag). A slot is used while its controller is not 0; at least one used
// slot keeps controller 1. The other pages read the players as this page shows them now.

#include <array>
#include <vector>

#include "editor/dialogs/scenario_page_base.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

// The race values the race lists offer, in entry order (race 5 is not offered).
inline constexpr std::int32_t kOfferedRaces[] = {1, 2, 3, 4, 6};
inline constexpr int kOfferedRaceCount = 5;
inline constexpr int kControllerKinds = 5;
inline constexpr std::size_t kPlayerNameLimit = 32;
// The entry of a race value in the race lists; -1 for a race not offered.
int RaceEntry(std::int32_t race);

class PlayerSettingsPage final : public TabPage {
  public:
    // Local numbers of row p's controls: i = p + 2 plus these.
    static constexpr int kNameBase = 2;
    static constexpr int kColorBase = 14;
    static constexpr int kRaceBase = 26;
    static constexpr int kControllerBase = 38;
    static constexpr int kFlagBase = 50;

    PlayerSettingsPage(ScenarioDialog& dialog, int originX, int originY, int baseId);

    // The used slots as the controls show them now (start positions and priority masks 0).
    std::vector<MapPlayer> CollectPlayers() const;
    void FillFromPlayers(const std::vector<MapPlayer>& players);
    void EnableRows();
    // Puts the row's controller back to 1 when no row has controller 1 any more.
    void EnsureUserPlayer(int row);

    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    void Load(EditorWorkspace& workspace, const ScenarioSettings& settings) override;
    void Apply(EditorWorkspace& workspace, ScenarioSettings& settings) override;
    void RestoreDefaults() override;

    platform::toolkit::WidgetEdit& NameEdit(int row) const {
        return *rows_[static_cast<std::size_t>(row)].name;
    }
    platform::toolkit::WidgetComboBox& RaceList(int row) const {
        return *rows_[static_cast<std::size_t>(row)].race;
    }
    platform::toolkit::WidgetComboBox& ControllerList(int row) const {
        return *rows_[static_cast<std::size_t>(row)].controller;
    }
    platform::toolkit::WidgetCheckBox& FlagBox(int row) const {
        return *rows_[static_cast<std::size_t>(row)].flag;
    }

  private:
    struct Row {
        platform::toolkit::WidgetEdit* name = nullptr;
        platform::toolkit::WidgetBitmapButton* colour = nullptr;
        platform::toolkit::WidgetComboBox* race = nullptr;
        platform::toolkit::WidgetComboBox* controller = nullptr;
        platform::toolkit::WidgetCheckBox* flag = nullptr;
    };
    std::array<Row, kMapPlayerSlots> rows_;
};

}  // namespace tessera
