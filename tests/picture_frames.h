#pragma once
// The plainest frames a picture of the frame pass can show: a frame that fills its rectangle with
// one standard colour and no backdrop, and a model frame with a demo unit standing in its rectangle.

#include <cstdint>

#include "base/matrix4.h"
#include "base/render_statistics.h"
#include "base/standard_colors.h"
#include "base/vector3.h"
#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/model_frame.h"

namespace tessera::testing {

class ColourFrame final : public LayoutFrame {
  public:
    ColourFrame(Frame* parent, const int colour, const std::int32_t order)
        : LayoutFrame(parent, 0, order), colour_(colour) {}
    void Draw() override {
        UIRect rect;
        if (!GetRect(rect) || !ApplyDefaultProjection()) return;
        const Vector3 corners[4] = {{rect.left, rect.bottom, 0.0f},
                                    {rect.right, rect.bottom, 0.0f},
                                    {rect.right, rect.top, 0.0f},
                                    {rect.left, rect.top, 0.0f}};
        static constexpr std::uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
        SetRenderFlag(kRenderFlagLighting, false);
        SetRenderFlag(kRenderFlagFog, false);
        SetRenderFlag(kRenderFlagCulling, false);
        BindTextureForDrawing(GetCachedOpaqueColorTexture(colour_), 0, 0);
        SetVertexArrays(4, corners, sizeof(Vector3), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                        0);
        DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kIndices);
        ReleaseVertexArrays();
    }

  private:
    int colour_;
};

// A colour frame under the parent at a fixed rectangle; the parent's child list keeps it.
inline platform::objects::RefPtr<ColourFrame> AddColourFrame(Frame& parent, const int colour,
                                                             const std::int32_t order, const UIRect& rect) {
    auto frame = platform::objects::RefPtr<ColourFrame>::Adopt(new ColourFrame(&parent, colour, order));
    frame->AddRef();
    auto& layout = static_cast<FrameLayout&>(*frame);
    SetFrameAbsolutePoint(layout, 0, rect.left, rect.top, false);
    SetFrameAbsolutePoint(layout, 8, rect.right, rect.bottom, true);
    return frame;
}

// A model frame at a fixed rectangle showing the demo footman. Without a camera of its own the
// frame draws in the interface's units: the footman is made small, stood up to face the screen
// and placed at the rectangle's bottom middle. Null when the model does not load.
inline platform::objects::RefPtr<ModelFrame> AddFootmanFrame(Frame& parent, const std::int32_t order,
                                                             const UIRect& rect) {
    const auto frame = platform::objects::RefPtr<ModelFrame>::Adopt(ModelFrame::Create(&parent, 0, order));
    SetFrameAbsolutePoint(*frame, 0, rect.left, rect.top, false);
    SetFrameAbsolutePoint(*frame, 8, rect.right, rect.bottom, true);
    frame->SetModelByName("units\\kindred\\kfot.model", kNoModelCamera);
    ModelInstance* const footman = frame->GetModelFrameInstance();
    if (footman == nullptr) return nullptr;
    frame->SetModelScale(0.0012f);
    Matrix4 standUp;
    MakeAxisRotation(standUp, Vector3{1.0f, 0.0f, 0.0f}, -1.5707964f, true);
    footman->SetRotation(standUp);
    // Halfway into the interface's depth range.
    footman->SetPosition(Vector3{0.5f * (rect.left + rect.right), rect.bottom + 0.02f, 250.0f});
    return frame;
}

}  // namespace tessera::testing
