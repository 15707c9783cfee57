#pragma once
// A loaded model: geosets over shared meshes, materials shared until one is changed, the textures
// they use, and the extent record all copies share. Composite models also carry sub-model slots
// and model emitters. Every user works on its own copy (Model::Copy): a copy shares what does not
// change after loading and owns what users change (hidden geosets, colours, layer alphas, slots).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/interned_name.h"
#include "model/model_loader.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Model;
using ModelRef = platform::objects::RefPtr<Model>;

inline constexpr std::uint32_t kModelComposite = 0x10;
inline constexpr std::uint32_t kModelScaled = 0x4;

struct MeshPrimitive {
    // Device primitive code: 0 points, 1 lines, 2 line strip, 3 triangles, 4 strip, 5 fan.
    std::int32_t kind = 3;
    std::int32_t indexCount = 0;
    bool operator==(const MeshPrimitive&) const = default;
};

class GeosetMesh : public platform::objects::RefObject {
  public:
    std::vector<Float3> positions;
    std::vector<std::uint8_t> vertexGroups;
    std::vector<Float3> normals;
    std::vector<std::vector<std::array<float, 2>>> coordinateSets;
    std::vector<MeshPrimitive> groups;
    std::vector<std::uint16_t> indices;
    std::vector<std::int32_t> groupSizes;
    std::vector<std::int32_t> groupNodes;
    std::int32_t skinned = 0;
    std::int32_t material = 0;
    Float3 centre{};
    std::int32_t selectionGroup = 0;
    std::int32_t colourIndex = 0;
    std::int32_t sortPriority = 0;
    std::int32_t flags = 0;
};

struct GeosetHolder {
    std::int32_t matrixBlock = -1;
    platform::objects::RefPtr<GeosetMesh> mesh;
    std::int32_t hidden = 0;
    const Model* owner = nullptr;
};

struct GeosetColor {
    std::uint32_t colour = 0xFFFFFFFFu;
    std::uint32_t tint = 0xFFFFFFFFu;
    float staticAlpha = 1;
    float alpha = 1;
    bool operator==(const GeosetColor&) const = default;
};

struct LayerDescriptor {
    std::int32_t blendCode = 0;
    std::array<std::int32_t, 2> replaceableId{0, 0};
    std::array<std::int32_t, 2> textureAnimation{-1, -1};
    std::array<std::int32_t, 2> coordinateSet{0, 0};
    std::int32_t layerSlot = 0;
    std::int32_t flags = 0;
    std::array<std::int32_t, 2> coordinateMode{10, 10};
};

class LayerDescriptorSet : public platform::objects::RefObject {
  public:
    std::vector<LayerDescriptor> descriptors;
};

struct LayerRenderState {
    std::int32_t vertexLayout = 3;
    std::int32_t blendCode = 0;
    std::int32_t stageOperation = 0;
    // Device features the layer switches off.
    std::int32_t featureDisable = 0;
    std::array<TextureRef, 2> textures;
};

class Material : public platform::objects::RefObject {
  public:
    std::vector<LayerRenderState> layers;
    platform::objects::RefPtr<LayerDescriptorSet> descriptors;
};

struct CollisionShape {
    std::int32_t kind = 0;
    std::array<float, 7> words{};
    bool operator==(const CollisionShape&) const = default;
};

struct SequenceExtent {
    Float3 boxMin{}, boxMax{}, centre{};
    float radius = 0;
};

struct SubModelSlotInfo {
    platform::objects::RefPtr<InternedName> name;
    std::int32_t node = 0;
};

class ModelExtent : public platform::objects::RefObject {
  public:
    Float3 boxMin{}, boxMax{}, centre{};
    float radius = 0;
    std::vector<SequenceExtent> sequenceExtents;
    std::vector<SubModelSlotInfo> slots;
    std::vector<std::int32_t> nodeToSlot;
    std::int32_t nodeMatrixCount = 0;
    std::int32_t textureAnimationCount = 0;
    std::vector<Float3> nodePositions;
    std::vector<CollisionShape> collisionShapes;
    std::int64_t textureMemory = 0;
    std::int32_t loadedGeosetCount = 0;
    // The sequences of the file (names, lengths) for whoever asks without an animation object.
    std::vector<SequenceRecord> sequences;
};

struct SubModelNode {
    ModelRef model;
    // Bit 0: placed by the model file itself.
    std::int32_t mark = 0;
};

struct ModelEmitter {
    bool visible = false;
    bool enabled = true;
    float speed = 0, gravity = 0, latitude = 0, longitude = 0, rate = 0, lifetime = 0;
    ModelRef particle;
};

class Model : public platform::objects::RefObject {
  public:
    static ModelRef CreateSimple();
    static ModelRef CreateComposite();
    // A new model for one user; null for null.
    static ModelRef Copy(const Model* source);

    bool IsComposite() const { return (flags & kModelComposite) != 0; }
    std::int32_t GetNodeMatrixCount() const { return extent->nodeMatrixCount; }
    std::int64_t GetTextureMemorySize() const { return extent->textureMemory; }
    // Sets the geoset's alpha (0 to 1) and its colour's alpha byte from both alphas.
    void SetGeosetAlpha(std::size_t geoset, float alpha);
    void SetEmittersEnabled(bool on, bool recurse);

    std::vector<GeosetHolder> geosets;
    std::vector<GeosetColor> colours;
    std::vector<platform::objects::RefPtr<Material>> materials;
    std::vector<TextureRef> textures;
    std::vector<std::uint8_t> layerAlpha;
    std::vector<std::array<float, 16>> collisionMatrices;
    std::array<float, 16> worldMatrix{};
    std::uint32_t flags = 0;
    platform::objects::RefPtr<ModelExtent> extent;

    // Composite form only.
    std::int32_t textureMatrixBlock = -1;
    std::vector<std::vector<SubModelNode>> slots;
    std::vector<std::uint8_t> slotVisibility;
    std::vector<ModelEmitter> modelEmitters;
    std::vector<std::int32_t> cameraNameMap;

  private:
    Model();
};

std::array<float, 16> IdentityMatrix16();
// A unit float channel to a byte.
std::uint8_t ChannelToByte(float value);

}  // namespace tessera
