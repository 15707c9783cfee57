/*
 * Draws a model's geosets layer by layer through the device facade. A draw selects lights and
 * matrices, works out a colour from the geoset's and the layer's values, binds the vertex arrays
 * and issues the batch. Layers that agree in alpha and coordinates share one binding; otherwise
 * each gets a pass of its own. BoundArrays carries an open batch from one call to the next and has
 * to be released after the last, while DrawGeosetImmediate opens and closes its own. A static
 * record of the texture stages saves setting an identity matrix twice.
 */
#include "model/model_geoset_draw.h"

#include <algorithm>
#include <array>

#include "gfx/device_facade.h"
#include "gfx/lights.h"
#include "model/model_draw_state.h"

namespace tessera {
namespace {

constexpr int kMaxStages = 2;
constexpr int kLightsPerGeoset = 8;
constexpr std::int32_t kCoordinateAnimated = 12;

// An entry is true while this code's last matrix for that stage was the identity. It starts false,
// so the first use sets the matrix. Changes made to the device elsewhere are not noticed;
// ResetTextureStageMatrices with force brings the two back in step.
struct StageState {
    std::array<bool, kMaxStages> identity{false, false};
};

StageState& Stages() {
    static StageState state;
    return state;
}

int StageCount() {
    const auto caps = GetRenderDeviceCaps()[kCapTextureStages];
    // A device reporting 0 stages is treated as having 1, and one reporting 8 as having 2.
    return static_cast<int>(std::clamp<std::uint32_t>(caps, 1, kMaxStages));
}

void SetStageIdentity(const int stage) {
    if (Stages().identity[static_cast<std::size_t>(stage)]) return;
    SetTextureMatrix(stage, Matrix4::Identity());
    Stages().identity[static_cast<std::size_t>(stage)] = true;
}

// A stage takes part only with both a texture and a coordinate set; -1 stands for no set.
bool StageActive(const LayerRenderState& state, const LayerDescriptor& d, const int stage) {
    return state.textures[static_cast<std::size_t>(stage)] && d.coordinateSet[static_cast<std::size_t>(stage)] != -1;
}

void SetStage(const Model& model, const LayerDescriptor& d, const int stage) {
    if (stage >= StageCount()) return;
    const auto s = static_cast<std::size_t>(stage);
    if (model.IsComposite() && d.coordinateMode[s] == kCoordinateAnimated && model.textureMatrixBlock >= 0 &&
        d.textureAnimation[s] >= 0) {
        // The block is the start of the model's run in the ring and the animation is the offset:
        // block 40 with animation 3 reads entry 43. If the ring gives no matrix, the stage falls
        // through to the identity.
        if (const Matrix4* m = GetRingMatrix(model.textureMatrixBlock + d.textureAnimation[s])) {
            SetTextureMatrix(stage, *m);
            // Without this the next layer that wants the identity would skip setting it and keep
            // the animated matrix.
            Stages().identity[s] = false;
            return;
        }
    }
    SetStageIdentity(stage);
}

void SetLayerStages(const Model& model, const LayerRenderState& state, const LayerDescriptor& d) {
    const bool a0 = StageActive(state, d, 0), a1 = StageActive(state, d, 1);
    if (a0 && a1) {
        SetStage(model, d, 0);
        SetStage(model, d, 1);
    } else if (a1) {
        SetStage(model, d, 1);
    } else if (a0) {
        SetStage(model, d, 0);
    }
}

const void* CoordinatesOf(const GeosetMesh& mesh, const LayerRenderState& state, const LayerDescriptor& d,
                          const int stage) {
    if (!StageActive(state, d, stage)) return nullptr;
    const auto set = static_cast<std::size_t>(d.coordinateSet[static_cast<std::size_t>(stage)]);
    // A set with fewer entries than there are positions is dropped, because the draw fetches one
    // per vertex and would read past its end.
    if (set >= mesh.coordinateSets.size() || mesh.coordinateSets[set].size() < mesh.positions.size()) return nullptr;
    return mesh.coordinateSets[set].data();
}

void SetLayerArrays(const GeosetMesh& mesh, const LayerRenderState& state, const LayerDescriptor& d) {
    SetVertexLayout(state.vertexLayout);
    // Normals, like the groups below, are passed only if there is one for every vertex; otherwise
    // null is passed.
    const void* normals = mesh.normals.size() >= mesh.positions.size() ? mesh.normals.data() : nullptr;
    const void* groups = mesh.vertexGroups.size() >= mesh.positions.size() ? mesh.vertexGroups.data() : nullptr;
    SetVertexArrays(static_cast<int>(mesh.positions.size()), mesh.positions.data(), 12, normals, 12, nullptr, 0,
                    groups, 1, CoordinatesOf(mesh, state, d, 0), 8, CoordinatesOf(mesh, state, d, 1), 8);
}

void SetColourEntries(const LayerDescriptor& d, const std::uint32_t colour) {
    // With bit 0 set, 0x80FF4020 goes whole into the emissive state and the material keeps just
    // the alpha, 0x80000000. Both branches write both states, so nothing is left over from the
    // layer before.
    if ((d.flags & 1) != 0) {
        SetRenderStateValue(kRenderStateEmissiveColor, colour);
        SetRenderStateValue(kRenderStateMaterialColor, colour & 0xFF000000u);
    } else {
        SetRenderStateValue(kRenderStateMaterialColor, colour);
        SetRenderStateValue(kRenderStateEmissiveColor, 0);
    }
}

void SetNormalize(const Model& model) {
    // Scaling in the matrix changes the length of the normals, and lighting expects unit length.
    SetRenderStateValue(kRenderStateNormalize, (model.flags & kModelScaled) != 0 ? 1u : 0u);
}

void SetUpGeoset(const Model& model, const GeosetHolder& holder) {
    const GeosetMesh& mesh = *holder.mesh;
    // The lights are chosen around the mesh centre in world space, so the model's world matrix has
    // to be up to date.
    const Vector3 centre =
        TransformPoint(Vector3{mesh.centre[0], mesh.centre[1], mesh.centre[2]}, model.worldMatrix);
    SelectLights(kLightsPerGeoset, centre.x, centre.y, centre.z);
    Matrix4* block = GetRingMatrix(holder.matrixBlock);
    // A skinned mesh takes one matrix per group from the block, a rigid one just the first. With
    // no block either kind is drawn with the identity.
    if (mesh.skinned != 0 && block != nullptr)
        SetBoneMatrices(static_cast<int>(mesh.groupSizes.size()), block);
    else
        SetWorldMatrix(block != nullptr ? *block : Matrix4::Identity());
    SetVertexMode(mesh.skinned);
}

void EndGeoset(const GeosetMesh& mesh) {
    // A skinned mesh used bone matrices or already had the identity set, so only the rigid case
    // has something to undo.
    if (mesh.skinned == 0) SetWorldMatrix(Matrix4::Identity());
}

// A view of one material that holds references, so it must not outlive the model. count is the
// smaller of the two list lengths, which keeps an index below it valid in both.
struct Layers {
    const Model& model;
    const Material& material;
    std::size_t count;
    const LayerDescriptor& Descriptor(std::size_t i) const { return material.descriptors->descriptors[i]; }
    std::uint8_t Alpha(std::size_t i) const { return LayerAlphaByte(model, Descriptor(i)); }
    // The first layer whose alpha byte is not 0, or count.
    std::size_t FirstVisible() const {
        for (std::size_t i = 0; i < count; ++i) {
            if (Alpha(i) != 0) return i;
        }
        return count;
    }
    // True if one colour and one array binding serve all visible layers. Alphas 255, 0, 255 with
    // equal coordinate sets share, as the hidden layer is ignored; 255 and 128 do not.
    bool SharePass() const {
        if (material.layers.size() <= 1) return true;
        const std::size_t first = FirstVisible();
        // With nothing visible the answer is true as well, so callers on the shared path must
        // handle first == count themselves.
        if (first == count) return true;
        for (std::size_t i = first + 1; i < count; ++i) {
            if (Alpha(i) == 0) continue;
            if (Alpha(i) != Alpha(first) || Descriptor(i).coordinateSet != Descriptor(first).coordinateSet)
                return false;
        }
        return true;
    }
};

Layers LayersOf(const Model& model, const GeosetMesh& mesh) {
    // The material index is not checked here; GeosetIsDrawn tests its range and should be asked
    // first.
    const Material& material = *model.materials[static_cast<std::size_t>(mesh.material)];
    return {model, material, std::min(material.layers.size(), material.descriptors->descriptors.size())};
}

void DrawSeparatePasses(const Model& model, const GeosetMesh& mesh, const Layers& layers) {
    const GeosetColor& colour = ColourOf(model, mesh);
    PushRenderStates();
    SetNormalize(model);
    for (std::size_t i = 0; i < layers.count; ++i) {
        const std::uint8_t alpha = layers.Alpha(i);
        if (alpha == 0) continue;
        const LayerRenderState& state = layers.material.layers[i];
        const LayerDescriptor& d = layers.Descriptor(i);
        // The inner push keeps one layer's colour and blend from reaching the next, while the
        // outer one holds the normalize state for all of them.
        PushRenderStates();
        SetColourEntries(d, LayerColour(colour, alpha));
        SetLayerStages(model, state, d);
        SetLayerArrays(mesh, state, d);
        SetTextureBlendState(&state.blend);
        const std::uint16_t* indices = mesh.indices.data();
        for (const MeshPrimitive& group : mesh.groups) {
            DrawIndexedPrimitives(group.kind, group.indexCount, indices);
            // The groups' indices lie back to back: after a group of 30 the next one starts at
            // index 30.
            indices += group.indexCount;
        }
        // The next layer may use other coordinates, so it binds its arrays anew.
        ReleaseVertexArrays();
        PopRenderStates();
    }
    PopRenderStates();
}

// Every visible layer over the bound arrays and batch, in the one colour.
void DrawSharedPass(const Model& model, const Layers& layers, const std::uint32_t colour) {
    PushRenderStates();
    SetNormalize(model);
    for (std::size_t i = 0; i < layers.count; ++i) {
        if (layers.Alpha(i) == 0) continue;
        PushRenderStates();
        SetColourEntries(layers.Descriptor(i), colour);
        SetTextureBlendState(&layers.material.layers[i].blend);
        // Repeats the batch opened by BeginPrimitives, which the caller must have called and not
        // yet ended.
        DrawPrimitives();
        PopRenderStates();
    }
    PopRenderStates();
}

bool DrawableMesh(const Model& model, const GeosetHolder& holder) {
    if (!holder.mesh) return false;
    const GeosetMesh& mesh = *holder.mesh;
    // The test for groups matters to the draws below, which take groups.front() without asking.
    return mesh.material >= 0 && static_cast<std::size_t>(mesh.material) < model.materials.size() &&
           !mesh.groups.empty() && !mesh.indices.empty();
}

}  // namespace

void ResetTextureStageMatrices(const bool force) {
    const int stages = StageCount();
    for (int s = 0; s < stages; ++s) {
        // force sets the matrix even where the record already says identity.
        if (force || !Stages().identity[static_cast<std::size_t>(s)]) {
            SetTextureMatrix(s, Matrix4::Identity());
            Stages().identity[static_cast<std::size_t>(s)] = true;
        }
    }
}

// Ends the batch before letting go of the arrays it draws from. A second call does nothing.
void BoundArrays::Release() {
    if (!bound) return;
    EndPrimitives();
    ReleaseVertexArrays();
    bound = false;
    mesh = nullptr;
    layer = -1;
}

const GeosetColor& ColourOf(const Model& model, const GeosetMesh& mesh) {
    static const GeosetColor kWhite;
    const auto index = static_cast<std::size_t>(mesh.colourIndex);
    // A negative index becomes a huge one in the cast, so it too gets the default colour.
    return index < model.colours.size() ? model.colours[index] : kWhite;
}

bool GeosetIsDrawn(const Model& model, const GeosetHolder& holder) {
    // The mesh pointer has to be tested before ColourOf, which is given the mesh itself.
    return holder.hidden == 0 && holder.mesh && (ColourOf(model, *holder.mesh).colour >> 24) != 0 &&
           DrawableMesh(model, holder);
}

std::uint8_t LayerAlphaByte(const Model& model, const LayerDescriptor& d) {
    const auto slot = static_cast<std::size_t>(d.layerSlot);
    // A slot outside the list gives 0, which the drawing code treats as an invisible layer.
    return d.layerSlot >= 0 && slot < model.layerAlpha.size() ? model.layerAlpha[slot] : 0;
}

std::uint32_t LayerColour(const GeosetColor& colour, const std::uint8_t layerAlpha) {
    const std::uint32_t c = colour.colour, t = colour.tint;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Adding 255 before the shift keeps full values full: 255 * 255 + 255 = 65280, and 65280
        // >> 8 = 255. With 128 and 255 the result is 128, and a 0 stays 0.
        const std::uint32_t channel = (((c >> shift) & 0xFF) * ((t >> shift) & 0xFF) + 255) >> 8;
        out |= (channel & 0xFF) << shift;
    }
    // Rounds down: 128 and 128 give 16384 / 255 = 64, while 16 and 15 give 240 / 255 = 0, so two
    // visible alphas can combine to nothing.
    const std::uint32_t alpha = layerAlpha * (c >> 24) / 255;
    return out | (alpha << 24);
}

