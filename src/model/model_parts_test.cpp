// Materials shared until changed, replaceable textures, sub-model slots, cameras and lights.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gfx/lights.h"
#include "gfx/textures.h"
#include "model/model.h"
#include "model/model_cache.h"
#include "model/model_files_fixture.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"
#include "model/model_texture_colour.h"
#include "gfx/images/file_preload.h"
#include "gfx/tga_fixture.h"
#include "platform/support/test_temp_dir.h"
#include "model/scene_camera.h"

namespace tessera {
namespace {

// The light list is shared by the whole process, so it is reset on both sides of a test; otherwise
// lights left by one test would show up in the counts of the next.
class ModelParts : public testing::ModelFiles {
  protected:
    void SetUp() override {
        ModelFiles::SetUp();
        ResetLights();
    }
    void TearDown() override {
        ModelFiles::TearDown();
        ResetLights();
    }
};

// Load hands out a copy while the cache keeps its own, and both start on the same material.
// Setting id 1 must therefore clone the material for the copy and leave the cached one with the
// white placeholder.
TEST_F(ModelParts, AReplaceableTextureOnACopyLeavesTheCachedCopyWhite) {
    files["quad"] = testing::QuadLoader();
    ModelRef mine = Load("quad");
    ASSERT_TRUE(mine);
    const TextureRef white = GetSolidColorTexture(0xFFFFFFFFu);
    const TextureRef red = GetSolidColorTexture(0xFFFF0000u);
    mine->SetReplaceableTexture(1, red, true);
    EXPECT_EQ(mine->materials[0]->layers[0].textures[0], red);
    ModelRef cached = ModelCache::Lookup("quad");
    EXPECT_EQ(cached->materials[0]->layers[0].textures[0], white);
    EXPECT_NE(cached->materials[0].Get(), mine->materials[0].Get()) << "the copy got its own material";
}

// Covers both ways a shared descriptor set can be treated: appended to in place while the counts
// agree, and split off once they differ. The second half follows the alpha slots through a
// removal.
TEST_F(ModelParts, LayersAddedToTwoCopiesKeepTheirOwnDescriptorsAndRemovingALayerLowersLaterSlots) {
    files["quad"] = testing::QuadLoader();
    ModelRef a = Load("quad"), b = Load("quad");
    const TextureRef red = GetSolidColorTexture(0xFFFF0000u);
    // Copy a has 1 layer and the shared set 1 descriptor, so the set grows in place to 2. Copy b
    // then meets 2 descriptors with 1 layer and must take its own set, or its index 1 would show
    // a's blend code 2 instead of 3.
    a->AddLayer(0, red, 2, 0);
    b->AddLayer(0, red, 3, 0);
    b->AddLayer(0, red, 4, 0);
    ASSERT_EQ(a->materials[0]->layers.size(), 2u);
    EXPECT_EQ(a->materials[0]->descriptors->descriptors[1].blendCode, 2);
    ASSERT_EQ(b->materials[0]->layers.size(), 3u);
    EXPECT_EQ(b->materials[0]->descriptors->descriptors[1].blendCode, 3);
    // One byte from the file's layer and one for each of b's two added layers.
    EXPECT_EQ(b->layerAlpha.size(), 3u);

    // Two materials: removing material 0's last layer (slot 2) lowers material 1's slot 3 to 2.
    ModelLoader two = testing::QuadLoader();
    // Three layers and then one, so the materials use alpha slots 0 to 2 and slot 3.
    two.materials = {{0, 0, {LayerRecord{}, LayerRecord{}, LayerRecord{}}}, {0, 0, {LayerRecord{}}}};
    files["two"] = two;
    ModelRef m = Load("two");
    ASSERT_TRUE(m);
    // Four different values show which byte was taken out, which equal bytes would not.
    m->layerAlpha = {10, 20, 30, 40};
    m->RemoveLastLayer(0);
    EXPECT_EQ(m->layerAlpha, (std::vector<std::uint8_t>{10, 20, 40}));
    EXPECT_EQ(m->materials[1]->descriptors->descriptors[0].layerSlot, 2);
    EXPECT_EQ(ModelCache::Lookup("two")->materials[1]->descriptors->descriptors[0].layerSlot, 3)
        << "the cached copy's alpha bytes did not move, so neither do its slots";
}

// Each visit is stored as one number, material index times 10 plus a detail of its layers, so a
// single vector shows both the order of the visits and what was passed.
TEST_F(ModelParts, ForEachMaterialTexturesStopsAtTheFirstZero) {
    ModelLoader two = testing::QuadLoader();
    two.materials.push_back({0, 0, {LayerRecord{}}});
    files["two"] = two;
    ModelRef m = Load("two");
    std::vector<std::size_t> seen;
    // The lambda captures nothing and gets its vector through the data pointer, the way the
    // callback type passes state.
    auto stop = [](std::size_t i, const std::vector<MaterialTextureRecord>& layers, void* data) {
        static_cast<std::vector<std::size_t>*>(data)->push_back(i * 10 + layers.size());
        return 0;
    };
    EXPECT_EQ(m->ForEachMaterialTextures(stop, &seen), 0);
    // Material 0 with one layer gives 0 * 10 + 1 = 1. An entry of 11 would mean that material 1
    // was visited after the callback had returned 0.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1}));
    seen.clear();
    auto go = [](std::size_t i, const std::vector<MaterialTextureRecord>& layers, void* data) {
        static_cast<std::vector<std::size_t>*>(data)->push_back(i * 10 + static_cast<std::size_t>(layers[0].replaceableIds[0]));
        return 1;
    };
    EXPECT_EQ(m->ForEachMaterialTextures(go, &seen), 1);
    // Here the detail is the replaceable id of the first layer. It is 1 in both materials, which
    // gives 1 and 11.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 11}));
}

// Also checks which files the load asks for ahead of time, since the same model has file textures
// and a placeholder.
TEST_F(ModelParts, AModelsAverageColourIsTheMeanOfItsNamedLayerTextures) {
    platform::support::TestTempDir dir;
    const auto tga = [&](const char* name, const std::uint32_t colour) {
        return dir.Write(name, testing::MakeTga(2, 2, std::vector<std::uint32_t>(4, colour)));
    };
    ModelLoader l = testing::QuadLoader("painted");
    // Texture 0 is red (200, 0, 0), texture 1 is blue (0, 0, 100), and texture 2 has no file name
    // and is the placeholder. A default LayerRecord uses texture 0.
    l.textures = {{0, tga("red.tga", 0xFFC80000u), 0}, {0, tga("blue.tga", 0xFF000064u), 0}, {1, "", 0}};
    LayerRecord blue;
    blue.texture = 1;
    LayerRecord placeholder;
    placeholder.texture = 2;
    l.materials = {{0, 0, {LayerRecord{}, blue}}, {0, 0, {placeholder, blue}}};
    files["painted"] = l;
    // Static because the preload callback captures nothing and still has to reach the vector. A
    // static outlives one run of the test, hence the clear.
    static std::vector<std::string> preloaded;
    preloaded.clear();
    SetFilePreloadCall([](const char* name) { preloaded.emplace_back(name); });
    const ModelRef painted = Load("painted");
    // Taken out before the first assertion that can leave the test, so a failed load does not
    // leave the callback installed for later tests.
    SetFilePreloadCall(nullptr);
    ASSERT_TRUE(painted);
    // Each .tga name is followed by the same name with .kvg, in the order of the texture list.
    // Blue is used by two materials but asked for once.
    EXPECT_EQ(preloaded, (std::vector<std::string>{dir / "red.tga", dir / "red.kvg", dir / "blue.tga", dir / "blue.kvg"}))
        << "the load asks for its file textures ahead, the placeholder not";
    // Layers red, blue, blue counted; the replaceable placeholder has no name.
    EXPECT_EQ(AverageModelTextureColor(painted.Get(), false), 0xFF420042u);
    EXPECT_EQ(AverageModelTextureColor(painted.Get(), true), 0xFF420042u) << "the same without the cache";

    files["quad"] = testing::QuadLoader();
    EXPECT_EQ(AverageModelTextureColor(Load("quad").Get(), false), 0xFFFFFFFFu) << "no named texture: white";
    // A null model is accepted and gives white, as a model without named textures does.
    EXPECT_EQ(AverageModelTextureColor(nullptr, false), 0xFFFFFFFFu);
}

// A model with one slot at node 3 that carries "quad". A test that wants the slot filled must
// register "quad" as well.
ModelLoader SlottedLoader() {
    ModelLoader l = testing::QuadLoader("slotted");
    NodeRecord node;
    node.name = "hand";
    node.id = 3;
    l.subModelSlots.push_back({node, "quad"});
    return l;
}

// Slot 0 starts with the file's quad. Two attachments make three entries and one detachment leaves
// two.
TEST_F(ModelParts, AttachingTwiceAndDetachingOnceLeavesOneAndTheFilesSubModelsStay) {
    files["quad"] = testing::QuadLoader();
    files["slotted"] = SlottedLoader();
    // The slot calls work on composite models only, so the form is asked for explicitly.
    ModelRef m = Load("slotted", kLoadComposite);
    ASSERT_TRUE(m);
    ModelRef x = Load("quad");
    EXPECT_TRUE(m->AttachSubModel(3, x));
    EXPECT_TRUE(m->AttachSubModel(3, x));
    // Takes away the first entry that holds x, not both.
    EXPECT_TRUE(m->DetachSubModel(3, x.Get()));
    ModelList list;
    ASSERT_TRUE(m->GetSlotModels(3, list));
    ASSERT_EQ(list.models.size(), 2u) << "the file's own sub-model and one X";
    EXPECT_EQ(list.models[1], x);
    EXPECT_STREQ(list.name->GetText(), "hand");
    list.Release();
    // Removes the remaining x, which is unmarked, and keeps the entry marked as the file's own.
    EXPECT_TRUE(m->DetachAddedSubModels(3));
    EXPECT_EQ(m->slots[0].size(), 1u) << "the file's sub-model stays";
    EXPECT_FALSE(m->GetSlotModels(4, list)) << "a node index equal to the map's count";
    // Node 2 lies inside the map, but its entry is -1, unlike node 4 above, which lies past the
    // end.
    EXPECT_FALSE(m->AttachSubModel(2, x)) << "an unslotted node";
    ModelRef simple = Load("quad");
    EXPECT_EQ(simple->GetSubModelSlotCount(), 0);
    // On a simple model the call has to return without touching any slot.
    simple->DetachAllAddedSubModels();
}

// With a name map, GetCamera takes an index into the caller's names; without one, it takes an
// index into the model's cameras. The copy has no map, so the same index 1 gives a different
// camera there.
TEST_F(ModelParts, CamerasAreMappedByTheCallersNamesAndCopiedWithTheModel) {
    ModelLoader l = testing::QuadLoader("seen");
    l.cameras.push_back({"N2", {0, -500, 300}, 0.8f, 5000, 10, {0, 0, 0}});
    l.cameras.push_back({"X", {1, 2, 3}, 0.5f, 4000, 20, {0, 0, 0}});
    files["seen"] = l;
    // "n2" differs from the camera's "N2" in case only and must still match, while "N1" matches
    // nothing. The map becomes {-1, 0}.
    const char* names[] = {"N1", "n2"};
    ModelLoadOptions options{kLoadMapCameraNames, names, 2};
    ModelRef m = ModelCache::Load("seen", &options, &log);
    ASSERT_TRUE(m && m->IsComposite());
    EXPECT_EQ(m->cameraNameMap, (std::vector<std::int32_t>{-1, 0}));
    EXPECT_FALSE(m->GetCamera(0)) << "N1 names no camera";
    EXPECT_FALSE(m->GetCamera(2)) << "past the map";
    // Name 1 leads to camera 0, whose field of view is 0.8; camera 1 has 0.5, so the value tells
    // them apart.
    ASSERT_TRUE(m->GetCamera(1));
    EXPECT_FLOAT_EQ(m->GetCamera(1)->GetFloatProperty(kCameraFieldOfView), 0.8f);
    ModelRef copy = Model::Copy(m.Get());
    EXPECT_TRUE(copy->cameraNameMap.empty());
    ASSERT_EQ(copy->GetCameraCount(), 2);
    EXPECT_NE(copy->GetCamera(1).Get(), m->GetCamera(1).Get()) << "each copy has its own cameras";
    Vector3 eye;
    ASSERT_TRUE(copy->GetCamera(1)->GetVector3Property(kCameraEye, eye));
    // Without the map, index 1 is camera X with its eye at (1, 2, 3).
    EXPECT_EQ(eye, (Vector3{1, 2, 3}));
}

TEST_F(ModelParts, LightsAreBuiltSwitchedAndEachCopyOwnsItsOwn) {
    ModelLoader l = testing::FullLoader();
    // A model emitter needs its own model file to load, or the whole build fails, so the emitters
    // are dropped and the test stays with lights.
    l.modelEmitters.clear();
    files["lit"] = l;
    ModelRef m = Load("lit");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->lights.size(), 1u);
    // Taken after the load, so the difference below counts the copy's light alone and not those
    // made by loading.
    const std::size_t before = GetLightListSize();
    {
        // The inner block ends the copy's life, so the list can be measured again afterwards.
        ModelRef copy = Model::Copy(m.Get());
        EXPECT_EQ(GetLightListSize(), before + 1);
        // The reference taken here is given back on the next line; held any longer, it could keep
        // the light in the list past the end of the block.
        EXPECT_EQ(LightAddRef(copy->lights[0])->diffuseColor, 0xFF4080FFu) << "blue, green, red floats";
        LightRelease(copy->lights[0]);
        copy->SetLightsEnabled(0);
        // The copy's light goes dark while the source's stays on, which shows that they do not
        // share one light.
        EXPECT_EQ(GetLightSwitch(copy->lights[0]), 0);
        EXPECT_EQ(GetLightSwitch(m->lights[0]), 1);
    }
    EXPECT_EQ(GetLightListSize(), before) << "a released copy destroys its lights";
    // A new name makes this load build a model with the flag instead of copying the cached "lit".
    files["unlit"] = l;
    EXPECT_TRUE(Load("unlit", kLoadNoLights)->lights.empty());
}

// Each value set here differs from what the runtime settings must show or passes through
// unchanged: rate -5 becomes 0 and filter mode 1 becomes blend mode 3, while the ribbon's rate 7
// stays 7.
TEST_F(ModelParts, ParticleAndRibbonSettingsComeFromTheirRecords) {
    ModelLoader l = testing::FullLoader();
    l.modelEmitters.clear();
    l.particleEmitters[0].rate = -5;
    l.particleEmitters[0].filterMode = 1;
    l.particleEmitters[0].flags = 0x10000 | 0x8000;
    l.ribbonEmitters[0].rate = 7;
    files["fx"] = l;
    ModelRef m = Load("fx");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->particleEmitters.size(), 1u);
    const ParticleEmitterSettings& p = m->particleEmitters[0];
    EXPECT_EQ(p.rate, 0.0f) << "a rate at or below 0 never emits";
    EXPECT_EQ(p.blend.blendMode, 3);
    EXPECT_EQ(p.blend.flagMask, 10u + 1u);
    EXPECT_NE(p.flags & kParticleSorted, 0u);
    ASSERT_EQ(m->ribbonEmitters.size(), 1u);
    EXPECT_EQ(m->ribbonEmitters[0].rate, 7.0f);
    EXPECT_EQ(m->ribbonEmitters[0].layers.size(), 1u);
    m->SetRibbonsEnabled(false, true);
    EXPECT_FALSE(m->ribbons[0].IsEnabled());
}

}  // namespace
}  // namespace tessera
