// Backdrops: the one model of their background and border quads, its alpha, and its rebuilds.
#include "ui/frames/backdrop_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/frames/frame_quad_model_test_support.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;
using testing::BuiltQuad;
using testing::QuadsOf;

constexpr float kCorner = 0.02f;

class BackdropFrameTest : public testing::TextFrameFixture {
  protected:
    // An edge-texture backdrop with every border piece over a stretched opaque background.
    RefPtr<BackdropFrame> Framed(const UIRect& rect) {
        auto frame = RefPtr<BackdropFrame>::Adopt(BackdropFrame::Create(root_.Get(), 0, 0));
        frame->SetTextures(nullptr, 0xFF, false, nullptr, false);
        BackdropFrame::Geometry geometry;
        geometry.cornerSize = kCorner;
        frame->SetGeometry(geometry);
        PlaceAt(*frame, rect);
        Update(*frame);
        return frame;
    }
    static void Update(BackdropFrame& frame) { frame.PreDraw(0.0f, 0.0f, UIRect{0.0f, 0.0f, 0.6f, 0.8f}); }
};

TEST_F(BackdropFrameTest, ABackgroundAndEightPiecesAreNineMeshesOfOneModel) {
    const auto frame = Framed({0.1f, 0.1f, 0.3f, 0.4f});
    ASSERT_EQ(frame->ModelCount(), 1u);
    const Model* const model = frame->quadModel();
    const std::vector<BuiltQuad> quads = QuadsOf(model);
    ASSERT_EQ(quads.size(), 9u);
    const float w = 0.3f, h = 0.2f, c = kCorner;
    // Background, corners top-left, top-right, bottom-left, bottom-right, sides left, right, top,
    // bottom: left, bottom, right, top in the frame's own coordinates.
    const float boxes[9][4] = {{0, 0, w, h},         {0, h - c, c, h},     {w - c, h - c, w, h},
                               {0, 0, c, c},         {w - c, 0, w, c},     {0, c, c, h - c},
                               {w - c, c, w, h - c}, {c, h - c, w - c, h}, {c, 0, w - c, c}};
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const BuiltQuad& built = quads[i];
        EXPECT_EQ(built.layerSlot, static_cast<std::int32_t>(i));
        EXPECT_EQ(model->geosets[i].mesh->material, static_cast<std::int32_t>(i));
        EXPECT_EQ(model->geosets[i].mesh->colourIndex, static_cast<std::int32_t>(i));
        EXPECT_EQ(built.colour, 0xFFFFFFFFu) << i;
        EXPECT_EQ(built.z, 0.0f) << i;
        EXPECT_NEAR(built.quad.left, boxes[i][0], 1e-6f) << i;
        EXPECT_NEAR(built.quad.bottom, boxes[i][1], 1e-6f) << i;
        EXPECT_NEAR(built.quad.right, boxes[i][2], 1e-6f) << i;
        EXPECT_NEAR(built.quad.top, boxes[i][3], 1e-6f) << i;
        // The background keeps its opaque blend; the border pieces blend.
        EXPECT_EQ(built.blendCode, i == 0 ? 0 : 2) << i;
        // Every quad is a strip of its four corners, unshaded and outside the depth buffer.
        const GeosetMesh& mesh = *model->geosets[i].mesh;
        EXPECT_EQ(mesh.indices, (std::vector<std::uint16_t>{0, 1, 3, 2})) << i;
        ASSERT_EQ(mesh.groups.size(), 1u);
        EXPECT_EQ(mesh.groups[0].kind, kPrimitiveTriangleStrip);
        const Material& material = *model->materials[i];
        EXPECT_EQ(material.layers[0].blend.flagMask, 0xCu) << i;
        EXPECT_EQ(material.descriptors->descriptors[0].flags & 1, 1) << i;
    }
    // The top strip repeats its cell along the side: B = w / c - 2.
    EXPECT_NEAR(quads[7].quad.v[0], w / c - 2.0f, 1e-4f);
    EXPECT_NEAR(quads[7].quad.v[2], 0.0f, 1e-6f);
}

TEST_F(BackdropFrameTest, TheFramesAlphaReachesEveryMeshAndEveryRebuild) {
    const auto frame = Framed({0.1f, 0.1f, 0.3f, 0.4f});
    const auto alphas = [&frame] {
        std::vector<std::uint32_t> out;
        for (const BuiltQuad& built : QuadsOf(frame->quadModel())) out.push_back(built.colour >> 24);
        return out;
    };
    frame->SetAlpha(128, true);
    EXPECT_EQ(alphas(), std::vector<std::uint32_t>(9, 128u));
    // A half-faded opaque background blends while it fades.
    EXPECT_EQ(QuadsOf(frame->quadModel())[0].drawnBlend, 2);
    // The rebuilt model starts at the frame's alpha.
    PlaceAt(*frame, {0.1f, 0.1f, 0.4f, 0.4f});
    EXPECT_EQ(alphas(), std::vector<std::uint32_t>(9, 128u));
    frame->SetAlpha(255, true);
    EXPECT_EQ(alphas(), std::vector<std::uint32_t>(9, 255u));
    EXPECT_EQ(QuadsOf(frame->quadModel())[0].drawnBlend, 0);
}

TEST_F(BackdropFrameTest, ALayoutChangeReplacesTheModelWithNewRepeatCounts) {
    const auto frame = Framed({0.1f, 0.1f, 0.3f, 0.4f});
    const ModelRef before(frame->quadModel());
    ASSERT_NE(before, nullptr);
    PlaceAt(*frame, {0.1f, 0.1f, 0.3f, 0.5f});
    Update(*frame);
    EXPECT_EQ(frame->ModelCount(), 1u);
    EXPECT_NE(frame->quadModel(), before.Get());
    const std::vector<BuiltQuad> quads = QuadsOf(frame->quadModel());
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_NEAR(quads[0].quad.right, 0.4f, 1e-6f);
    EXPECT_NEAR(quads[7].quad.v[0], 0.4f / kCorner - 2.0f, 1e-4f);
    // A new setting clears the model at once; the next update builds it again.
    frame->SetSolidColor(0xFF102030u, false);
    EXPECT_EQ(frame->ModelCount(), 0u);
    Update(*frame);
    EXPECT_EQ(QuadsOf(frame->quadModel()).size(), 1u);
}

}  // namespace
}  // namespace tessera
