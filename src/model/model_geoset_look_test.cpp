/*
 * Checks that changes to the look of one model copy stay in that copy, and that the highlight
 * mark, kept in the shared mesh, does not. Each test loads models by name through the cache, whose
 * file reader is replaced by one that builds small models in memory. Two copies of the same quad
 * are compared before and after a change, while a model with four geosets serves the group and
 * highlight tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"

namespace tessera {
namespace {

// Four geosets in selection groups 1, 2, 3 and 0x80000000 (negative as a signed number); the
// first and third are of the kind highlighting tints, the third already marked tinted.
ModelLoader GroupsLoader() {
    ModelLoader l = testing::QuadLoader("groups");
    const GeosetRecord quad = l.geosets[0];
    l.geosets.clear();
    l.materials.clear();
    for (const auto& [group, flags] : {std::pair{1, 4}, {2, 0}, {3, 12}, {std::int32_t(0x80000000u), 0}}) {
        GeosetRecord g = quad;
        // Read before the push, the size is the index of the material added below, so geosets 0 to
        // 3 each get their own. With a shared material, tinting one geoset could not be told from
        // tinting another.
        g.material = static_cast<std::int32_t>(l.geosets.size());
        g.selectionGroup = group;
        g.flags = flags;
        l.geosets.push_back(g);
        l.materials.push_back({0, 0, {LayerRecord{}}});
    }
    return l;
}

// Starts every test with an empty cache and two copies of one quad model. The reader must be
// installed before the first load, since the loads depend on it.
class GeosetLook : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearModelCache();
        // Succeeds for any name, so no model file is needed; only "groups.model" gets the
        // four-geoset form.
        testing::InstallModelFileFunction([](const char* name, ModelLoader& loader, ModelLoadLog&) {
            loader = testing::QuadLoader(name);
            if (std::string_view(name) == "groups.model") loader = GroupsLoader();
            return true;
        });
        first_ = ModelCache::Load("quad.model", nullptr, nullptr);
        second_ = ModelCache::Load("quad.model", nullptr, nullptr);
        ASSERT_TRUE(first_ && second_);
    }
    // Takes the reader back and empties the cache, so neither the function nor models built by it
    // reach the next test.
    void TearDown() override {
        ModelFileReaderPort::TakeBack();
        ClearModelCache();
    }
    // The current blend code of the first layer, which setters change, not the loaded code in the
    // descriptor.
    static std::int32_t Code(const Model& m) { return m.materials[0]->layers[0].blend.blendMode; }

    ModelRef first_, second_;
};

TEST_F(GeosetLook, PartAlphaBlendsTheLayersOfThisCopyAndFullAlphaRestoresThem) {
    const std::int32_t loaded = Code(*first_);
    // The quad has to load opaque: a layer already blending keeps its code during a fade, and the
    // checks below would prove nothing.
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
    // Fading first raises the code to 2 again, so the step to 0 has something to restore.
    first_->SetGeosetAlpha(std::uint8_t{128}, false);
    first_->SetGeosetAlpha(std::uint8_t{0}, false);
    EXPECT_EQ(Code(*first_), loaded) << "no alpha restores the codes too";
    EXPECT_EQ(first_->colours[0].colour >> 24, 0u);
}

// Setters act on the first copy only; the second is read after each change to show that it still
// has its loaded look.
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
    // Code 2 must bring the blended flag along with it.
    EXPECT_NE(first_->materials[0]->layers[0].blend.flagMask & 0x8u, 0u);
    EXPECT_EQ(Code(*second_), loaded);
    first_->ResetLayerBlendModes(false);
    EXPECT_EQ(Code(*first_), loaded);

    // A model without colour records takes the fallback answers: black for the tint, but fully
    // shown for the alpha.
    const ModelRef empty = Model::CreateSimpleModel();
    empty->GetGeosetColor(r, g, b);
    EXPECT_EQ(r + g + b, 0);
    EXPECT_EQ(empty->GetGeosetAlpha(), 255u);
}

TEST_F(GeosetLook, GroupsHideByNumberOrByAnUnsignedRange) {
    struct Case {
        const char* what;
        std::function<void(Model&)> hide;
        std::vector<std::int32_t> hidden;
    };
    // The expected values stand in geoset order, for groups 1, 2, 3 and 0x80000000. The range 2..3
    // therefore gives 0, 1, 1, 0.
    const std::vector<Case> cases{
        {"one group", [](Model& m) { m.SetGeosetHiddenByGroup(2, 1); }, {0, 1, 0, 0}},
        {"a range", [](Model& m) { m.SetGeosetHiddenByGroupRange(2, 3, 1); }, {0, 1, 1, 0}},
        {"an empty range", [](Model& m) { m.SetGeosetHiddenByGroupRange(2, 1, 1); }, {0, 0, 0, 0}},
        {"unsigned: the top group is above 3", [](Model& m) { m.SetGeosetHiddenByGroupRange(3, 0xFFFFFFFFu, 1); },
         {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        // The hidden value lives in the copy's holders, so a fresh copy per case starts with no
        // geoset hidden by the case before.
        const ModelRef model = ModelCache::Load("groups.model", nullptr, nullptr);
        ASSERT_TRUE(model && model->geosets.size() == 4);
        c.hide(*model);
        std::vector<std::int32_t> hidden;
        for (const GeosetHolder& h : model->geosets) hidden.push_back(h.hidden);
        EXPECT_EQ(hidden, c.hidden) << c.what;
    }
}

TEST_F(GeosetLook, HighlightingTintsItsKindOnceAndTheMarkIsShared) {
    const ModelRef a = ModelCache::Load("groups.model", nullptr, nullptr);
    const ModelRef b = ModelCache::Load("groups.model", nullptr, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->IsHighlighted()) << "the file marks its third geoset";
    // Clearing the mark through one copy clears it for both, as they share the mesh.
    a->UnhighlightGeosets();
    EXPECT_FALSE(b->IsHighlighted());
    a->HighlightGeosets(255, 0, 0);
    // This tint differs from both highlight colours, so the check below shows whether the second
    // highlight wrote anything.
    a->SetGeosetColor(1, 2, 3, false);
    a->HighlightGeosets(0, 255, 0);
    EXPECT_EQ(a->colours[0].tint & 0xFFFFFFu, 0x010203u) << "a second highlight finds the mark and tints nothing";
    EXPECT_EQ(a->colours[1].tint & 0xFFFFFFu, 0x010203u);
    // The mark set through the first copy makes this call skip the geoset, which leaves the second
    // copy's tint white.
    b->HighlightGeosets(0, 0, 255);
    EXPECT_EQ(b->colours[0].tint & 0xFFFFFFu, 0xFFFFFFu) << "the other copy sees the shared mark";
    EXPECT_NE(a->materials[0].Get(), b->materials[0].Get()) << "the tinted copy has its own material";
    a->UnhighlightGeosets();
    EXPECT_FALSE(b->IsHighlighted());
    EXPECT_EQ(a->colours[0].tint & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(a->colours[1].tint & 0xFFFFFFu, 0x010203u) << "other kinds keep their tint";
}

TEST_F(GeosetLook, ReplacingBlendCode2SwitchesOnlyLayersLoadedWithIt) {
    // The loaded code is set by hand, because the switch looks at the descriptor and the quad
    // loads with an opaque code.
    first_->materials[0]->descriptors->descriptors[0].blendCode = 2;
    first_->ReplaceBlendMode2(false);
    EXPECT_EQ(Code(*first_), 1);
    first_->ReplaceBlendMode2(true);
    EXPECT_EQ(Code(*first_), 2);
    // The current code is still 2 from the step above; only the loaded code now says 3, and that
    // decides.
    first_->materials[0]->descriptors->descriptors[0].blendCode = 3;
    first_->ReplaceBlendMode2(false);
    EXPECT_EQ(Code(*first_), 2) << "a layer of another code is left alone";
}

}  // namespace
}  // namespace tessera
