#pragma once
// Controls a person clicks: push buttons, check boxes, radio buttons, buttons with pictures and
// links.

#include <cstdint>
#include <memory>

#include "platform/toolkit/control.h"

namespace tessera::platform::toolkit {

// Reports kind 0 when clicked.
class WidgetButton : public Control {
  public:
    // Enter presses the window's default button, Escape its cancel button.
    void SetDefault();
    void SetCancel();

  protected:
    friend class WidgetWindow;
    WidgetButton(WidgetWindow& window, int id, std::uint32_t style, ControlKind kind = ControlKind::kButton)
        : Control(window, kind, id, style) {}
    void OnClick() override { Notify(kEventClick, 0); }
};

// Check states; the third only for a three-state box.
enum CheckState : std::int32_t { kUnchecked = 0, kChecked = 1, kUndetermined = 2 };

// A click moves unchecked to checked and checked (or undetermined) to unchecked; reports kind 2
// with the new state.
class WidgetCheckBox final : public Control {
  public:
    void SetThreeState(bool on) { threeState_ = on; }
    bool IsThreeState() const { return threeState_; }
    // States outside 0..2 (or 2 on a two-state box) are refused.
    void SetValue(std::int32_t state) override;
    std::int32_t GetValue() const override { return state_; }
    bool IsDetermined() const { return state_ != kUndetermined; }

  private:
    friend class WidgetWindow;
    WidgetCheckBox(WidgetWindow& window, int id, std::uint32_t style)
        : Control(window, ControlKind::kCheckBox, id, style) {}
    void OnClick() override;
    bool threeState_ = false;
    std::int32_t state_ = kUnchecked;
};

// One of a group of the window's radio buttons (the group is the style's low byte): a click checks
// it and clears the others of its group, reporting kind 2 with 1 when it was not checked.
class WidgetRadioButton final : public Control {
  public:
    void SetValue(std::int32_t checked) override;
    std::int32_t GetValue() const override { return checked_ ? 1 : 0; }
    std::uint32_t Group() const { return Style() & 0xFFu; }

  private:
    friend class WidgetWindow;
    WidgetRadioButton(WidgetWindow& window, int id, std::uint32_t style)
        : Control(window, ControlKind::kRadioButton, id, style) {}
    void OnClick() override;
    bool checked_ = false;
};

// A button that shows a picture instead of (or beside) its text.
class WidgetBitmapButton : public WidgetButton {
  public:
    void SetImage(std::shared_ptr<const ToolkitImage> image);
    const std::shared_ptr<const ToolkitImage>& Image() const { return image_; }

  protected:
    friend class WidgetWindow;
    WidgetBitmapButton(WidgetWindow& window, int id, std::uint32_t style,
                       ControlKind kind = ControlKind::kBitmapButton)
        : WidgetButton(window, id, style, kind) {}

  private:
    std::shared_ptr<const ToolkitImage> image_;
};

// A picture button with a pressed state (a chosen cell of a picture list); its value is the state.
class WidgetImageButton final : public WidgetBitmapButton {
  public:
    void SetState(std::int32_t state) { state_ = state; }
    void SetValue(std::int32_t state) override { state_ = state; }
    std::int32_t GetValue() const override { return state_; }

  private:
    friend class WidgetWindow;
    WidgetImageButton(WidgetWindow& window, int id, std::uint32_t style)
        : WidgetBitmapButton(window, id, style, ControlKind::kImageButton) {}
    std::int32_t state_ = 0;
};

// Underlined text that reports kind 0 when clicked. Its colours are 0xAARRGGBB words; 0 keeps the
// toolkit's own link colour, and the second colour, when set, shows under the pointer.
class WidgetLink final : public WidgetButton {
  public:
    void SetTextColour(std::uint32_t argb) { textColour_ = argb; }
    std::uint32_t TextColour() const { return textColour_; }
    void SetSecondColour(std::uint32_t argb) { secondColour_ = argb; }
    std::uint32_t SecondColour() const { return secondColour_; }

  private:
    std::uint32_t textColour_ = 0;
    std::uint32_t secondColour_ = 0;
    friend class WidgetWindow;
    WidgetLink(WidgetWindow& window, int id, std::uint32_t style)
        : WidgetButton(window, id, style, ControlKind::kLink) {}
};

}  // namespace tessera::platform::toolkit
