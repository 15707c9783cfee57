#pragma once
// The item drop sets of placed units and buildings: a two-level list of sets and their items with
// chances in percent, with buttons to add and delete sets and entries and to edit an entry through
// the item chooser. A set's chances are kept within 100 around the entry just chosen.

#include <cstdint>
#include <vector>

#include "editor/dialogs/property_page.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/tree_view.h"

namespace tessera {

struct ItemChoice;

class ItemDropPage final : public PropertyPage {
  public:
    // The data word of a list item: the set in the high half, the entry (kSetItem for the set's
    // own item) in the low half.
    static constexpr std::uint32_t kSetItem = 0xffff;
    static constexpr std::size_t kMaxEntries = 100;
    enum Offset : int {
        kList = 0,
        kNewSet = 1,
        kDeleteSet = 2,
        kNewEntry = 3,
        kDeleteEntry = 4,
        kEditEntry = 5
    };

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
    // Selects (set, entry) (entry -1 the set's item), and with edit opens it in the chooser.
    void SelectEntry(int set, int entry, bool edit);

    platform::toolkit::WidgetTreeView* List() const { return list_; }
    platform::toolkit::WidgetButton* Button(int offset) const;
    const std::vector<ItemDropSet>& Sets() const { return record_.settings.dropSets; }

  protected:
    void OnRecordLoaded() override { loaded_ = true; }

  private:
    void UpdateButtons();
    // The selected item's set and entry (-1 for the set's item); false without a selection.
    bool Selected(int& set, int& entry) const;
    void NewSet();
    void DeleteSet();
    // Opens the chooser for a new entry or the selected one; its choice comes in TakeChoice.
    void ChooseEntry(bool edit);
    void TakeChoice(bool edit, const ItemChoice& choice);
    void DeleteEntry();

    platform::toolkit::WidgetStatic* title_ = nullptr;
    platform::toolkit::WidgetTreeView* list_ = nullptr;
    platform::toolkit::WidgetButton* buttons_[5] = {};
    bool loaded_ = false;
    bool eventsOn_ = true;
};

}  // namespace tessera
