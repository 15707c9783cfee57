#pragma once
// The front end's controls with a behaviour of their own: a button and a plain control that
// show the shared screen tooltip while the pointer is over them, and a check box that sounds when
// it is toggled. Definitions name them by their frame types.

#include <string>

#include "ui/frames/backdrop_frame.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/control_frame.h"

namespace tessera {

// The shared tooltip for a control while the pointer is over it.
class ControlTooltip {
  public:
    void Set(const char* text) { text_ = text != nullptr ? text : ""; }
    const std::string& text() const { return text_; }
    void Enter(LayoutFrame& control) const;
    void Leave(const LayoutFrame& control) const;

  private:
    std::string text_;
};

class TooltipButtonFrame final : public ButtonFrame {
  public:
    TooltipButtonFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : ButtonFrame(parent, creationValue, orderValue) {}
    void SetTooltipText(const char* text) { tooltip_.Set(text); }
    const std::string& tooltipText() const { return tooltip_.text(); }
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    // A click sounds before it goes on.
    bool OnClick(const FrameMouseEvent& event) override;

  protected:
    ~TooltipButtonFrame() override = default;

  private:
    ControlTooltip tooltip_;
};

class TooltipControlFrame final : public ControlFrame {
  public:
    TooltipControlFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : ControlFrame(parent, creationValue, orderValue) {}
    void SetTooltipText(const char* text) { tooltip_.Set(text); }
    void OnMouseEnter() override;
    void OnMouseLeave() override;

  protected:
    ~TooltipControlFrame() override = default;

  private:
    ControlTooltip tooltip_;
};

class SoundCheckBoxFrame final : public CheckBoxFrame {
  public:
    static constexpr const char* kToggleSound = "InterfaceCheckBox";
    SoundCheckBoxFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : CheckBoxFrame(parent, creationValue, orderValue) {}
    bool OnClick(const FrameMouseEvent& event) override;

  protected:
    ~SoundCheckBoxFrame() override = default;
};

// Hands these classes and the front end's list to the frame layer under their frame type names;
// before the definition files load.
void RegisterFrontEndControlTypes();

}  // namespace tessera
