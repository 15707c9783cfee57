#pragma once
// The model preview's picture: one model instance at the origin, turned about the vertical axis,
// seen by its own scene camera from the front and above at the chosen distance, lit by the
// editor's lighting model for placed objects at the chosen time and drawn into the preview's
// picture rectangle.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/vector3.h"
#include "platform/objects/ref_object.h"

namespace tessera {

namespace platform::toolkit {
struct ScenePictureArea;
}

class LightingModel;
class SceneCamera;
class SceneModelInstance;

// How the shown object looks: its model file, team colour (-1: none), scale, tint and the
// replaceable texture its data give it (id 0: none), by file or, for a cliff doodad, loaded.
struct PreviewModelLook {
    std::string modelPath;
    std::int32_t playerColour = -1;
    float scale = 1.0f;
    std::uint32_t tint = 0xFFFFFFFFu;
    std::int32_t textureId = 0;
    std::string texturePath;
    TextureRef texture;
    friend bool operator==(const PreviewModelLook& a, const PreviewModelLook& b) {
        return a.modelPath == b.modelPath && a.playerColour == b.playerColour && a.scale == b.scale &&
               a.tint == b.tint && a.textureId == b.textureId && a.texturePath == b.texturePath &&
               a.texture.Get() == b.texture.Get();
    }
};

class ModelPreviewScene {
  public:
    // The camera's angle of attack and field of view (degrees), and its clip distances.
    static constexpr float kAngleOfAttack = -30.0f;
    static constexpr float kFieldOfView = 70.0f;
    static constexpr float kFarClip = 5000.0f;
    static constexpr float kNearClip = 5.0f;
    // How sequences are played: at once, looping.
    static constexpr std::uint32_t kPlayFlags = 0x600u;

    ModelPreviewScene();
    ~ModelPreviewScene();
    ModelPreviewScene(const ModelPreviewScene&) = delete;
    ModelPreviewScene& operator=(const ModelPreviewScene&) = delete;

    // False (and no model shown) when the file does not load.
    bool Show(const PreviewModelLook& look);
    // No model, and its lighting model released with it.
    void Clear();
    bool HasLight() const { return light_ != nullptr; }
    bool HasModel() const;
    // Degrees about the vertical axis.
    void SetRotation(int degrees);
    int Rotation() const { return rotation_; }
    // The camera looks at the origin from this far.
    void SetDistance(float distance);
    float Distance() const { return distance_; }
    // The lighting model's clock, in its own seconds.
    void SetLightTime(float seconds);
    float LightTime() const { return lightTime_; }
    // The model's sequence names by index (none without a model), and one of them played.
    std::vector<std::string> SequenceNames() const;
    void PlaySequence(std::int32_t sequence);
    const Vector3& Target() const { return target_; }
    Vector3 EyePosition() const;
    // How many times the model was drawn (the picture's turn came with a model to draw).
    int DrawCount() const { return draws_; }
    SceneModelInstance* Instance() const { return instance_.Get(); }

    // The picture's turn: the model posed for the time passed and drawn in the area.
    void Draw(const platform::toolkit::ScenePictureArea& area);

  private:
    void ApplyRotation();
    void PlaceCamera();

    platform::objects::RefPtr<SceneModelInstance> instance_;
    platform::objects::RefPtr<SceneCamera> camera_;
    std::unique_ptr<LightingModel> light_;
    int rotation_ = 0;
    float distance_ = 500.0f;
    float lightTime_ = 0.0f;
    // The origin, where the model stands.
    Vector3 target_{};
    std::uint32_t lastDrawMs_ = 0;
    bool drawnOnce_ = false;
    int draws_ = 0;
};

}  // namespace tessera
