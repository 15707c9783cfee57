#pragma once
// The list of placeable object types of the unit page: a race selector (the four races and the
// neutral ones, and the items when allowed) over a list of the types of that race. Refills wait
// while the list is frozen and happen once when it is thawed; each race remembers what was
// selected under it.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "base/type_code.h"

namespace tessera {

namespace platform::toolkit {
class WidgetWindow;
class WidgetComboBox;
class WidgetListBox;
}  // namespace platform::toolkit

// Race values of the selector's entries: the unit table's race index, 7 for the items.
inline constexpr std::int32_t kItemsRaceValue = 7;

// The unit types of a race index (custom types included), or every item type for kItemsRaceValue,
// in the tables' order.
std::vector<TypeCode> PlaceableTypesOfRace(std::int32_t race);

class ObjectTypeList {
  public:
    ObjectTypeList(platform::toolkit::WidgetWindow& window, int raceId, int listId, bool itemsAllowed);
    ~ObjectTypeList();
    ObjectTypeList(const ObjectTypeList&) = delete;
    ObjectTypeList& operator=(const ObjectTypeList&) = delete;

    // The selector's entries, in order.
    const std::vector<std::int32_t>& RaceValues() const { return raceValues_; }
    std::int32_t CurrentRace() const;
    // The entry of the race value; unknown values change nothing. Refills.
    void SelectRace(std::int32_t race);

    void Freeze();
    // The refills asked for while frozen run now, once.
    void Thaw();
    bool IsRefillPending() const { return pending_; }
    int RefillCount() const { return refills_; }
    void Refill();

    // The selected type's code, 0 for none.
    TypeCode SelectedCode() const;
    // False, and nothing selected, when the current race does not list the code.
    bool FindAndSelect(TypeCode code);
    // Switches to the code's race first; false when no entry shows it.
    bool SelectType(TypeCode code);
    void SelectNothing();
    void SelectFirst();

    void Place(int x, int y, int width, int height);
    void Show(bool shown);
    // Heard when the user selects a type or another race.
    void SetSelectionCallback(std::function<void()> callback) { selected_ = std::move(callback); }
    platform::toolkit::WidgetListBox& List() const { return *list_; }
    platform::toolkit::WidgetComboBox& RaceSelector() const { return *race_; }

  private:
    platform::toolkit::WidgetWindow& window_;
    platform::toolkit::WidgetComboBox* race_ = nullptr;
    platform::toolkit::WidgetListBox* list_ = nullptr;
    std::vector<std::int32_t> raceValues_;
    // The selection remembered under each race value (0: nothing was selected).
    std::map<std::int32_t, TypeCode> remembered_;
    bool frozen_ = false;
    bool pending_ = false;
    int refills_ = 0;
    std::int32_t listedRace_ = -1;
    std::function<void()> selected_;
};

}  // namespace tessera
