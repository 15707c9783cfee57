#pragma once
// A control that carries one number for the panel that reads it (a volume, a speed).

#include <cstdint>

#include "ui/frames/control_frame.h"

namespace tessera {

class ValueControlFrame : public ControlFrame {
  public:
    ValueControlFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : ControlFrame(parent, creationValue, orderValue) {}

    // The control takes the value over as its own.
    virtual void SetValue(const float value) { value_ = value; }
    float value() const { return value_; }

  protected:
    ~ValueControlFrame() override = default;

  private:
    float value_ = 0.0f;
};

}  // namespace tessera
