#pragma once
// Two small holders of a model that follow the editor's view camera: the backdrop, drawn first
// around the camera's target so that it stays behind the map, and the lighting models, whose
// lights light the ground or the placed objects while they are drawn. Their owner sets their time
// (the map's time of day, as the models' animation clock); the holders never change it.

#include <string>

#include "base/vector3.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class SceneCamera;
class SceneModelInstance;
class ViewCamera;

// The instance's lights switched only while the scene's default light leaves the lighting to
// the models (command 140 switches that).
void SetModelLightsIfAllowed(SceneModelInstance* instance, bool on);

// What both holders share: the instance (a file that does not load leaves it without a model),
// the camera whose target it follows (without one it stays where SetPosition puts it) and its time.
class SceneModelHolder {
  public:
    SceneModelHolder(const char* modelFile, const ViewCamera* source);
    SceneModelHolder(const SceneModelHolder&) = delete;
    SceneModelHolder& operator=(const SceneModelHolder&) = delete;

    void SetSource(const ViewCamera* source) { source_ = source; }
    void SetPosition(const Vector3& position);
    Vector3 Position() const;
    void SetTime(float seconds) { time_ = seconds; }
    float Time() const { return time_; }
    bool HasModel() const;
    SceneModelInstance* Instance() const { return instance_.Get(); }

  protected:
    ~SceneModelHolder();
    void Load(const char* modelFile);
    // Placed on the source's target and given its time.
    void Follow();

    platform::objects::RefPtr<SceneModelInstance> instance_;
    const ViewCamera* source_ = nullptr;
    float time_ = 0.0f;
};

class LightingModel final : public SceneModelHolder {
  public:
    LightingModel(const char* modelFile, const ViewCamera* source) : SceneModelHolder(modelFile, source) {}
    ~LightingModel();

    void SetModel(const char* modelFile);
    void SetEnabled(bool on) { enabled_ = on; }
    bool IsEnabled() const { return enabled_; }

    // While enabled: the model placed at the source's target, advanced by the step at its time,
    // then its lights set again to the last state.
    void Update(float step);
    // Nothing while disabled.
    void SetLights(bool on);
    bool LightState() const { return lightState_; }

  private:
    bool enabled_ = true;
    bool lightState_ = false;
};

class BackdropModel final : public SceneModelHolder {
  public:
    BackdropModel(const char* modelFile, const ViewCamera* source);
    ~BackdropModel();

    void SetModel(const char* modelFile);
    const std::string& ModelFile() const { return modelFile_; }

    // Its own scene camera looks as the view camera does; the model is placed on the camera's
    // target and posed for the step.
    void Update(float step);
    // Drawn at once (not queued), with its own lights on meanwhile; nothing without a model.
    void Draw();

  private:
    platform::objects::RefPtr<SceneCamera> camera_;
    std::string modelFile_;
};

}  // namespace tessera
