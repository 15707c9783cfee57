#pragma once
// The picture of a map on a model frame: the preview stored in the map file, or the default
// picture when the map has none, asks not to show it, or the caller wants none. The picture is a
// flat model (one textured quad) scaled to the frame's width.
//
// Beside it, the model frame the front end's definitions place such pictures and bars in: it
// keeps its model on its own rectangle, at the bottom-left corner and scaled to its width, so a
// model of one unit square fills it across.

#include <cstdint>

#include "ui/frames/model_frame.h"

namespace tessera {

// A null path empties the frame. shown 0 or hidePreview non-zero always gives the default
// picture; so does a map whose information asks for none (flags bit 0).
void ShowMapPreview(ModelFrame& frame, const char* mapPath, int shown, int hidePreview);

class FittedModelFrame final : public ModelFrame {
  public:
    explicit FittedModelFrame(Frame* const parent) : ModelFrame(parent, 0, 0) {}
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

  protected:
    ~FittedModelFrame() override = default;
};

// Places a frame's model on the frame's rectangle (nothing while the rectangle is unknown).
void FitModelToFrame(ModelFrame& frame);

}  // namespace tessera
