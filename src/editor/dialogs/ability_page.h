#pragma once
// The abilities of one placed unit: a row per ability of its type with a check box for those that
// switch on and off (one at most is on) and, for a hero's skills, a level field. Skill levels keep
// within the hero level: a skill waits for its required level, low hero levels cap the levels of a
// skill, and the levels together never pass the hero level.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/app/value_field.h"
#include "editor/dialogs/property_page.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

class AbilityPage final : public PropertyPage {
  public:
    // Row n's icon, check box and level field (edit, spin) take four ids from here: counted from
    // the page's own base, the rows of a hero with many abilities would reach the next pages' ids.
    static constexpr int kRowIdBase = 1000;
    static constexpr int RowId(const int row, const int offset) { return kRowIdBase + 4 * row + offset; }

    struct Row {
        TypeCode ability = 0;
        platform::toolkit::WidgetBitmapButton* icon = nullptr;
        platform::toolkit::WidgetStatic* name = nullptr;
        platform::toolkit::WidgetCheckBox* check = nullptr;
        platform::toolkit::WidgetStatic* passive = nullptr;
        std::unique_ptr<ValueField> level;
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
    bool HasValue() const override { return !rows_.empty(); }
    void Store(PlacedObjectProperties& record) const override;
    // From the hero level page.
    void SetLevel(std::int32_t level);
    // Lowers levels until their sum is within the hero level, the changed row (-1 none) last.
    void Rebalance(int changedRow);

    const std::vector<Row>& Rows() const { return rows_; }

  private:
    void AddRow(const PageLayout& layout, int y, TypeCode ability, bool hero);
    void UpdateCheckBoxes();

    std::vector<Row> rows_;
    platform::toolkit::WidgetStatic* title_ = nullptr;
    platform::toolkit::WidgetStatic* severalTypes_ = nullptr;
    std::int32_t level_ = 1;
};

}  // namespace tessera
