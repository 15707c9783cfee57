#pragma once
// A loaded model: geosets over shared meshes, materials shared until one is changed, the textures
// they use, and the extent record all copies share. Composite models also carry sub-model slots
// model emitters, lights, cameras, particle and ribbon emitter settings and custom draw entries.
// Every user works on its own copy (Model::Copy): a copy shares what does not change after loading
// and owns what users change (hidden geosets, colours, layer alphas, slots, poses, lights).
// The operations live beside their jobs: model_pose.cpp (posing), model_draw_queue.cpp (queues),
// model_bounds.cpp (bounds and ray tests), model_materials.cpp, model_slots.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/interned_name.h"
#include "base/matrix4.h"
#include "model/model_animation.h"
#include "model/model_emitter.h"
#include "model/model_loader.h"
#include "model/particle_emitter.h"
#include "model/ribbon_emitter.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Model;
class Light;
class SceneCamera;
using ModelRef = platform::objects::RefPtr<Model>;

// Whom a model plays for: told at the end of every pass of the model's current sequence, by the
// model's own advance or by that of a model it hangs in as a sub-model. Its answer is the
// advance's answer; 0 stops the advance there. An owner holds its model through an OwnedModel.
class ModelOwner {
  public:
    virtual int OnSequencePassEnd(std::int32_t sequence) = 0;

  protected:
    ~ModelOwner() = default;
};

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
    // flagMask: the device features the layer switches off; blendMode: the layer's blend code.
    TextureBlendState blend;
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

// A particle emitter's settings as the model file gives them; the emitters run them.
struct ParticleEmitterSettings {
    std::uint32_t flags = 0;
    bool emitting = false;
    float speed = 0, variation = 0, gravity = 0, latitude = 0, longitude = 0, rate = 0, lifetime = 0;
    float width = 0, length = 0, tailLength = 0;
    std::int32_t rows = 1, columns = 1, priority = 0, replaceableId = 0, headOrTail = 0;
    TextureBlendState blend;
    TextureRef texture;
    // Segment 0 runs from 0 to middle, segment 1 from middle to the lifetime.
    float middle = 0;
    std::array<std::uint32_t, 3> colours{};
    std::array<float, 3> sizes{};
    std::array<std::array<std::int32_t, 3>, 2> headCells{}, tailCells{};
};

// A ribbon emitter's settings; each layer of its material gives a blend state and a replaceable id.
struct RibbonLayer {
    TextureBlendState blend;
    std::int32_t replaceableId = 0;
    std::int32_t unshaded = 0;
};
struct RibbonEmitterSettings {
    bool visible = false;
    bool enabled = true;
    float rate = 0, lifetime = 0, gravity = 0, heightAbove = 0, heightBelow = 0;
    std::uint32_t colour = 0xFFFFFFFFu;
    std::vector<RibbonLayer> layers;
    std::array<float, 4> textureRect{0, 0, 1, 1};
    std::int32_t rows = 1, columns = 1, textureSlot = 0;
};

using CustomDrawCallback = void (*)(Model* owner, const Matrix4& world, std::uint32_t data);
struct CustomDrawEntry {
    Float3 position{};
    CustomDrawCallback callback = nullptr;
    std::uint32_t data = 0;
    Model* owner = nullptr;
};

// One layer's textures as Model::ForEachMaterialTextures hands them out.
struct MaterialTextureRecord {
    std::array<TextureRef, 2> textures;
    std::int32_t blendCode = 0;
    std::uint32_t flags = 0;
    std::array<std::int32_t, 2> replaceableIds{0, 0};
};
using MaterialTexturesCallback = int (*)(std::size_t material, const std::vector<MaterialTextureRecord>& layers,
                                         void* data);

// The sub-models of one slot and its name, each with a reference held.
struct ModelList {
    std::vector<ModelRef> models;
    platform::objects::RefPtr<InternedName> name;
    void Release() {
        models.clear();
        name.Reset();
    }
};
using SubModelSlotCallback = void (*)(std::int32_t node, const ModelList& list, void* data);

