// Models made in code: their records, their bounds, the arrays they refuse, and drawing them the
// way loaded models draw, immediately and through the queues, with the geoset operations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gfx/textures.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_recorder_test_support.h"
#include "model/procedural_model.h"

namespace tessera {
namespace {

// A 2 x 2 square in the ground plane, drawn as two triangles.
struct Quad {
    // Corners run round the square from the origin. Every z is 0, so the box checked further down
    // is flat: 0,0,0 to 2,2,0.
    std::vector<float> positions{0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0};
    std::vector<float> normals{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    std::vector<float> texCoords{0, 0, 1, 0, 1, 1, 0, 1};
    // The triangles share the diagonal from vertex 0 to vertex 2. The highest index is 3, so all
    // four vertices are needed.
    std::vector<std::uint16_t> indices{0, 1, 2, 0, 2, 3};
    // The result borrows pointers into this Quad's vectors and holds only while the Quad lives and
    // the vectors keep their storage. Changing values in place is fine; growing a vector calls for
    // a new Arrays().
    ProceduralMeshArrays Arrays() const {
        ProceduralMeshArrays a;
        a.vertexCount = 4;
        a.positions = positions.data();
        a.normals = normals.data();
        a.texCoords = texCoords.data();
        a.indices = indices.data();
        a.indexCount = static_cast<std::int32_t>(indices.size());
        return a;
    }
};

class ProceduralModels : public testing::RecordingDeviceTest {
  protected:
    void SetUp() override {
        RecordingDeviceTest::SetUp();
        white = GetSolidColorTexture(0xFFFFFFFFu);
        ASSERT_TRUE(white);
    }
    // The reverse of SetUp: the texture reference is dropped before the base fixture goes down, so
    // it is not held past it.
    void TearDown() override {
        white.Reset();
        RecordingDeviceTest::TearDown();
    }
    Quad quad;
    TextureRef white;
};

TEST_F(ProceduralModels, EachMeshGetsItsOwnGeosetMaterialColourAndLayerAlpha) {
    // Room is asked for one mesh and three are added, which forces the lists to grow.
    ModelRef model = CreateProceduralModel(1);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->animation, nullptr);
    EXPECT_EQ(model->flags, 0u);
    EXPECT_EQ(model->GetNodeMatrixCount(), 1);
    // The second colour has alpha 0x80, yet every layer alpha below is 255: a mesh's colour alpha
    // stays in its colour and does not spill into layerAlpha.
    const std::uint32_t colours[] = {0xFF112233u, 0x80445566u, 0xFF778899u};
    for (const std::uint32_t colour : colours)
        ASSERT_TRUE(ProceduralModel::AddMesh(*model, quad.Arrays(), white, 0, 0, colour, 0));
    ASSERT_EQ(model->geosets.size(), 3u) << "the lists grow past the room reserved";
    ASSERT_EQ(model->materials.size(), 3u);
    EXPECT_EQ(model->layerAlpha, (std::vector<std::uint8_t>{255, 255, 255}));
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const GeosetMesh& mesh = *model->geosets[k].mesh;
        // Material, colour and layer slot all equal the mesh's place in the order of adding. The
        // lists are parallel, so they must grow together.
        EXPECT_EQ(mesh.material, static_cast<std::int32_t>(k));
        EXPECT_EQ(mesh.colourIndex, static_cast<std::int32_t>(k));
        EXPECT_EQ(model->colours[k].colour, colours[k]);
        EXPECT_EQ(model->colours[k].tint, 0xFFFFFFFFu);
        EXPECT_EQ(model->materials[k]->descriptors->descriptors[0].layerSlot, static_cast<std::int32_t>(k));
        EXPECT_EQ(model->geosets[k].matrixBlock, -1);
        ASSERT_EQ(mesh.coordinateSets.size(), 1u);
        // Vertex 2 takes floats 4 and 5 of the flat texture array, which are 1 and 1.
        EXPECT_EQ(mesh.coordinateSets[0][2], (std::array<float, 2>{1, 1}));
        ASSERT_EQ(mesh.groups.size(), 1u);
        EXPECT_EQ(mesh.groups[0], (MeshPrimitive{3, 6}));
        EXPECT_EQ(mesh.skinned, 0);
        EXPECT_TRUE(mesh.vertexGroups.empty());
    }
}

TEST_F(ProceduralModels, TheLayerTakesTheCallersBlendFlagsTextureAndReplaceableId) {
    // Flags 13: bit 0 unshaded, bits 2 and 3 the blend state's.
    const auto material = CreateSingleLayerMaterial(white, 2, 13, 4, 7);
    ASSERT_EQ(material->layers.size(), 1u);
    const LayerRenderState& state = material->layers[0];
    EXPECT_EQ(state.vertexLayout, 2);
    // The 13 is split between two places: 13 & 12 = 12 stays with the blend state, and 13 & 1 = 1
    // goes to the descriptor's flags.
    EXPECT_EQ(state.blend.flagMask, 12u);
    EXPECT_EQ(state.blend.stage0Operation, 1);
    EXPECT_EQ(state.blend.stage0Texture, GetTextureDeviceTexture(white.Get()));
    EXPECT_EQ(state.blend.stage1Texture, nullptr);
    EXPECT_EQ(state.blend.blendMode, 2);
    EXPECT_EQ(state.textures[0], white);
    EXPECT_FALSE(state.textures[1]);
    const LayerDescriptor& d = material->descriptors->descriptors.at(0);
    EXPECT_EQ(d.blendCode, 2);
    EXPECT_EQ(d.flags, 1) << "unshaded";
    EXPECT_EQ(d.layerSlot, 4);
    // The last argument fills the first of two ids; the second stays 0, just as the second texture
    // stays empty.
    EXPECT_EQ(d.replaceableId, (std::array<std::int32_t, 2>{7, 0}));
    EXPECT_EQ(d.textureAnimation, (std::array<std::int32_t, 2>{-1, -1}));
    EXPECT_EQ(d.coordinateMode, (std::array<std::int32_t, 2>{10, 10}));
}

TEST_F(ProceduralModels, TheBoundsFollowTheMeshesAdded) {
    ModelRef model = CreateProceduralModel(2);
    Float3 max{}, min{};
    // The maximum comes first in the argument list. Both are Float3, so the compiler would not
    // notice a swap.
    model->GetBoundingBox(max, min);
    EXPECT_EQ(model->extent->radius, 0.0f) << "empty";
    ASSERT_TRUE(ProceduralModel::AddMesh(*model, quad.Arrays(), white, 0, 0, 0xFFFFFFFFu, 0));
    model->GetBoundingBox(max, min);
    EXPECT_EQ(min, (Float3{0, 0, 0}));
    EXPECT_EQ(max, (Float3{2, 2, 0}));
    // The centre is the middle of the box, and the radius runs from there to a corner: half sizes
    // 1, 1 and 0 give sqrt(1 + 1 + 0).
    EXPECT_EQ(model->extent->centre, (Float3{1, 1, 0}));
    EXPECT_FLOAT_EQ(model->extent->radius, std::sqrt(2.0f));
    // A second mesh raised above the first widens the box only upwards.
    Quad raised;
    // Starting at 2 and stepping by 3 touches the z of each vertex and nothing else.
    for (std::size_t i = 2; i < raised.positions.size(); i += 3) raised.positions[i] = 4;
    ASSERT_TRUE(ProceduralModel::AddMesh(*model, raised.Arrays(), white, 0, 0, 0xFFFFFFFFu, 0));
    model->GetBoundingBox(max, min);
    EXPECT_EQ(min, (Float3{0, 0, 0}));
    EXPECT_EQ(max, (Float3{2, 2, 4}));
    // Half sizes are now 1, 1 and 2, so the radius is sqrt(1 + 1 + 4). It follows the joined box;
    // each mesh alone would give only sqrt(2).
    EXPECT_FLOAT_EQ(model->extent->radius, std::sqrt(6.0f));
}

TEST_F(ProceduralModels, UnusableArraysAreRefusedAndLeaveTheModelAsItWas) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Each one spoils
        // a single field of arrays that are otherwise good.
        void (*spoil)(ProceduralMeshArrays& a);
    };
    // With three vertices the valid indices are 0 to 2, and the quad uses 3. Sixteen bits reach
    // 65536 vertices, fewer than 70000. That case still has only four vertices behind its
    // pointers, so the count must be refused before any positions are read.
    for (const Case& c : std::vector<Case>{
             {"an index past the last vertex", [](ProceduralMeshArrays& a) { a.vertexCount = 3; }},
             {"no vertices", [](ProceduralMeshArrays& a) { a.vertexCount = 0; }},
             {"no indices", [](ProceduralMeshArrays& a) { a.indexCount = 0; }},
             {"no normals", [](ProceduralMeshArrays& a) { a.normals = nullptr; }},
             {"more vertices than 16-bit indices reach",
              [](ProceduralMeshArrays& a) { a.vertexCount = 70000; }},
         }) {
        SCOPED_TRACE(c.what);
        ModelRef model = CreateProceduralModel(1);
        // One good mesh goes in first, so that a refusal has something to leave intact.
        ASSERT_TRUE(ProceduralModel::AddMesh(*model, quad.Arrays(), white, 0, 0, 0xFFFFFFFFu, 0));
        ProceduralMeshArrays spoilt = quad.Arrays();
        c.spoil(spoilt);
        EXPECT_FALSE(ProceduralModel::AddMesh(*model, spoilt, white, 0, 0, 0xFFFFFFFFu, 0));
        // All four lists are checked because a refusal after a partial append would shift the
        // indices of every later mesh.
        EXPECT_EQ(model->geosets.size(), 1u);
        EXPECT_EQ(model->materials.size(), 1u);
        EXPECT_EQ(model->colours.size(), 1u);
        EXPECT_EQ(model->layerAlpha.size(), 1u);
    }
}

