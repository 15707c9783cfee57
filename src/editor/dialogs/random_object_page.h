#pragma once
// What a random placeholder (random unit, building or item) turns into when the game starts: any
// object of a level, one position of one of the map's random groups, or its own list of objects
// with chances (at most 100 entries, kept within 100 around the entry just chosen).

#include <cstdint>
#include <vector>

#include "editor/dialogs/property_page.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/tree_view.h"

namespace tessera {

struct ItemChoice;

class RandomObjectPage final : public PropertyPage {
  public:
    static constexpr std::size_t kMaxEntries = 100;
    enum Offset : int {
        kMode = 0,
        kGroup = 1,
        kPosition = 2,
        kEditGroups = 3,
        kLevel = 4,
        kList = 5,
        kAdd = 6,
        kRemove = 7,
        kEdit = 8,
    };
    // The selection's placeholder kind: 0 for different codes, then the random unit, building, item.
    enum PlaceholderKind : int { kMixed = 0, kUnit = 1, kBuilding = 2, kItem = 3 };

    using PropertyPage::PropertyPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void DestroyControls() override;
    void UpdateVisibility() override;
    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    void ShowValues() override;
    bool SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const override;
    void MarkMixed() override;
    bool HasValue() const override { return loaded_; }
    void Store(PlacedObjectProperties& record) const override;

    PlaceholderKind Placeholder() const { return placeholder_; }
    platform::toolkit::WidgetComboBox* Mode() const { return mode_; }
    platform::toolkit::WidgetComboBox* Groups() const { return group_; }
    platform::toolkit::WidgetComboBox* Positions() const { return position_; }
    platform::toolkit::WidgetComboBox* Levels() const { return level_; }
    platform::toolkit::WidgetTreeView* List() const { return list_; }
    // The list buttons and the edit-groups button.
    platform::toolkit::WidgetButton* Button(int offset) const;
    const std::vector<RandomChoice>& Entries() const { return record_.settings.randomList; }

  protected:
    void OnRecordLoaded() override;

  private:
    void FillGroups();
    void FillPositions();
    void UpdateButtons();
    // The selected entry's index, -1 without one.
    int SelectedEntry() const;
    void SelectEntry(int index);
    // Opens the chooser for a new entry or the selected one; its choice comes in TakeChoice.
    void ChooseEntry(bool edit);
    void TakeChoice(bool edit, const ItemChoice& choice);
    void RemoveEntry();
    // The map's random groups edited; on OK this block follows what became of its group.
    // Opens the map's random group dialog; GroupsEdited runs when the map took its groups.
    void EditGroups();
    void GroupsEdited();
    // The position kind the placeholder takes from a group (0 unit, 1 building, 2 item), -1 none.
    std::int32_t WantedPositionKind() const;

    platform::toolkit::WidgetStatic* labels_[4] = {};
    platform::toolkit::WidgetComboBox* mode_ = nullptr;
    platform::toolkit::WidgetComboBox* group_ = nullptr;
    platform::toolkit::WidgetComboBox* position_ = nullptr;
    platform::toolkit::WidgetComboBox* level_ = nullptr;
    platform::toolkit::WidgetTreeView* list_ = nullptr;
    platform::toolkit::WidgetButton* buttons_[3] = {};
    platform::toolkit::WidgetButton* editGroups_ = nullptr;
    PlaceholderKind placeholder_ = kMixed;
    // Position drop-down entry to the position within the group.
    std::vector<std::int32_t> positions_;
    bool loaded_ = false;
};

}  // namespace tessera
