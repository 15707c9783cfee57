#include <gtest/gtest.h>

#include "model/model.h"
#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"

namespace tessera {
namespace {

class GeosetLook : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearModelCache();
        SetModelFileReader([](const char* name, ModelLoader& loader, ModelLoadLog&) {
            loader = testing::QuadLoader(name);
            return true;
        });
        first_ = ModelCache::Load("quad.model", nullptr, nullptr);
        second_ = ModelCache::Load("quad.model", nullptr, nullptr);
        ASSERT_TRUE(first_ && second_);
    }
    void TearDown() override {
        SetModelFileReader(nullptr);
        ClearModelCache();
    }
    static std::int32_t Code(const Model& m) { return m.materials[0]->layers[0].blend.blendMode; }

    ModelRef first_, second_;
};

TEST_F(GeosetLook, PartAlphaBlendsTheLayersOfThisCopyAndFullAlphaRestoresThem) {
    const std::int32_t loaded = Code(*first_);
    ASSERT_LT(loaded, 2);
    first_->SetGeosetAlpha(std::uint8_t{255}, false);
    EXPECT_EQ(first_->materials[0].Get(), second_->materials[0].Get()) << "an unchanged alpha clones nothing";
    first_->SetGeosetAlpha(std::uint8_t{128}, false);
    EXPECT_EQ(Code(*first_), 2);
    EXPECT_EQ(Code(*second_), loaded) << "the other copy keeps its look";
    EXPECT_EQ(first_->GetGeosetAlpha(), 128u);
    first_->SetGeosetAlpha(std::uint8_t{255}, false);
    EXPECT_EQ(Code(*first_), loaded);
    EXPECT_EQ(first_->colours[0].colour >> 24, 255u);
    first_->SetGeosetAlpha(std::uint8_t{128}, false);
    first_->SetGeosetAlpha(std::uint8_t{0}, false);
    EXPECT_EQ(Code(*first_), loaded) << "no alpha restores the codes too";
    EXPECT_EQ(first_->colours[0].colour >> 24, 0u);
}

TEST_F(GeosetLook, TintsAndBlendCodesChangeOneCopyOnly) {
    first_->SetGeosetColor(10, 20, 30, false);
    std::uint8_t r = 0, g = 0, b = 0;
    first_->GetGeosetColor(r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{10, 20, 30}));
    second_->GetGeosetColor(r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(first_->colours[0].tint >> 24, 0xFFu) << "the tint's alpha byte stays";

    const std::int32_t loaded = Code(*first_);
    first_->SetLayerBlendModes(2, false);
    EXPECT_EQ(Code(*first_), 2);
    EXPECT_NE(first_->materials[0]->layers[0].blend.flagMask & 0x8u, 0u);
    EXPECT_EQ(Code(*second_), loaded);
    first_->ResetLayerBlendModes(false);
    EXPECT_EQ(Code(*first_), loaded);

    const ModelRef empty = Model::CreateSimple();
    empty->GetGeosetColor(r, g, b);
    EXPECT_EQ(r + g + b, 0);
    EXPECT_EQ(empty->GetGeosetAlpha(), 255u);
}

}  // namespace
}  // namespace tessera
