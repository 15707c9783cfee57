#pragma once
// A column of items, each a text and a value, inside a border. The item under the mouse or
// picked with the arrows is highlighted; a release over an item or Enter chooses it and Escape
// cancels. A menu given no height takes the height of its items, and one that can get no width
// from its anchors takes the width of its widest text.

#include <cstdint>
#include <vector>

#include "ui/frames/list_box_frame.h"

namespace tessera {

// Carries the chosen item's value in value.
inline constexpr std::uint32_t kMenuItemChosenEvent = 0x40110064u;
inline constexpr std::uint32_t kMenuCancelEvent = 0x40110065u;

class MenuFrame : public ControlFrame {
  public:
    MenuFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    void AddItem(const char* text, std::int32_t value);
    void ClearItems();
    const std::vector<FrameListItem>& items() const { return items_; }
    struct Look {
        // 0 or less: the row height follows the font.
        float itemHeight = 0.0f;
        float border = 0.025f;
        // How far the texts sit in from the border.
        float inset = 0.0f;
        std::uint32_t colour = 0xFFFFFFFFu;
        std::uint32_t highlightColour = 0x60FFFFFFu;
    };
    // Every change marks the menu for laying out again.
    Look& ChangeLook() {
        changed_ = true;
        return look_;
    }
    const Look& look() const { return look_; }
    bool changed() const { return changed_; }

    // The item at a point of the interface; -1 outside the items.
    std::int32_t ItemAt(float x, float y) const;
    void Highlight(std::int32_t index);
    std::int32_t highlighted() const { return highlighted_; }
    // Fires the chosen event for the item; false for an index outside.
    bool Choose(std::int32_t index);
    // The arrows move the highlight, Enter chooses it, Escape cancels; false for another key.
    bool HandleKey(std::uint32_t key);

    // --- Input and drawing. ---
    void OnMouseMove(FrameMouseEvent& event) override;
    void OnMouseUp(FrameMouseEvent& event) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnKeyDown(FrameKeyEvent& event) override;
    void OnKey65(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    // A change of the enabled bit greys the texts or gives their colours back.
    void OnStateBitsChanged(std::uint32_t changed) override;
    void OnRectChanging(const UIRect& newRect) override;
    void OnShow() override;

  protected:
    ~MenuFrame() override = default;

  private:
    FrameRowLayout RowLayout() const;
    void FitToItems();
    void ShowRows();

    std::vector<FrameListItem> items_;
    Look look_;
    std::int32_t highlighted_ = -1;
    FrameTextRows rows_;
    bool changed_ = false;
    bool stale_ = true;
    bool fitsHeight_ = false;
    bool fitsWidth_ = false;
    bool sized_ = false;
};

}  // namespace tessera
