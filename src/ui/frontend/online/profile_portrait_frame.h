#pragma once
// The profile's portrait frame: the chosen portrait model, drawn through the model's own camera
// inside the frame's rectangle. A model without a camera is not drawn, since the frame would show
// it at the interface's own scale, over the whole screen.

#include <string>

#include "ui/frames/model_frame.h"

namespace tessera {

class ProfilePortraitFrame final : public ModelFrame {
  public:
    explicit ProfilePortraitFrame(Frame* parent);

    // Loads the model and plays its portrait stand; an empty path clears the frame.
    void ShowModel(const std::string& path);
    // The model shown (empty: none).
    const std::string& model() const { return model_; }
    bool DrawsModel() const;
    void Draw() override;

  private:
    ~ProfilePortraitFrame() override = default;

    std::string model_;
};

}  // namespace tessera
