#include "ui/frames/value_bar_frame.h"

#include <cstdio>

namespace tessera {

std::string FormatBarValue(const float minimum, const float value, const float maximum) {
    char text[128];
    if (minimum == 0.0f) {
        std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(value), static_cast<int>(maximum));
    } else {
        std::snprintf(text, sizeof text, "%d %d %d", static_cast<int>(minimum), static_cast<int>(value),
                      static_cast<int>(maximum));
    }
    return text;
}

ValueBarFrame* ValueBarFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                     const std::int32_t orderValue) {
    auto* const frame = new ValueBarFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

ValueBarFrame::ValueBarFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ModelFrame(parent, creationValue, orderValue) {}

float ValueBarFrame::Clamp(const float value) const {
    if (value > maximum_) return maximum_;
    if (value < minimum_) return minimum_;
    return value;
}

void ValueBarFrame::SetMinMax(const float minimum, const float maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    value_ = Clamp(value_);
}

void ValueBarFrame::SetValue(const float value) {
    value_ = Clamp(value);
    OnValueChanged();
}

float ValueBarFrame::GetFraction() const {
    const float range = maximum_ - minimum_;
    return range != 0.0f ? (value_ - minimum_) / range : 0.0f;
}

void ValueBarFrame::SetTextMode(const std::int32_t mode) {
    textMode_ = mode;
    OnTextModeChanged();
}

}  // namespace tessera
