#pragma once
// The pages of the properties dialog that edit one simple field each: the header above the tabs
// (what is selected, and its level), the owner, the facing, the hit points, the mana, the hero
// level, the gold of a mine and the colour.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/value_field.h"
#include "editor/dialogs/property_page.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

class AbilityPage;

// A label and a value field (edit id base, spin id base + 1), placed from "<key>Label" and "<key>"
// of the dialog's layout, with an optional static from "<key>Max".
class FieldPage : public PropertyPage {
  public:
    using PropertyPage::PropertyPage;
    void DestroyControls() override;
    void UpdateVisibility() override;
    void MarkMixed() override;
    bool HasValue() const override;
    ValueField* Field() const { return field_.get(); }
    platform::toolkit::WidgetStatic* MaxText() const { return maxText_; }

  protected:
    // The label's and the field's (and, with a static, the static's) layout key.
    int BuildControls(const PageLayout& layout, const char* key, const char* labelText, bool withStatic);

    platform::toolkit::WidgetStatic* label_ = nullptr;
    platform::toolkit::WidgetStatic* maxText_ = nullptr;
    std::unique_ptr<ValueField> field_;
};

class HeaderPage final : public PropertyPage {
  public:
    using PropertyPage::PropertyPage;
    bool AppliesTo(TypeCode /*code*/) const override { return true; }
    int CreateControls(const PageLayout& layout) override;
    void DestroyControls() override;
    void UpdateVisibility() override;
    void ShowValues() override;
    // From the hero level page.
    void SetLevel(std::int32_t level);
    platform::toolkit::WidgetStatic* NameLabel() const { return name_; }
    platform::toolkit::WidgetStatic* LevelLabel() const { return levelLabel_; }
    platform::toolkit::WidgetBitmapButton* Icon() const { return icon_; }
    // With several types: one small picture per type, then the more label when they run out of room.
    const std::vector<platform::toolkit::WidgetBitmapButton*>& TypeIcons() const { return typeIcons_; }
    platform::toolkit::WidgetStatic* MoreLabel() const { return more_; }

  private:
    void MakeTypeIcons(const PageLayout& layout);

    platform::toolkit::WidgetBitmapButton* icon_ = nullptr;
    std::vector<platform::toolkit::WidgetBitmapButton*> typeIcons_;
    platform::toolkit::WidgetStatic* more_ = nullptr;
    platform::toolkit::WidgetStatic* name_ = nullptr;
    platform::toolkit::WidgetStatic* levelLabel_ = nullptr;
    std::int32_t level_ = -1;
    std::int32_t selected_ = 0;
};

class OwnerPage final : public PropertyPage {
  public:
    using PropertyPage::PropertyPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void DestroyControls() override;
    void UpdateVisibility() override;
    void ShowValues() override;
    bool SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const override {
        return a.settings.owner == b.settings.owner;
    }
    void MarkMixed() override;
    bool HasValue() const override;
    void Store(PlacedObjectProperties& record) const override;
    platform::toolkit::WidgetComboBox* Owners() const { return owners_; }

  private:
    platform::toolkit::WidgetStatic* label_ = nullptr;
    platform::toolkit::WidgetComboBox* owners_ = nullptr;
    std::vector<int> players_;
};

class FacingPage final : public FieldPage {
  public:
    using FieldPage::FieldPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void ShowValues() override;
    bool SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const override;
    void Store(PlacedObjectProperties& record) const override;
};

class HitPointsPage final : public FieldPage {
  public:
    using FieldPage::FieldPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void ShowValues() override;
    bool SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const override {
        return a.settings.hitPoints == b.settings.hitPoints;
    }
    void Store(PlacedObjectProperties& record) const override;
    void SetLevel(std::int32_t level);

  private:
    std::int32_t level_ = 1;
    std::vector<TypeCode> codes_;
};

class ManaPage final : public FieldPage {
  public:
    using FieldPage::FieldPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void ShowValues() override;
    bool SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const override {
        return a.settings.mana == b.settings.mana;
    }
    void Store(PlacedObjectProperties& record) const override;
    void SetLevel(std::int32_t level);

  protected:
    void OnRecordLoaded() override { SetLevel(std::max(record_.settings.level, 1)); }

  private:
    std::int32_t level_ = 1;
    std::int32_t defaultMana_ = -1;
    std::vector<TypeCode> codes_;
};

class HeroLevelPage final : public FieldPage {
  public:
    using FieldPage::FieldPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void ShowValues() override;
    bool SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const override {
        return a.settings.level == b.settings.level;
    }
    void Store(PlacedObjectProperties& record) const override;
    void Link(HeaderPage* header, HitPointsPage* hitPoints, ManaPage* mana, AbilityPage* abilities);

  private:
    void TellLevel(std::int32_t level) const;

    HeaderPage* header_ = nullptr;
    HitPointsPage* hitPoints_ = nullptr;
    ManaPage* mana_ = nullptr;
    AbilityPage* abilities_ = nullptr;
};

class GoldPage final : public FieldPage {
  public:
    using FieldPage::FieldPage;
    bool AppliesTo(TypeCode code) const override;
    int CreateControls(const PageLayout& layout) override;
    void ShowValues() override;
    bool SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const override {
        return a.settings.amount == b.settings.amount;
    }
    void Store(PlacedObjectProperties& record) const override;
};

// The text of a key of the string table (the key itself when missing).
std::string PropertiesText(const char* key);
// A label from its layout key, offset by the page's corner.
platform::toolkit::WidgetStatic* MakePageLabel(platform::toolkit::WidgetWindow& window,
                                               const PageLayout& layout, const std::string& key,
                                               const std::string& text);
// A control's size and place from its layout key, offset by the page's corner.
void PlacePageControl(platform::toolkit::Control& control, const PageLayout& layout, const std::string& key);
// The page's height from "<key>Height".
int PageHeight(const char* key);

}  // namespace tessera
