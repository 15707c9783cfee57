#pragma once
// The front end's list: items kept as reference-counted entries, as many rows as fit its height
// bound to the visible part of them, and a slider child that scrolls. Its value counts the items
// hidden below the window: maximum = items - rows, and the value is the maximum at the top.
// Changes only set flags; the rows are rebound at most once per update.
//
// It tells the listeners registered for them of selection changes (6), item clicks (7) and item
// activation (8).

#include <cstdint>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/control_frame.h"
#include "ui/frontend/controls/list_row_frame.h"

namespace tessera {
class SliderFrame;
}

namespace tessera::frontend {

// What the list tells its listeners: the item, the mouse button and the frame that caused it.
class ListEvent : public platform::objects::Event {
  public:
    ListEvent(std::uint32_t code, Frame* list, std::int32_t index, std::uint32_t button, Frame* cause)
        : Event(code, index), list(list), index(index), button(button), cause(cause) {}
    Frame* list;
    std::int32_t index;
    std::uint32_t button;
    Frame* cause;
};

class ListBoxFrame : public ControlFrame {
  public:
    static constexpr std::uint32_t kSelectionChanged = 6;
    static constexpr std::uint32_t kItemClicked = 7;
    static constexpr std::uint32_t kItemActivated = 8;
    static constexpr const char* kScrollBarName = "ListScrollBar";
    // Default layout (interface units).
    static constexpr float kDefaultTopMargin = 0.005f;
    static constexpr float kDefaultSideMargin = 0.005f;
    static constexpr float kDefaultBottomMargin = 0.005f;
    static constexpr float kDefaultBarInset = 0.002f;
    static constexpr float kDefaultRowHeight = 0.02f;
    static constexpr float kDefaultRowGap = 0.0f;

    ListBoxFrame(Frame* parent, ListClock clock = nullptr);

    // --- Items. Indexes outside 0..count-1 change nothing; -1 appends. ---
    void InsertItem(std::int32_t index, ListEntry* entry, platform::objects::RefObject* user);
    void AddTextItem(const char* text);
    void RemoveItem(std::int32_t index);
    void SetItem(std::int32_t index, ListEntry* entry, platform::objects::RefObject* user);
    void Clear();
    std::int32_t ItemCount() const { return static_cast<std::int32_t>(items_.size()); }
    ListEntry* GetItem(std::int32_t index) const;
    platform::objects::RefObject* GetUserObject(std::int32_t index) const;

    // --- Selection. ---
    std::int32_t GetSelectedIndex() const { return selected_; }
    void SetSelectedIndex(std::int32_t index, bool notify);
    void SelectPrevious();
    void SelectNext();
    void SelectFirst();
    void SelectLast();
    void PageUp();
    void PageDown();

    void SetSelectionChangeHandler(std::int32_t number, platform::objects::EventListener* listener, bool on);
    void SetItemClickHandler(std::int32_t number, platform::objects::EventListener* listener, bool on);
    void SetItemActivateHandler(std::int32_t number, platform::objects::EventListener* listener, bool on);

    // --- Layout. ---
    void SetRowHeight(float height, float gap);
    void SetMargins(float top, float side, float bottom, float barInset);
    // A list made by code names its scroll bar here; a definition's list finds it by name.
    void SetScrollBar(SliderFrame* bar);
    SliderFrame* scrollBar() const { return scrollBar_; }
    std::int32_t FirstVisibleIndex() const;
    std::int32_t RowCount() const { return static_cast<std::int32_t>(rows_.size()); }
    ListRowFrame* GetRow(std::int32_t index) const;
    // The update's work: rows laid out, then bound.
    void Refresh();

    // --- Frame and control. ---
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void OnRectChanging(const UIRect& newRect) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    // The wheel over the list, its rows or its scroll bar moves the visible scroll bar a step per
    // notch (up for a positive wheel).
    void OnMouseCD(FrameMouseEvent& event) override;
    void ScrollByWheel(std::int32_t wheel);
    bool TakeFocus(int direction, Frame* source) override;
    void OnLostFocus() override;
    void OnStateBitsChanged(std::uint32_t changed) override;
    // What the rows and the scroll bar tell the list.
    int OnPartEvent(std::int32_t value, platform::objects::Event* event);

  protected:
    ~ListBoxFrame() override;
    float ShownWidth() const;
    float ShownHeight() const;
    // Screens make their own rows.
    virtual ListRowFrame* CreateRow();

  private:
    struct Item {
        platform::objects::RefPtr<ListEntry> entry;
        platform::objects::RefPtr<platform::objects::RefObject> user;
    };
    // The list's own listener for its parts (the control's listener serves the control).
    class PartRelay final : public platform::objects::EventListener {
      public:
        explicit PartRelay(ListBoxFrame& list) : list_(list) {}
        int OnEvent(std::int32_t value, platform::objects::Event* event) override {
            return list_.OnPartEvent(value, event);
        }

      private:
        ListBoxFrame& list_;
    };
    struct Listener {
        std::int32_t number = 0;
        platform::objects::EventListener* listener = nullptr;
    };
    void LayOutRows();
    void RefreshRows();
    void UpdateScrollRange();
    void MoveSelection(std::int32_t index);
    void ScrollIntoView();
    void Tell(const Listener& listener, std::uint32_t code, std::int32_t index, std::uint32_t button,
              Frame* cause);
    bool HasKeyboardFocus() const;
    float Maximum() const;

    ListClock clock_;
    PartRelay relay_{*this};
    std::vector<Item> items_;
    std::int32_t selected_ = -1;
    float topMargin_ = kDefaultTopMargin;
    float sideMargin_ = kDefaultSideMargin;
    float bottomMargin_ = kDefaultBottomMargin;
    float barInset_ = kDefaultBarInset;
    bool refresh_ = true;
    bool layout_ = true;
    bool fullRefresh_ = false;
    bool keepFirstVisible_ = false;
    std::vector<platform::objects::RefPtr<ListRowFrame>> rows_;
    float rowHeight_ = kDefaultRowHeight;
    float rowGap_ = kDefaultRowGap;
    SliderFrame* scrollBar_ = nullptr;
    bool barShown_ = false;
    Listener selectionChanged_;
    Listener itemClicked_;
    Listener itemActivated_;
};

}  // namespace tessera::frontend
