#pragma once
// Model effects: a model played once at a place in the world (an explosion and the like), named
// by a row of the model-effect table that gives its model file. The world keeps one list of them:
// an effect plays its first sequence, plays the sounds its animation events name, and goes the
// frame after its sequence ends; its record is then reused by the next effect.

#include <cstdint>
#include <vector>

#include "base/matrix4.h"
#include "base/vector3.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class EffectModel;
class ModelInstance;
class SceneCamera;
struct UIRect;

inline constexpr std::uint32_t kModelEffectVisible = 0x1;
inline constexpr std::uint32_t kModelEffectLarge = 0x2;

struct ModelEffect {
    // Null while the record is free.
    platform::objects::RefPtr<EffectModel> model;
    Matrix4 matrix = Matrix4::Identity();
    bool remove = false;
    std::uint32_t flags = 0;
};

class ModelEffectList {
  public:
    virtual ~ModelEffectList();
    // Records keep their index: a free one (no model) is reused before the list grows.
    std::vector<ModelEffect>& Records() { return records_; }

  private:
    std::vector<ModelEffect> records_;
};

// 1 when started; 0 when the name is unknown or has no model, or the model cannot be loaded.
// source (may be null) gives the orientation and, by its time scale, the effect's size.
std::int32_t CreateModelEffect(const char* name, const Vector3& position, const ModelInstance* source);
void UpdateModelEffects(const Vector3& cameraPosition, const Vector3& cameraDirection, float elapsed);
// The count of records.
std::int32_t DrawModelEffects();
void ReleaseModelEffects();
// The front end's preview scene: the effects and then the emitters, with its camera.
void UpdatePreviewEffects(const Vector3& cameraPosition, const Vector3& cameraDirection, float elapsed);
// The same with the scene's camera, which is first applied to the scene's rectangle: its eye
// (property 7) places the effects' camera and its target (property 8) is passed as the direction.
void UpdatePreviewScene(SceneCamera& camera, const UIRect& rect, float elapsed);
ModelEffectList* FindModelEffects();

}  // namespace tessera
