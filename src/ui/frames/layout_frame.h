#pragma once
// A frame with a rectangle: the frame tree and the anchored layout in one object, the base of
// every concrete frame class. A frame of its own coordinate space has the rectangles anchored to
// it measured from its own origin.

#include <cstdint>

#include "ui/frames/frame.h"
#include "ui/frames/frame_layout.h"

namespace tessera {

class LayoutFrame : public Frame, public FrameLayout {
  public:
    // Holds one reference for the caller.
    static LayoutFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    LayoutFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : Frame(parent, creationValue, orderValue) {}

    bool HasOwnSpace() const override { return (style() & kFrameStyleOwnSpace) != 0; }

  protected:
    ~LayoutFrame() override = default;
};

}  // namespace tessera
