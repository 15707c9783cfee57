#pragma once
// Lists to choose one upgrade or ability type from: upgrades by race (one item per upgrade, or per
// level), abilities by category (hero, unit, item) sorted by name. Each is a selector with its list
// below it on a window of the caller's.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/type_code.h"

namespace tessera {

namespace platform::toolkit {
class WidgetComboBox;
class WidgetListBox;
class WidgetWindow;
struct WidgetEvent;
}  // namespace platform::toolkit

class AbilityDataTable;

// The upgrade races offered: the four races (race index = number - 1).
inline constexpr int kUpgradeRaceEntries = 4;

class UpgradeList {
  public:
    // The race selector (id base) with the list 25 pixels below it (id base + 1).
    UpgradeList(platform::toolkit::WidgetWindow& parent, int x, int y, int width, int height, int baseId);
    ~UpgradeList();
    UpgradeList(const UpgradeList&) = delete;
    UpgradeList& operator=(const UpgradeList&) = delete;

    // The selector at (x, y), the list below it to the bottom of the rectangle.
    void Place(int x, int y, int width, int height);
    void SetOneLevelOnly(bool flag);
    int GetSelectedRace() const;
    void SelectRace(int race);
    // Switches to the upgrade's race when the table has it; nothing selected when no item shows it.
    void SelectUpgrade(TypeCode code, int level);
    TypeCode GetSelectedCode() const;
    // -1 when nothing is selected.
    int GetSelectedLevel() const;
    void Refill();
    // The selector's events refill the list.
    bool OnControlEvent(const platform::toolkit::WidgetEvent& event);
    platform::toolkit::WidgetListBox& List() const { return *list_; }
    platform::toolkit::WidgetComboBox& RaceSelector() const { return *race_; }
    // Each listed item: the code and the level.
    const std::vector<std::pair<TypeCode, int>>& Items() const { return items_; }

  private:
    platform::toolkit::WidgetComboBox* race_ = nullptr;
    platform::toolkit::WidgetListBox* list_ = nullptr;
    std::vector<std::pair<TypeCode, int>> items_;
    bool oneLevelOnly_ = true;
};

// 0 hero abilities, 1 unit abilities, 2 item abilities (a hero ability on an item counts as hero).
int AbilityCategory(const AbilityDataTable& table, TypeCode code);

class AbilityList {
  public:
    // The category selector (id base) with the ability box 25 pixels below it (id base + 1).
    AbilityList(platform::toolkit::WidgetWindow& parent, int x, int y, int width, int height, int baseId);
    ~AbilityList();
    AbilityList(const AbilityList&) = delete;
    AbilityList& operator=(const AbilityList&) = delete;

    void Place(int x, int y, int width, int height);
    // Without it only the abilities that have levels are listed.
    void SetIncludeAll(bool flag);
    void SetCategories(bool hero, bool unitAndItem);
    // Selects the code's category when offered, then its row when listed.
    void SelectAbility(TypeCode code);
    TypeCode GetSelectedCode() const;
    void Refill();
    bool OnControlEvent(const platform::toolkit::WidgetEvent& event);
    void SetSelectionCallback(std::function<void()> callback) { selected_ = std::move(callback); }
    platform::toolkit::WidgetComboBox& CategorySelector() const { return *category_; }
    platform::toolkit::WidgetListBox& List() const { return *list_; }
    const std::vector<int>& Categories() const { return categories_; }
    const std::vector<TypeCode>& Codes() const { return codes_; }

  private:
    void FillCategories();

    platform::toolkit::WidgetComboBox* category_ = nullptr;
    platform::toolkit::WidgetListBox* list_ = nullptr;
    std::vector<int> categories_;
    std::vector<TypeCode> codes_;
    bool includeAll_ = false;
    bool hero_ = true;
    bool unitAndItem_ = true;
    std::function<void()> selected_;
};

}  // namespace tessera
