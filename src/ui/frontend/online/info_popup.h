#pragma once
// A small dialog of the online screens whose owner sets its text and enables or disables its one
// button (the arranged search's searching popup: its button cancels the search). It is made from
// a definition with four named parts: a shade, the text, a face and the button.

#include <array>
#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class ControlFrame;
class TextFrame;

namespace info_popup_names {
// The parts in their order: the second is the text, the fourth the button.
inline constexpr std::array<const char*, 4> kParts = {"InfoPopupShade", "InfoPopupText", "InfoPopupFace",
                                                      "InfoPopupButton"};
}  // namespace info_popup_names

class InfoPopup final : public LayoutFrame, public platform::objects::EventListener {
  public:
    explicit InfoPopup(Frame* parent) : LayoutFrame(parent, 0, 0) {}
    // False when one of the four parts is missing.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    // A null text keeps the shown one.
    void SetText(const char* text);
    void EnableButton(bool enabled);
    // The listener hears a press on the enabled button with its handler number; null removes it.
    void SetAcceptHandler(std::int32_t handler, platform::objects::EventListener* listener);

    TextFrame* textFrame() const { return text_; }
    ControlFrame* button() const { return button_; }

  protected:
    ~InfoPopup() override = default;

  private:
    static constexpr std::int32_t kButtonPressed = 1;
    TextFrame* text_ = nullptr;
    ControlFrame* button_ = nullptr;
    platform::objects::EventListener* listener_ = nullptr;
    std::int32_t handler_ = 0;
};

}  // namespace tessera