// With bindArrays false an open batch is reused as it is. Only arrays.bound is tested, so the
// caller must know that the batch belongs to this mesh and suits this layer. With setBlend false
// the blend state already in force stays.
void DrawSingleLayer(GeosetHolder& holder, const std::int32_t layer, const bool bindArrays, const bool setBlend,
                     BoundArrays& arrays) {
    const Model& model = *holder.owner;
    const GeosetMesh& mesh = *holder.mesh;
    const Layers layers = LayersOf(model, mesh);
    const auto i = static_cast<std::size_t>(layer);
    // Leaves before any state is set; a negative layer ends here too, being huge after the cast.
    if (i >= layers.count) return;
    const LayerRenderState& state = layers.material.layers[i];
    const LayerDescriptor& d = layers.Descriptor(i);
    SetUpGeoset(model, holder);
    const std::uint32_t colour = LayerColour(ColourOf(model, mesh), layers.Alpha(i));
    SetLayerStages(model, state, d);
    if (bindArrays || !arrays.bound) {
        arrays.Release();
        SetLayerArrays(mesh, state, d);
        BeginPrimitives(mesh.groups.front().kind, mesh.groups.front().indexCount, mesh.indices.data());
        arrays.bound = true;
        arrays.mesh = &mesh;
        arrays.layer = layer;
    }
    PushRenderStates();
    SetNormalize(model);
    SetColourEntries(d, colour);
    if (setBlend) SetTextureBlendState(&state.blend);
    DrawPrimitives();
    PopRenderStates();
    EndGeoset(mesh);
}

