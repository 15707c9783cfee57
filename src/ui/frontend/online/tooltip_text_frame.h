#pragma once
// An invisible frame over another that shows a fixed text as the front end's tooltip while the
// pointer is over it: the profile's bars tell their experience this way.

#include <cstddef>
#include <string>

#include "ui/frames/layout_frame.h"

namespace tessera {

class TooltipTextFrame final : public LayoutFrame {
  public:
    static constexpr std::size_t kMaxText = 511;

    explicit TooltipTextFrame(Frame* parent);

    // None or an empty text clears it; a longer one is cut to kMaxText bytes.
    void SetText(const char* text);
    const std::string& text() const { return text_; }

    void OnMouseEnter() override;
    void OnMouseLeave() override;

  protected:
    ~TooltipTextFrame() override;

  private:
    std::string text_;
};

}  // namespace tessera
