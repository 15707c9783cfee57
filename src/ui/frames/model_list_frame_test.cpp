/*
 * Checks that listed models take the frame's alpha, whether added by name or directly, and follow
 * it when an ancestor fades. The fixture answers every model file request with a generated quad,
 * and clears the model cache before and after so that no model carries over between tests.
 */
#include "ui/frames/model_list_frame.h"

#include <gtest/gtest.h>

#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

class ModelListAlpha : public testing::FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ClearModelCache();
        testing::InstallModelFileFunction([](const char* name, ModelLoader& loader, ModelLoadLog&) {
            loader = testing::QuadLoader(name);
            return true;
        });
    }
    void TearDown() override {
        FrameFixture::TearDown();
        ModelFileReaderPort::TakeBack();
        ClearModelCache();
    }
};

TEST_F(ModelListAlpha, ListedModelsTakeAndFollowTheFramesAlpha) {
    const auto list = RefPtr<ModelListFrame>::Adopt(ModelListFrame::Create(root_.Get(), 0, 0));
    // Set before any model is added, so a model can get 128 only through being added.
    list->SetAlpha(128, false);
    list->AddModelByName("first.model");
    const ModelRef second = ModelCache::Load("second.model", nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    list->AddModel(*second);
    ASSERT_EQ(list->ModelCount(), 2u);
    EXPECT_EQ(list->GetFirstModel()->GetGeosetAlpha(), 128u);
    EXPECT_EQ(second->GetGeosetAlpha(), 128u);
    // A fade of an ancestor reaches the listed models too.
    root_->SetAlpha(40, false);
    // The root's 40 arrives as it is; multiplied with the list's earlier 128 it would be about 20.
    EXPECT_EQ(list->GetFirstModel()->GetGeosetAlpha(), 40u);
    EXPECT_EQ(second->GetGeosetAlpha(), 40u);
}

}  // namespace
}  // namespace tessera