void DrawAllLayers(GeosetHolder& holder, BoundArrays& arrays) {
    const Model& model = *holder.owner;
    const GeosetMesh& mesh = *holder.mesh;
    const Layers layers = LayersOf(model, mesh);
    SetUpGeoset(model, holder);
    if (!layers.SharePass()) {
        // The separate passes bind arrays of their own, so a batch left open by an earlier call is
        // closed first.
        arrays.Release();
        DrawSeparatePasses(model, mesh, layers);
        EndGeoset(mesh);
        return;
    }
    const std::size_t first = layers.FirstVisible();
    // Returns without touching arrays, so an earlier batch stays open.
    if (first == layers.count) {
        EndGeoset(mesh);
        return;
    }
    // The first visible layer's alpha can stand for all, since SharePass found them equal.
    const std::uint32_t colour = LayerColour(ColourOf(model, mesh), layers.Alpha(first));
    SetLayerStages(model, layers.material.layers[first], layers.Descriptor(first));
    arrays.Release();
    SetLayerArrays(mesh, layers.material.layers[first], layers.Descriptor(first));
    BeginPrimitives(mesh.groups.front().kind, mesh.groups.front().indexCount, mesh.indices.data());
    // The batch stays open on return, recorded with the layer whose coordinates it uses, so that a
    // later DrawSingleLayer can draw from it.
    arrays.bound = true;
    arrays.mesh = &mesh;
    arrays.layer = static_cast<std::int32_t>(first);
    DrawSharedPass(model, layers, colour);
    EndGeoset(mesh);
}