TEST_F(ProceduralModels, EachMeshDrawsInItsOwnColourImmediatelyOrThroughTheQueues) {
    ModelRef model = CreateProceduralModel(2);
    ASSERT_TRUE(ProceduralModel::AddMesh(*model, quad.Arrays(), white, 0, kLayerUnshaded, 0xFF102030u, 0));
    ASSERT_TRUE(ProceduralModel::AddMesh(*model, quad.Arrays(), white, 0, 0, 0xFF405060u, 0));
    model->DrawImmediate();
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].emissiveColour, 0xFF102030u) << "unshaded: the colour is emitted";
    EXPECT_EQ(Draws()[1].materialColour, 0xFF405060u) << "shaded: the colour is the material's";
    EXPECT_EQ(Draws()[0].texture, GetTextureDeviceTexture(white.Get()));

    // Emptied so that the count below covers the queued path alone.
    Draws().clear();
    model->Draw(Matrix4::Identity(), 1.0f, {}, {});
    model->Update();
    // The queue is read before the flush, while both layers are still waiting in it.
    EXPECT_EQ(GetLayerQueue().size(), 2u) << "opaque meshes queue like a loaded model's";
    FlushModelDrawQueues();
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].emissiveColour, 0xFF102030u);
    EXPECT_EQ(Draws()[1].materialColour, 0xFF405060u);
}

