#pragma once
// The scenario dialog: six pages behind a tab control that edit the map's players, their ally
// priorities, the forces, which unit, building and ability types each player may use and how far
// each upgrade is available. It loads a copy of the map's scenario settings; nothing reaches the
// map before OK, whose apply is one undo step.

#include <array>
#include <cstdint>
#include <memory>

#include "editor/app/dialog_base.h"
#include "editor/app/settings_dialogs.h"
#include "editor/dialogs/scenario_page_base.h"
#include "platform/toolkit/list_controls.h"

namespace tessera {

class AllyPriorityPage;
class ForcesPage;
class PlayerSettingsPage;
class UnitAvailabilityPage;
class UpgradeAvailabilityPage;

inline constexpr int kScenarioPageCount = 6;
inline constexpr int kScenarioTabControlId = 12;
inline constexpr int kScenarioPageButtonId = 13;
// The tabs in order.
enum ScenarioTab : int {
    kPlayersTab = 0,
    kAllyPrioritiesTab = 1,
    kForcesTab = 2,
    kUnitsTab = 3,
    kAbilitiesTab = 4,
    kUpgradesTab = 5,
};
// The tab commands 105 to 110 open the dialog on.
int ScenarioTabOfCommand(std::int32_t command);

class ScenarioDialog final : public DialogBase {
  public:
    ScenarioDialog();
    ~ScenarioDialog() override;

    void SelectTab(int index);
    int CurrentTab() const { return tabs_->GetValue(); }
    // Every page from the workspace's map.
    void LoadAll(EditorWorkspace& workspace);
    // Every page into a copy of the map's settings, in page order.
    ScenarioSettings CollectAll(EditorWorkspace& workspace);
    // The collected settings put into the map, as one undo step of the workspace's world view.
    void ApplyAll(EditorWorkspace& workspace);
    // Every page hears of the changed object types.
    void NotifyObjectDataChanged(const ObjectChangeList& changes);

    TabPage* Page(int index) const;
    PlayerSettingsPage* GetPlayerPage() const;
    AllyPriorityPage* GetAllyPriorityPage() const;
    ForcesPage* GetForcesPage() const;
    UnitAvailabilityPage* GetUnitAvailabilityPage() const;
    UpgradeAvailabilityPage* GetUpgradePage() const;
    platform::toolkit::WidgetTabControl& TabControl() const { return *tabs_; }
    platform::toolkit::WidgetButton& PageButton() const { return *pageButton_; }
    // A control event, as the window reports it.
    int SendControlEvent(const platform::toolkit::WidgetEvent& event) { return OnControlEvent(event); }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    void OnTabChanged();

    bool building_ = true;
    platform::toolkit::WidgetTabControl* tabs_ = nullptr;
    platform::toolkit::WidgetButton* pageButton_ = nullptr;
    std::array<std::unique_ptr<TabPage>, kScenarioPageCount> pages_;
};

// The main window's settings dialogs (the scenario dialog and the preferences), for
// `SettingsDialogPort`.
const SettingsDialogs& SettingsDialogMakers();

}  // namespace tessera
