#include "ui/frames/model_frame.h"

#include <gtest/gtest.h>

#include "model/model_instance_stand_in.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// Every instance is a box of 0.2 by 0.1; steps are recorded.
class BoxScene final : public ModelInstanceScene {
  public:
    bool Render(ModelInstance&, SceneCamera*, const float step, int) override {
        steps.push_back(step);
        return true;
    }
    bool GetBoundingBox(const ModelInstance&, Vector3& minimum, Vector3& maximum) override {
        minimum = {-0.1f, -0.05f, 0};
        maximum = {0.1f, 0.05f, 0};
        return true;
    }
    std::vector<float> steps;
};

class ModelFrameTest : public testing::FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        InstallStandInModelServices();
        SetModelInstanceScene(&scene_);
        frame_ = RefPtr<ModelFrame>::Adopt(ModelFrame::Create(root_.Get(), 0, 0));
    }
    // Undoes SetUp in reverse: the frame's reference goes first, while the scene, the services and
    // the root are still in place.
    void TearDown() override {
        frame_ = nullptr;
        SetModelInstanceScene(nullptr);
        RemoveStandInModelServices();
        FrameFixture::TearDown();
    }
    BoxScene scene_;
    RefPtr<ModelFrame> frame_;
};

TEST_F(ModelFrameTest, AFrameWithoutASizeTakesItFromItsModelsBox) {
    // A single anchor fixes a position but no extent, so the first pass cannot make a rectangle.
    SetFramePoint(*frame_, 4, *root_, 4, 0, 0, true);
    ResolvePendingLayouts();
    EXPECT_FALSE(frame_->IsRectValid()) << "no size, no model: no rectangle";
    frame_->SetModelByName("units\\footman.mdl", kNoModelCamera);
    ASSERT_NE(frame_->GetModelFrameInstance(), nullptr);
    EXPECT_EQ(static_cast<StandInModelInstance*>(frame_->GetModelFrameInstance())->path, "units\\footman.mdl");
    EXPECT_FLOAT_EQ(frame_->GetWidth(), 0.2f);
    EXPECT_FLOAT_EQ(frame_->GetHeight(), 0.1f);
    // Width and height follow the model at once, but the rectangle comes only from a layout pass,
    // so one is requested and run.
    frame_->RequestLayout();
    ResolvePendingLayouts();
    UIRect rect;
    ASSERT_TRUE(frame_->GetRect(rect));
    EXPECT_NEAR(rect.Width(), 0.2f, 1e-6f);
    SetFrameWidth(*frame_, 0.05f);
    EXPECT_FLOAT_EQ(frame_->GetWidth(), 0.05f) << "a given size wins";
}

TEST_F(ModelFrameTest, TheClampBoundsTheStepOnlyWhileItIsOn) {
    SetFrameAllPoints(*frame_, *root_, true);
    ResolvePendingLayouts();
    frame_->SetModelByName("a.mdl", kNoModelCamera);
    // A limit of zero is refused and leaves the clamp off, as the next draw shows: its step of -1
    // reaches the scene unchanged.
    EXPECT_FALSE(frame_->SetMaxTimeStep(0.0f));
    frame_->PreDraw(-1.0f, 0, {0, 0, 0.6f, 0.8f});
    EXPECT_TRUE(frame_->SetMaxTimeStep(0.5f));
    // With the limit at 0.5 a step is held between 0 and 0.5, so -1 becomes 0 and 2 becomes 0.5.
    frame_->PreDraw(-1.0f, 0, {0, 0, 0.6f, 0.8f});
    frame_->PreDraw(2.0f, 0, {0, 0, 0.6f, 0.8f});
    EXPECT_EQ(scene_.steps, (std::vector<float>{-1.0f, 0.0f, 0.5f}));
    EXPECT_EQ(frame_->instanceList().GetUsedCount(), 1u);
}

TEST_F(ModelFrameTest, WithoutAModelTheHitTestFallsBackToStateBitTwo) {
    SetFrameAllPoints(*frame_, *root_, true);
    ResolvePendingLayouts();
    // A null model still takes a place in the list: the count is 1 while the instance itself is
    // null.
    frame_->SetModel(nullptr, kNoModelCamera);
    EXPECT_EQ(frame_->InstanceCount(), 1u);
    EXPECT_EQ(frame_->GetModelFrameInstance(), nullptr);
    FrameMouseEvent event;
    event.x = 0.4f;
    event.y = 0.3f;
    EXPECT_FALSE(frame_->HitTest(event));
    // The point stays the same, so the state bit alone turns the miss into a hit.
    frame_->SetStateBits(kLayoutWholeRectHits);
    EXPECT_TRUE(frame_->HitTest(event));
}

TEST_F(ModelFrameTest, AlphaScaleAndLightsReachEveryInstance) {
    const auto extra = RefPtr<StandInModelInstance>::Adopt(new StandInModelInstance(kFullModelInstance));
    // Adopt adds no reference, so this one is the test's own, the 1 that remains after Detach.
    extra->AddRef();
    frame_->SetModelScale(2.0f);
    frame_->AddModelInstance(*extra);
    EXPECT_EQ(extra->floatProperties.back(), (std::pair<std::int32_t, float>{kModelAlphaProperty, 255.0f}));
    frame_->SetAlpha(100, false);
    EXPECT_EQ(extra->floatProperties.back(), (std::pair<std::int32_t, float>{kModelAlphaProperty, 100.0f}));
    frame_->SetScale(1.5f);
    // The instance gets the product of both scales: 2.0 for the model times 1.5 for the frame is
    // 3.0.
    EXPECT_EQ(extra->floatProperties.back(), (std::pair<std::int32_t, float>{kModelScaleProperty, 3.0f}));
    const std::size_t count = extra->floatProperties.size();
    // Half the tolerance away still counts as the same scale, so no further property may be
    // written.
    frame_->SetScale(1.5f + kLayoutTolerance / 2);
    EXPECT_EQ(extra->floatProperties.size(), count) << "the same scale again does nothing";
    frame_->Hide();
    EXPECT_FALSE(extra->lightsEnabled);
    frame_->Show();
    EXPECT_TRUE(extra->lightsEnabled);
    frame_->Detach();
    EXPECT_EQ(extra->RefCount(), 1) << "detaching lets the instances go";
}

}  // namespace
}  // namespace tessera
