#pragma once
// A choice shown on a text button with a button beside it; a click on either opens the menu
// under the popup. While open, the popup holds the mouse and the keys: the menu follows the
// mouse and the arrows, a release over an item or Enter chooses it and shows its text on the
// text button, and a press elsewhere or Escape closes the menu unchanged. The open menu is drawn
// on a layer of the root above the ordinary frames.

#include <cstdint>

#include "ui/frames/menu_frame.h"
#include "ui/frames/text_button_frame.h"

namespace tessera {

// Carries the chosen item's value in value.
inline constexpr std::uint32_t kPopupChoiceChangedEvent = 0x40120064u;

class PopupMenuFrame : public ControlFrame {
  public:
    PopupMenuFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    // The parts, made on first use: the text button showing the choice, the button that opens
    // the menu (at the popup's right end, as long as the popup is high when it has no size), and
    // the menu, hidden under the popup.
    TextButtonFrame* GetTextButtonPart();
    ButtonFrame* GetButtonPart();
    MenuFrame* GetMenuPart();

    void Open();
    void CloseMenu();
    bool IsOpen() const { return open_; }
    // Shows the item's text; false for an index outside the menu's items.
    bool SelectItem(std::int32_t index, bool notify);
    std::int32_t selectedIndex() const { return selected_; }
    // The chosen item's value; -1 without a choice.
    std::int32_t selectedValue() const;

    // --- Input and drawing. ---
    void OnMouseMove(FrameMouseEvent& event) override;
    void OnMouseDown(FrameMouseEvent& event) override;
    void OnMouseUp(FrameMouseEvent& event) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    void OnKey65(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void OnHide() override;
    void Close(bool detach) override;

  protected:
    ~PopupMenuFrame() override = default;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    bool OverMenu(float x, float y) const;

    platform::objects::RefPtr<TextButtonFrame> textButton_;
    platform::objects::RefPtr<ButtonFrame> button_;
    platform::objects::RefPtr<MenuFrame> menu_;
    std::int32_t selected_ = -1;
    bool open_ = false;
    // The press that opened the menu is still held: its release chooses nothing.
    bool openingPress_ = false;
};

}  // namespace tessera
