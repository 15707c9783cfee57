#pragma once
// A model frame showing a value between a minimum and a maximum: progress, health and loading
// bars. The value is always kept within the two.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/frames/model_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

// The value text: "value / maximum" with a minimum of 0, else "minimum value maximum"; numbers toward zero.
std::string FormatBarValue(float minimum, float value, float maximum);

class ValueBarFrame : public ModelFrame {
  public:
    static ValueBarFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    ValueBarFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Puts the numbers into the value text.
    virtual void OnValueChanged();
    // Mode 0 drops the value text, 1 makes it the bar's tooltip, any other centres it on the bar.
    virtual void OnTextModeChanged();
    // 0 while the maximum equals the minimum, where no fraction exists.
    virtual float GetFraction() const;
    const StringIntTable* GetAnimNameTable() override;
    static void FillAnimNameTable(StringIntTable& table);

    // Clamps the stored value without notifying; the maximum wins when minimum > maximum.
    void SetMinMax(float minimum, float maximum);
    void SetValue(float value);
    void SetTextMode(std::int32_t mode);
    // The model of the bar itself, shown with the frame's other models.
    void SetBarModel(const char* fileName, int cameraIndex);
    ModelInstance* barModel() const { return barModel_.Get(); }

    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }
    float value() const { return value_; }
    std::int32_t textMode() const { return textMode_; }
    TextFrame* valueText() const { return valueText_.Get(); }

  protected:
    ~ValueBarFrame() override = default;

  private:
    float Clamp(float value) const;

    platform::objects::RefPtr<TextFrame> valueText_;
    platform::objects::RefPtr<ModelInstance> barModel_;
    float minimum_ = 0.0f;
    float maximum_ = 100.0f;
    float value_ = 50.0f;
    std::int32_t textMode_ = 0;
};

}  // namespace tessera