class Model : public platform::objects::RefObject {
  public:
    // A new empty model of each form, with a new extent record.
    static ModelRef CreateSimpleModel();
    static ModelRef CreateCompositeModel();
    // A new model for one user; null for null.
    static ModelRef Copy(const Model* source);

    bool IsComposite() const { return (flags & kModelComposite) != 0; }
    std::int32_t GetNodeMatrixCount() const { return extent->nodeMatrixCount; }
    std::int64_t GetTextureMemorySize() const { return extent->textureMemory; }
    // Sets the geoset's alpha (0 to 1) and its colour's alpha byte from both alphas.
    void SetGeosetAlpha(std::size_t geoset, float alpha);
    // Every geoset's alpha (255 is 1.0); part-faded geosets blend their opaque layers, and full or
    // no alpha gives the layers their loaded blend codes back (model_geoset_look.cpp).
    void SetGeosetAlpha(std::uint8_t alpha, bool recurse);
    // The first geoset's alpha as 0 to 255 (255 without geosets).
    std::uint32_t GetGeosetAlpha() const;
    void SetGeosetColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, bool recurse);
    // The first geoset's tint (0, 0, 0 without geosets).
    void GetGeosetColor(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const;
    void ResetLayerBlendModes(bool recurse);
    void SetLayerBlendModes(std::int32_t blendCode, bool recurse);
    // Layers loaded with blend code 2 draw with 2 when on, else 1; in place, for a model whose
    // materials are its own.
    void ReplaceBlendMode2(bool on);
    // Highlighting tints the geosets whose mesh is of the highlighted kind, once, sub-models too.
    void HighlightGeosets(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void UnhighlightGeosets();
    bool IsHighlighted() const;
    // The hidden word of the geosets of one selection group, or of a range compared unsigned.
    void SetGeosetHiddenByGroup(std::int32_t group, std::int32_t value);
    void SetGeosetHiddenByGroupRange(std::uint32_t lowest, std::uint32_t highest, std::int32_t value);
    void SetEmittersEnabled(bool on, bool recurse);
    void SetRibbonsEnabled(bool on, bool recurse);
    void SetLightsEnabled(int value);

    // Cameras: with a name map the index is the caller's name number. A reference is taken.
    std::int32_t GetCameraCount() const;
    platform::objects::RefPtr<SceneCamera> GetCamera(std::int32_t index) const;
    // The animation object's answer for a camera (the index mapped as GetCamera maps it): 1 when
    // it moves the camera; 0 for a simple model, one without animation or a camera it lacks.
    int QueryAnimatorForCamera(std::int32_t index) const;
    // Entry j of the map: the camera named by names[j] (case-free; a later camera of a name wins).
    void MapCameraNames(const std::vector<std::string>& cameraNames, const char* const* names, std::int32_t count);

    // Composite only; the entry's index goes to outIndex (simple models: null, nothing stored).
    CustomDrawEntry* AddCustomDrawEntry(const Float3& position, CustomDrawCallback callback, std::uint32_t data,
                                        std::int32_t* outIndex);
    void RemoveCustomDrawEntry(std::int32_t index);

    // Materials, layers and replaceable textures (model_materials.cpp).
    void AddLayer(std::size_t material, const TextureRef& texture, std::int32_t blendCode, std::uint32_t layerFlags);
    void RemoveLastLayer(std::size_t material);
    void SetReplaceableTexture(std::int32_t id, const TextureRef& texture, bool recurse);
    // 0 as soon as a callback answers 0, else 1.
    int ForEachMaterialTextures(MaterialTexturesCallback callback, void* data) const;

    // Sub-model slots (model_slots.cpp).
    std::int32_t GetSubModelSlotCount() const;
    bool HasSubModelSlot(std::int32_t node) const;
    bool GetSlotModels(std::int32_t node, ModelList& list) const;
    void ForEachSubModelSlot(SubModelSlotCallback callback, void* data) const;
    bool AttachSubModel(std::int32_t node, const ModelRef& subModel);
    bool DetachSubModel(std::int32_t node, const Model* subModel);
    bool DetachAddedSubModels(std::int32_t node);
    void DetachAllAddedSubModels();
    // Whether slot i shows in the current sequence (cached per pose).
    bool IsSlotVisible(std::size_t slot);

    // Posing and drawing (model_pose.cpp, model_draw_queue.cpp, model_geoset_draw.cpp).
    void Draw(const Matrix4& world, float scale, const Vector3& vectorA, const Vector3& vectorB);
    void DrawAt(const Vector3& position, float angle, const Vector3& axis, float scale, const Vector3& vectorA,
                const Vector3& vectorB);
    void DrawAtScaled(const Vector3& position, float angle, const Vector3& axis, const Vector3& scale,
                      const Vector3& vectorA, const Vector3& vectorB);
    void Update();
    void DrawImmediate();

    // Bounds, visibility and segment tests (model_bounds.cpp); boxes give the maximum corner first.
    void GetBoundingBox(Float3& max, Float3& min) const;
    void GetCurrentBoundingBox(Float3& max, Float3& min) const;
    bool GetSequenceBoundingBox(std::int32_t sequence, Float3& max, Float3& min) const;
    // Centre and radius.
    std::array<float, 4> GetBoundingSphere() const;
    bool IsVisible(const Matrix4& matrix, bool recursive) const;
    bool IsVisibleScaled(const Matrix4& matrix, float scale, bool recursive) const;
    bool IsVisibleAt(const Vector3& position, float angle, const Vector3& axis, float scale, bool recursive) const;
    bool HitTestSegment(const Vector3& start, float scale, const Vector3& end, float* distance, bool recursive);
    bool RayHitsTriangles(const Vector3& start, const Vector3& end, float* distance, bool recursive);
    std::uint32_t HitTest(const Vector3& start, float scale, const Vector3& end, std::uint32_t testFlags,
                          float* triangleDistance, float* shapeDistance, float* centreDistance, bool recursive);
    bool HitTestShapes(float scale, const Vector3& start, const Vector3& end, float* parameter) const;
    // The extent's box, centre and radius anew from every geoset's positions (procedural_model.cpp).
    void UpdateBounds();

    // The animation object's operations (model_animation_ops.cpp); without one each gives its default.
    bool SetSequence(std::int32_t sequence, std::uint32_t sequenceFlags);
    std::int32_t GetSequenceCount() const;
    bool GetSequenceInfo(std::int32_t sequence, SequenceInfo& info) const;
    std::int32_t GetCurrentSequence() const;
    void SetTimeScale(bool recurse, float scale);
    float GetTimeScale() const;
    void SetAnimationTime(std::int32_t sequence, std::int32_t time);
    // Ticks from the current sequence's start (0 without an animation object).
    std::int32_t GetSequenceTime() const;
    // Each advances the sub-models of the visible slots after the model itself, telling each
    // model's owner of a pass that ended; 0 once an owner answers 0 (the rest stay where they are).
    int AdvanceAnimationFrozen();
    int AdvanceAnimation(std::int32_t step);
    int AdvanceAnimationShared(std::int32_t value);
    void SetAnimationSwitch(int on);
    // Sequence transitions (ticks); off and 0 without an animation object.
    void SetTransitionTime(std::int32_t ticks);
    std::int64_t GetTransitionTime() const;
    void SetTransitionEnabled(bool on);
    bool IsTransitionEnabled() const;
    // 0 without an animation object or for a node it lacks.
    int AimNode(std::int32_t node, const Vector3& point);
    int ReleaseNodeAim(std::int32_t node);
    int MarkSequence(std::int32_t sequence);
    // A second selection handed to the animation object; false (last error 3) without one.
    bool SelectSecondary(std::int32_t value);
    // The model hook's record (its tag) for the animation object and the file's own sub-models.
    void ApplyModelHook(std::uintptr_t record);
    // Composite models with an animation object: the world state under the matrix.
    void UpdateWorldState(const Matrix4& matrix);
    void UpdateWorldStateAt(const Vector3& position, float angle, const Vector3& axis, float scale);
    // The nodes' world positions under the matrix, and the visible slots' sub-models' under theirs.
    void UpdateNodes(const Matrix4& matrix);
    void UpdateNodesAt(const Vector3& position, float angle, const Vector3& axis, float scale);

    std::vector<GeosetHolder> geosets;
    std::vector<GeosetColor> colours;
    std::vector<platform::objects::RefPtr<Material>> materials;
    std::vector<TextureRef> textures;
    std::vector<std::uint8_t> layerAlpha;
    std::vector<Matrix4> collisionMatrices;
    Matrix4 worldMatrix = Matrix4::Identity();
    std::uint32_t flags = 0;
    std::unique_ptr<ModelAnimation> animation;
    // What the last UpdateWorldState left.
    Matrix4 worldState = Matrix4::Identity();
    // Ticks advanced since the last pose: the step the pose runs the emitters by.
    std::int32_t pendingEffectTicks = 0;
    platform::objects::RefPtr<ModelExtent> extent;

    // Composite form only.
    std::int32_t textureMatrixBlock = -1;
    std::vector<CustomDrawEntry> customDraws;
    std::vector<Light*> lights;
    std::vector<std::vector<SubModelNode>> slots;
    std::vector<std::uint8_t> slotVisibility;
    std::vector<ModelEmitter> modelEmitters;
    // The particle and ribbon emitters' settings as loaded, and the emitters that run them (one
    // each, same order). The emitter manager holds the particle emitters too, so their particles
    // outlive the model.
    std::vector<ParticleEmitterSettings> particleEmitters;
    std::vector<RibbonEmitterSettings> ribbonEmitters;
    std::vector<ParticleEmitterRef> particles;
    std::vector<RibbonEmitter> ribbons;
    std::vector<platform::objects::RefPtr<SceneCamera>> cameras;
    std::vector<std::int32_t> cameraNameMap;

    // Geoset merging (model_geoset_merge.cpp): the visible geosets of each material become one
    // geoset appended after the file's, and those merged are hidden; a rerun first drops what an
    // earlier run appended. Groups too large for 16-bit indices or 256 matrix groups stay apart.
    void MergeGeosetsByMaterial();
    // False, with nothing appended, for a group the limits refuse.
    bool MergeGeosetGroup(const std::vector<std::size_t>& group);

  private:
    friend class OwnedModel;

    // The camera list's index for a caller's index, or -1.
    std::int32_t CameraIndex(std::int32_t index) const;

    void UpdateNodesUnderTop();
    template <class F>
    int AdvanceTree(std::int32_t ticks, F&& advance);
    Model();
    ~Model() override;

    // Set while an OwnedModel holds the model; a copy starts without one.
    ModelOwner* owner_ = nullptr;
};

// A model as its owner holds it: while held, the model tells this owner of its passes' ends; once
// let go (another model, none, or the holder's end) it tells nobody. When two holders take the same
// model, the later one hears it.
class OwnedModel {
  public:
    explicit OwnedModel(ModelOwner& owner, ModelRef model = ModelRef()) : owner_(owner) {
        Hold(std::move(model));
    }
    ~OwnedModel() { Hold(ModelRef()); }
    OwnedModel(const OwnedModel&) = delete;
    OwnedModel& operator=(const OwnedModel&) = delete;
    OwnedModel& operator=(ModelRef model) {
        Hold(std::move(model));
        return *this;
    }

    Model* Get() const { return model_.Get(); }
    Model* operator->() const { return model_.Get(); }
    Model& operator*() const { return *model_; }
    explicit operator bool() const { return static_cast<bool>(model_); }
    operator const ModelRef&() const { return model_; }

  private:
    void Hold(ModelRef model);

    ModelOwner& owner_;
    ModelRef model_;
};

// A unit float channel to a byte.
std::uint8_t ChannelToByte(float value);

}  // namespace tessera
