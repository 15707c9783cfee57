#pragma once
// The model frame class the screen table registers, so that screen definitions can place model
// frames of the front end by name.

#include "ui/frames/model_frame.h"

namespace tessera {

class ScreenModelFrame final : public ModelFrame {
  public:
    explicit ScreenModelFrame(Frame* const parent) : ModelFrame(parent, 0, 0) {}

  protected:
    ~ScreenModelFrame() override = default;
};

}  // namespace tessera
