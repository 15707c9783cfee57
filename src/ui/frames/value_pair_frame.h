#pragma once
// A frame that carries one pair of numbers for the panel that reads it (a range, an offset).

#include <cstdint>

#include "ui/frames/layout_frame.h"

namespace tessera {

class ValuePairFrame : public LayoutFrame {
  public:
    ValuePairFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : LayoutFrame(parent, creationValue, orderValue) {}

    void SetPair(const float first, const float second) {
        pair_[0] = first;
        pair_[1] = second;
    }
    float first() const { return pair_[0]; }
    float second() const { return pair_[1]; }

  protected:
    ~ValuePairFrame() override = default;

  private:
    float pair_[2] = {0.0f, 0.0f};
};

}  // namespace tessera
