#pragma once
// A progress bar of the profile: the bar model its definition names, kept on the frame's
// rectangle, whose clock is bound to the bar's value. The model's one sequence fills the bar over
// its length, so a value of that many seconds shows it full.

#include "ui/frames/model_frame.h"

namespace tessera {

class ProfileBarFrame final : public ModelFrame {
  public:
    explicit ProfileBarFrame(Frame* parent);

    // Binds the model's clock to the value the first time.
    void SetValue(float value);
    float value() const { return value_; }
    // The model no longer reads the value.
    void Unbind();
    bool BindsValue() const;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

  private:
    ~ProfileBarFrame() override;

    float value_ = 0.0f;
};

}  // namespace tessera
