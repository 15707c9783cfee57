#pragma once
// A text frame with two more colours for the panels that colour parts of their lines (list box
// items): they take them when told the colours changed.

#include <cstdint>

#include "ui/frames/text_frame.h"

namespace tessera {

class ColouredTextFrame : public TextFrame {
  public:
    ColouredTextFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : TextFrame(parent, creationValue, orderValue) {}

    void SetExtraColour(const int index, const std::uint32_t colour) {
        if (index >= 0 && index < 2) extra_[index] = colour;
    }
    std::uint32_t extraColour(const int index) const { return index >= 0 && index < 2 ? extra_[index] : 0u; }
    virtual void OnColoursChanged() { UpdateVisuals(); }

  protected:
    ~ColouredTextFrame() override = default;

  private:
    std::uint32_t extra_[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
};

}  // namespace tessera
