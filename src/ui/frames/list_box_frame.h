#pragma once
// A list of items shown as rows of text with a vertical scroll bar at its right edge. A press on
// an item selects it (with the multi-select option it toggles the item instead), the arrows,
// Home, End and the page keys move the selection and scroll it into view, Enter activates it,
// and the wheel and the scroll bar scroll the rows. Headers show in their own colour and are
// never selected.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/control_frame.h"
#include "ui/frames/row_scroll.h"
#include "ui/frames/text_rows.h"

namespace tessera {

// Carry the item's index in value.
inline constexpr std::uint32_t kListSelectionChangedEvent = 0x400f0064u;
inline constexpr std::uint32_t kListItemActivatedEvent = 0x400f0065u;

// Item kinds.
inline constexpr std::int32_t kListItem = 0;
inline constexpr std::int32_t kListHeader = 1;
// Option bits.
inline constexpr std::uint32_t kListMultiSelect = 0x1;
// The room left of the rows' texts unless an owner asks for more.
inline constexpr float kListTextInset = 0.005f;

// An entry of a list: its text and the value it stands for.
struct FrameListItem {
    std::string text;
    std::int32_t value = 0;
    bool operator==(const FrameListItem&) const = default;
};

class ListBoxFrame : public ControlFrame {
  public:
    ListBoxFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // The value of a list box's item is its kind (item or header).
    void AddItem(const char* text, std::int32_t value);
    void ClearItems();
    const std::vector<FrameListItem>& items() const { return items_; }
    void SetOptions(std::uint32_t bits) { options_ = bits; }
    std::uint32_t options() const { return options_; }
    // 0 or less: the row height follows the font.
    void SetItemHeight(float height);
    void SetItemGap(float gap);
    // The room left of the rows' texts (an owner may show a picture there).
    void SetTextInset(float inset);
    float itemHeight() const { return itemHeight_; }
    float itemGap() const { return itemGap_; }
    ScrollBarFrame* GetScrollBarPart();

    // Selects the item alone (-1 selects nothing); false for a header or an index outside.
    bool SelectItem(std::int32_t index, bool notify);
    // The item the keys move from: the last one selected, -1 for none.
    std::int32_t selectedIndex() const { return current_; }
    bool IsItemSelected(std::int32_t index) const;
    // The first item shown; kept so the last rows fill the list.
    std::int32_t topIndex() const { return scroll_.top(); }
    void ScrollTo(std::int32_t top);
    std::int32_t VisibleRows();

    struct Look {
        std::uint32_t textColour = 0xFFFFFFFFu;
        std::uint32_t headerColour = 0xFFFFCC00u;
        std::uint32_t selectionColour = 0x803050A0u;
    };
    Look& look() {
        stale_ = true;
        return look_;
    }

    // --- Input and drawing. ---
    void OnMouseDown(FrameMouseEvent& event) override;
    void OnMouseCD(FrameMouseEvent& event) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    void OnKey65(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    // A change of the enabled bit greys the texts or gives their colours back.
    void OnStateBitsChanged(std::uint32_t changed) override;
    void OnRectChanging(const UIRect& newRect) override;
    // The row frames of what is shown, for the owner's styling and the tests.
    const FrameTextRows& rows() const { return rows_; }

  protected:
    ~ListBoxFrame() override = default;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    bool IsSelectable(std::int32_t index) const;
    // The next selectable item from `from` in steps of `direction`, else `from`.
    std::int32_t NextSelectable(std::int32_t from, std::int32_t direction) const;
    bool MoveWithKey(std::uint32_t key);
    void ChangeSelection(std::int32_t index, bool toggle);
    void EnsureVisible(std::int32_t index);
    FrameRowLayout RowLayout();
    std::int32_t LastTop();
    void ShowRows();

    std::vector<FrameListItem> items_;
    std::vector<bool> selected_;
    std::int32_t current_ = -1;
    RowScroll scroll_;
    std::uint32_t options_ = 0;
    float itemHeight_ = 0.0f;
    float itemGap_ = 0.0f;
    float textInset_ = kListTextInset;
    Look look_;
    platform::objects::RefPtr<ScrollBarFrame> scrollBar_;
    FrameTextRows rows_;
    bool stale_ = true;
};

}  // namespace tessera
