#pragma once
// Controls made of lists: the check-box list, the list box with its items and scroll bar, the
// menu of items and the popup menu that opens one. Each keeps the values its definition gives for
// its drawing and input.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/slider_frame.h"
#include "ui/frames/text_button_frame.h"

namespace tessera {

// An entry of a list: its text and the value it stands for.
struct FrameListItem {
    std::string text;
    std::int32_t value = 0;
    bool operator==(const FrameListItem&) const = default;
};

class CheckBoxListFrame : public ControlFrame {
  public:
    CheckBoxListFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : ControlFrame(parent, creationValue, orderValue) {}
    // A box that was not found is kept as an empty entry, so the entries keep their places.
    void AddCheckBox(Frame* box) { boxes_.emplace_back(box); }
    const std::vector<FramePtr>& checkBoxes() const { return boxes_; }

  protected:
    ~CheckBoxListFrame() override = default;

  private:
    std::vector<FramePtr> boxes_;
};

class ListBoxFrame : public ControlFrame {
  public:
    ListBoxFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : ControlFrame(parent, creationValue, orderValue) {}

    void AddItem(const char* text, std::int32_t value) { items_.push_back({text != nullptr ? text : "", value}); }
    void ClearItems() { items_.clear(); }
    const std::vector<FrameListItem>& items() const { return items_; }
    void SetOptions(std::uint32_t bits) { options_ = bits; }
    std::uint32_t options() const { return options_; }
    void SetItemHeight(float height) { itemHeight_ = height; }
    void SetItemGap(float gap) { itemGap_ = gap; }
    float itemHeight() const { return itemHeight_; }
    float itemGap() const { return itemGap_; }
    ScrollBarFrame* GetScrollBarPart();

  protected:
    ~ListBoxFrame() override = default;

  private:
    std::vector<FrameListItem> items_;
    std::uint32_t options_ = 0;
    float itemHeight_ = 0.0f;
    float itemGap_ = 0.0f;
    platform::objects::RefPtr<ScrollBarFrame> scrollBar_;
};

class MenuFrame : public ControlFrame {
  public:
    MenuFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : ControlFrame(parent, creationValue, orderValue) {}

    void AddItem(const char* text, std::int32_t value) { items_.push_back({text != nullptr ? text : "", value}); }
    const std::vector<FrameListItem>& items() const { return items_; }
    struct Look {
        float itemHeight = 0.0f;
        float border = 0.025f;
        float inset = 0.0f;
        std::uint32_t colour = 0xFFFFFFFFu;
    };
    // Every change marks the menu for laying out again.
    Look& ChangeLook() {
        changed_ = true;
        return look_;
    }
    const Look& look() const { return look_; }
    bool changed() const { return changed_; }

  protected:
    ~MenuFrame() override = default;

  private:
    std::vector<FrameListItem> items_;
    Look look_;
    bool changed_ = false;
};

class PopupMenuFrame : public ControlFrame {
  public:
    PopupMenuFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : ControlFrame(parent, creationValue, orderValue) {}
    // The parts, made on first use: the text button showing the choice, the button that opens
    // the menu, and the menu.
    TextButtonFrame* GetTextButtonPart();
    ButtonFrame* GetButtonPart();
    MenuFrame* GetMenuPart();

  protected:
    ~PopupMenuFrame() override = default;

  private:
    platform::objects::RefPtr<TextButtonFrame> textButton_;
    platform::objects::RefPtr<ButtonFrame> button_;
    platform::objects::RefPtr<MenuFrame> menu_;
};

}  // namespace tessera
