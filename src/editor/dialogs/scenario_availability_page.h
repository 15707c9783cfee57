#pragma once
// The scenario dialog's availability pages: which unit, hero and building types (and, on the
// ability page, which ability types) each player may use. Both edit the map's disabled-type list,
// {players, code} entries, each only the entries of its own data table. A type's box shows a state
// only when every selected player agrees; otherwise it is undetermined until clicked.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "editor/dialogs/controls/editor_table.h"
#include "editor/dialogs/scenario_page_base.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

struct SelectedPlayer {
    std::int32_t player = 0;
    std::int32_t race = 0;
};

// The availability pages' player lists: the rows of the players, the first selected, and the
// player of each row.
std::vector<SelectedPlayer> FillPlayerList(platform::toolkit::WidgetListBox& list,
                                           const std::vector<MapPlayer>& players);
std::vector<SelectedPlayer> SelectedListPlayers(const platform::toolkit::WidgetListBox& list,
                                                const std::vector<SelectedPlayer>& rowPlayers);
// The availability pages' race list: the chosen race (as the tables count races, −1 for none),
// and choosing the entry of a race; false when the race is not offered or already chosen.
int ChosenOfferedRace(const platform::toolkit::WidgetComboBox& list);
bool ChooseOfferedRace(platform::toolkit::WidgetComboBox& list, std::int32_t race);

class UnitAvailabilityPage : public TabPage {
  public:
    static constexpr int kCustomBoxLocal = 0;
    static constexpr int kPlayerListLocal = 1;
    static constexpr int kSelectAllLocal = 2;
    static constexpr int kRaceLocal = 3;
    static constexpr int kCategoryLocal = 4;
    static constexpr int kScrollLocal = 5;
    static constexpr int kFirstRowLocal = 6;

    struct Row {
        TypeCode code = 0;
        platform::toolkit::WidgetBitmapButton* icon = nullptr;
        platform::toolkit::WidgetStatic* name = nullptr;
        platform::toolkit::WidgetCheckBox* box = nullptr;
    };

    UnitAvailabilityPage(ScenarioDialog& dialog, int originX, int originY, int baseId);
    ~UnitAvailabilityPage() override;

    bool IsAllowed(std::int32_t player, TypeCode code) const;
    void SetAllowed(std::int32_t player, TypeCode code, bool allowed);
    void Compact();
    std::vector<SelectedPlayer> SelectedPlayers() const;
    // The race drop-down's race value less one; -1 without a selection.
    int CurrentRace() const;
    void SelectRace(std::int32_t race);
    void SelectRaceOfSinglePlayer();
    void FillCategories();
    void RefreshPlayerList();
    void RebuildRows();
    void UpdateChecks();
    void UpdateRowLabels();
    void ToggleRow(int row);
    void OnCustomChanged();

    void Init() override;
    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    // The map's types may have changed, come or gone: the rows are listed again.
    void OnObjectDataChanged(const ObjectChangeList& /*changes*/) override { RebuildRows(); }
    void Load(EditorWorkspace& workspace, const ScenarioSettings& settings) override;
    void Apply(EditorWorkspace& workspace, ScenarioSettings& settings) override;
    void RestoreDefaults() override;
    void OnShow() override;
    void OnHide() override;

    const std::vector<MapCodeEntryB>& Entries() const { return entries_; }
    const std::vector<Row>& Rows() const { return rows_; }
    platform::toolkit::WidgetCheckBox& CustomBox() const { return *custom_; }
    platform::toolkit::WidgetListBox& PlayerList() const { return *players_; }
    platform::toolkit::WidgetComboBox& RaceList() const { return *race_; }
    platform::toolkit::WidgetComboBox& CategoryList() const { return *category_; }
    bool RowsOutdated() const { return rowsOutdated_; }

  protected:
    // The hooks the ability page changes.
    virtual const char* TitleKey() const { return "SCENARIO_UNITS_CUSTOM"; }
    virtual const char* ConfirmKey() const { return "SCENARIO_UNITS_CUSTOM_OFF"; }
    virtual std::uint32_t MapFlag() const { return kMapFlagCustomUnits; }
    virtual bool HasRaceSelector() const { return true; }
    virtual int CategoryCount() const { return 4; }
    virtual std::string CategoryName(int index) const;
    virtual const char* CategoryLabelKey() const { return "SCENARIO_UNITS_CATEGORY_NOTE"; }
    // The codes of the race index and category, sorted by name. Abilities: 0 the heroes', 1 the
    // units' (item abilities are not listed).
    virtual std::vector<TypeCode> ListCodes(int race, int category) const;
    virtual std::string Name(TypeCode code) const;
    virtual std::string IconPath(TypeCode code) const;
    virtual std::string Description(TypeCode code) const;
    virtual bool HasCode(TypeCode code) const;

  private:
    std::vector<MapCodeEntryB> entries_;
    platform::toolkit::WidgetCheckBox* custom_ = nullptr;
    platform::toolkit::WidgetListBox* players_ = nullptr;
    platform::toolkit::WidgetButton* selectAll_ = nullptr;
    platform::toolkit::WidgetComboBox* race_ = nullptr;
    platform::toolkit::WidgetComboBox* category_ = nullptr;
    std::unique_ptr<EditorTable> table_;
    platform::toolkit::WidgetStatic* raceLabel_ = nullptr;
    platform::toolkit::WidgetStatic* categoryNote_ = nullptr;
    std::vector<SelectedPlayer> listPlayers_;
    bool building_ = true;
    bool rowsOutdated_ = true;
    std::vector<Row> rows_;
};

class AbilityAvailabilityPage final : public UnitAvailabilityPage {
  public:
    using UnitAvailabilityPage::UnitAvailabilityPage;

  protected:
    const char* TitleKey() const override { return "SCENARIO_ABILITIES_CUSTOM"; }
    const char* ConfirmKey() const override { return "SCENARIO_ABILITIES_CUSTOM_OFF"; }
    std::uint32_t MapFlag() const override { return kMapFlagCustomAbilities; }
    bool HasRaceSelector() const override { return false; }
    int CategoryCount() const override { return 2; }
    std::string CategoryName(int index) const override;
    const char* CategoryLabelKey() const override { return "SCENARIO_ABILITIES_CATEGORY_NOTE"; }
    std::vector<TypeCode> ListCodes(int race, int category) const override;
    std::string Name(TypeCode code) const override;
    std::string IconPath(TypeCode code) const override;
    std::string Description(TypeCode code) const override;
    bool HasCode(TypeCode code) const override;
};

}  // namespace tessera
