#pragma once
// The starting inventory of placed heroes: six slots, each a button that opens the item chooser,
// with the chosen item's icon and name beside it.

#include <array>
#include <cstdint>

#include "editor/dialogs/property_page.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

class InventoryPage final : public PropertyPage {
  public:
    static constexpr int kSlotCount = 6;
    struct Slot {
        platform::toolkit::WidgetButton* button = nullptr;
        platform::toolkit::WidgetBitmapButton* icon = nullptr;
        platform::toolkit::WidgetStatic* name = nullptr;
        TypeCode item = 0;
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

    const std::array<Slot, kSlotCount>& Slots() const { return slots_; }

  private:
    void RefreshSlots();

    std::array<Slot, kSlotCount> slots_{};
    platform::toolkit::WidgetStatic* title_ = nullptr;
    bool loaded_ = false;
};

}  // namespace tessera
