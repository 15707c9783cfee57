#pragma once
// A control that takes a line of text: its text part shows it, concealed as stars when asked,
// at most a maximum number of characters long.

#include <cstdint>
#include <string>

#include "ui/frames/control_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

// Sent when the text changes (with notify set).
inline constexpr std::uint32_t kEditTextChangedEvent = 0x400d0064u;

class EditBoxFrame : public ControlFrame {
  public:
    static EditBoxFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    EditBoxFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Cut to the maximum length; notify fires the text-changed event.
    void SetText(const char* text, bool notify);
    const std::string& GetText() const { return text_; }
    // 0 or less takes any length; a shorter maximum cuts the text.
    void SetMaxLength(std::int32_t length);
    std::int32_t maxLength() const { return maxLength_; }
    TextFrame* GetTextFrame();

    // The values a definition gives: kept for the box's drawing and editing.
    struct Look {
        float border = 0.0f;
        float textOffset[2] = {0.0f, 0.0f};
        std::uint32_t textColour = 0xFFFFFFFFu;
        std::uint32_t selectionColour = 0x800000FFu;
        std::uint32_t cursorColour = 0xFFFFFFFFu;
        float cursorBlink = 0.5f;
    };
    Look& look() { return look_; }
    // Concealed shows stars while the box has no focus; always concealed shows them throughout.
    void SetConcealed(bool concealed, bool always);
    bool concealed() const { return concealed_; }
    bool alwaysConcealed() const { return alwaysConcealed_; }

  protected:
    ~EditBoxFrame() override = default;

  private:
    void ShowText();

    platform::objects::RefPtr<TextFrame> textFrame_;
    std::string text_;
    std::int32_t maxLength_ = 0;
    Look look_;
    bool concealed_ = false;
    bool alwaysConcealed_ = false;
};

}  // namespace tessera