void DrawGeosetImmediate(GeosetHolder& holder) {
    const Model& model = *holder.owner;
    const GeosetMesh& mesh = *holder.mesh;
    const Layers layers = LayersOf(model, mesh);
    SetUpGeoset(model, holder);
    if (!layers.SharePass()) {
        DrawSeparatePasses(model, mesh, layers);
        EndGeoset(mesh);
        return;
    }
    const std::size_t first = layers.FirstVisible();
    const std::uint32_t colour =
        first < layers.count ? LayerColour(ColourOf(model, mesh), layers.Alpha(first)) : 0;
    // Catches a combined alpha of 0 and also first == count, for which colour was set to 0. Past
    // this point first is a valid index.
    if ((colour >> 24) == 0) {
        EndGeoset(mesh);
        return;
    }
    SetLayerStages(model, layers.material.layers[first], layers.Descriptor(first));
    SetLayerArrays(mesh, layers.material.layers[first], layers.Descriptor(first));
    const std::uint16_t* indices = mesh.indices.data();
    for (const MeshPrimitive& group : mesh.groups) {
        // Each group gets a batch of its own, and all visible layers are drawn over it before the
        // next group starts.
        BeginPrimitives(group.kind, group.indexCount, indices);
        DrawSharedPass(model, layers, colour);
        EndPrimitives();
        indices += group.indexCount;
    }
    // One binding serves all the groups, so it is released only after the loop.
    ReleaseVertexArrays();
    EndGeoset(mesh);
}

}  // namespace tessera
