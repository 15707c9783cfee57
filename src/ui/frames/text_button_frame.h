#pragma once
// A button showing a text: the text part fills the button, moved by the text offset.

#include <cstdint>

#include "ui/frames/button_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class TextButtonFrame : public ButtonFrame {
  public:
    static TextButtonFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    TextButtonFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Made over the whole button on first use.
    TextFrame* GetTextPart();
    void SetTextOffset(float x, float y);
    const float* textOffset() const { return offset_; }

  protected:
    ~TextButtonFrame() override = default;

  private:
    platform::objects::RefPtr<TextFrame> text_;
    float offset_[2] = {0.0f, 0.0f};
};

}  // namespace tessera
