/*
 * Checks the model file format, the build of a model from its loader, the cache behind it and the
 * random streams. The format tests write a loader to bytes, damage or cut them and read them back.
 * The build tests put loaders into the fixture's files map under a name and load that name, so no
 * model file is needed on disk; reads counts how often each one was fetched. A name that is
 * already cached is answered with a copy, so a test that needs a second build uses a new name or
 * evicts first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/engine_random.h"
#include "model/model.h"
#include "model/model_cache.h"
#include "model/model_file.h"
#include "model/model_files_fixture.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"

namespace tessera {
namespace {

using testing::FullLoader;
using testing::QuadLoader;

using testing::ModelFiles;

// Compares whole loaders, so a field that the writer or the reader drops shows up as soon as
// FullLoader gives it a value other than the default.
TEST(ModelFile, WriterThenReaderGivesAnEqualLoader) {
    const ModelLoader written = FullLoader();
    const std::vector<std::uint8_t> bytes = WriteModelFile(written);
    ModelLoader read;
    std::string error;
    ASSERT_TRUE(ReadModelFile(bytes.data(), bytes.size(), read, error)) << error;
    EXPECT_EQ(read, written);
}

// Tries each length from 0 to one byte short of the file. This includes cuts that fall between two
// chunks, where all the chunks present are whole and just their number is wrong.
TEST(ModelFile, EveryCutOfTheFileIsRefused) {
    const std::vector<std::uint8_t> bytes = WriteModelFile(FullLoader());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        ModelLoader read;
        std::string error;
        ASSERT_FALSE(ReadModelFile(bytes.data(), size, read, error)) << size;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(read, ModelLoader()) << "a refused file leaves the loader empty";
    }
}

// Each case changes one byte of a good file, so a refusal can be traced to the one header field it
// names.
TEST(ModelFile, DamagedHeadersAndCountsAreRefused) {
    const std::vector<std::uint8_t> good = WriteModelFile(QuadLoader());
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // Header: magic 0-3, version 4-7, chunk count 8-11, first chunk tag 12-15, its length 16-19.
    const Case cases[] = {{"magic", 0, 'X'},       {"version", 4, 2},           {"chunk count", 8, 5},
                          {"chunk tag", 12, 'X'},  {"chunk length", 19, 0x7F}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        bytes[c.offset] = c.value;
        ModelLoader read;
        std::string error;
        EXPECT_FALSE(ReadModelFile(bytes.data(), bytes.size(), read, error)) << c.what;
    }
    // The opposite of a cut: everything is valid, but the reader has to notice that it did not use
    // up all the bytes.
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    ModelLoader read;
    std::string error;
    EXPECT_FALSE(ReadModelFile(longer.data(), longer.size(), read, error)) << "bytes after the last chunk";
}

// Names are compared without regard to case. The second load is served from the cache, so the
// other spelling never reaches the file source and has no entry in reads.
TEST_F(ModelFiles, ACaseVariantNameReadsTheFileOnceAndGivesACopy) {
    files["units\\quad.model"] = QuadLoader();
    const ModelRef first = Load("units\\quad.model");
    const ModelRef second = Load("UNITS\\Quad.MODEL");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(reads["units\\quad.model"], 1);
    EXPECT_EQ(reads.count("UNITS\\Quad.MODEL"), 0u);
    EXPECT_NE(first.Get(), second.Get());
    // Evicted under a third spelling, which must find the same entry. The count of 2 below shows
    // that the entry was really gone.
    ModelCache::Evict("Units\\Quad.model", false);
    EXPECT_TRUE(Load("units\\quad.model"));
    EXPECT_EQ(reads["units\\quad.model"], 2) << "evicting then loading reads the file again";
}

// The mesh and the extent are compared by address, since sharing means one object and not equal
// content. The hidden flag and the colours must belong to each copy.
TEST_F(ModelFiles, CopiesShareTheMeshAndExtentButNotHiddenFlags) {
    files["quad"] = QuadLoader();
    const ModelRef a = Load("quad");
    const ModelRef b = Load("quad");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->geosets[0].mesh.Get(), b->geosets[0].mesh.Get());
    EXPECT_EQ(a->extent.Get(), b->extent.Get());
    a->geosets[0].hidden = 1;
    a->SetGeosetAlpha(0, 0.0f);
    EXPECT_EQ(b->geosets[0].hidden, 0);
    // The top byte of the colour is its alpha; a's was set to 0 and b's must still be full.
    EXPECT_EQ(b->colours[0].colour >> 24, 0xFFu);
    EXPECT_EQ(ModelCache::Lookup("quad")->geosets[0].hidden, 0);
}

// One more entry in the node table is enough to turn the plain quad composite, and the load flag
// does the same to an unchanged quad.
TEST_F(ModelFiles, TooFewBonesPlusNodesForcesTheCompositeForm) {
    files["simple"] = QuadLoader();
    ModelLoader more = QuadLoader();
    more.nodeTable.push_back({1, 1});
    files["more"] = more;
    EXPECT_FALSE(Load("simple")->IsComposite());
    EXPECT_TRUE(Load("more")->IsComposite());
    files["flagged"] = QuadLoader();
    EXPECT_TRUE(Load("flagged", kLoadComposite)->IsComposite());
}

// The quad's two lists of 3 indices can become one list of 6, as each triangle stands alone.
// Strips joined end to end would draw extra triangles across the seam, so they must stay two
// groups.
TEST_F(ModelFiles, TriangleGroupsMergeAndStripsDoNot) {
    ModelLoader strips = QuadLoader();
    strips.geosets[0].groups = {{5, 3}, {5, 3}};
    files["lists"] = QuadLoader();
    files["strips"] = strips;
    const ModelRef lists = Load("lists");
    const ModelRef kept = Load("strips");
    ASSERT_TRUE(lists && kept);
    ASSERT_EQ(lists->geosets[0].mesh->groups.size(), 1u);
    EXPECT_EQ(lists->geosets[0].mesh->groups[0], (MeshPrimitive{3, 6}));
    EXPECT_EQ(kept->geosets[0].mesh->groups.size(), 2u);
}

TEST_F(ModelFiles, LayerModesGiveTheirBlendCodesAndFlag0x40TurnsCode2Into1) {
    ModelLoader l = QuadLoader();
    l.materials[0].layers.clear();
    // Mode 4 shares code 3 with mode 3, mode 6 gives 5, and 9, which has no code of its own, falls
    // back to 0. The layer added after the loop has mode 1, flag 2 and alpha 0.5.
    for (const std::int32_t mode : {0, 2, 3, 4, 6, 9}) l.materials[0].layers.push_back({mode, 0, 0, -1, 0, 0, 1});
    l.materials[0].layers.push_back({1, 2, 0, -1, 0, 0, 0.5f});
    files["modes"] = l;
    // The same loader under two names, so the second load builds with its flag instead of copying
    // the first model.
    files["replaced"] = l;
    const ModelRef model = Load("modes");
    const ModelRef replaced = Load("replaced", kLoadReplaceBlend2);
    ASSERT_TRUE(model && replaced);
    std::vector<std::int32_t> codes, replacedCodes;
    for (const LayerDescriptor& d : model->materials[0]->descriptors->descriptors) codes.push_back(d.blendCode);
    for (const LayerDescriptor& d : replaced->materials[0]->descriptors->descriptors) replacedCodes.push_back(d.blendCode);
    EXPECT_EQ(codes, (std::vector<std::int32_t>{0, 2, 3, 3, 5, 0, 1}));
    // Only the second entry differs: the flag turns 2 into 1 and leaves the other codes alone.
    EXPECT_EQ(replacedCodes, (std::vector<std::int32_t>{0, 1, 3, 3, 5, 0, 1}));
    const LayerDescriptor& flat = model->materials[0]->descriptors->descriptors.back();
    EXPECT_EQ(flat.coordinateSet[0], -1) << "layer flag 2: no coordinate set";
    EXPECT_EQ(flat.coordinateMode[0], 11);
    EXPECT_EQ(model->materials[0]->layers.back().vertexLayout, 0);
    // Alpha 0.5 has to become 128; cutting 127.5 off would give 127.
    EXPECT_EQ(model->layerAlpha.back(), 128);
}

// No layer uses the added texture, yet its failure refuses the whole model. Nothing may stay in
// the cache, and the log must say something.
TEST_F(ModelFiles, OneBadTextureCachesNothing) {
    ModelLoader l = QuadLoader();
    l.textures.push_back({0, "textures\\no_such_texture.tga", 0});
    files["bad"] = l;
    EXPECT_FALSE(Load("bad"));
    EXPECT_EQ(ModelCache::Size(), 0u);
    EXPECT_FALSE(ModelCache::Lookup("bad"));
    EXPECT_FALSE(log.Empty());
}

// Covers a model that names itself, a loop through a second model, and an emitter that names its
// own model. Slots and emitters differ in the outcome: a slot is left empty, while an emitter
// fails the build.
TEST_F(ModelFiles, ASubModelOrEmitterThatLeadsBackToItsModelIsRefused) {
    ModelLoader self = QuadLoader("self");
    self.subModelSlots.push_back({{"slot", 0, -1, 0, {}, {}, {}}, "self"});
    self.nodeTable.push_back({2, 0});
    files["self"] = self;
    ModelLoader a = self, b = self;
    a.subModelSlots[0].modelFile = "b";
    // The capital A checks that the loop is found without regard to case, as the cache compares
    // names.
    b.subModelSlots[0].modelFile = "A";
    files["a"] = a;
    files["b"] = b;
    const ModelRef direct = Load("self");
    ASSERT_TRUE(direct) << "a slot whose model fails stays empty";
    EXPECT_TRUE(direct->slots[0].empty());
    // The loop is noticed before the file is fetched a second time.
    EXPECT_EQ(reads["self"], 1);
    const ModelRef through = Load("a");
    ASSERT_TRUE(through);
    ASSERT_EQ(through->slots[0].size(), 1u);
    // Loading a builds b for its slot, and b's slot names a, which is still being built. The chain
    // ends there, one level down.
    EXPECT_TRUE(through->slots[0][0].model->slots[0].empty()) << "b's slot naming a is left empty";

    ModelLoader emitter = QuadLoader("emitter");
    emitter.modelEmitters.push_back({{"emit", 0, -1, 0, {}, {}, {}}, 1, 0, 0, 0, "emitter", 1, 1});
    emitter.nodeTable.push_back({3, 0});
    files["emitter"] = emitter;
    EXPECT_FALSE(Load("emitter")) << "a model emitter whose model fails fails the build";
}

// The highest slot node is 9, so the map has 9 + 1 = 10 entries. Slots are numbered in file order
// and not by node: node 9 has slot 0 and node 2 has slot 1. Nodes between them hold -1.
TEST_F(ModelFiles, TheNodeToSlotMapReachesTheHighestNodeOfAnySlot) {
    ModelLoader l = QuadLoader();
    l.nodeTable.resize(10);
    l.subModelSlots.push_back({{"high", 9, -1, 0, {}, {}, {}}, ""});
    l.subModelSlots.push_back({{"low", 2, -1, 0, {}, {}, {}}, ""});
    files["slots"] = l;
    const ModelRef model = Load("slots");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->extent->nodeToSlot.size(), 10u);
    EXPECT_EQ(model->extent->nodeToSlot[9], 0);
    EXPECT_EQ(model->extent->nodeToSlot[2], 1);
    EXPECT_EQ(model->extent->nodeToSlot[3], -1);
}

// Each case spoils a single value in a good quad, often by going one past the end: vertex 4 where
// 0 to 3 exist, or groups of 3 + 4 = 7 indices where there are 6. The load must fail and leave
// nothing cached.
TEST_F(ModelFiles, EveryIndexABuilderFollowsIsCheckedAgainstItsSection) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and work on the
        // loader they are given.
        void (*damage)(ModelLoader&);
    };
    const Case cases[] = {
        {"layer texture", [](ModelLoader& l) { l.materials[0].layers[0].texture = 5; }},
        {"layer texture animation", [](ModelLoader& l) { l.materials[0].layers[0].textureAnimation = 0; }},
        {"geoset material", [](ModelLoader& l) { l.geosets[0].material = 1; }},
        {"vertex index", [](ModelLoader& l) { l.geosets[0].indices[5] = 4; }},
        {"index count", [](ModelLoader& l) { l.geosets[0].groups[1].indexCount = 4; }},
        {"primitive type", [](ModelLoader& l) { l.geosets[0].groups[0].type = 7; }},
        {"coordinates", [](ModelLoader& l) { l.geosets[0].coordinateSets[0].pop_back(); }},
        {"vertex group", [](ModelLoader& l) { l.geosets[0].vertexGroups[0] = 1; }},
        {"group node", [](ModelLoader& l) { l.geosets[0].groupNodes[0] = 3; }},
        {"geoset animation", [](ModelLoader& l) { l.geosetAnimations.push_back({1, {1, 1, 1}, 1, {}, {}}); }},
        {"particle texture", [](ModelLoader& l) { l.particleEmitters.push_back({}); l.particleEmitters[0].texture = 1; }},
        {"ribbon material", [](ModelLoader& l) { l.ribbonEmitters.push_back({}); l.ribbonEmitters[0].material = 1; }},
        {"slot node", [](ModelLoader& l) { l.subModelSlots.push_back({{"s", -1, -1, 0, {}, {}, {}}, ""}); l.nodeTable.resize(2); }},
    };
    for (const Case& c : cases) {
        ModelLoader l = QuadLoader();
        c.damage(l);
        // Each case is stored under its own description, so no case can be answered from the cache
        // by another.
        files[c.what] = l;
        EXPECT_FALSE(Load(c.what)) << c.what;
        EXPECT_FALSE(ModelCache::Lookup(c.what)) << c.what;
    }
    // The control: if the plain quad did not load either, the refusals above would prove nothing.
    files["whole"] = QuadLoader();
    EXPECT_TRUE(Load("whole")) << "the undamaged loader builds";
}

// With radius 0 in the file, the box and the radius come from sequence "a", and the centre is the
// middle of its box, (-1 + 1) / 2 = 0 on each axis. The sequences "b" and "c" must not have any
// effect.
TEST_F(ModelFiles, BoundsComeFromTheFirstSequenceWhenTheRadiusIsZero) {
    ModelLoader l = QuadLoader();
    l.radius = 0;
    l.sequences = {{"a", 0, 1, 0, 0, 0, {-1, -2, -3}, {1, 2, 3}, 7}, {"b"}, {"c"}};
    files["seq"] = l;
    const ModelRef model = Load("seq");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->extent->radius, 7);
    EXPECT_EQ(model->extent->centre, (Float3{0, 0, 0}));
    EXPECT_EQ(model->extent->boxMin, (Float3{-1, -2, -3}));
}

// The streams of a and b must agree at all 1000 steps. The neighbouring seed of c has to differ
// just once, since two streams may give the same number now and then.
TEST(RandomStep, EqualSeedsGiveEqualStreams) {
    FxRandom a(12345), b(12345), c(12346);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t va = a.Next();
        ASSERT_EQ(va, b.Next()) << i;
        differs = differs || va != c.Next();
    }
    EXPECT_TRUE(differs);
}

// Follows the top byte of the offsets, which holds the first one. It must return at step 47 and at
// no earlier step, so a shorter cycle fails as well as a longer one.
TEST(RandomStep, TheFirstOffsetComesBackAfterFortySevenSteps) {
    RandomStream stream;
    stream.Seed(99);
    const std::uint32_t start = stream.Offsets() >> 24;
    for (int i = 1; i <= 47; ++i) {
        FxRandom::Next(stream);
        if (i < 47) {
            EXPECT_NE(stream.Offsets() >> 24, start) << i;
        }
    }
    EXPECT_EQ(stream.Offsets() >> 24, start);
}

}  // namespace
}  // namespace tessera
