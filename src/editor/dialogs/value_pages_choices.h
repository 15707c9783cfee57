#pragma once
// The pages of the properties dialog that show a text or offer a fixed choice: the item type's
// description, the acquisition range (the type's own or the camp's), a waygate's target region
// and a unit's own colour.

#include <cstdint>
#include <vector>

#include "editor/dialogs/property_page.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

// The record's range for the type's own acquisition range, and for the camp's.
inline constexpr float kOwnAcquisitionRange = 200.0f;
inline constexpr float kCampAcquisitionRange = -1.0f;

// The item type's description (with several item types a fixed text); it stores nothing.
class ItemTextPage final : public PropertyPage {
  public:
    using PropertyPage::PropertyPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void DestroyControls() override { Destroy(text_); }
    void UpdateVisibility() override { ShowControl(text_); }
    platform::toolkit::WidgetStatic* Text() const { return text_; }

  private:
    platform::toolkit::WidgetStatic* text_ = nullptr;
};

class AcquisitionPage final : public PropertyPage {
  public:
    using PropertyPage::PropertyPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void DestroyControls() override;
    void UpdateVisibility() override;
    void ShowValues() override;
    bool SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const override;
    void MarkMixed() override;
    bool HasValue() const override;
    void Store(PlacedObjectProperties& record) const override;
    platform::toolkit::WidgetRadioButton* OwnRange() const { return own_; }
    platform::toolkit::WidgetRadioButton* CampRange() const { return camp_; }

  private:
    platform::toolkit::WidgetStatic* label_ = nullptr;
    platform::toolkit::WidgetRadioButton* own_ = nullptr;
    platform::toolkit::WidgetRadioButton* camp_ = nullptr;
};

class WaygatePage final : public PropertyPage {
  public:
    using PropertyPage::PropertyPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void DestroyControls() override;
    void UpdateVisibility() override;
    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    void ShowValues() override;
    bool SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const override {
        return a.settings.waygateTarget == b.settings.waygateTarget;
    }
    void MarkMixed() override;
    bool HasValue() const override;
    void Store(PlacedObjectProperties& record) const override;
    platform::toolkit::WidgetCheckBox* Active() const { return active_; }
    platform::toolkit::WidgetComboBox* Targets() const { return targets_; }

  private:
    void EnableTarget();

    platform::toolkit::WidgetCheckBox* active_ = nullptr;
    platform::toolkit::WidgetStatic* label_ = nullptr;
    platform::toolkit::WidgetComboBox* targets_ = nullptr;
    // Region ids in the drop-down's order.
    std::vector<std::int32_t> regionIds_;
};

class ColorPage final : public PropertyPage {
  public:
    using PropertyPage::PropertyPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void DestroyControls() override;
    void UpdateVisibility() override;
    void ShowValues() override;
    bool SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const override {
        return a.settings.colour == b.settings.colour;
    }
    void MarkMixed() override;
    bool HasValue() const override;
    void Store(PlacedObjectProperties& record) const override;
    platform::toolkit::WidgetComboBox* Colours() const { return colours_; }

  private:
    platform::toolkit::WidgetStatic* label_ = nullptr;
    platform::toolkit::WidgetComboBox* colours_ = nullptr;
};

}  // namespace tessera