TEST_F(ProceduralModels, TheGeosetOperationsFadeTintAndRetextureThem) {
    ModelRef model = CreateProceduralModel(1);
    // The final 5 is the replaceable id that SetReplaceableTexture names below.
    ASSERT_TRUE(ProceduralModel::AddMesh(*model, quad.Arrays(), white, 0, 0, 0xFFFFFFFFu, 5));
    model->SetGeosetAlpha(128, false);
    model->SetGeosetColor(255, 0, 0, false);
    model->DrawImmediate();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].blendMode, 2) << "half faded: blended";
    // Alpha and tint are set by separate calls and must both survive: 128 in the top byte, red in
    // the lower three. The mesh is white, so the tint comes through unaltered.
    EXPECT_EQ(Draws()[0].materialColour >> 24, 128u);
    EXPECT_EQ(Draws()[0].materialColour & 0xFFFFFFu, 0xFF0000u) << "tinted red";

    const TextureRef black = GetSolidColorTexture(0xFF000000u);
    model->SetReplaceableTexture(5, black, false);
    // The layer was made with blend code 0 and drew with 2 while faded. Getting 0 back shows that
    // fading does not overwrite the stored code.
    model->SetGeosetAlpha(255, false);
    Draws().clear();
    model->DrawImmediate();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].blendMode, 0) << "full alpha gives the layer its own code back";
    EXPECT_EQ(Draws()[0].texture, GetTextureDeviceTexture(black.Get()));
}

}  // namespace
}  // namespace tessera
