#pragma once
// The world view's sun: the light that the scene roots' model lights give the ground's and the
// objects' light sets (1 and 2). No scene root models are loaded yet, so the view holds one
// directional light of its own for both sets. It is in the scene's light list only while a set
// is on, and the models drawn meanwhile are shaded by it.
#include <cstdint>

namespace tessera {

class Light;

class WorldSceneLight {
  public:
    WorldSceneLight();
    ~WorldSceneLight();
    WorldSceneLight(const WorldSceneLight&) = delete;
    WorldSceneLight& operator=(const WorldSceneLight&) = delete;

    // Light sets 1 and 2 switch the sun; the others (the sky's, the override's) do nothing here.
    void SetLightSet(std::int32_t set, bool on);
    bool on() const { return on_; }
    // Draws the queued models with the device's lighting on while the sun is on.
    template <typename Flush>
    void DrawShaded(Flush&& flush) {
        BeginShading();
        flush();
        EndShading();
    }

  private:
    void BeginShading();
    void EndShading();

    Light* sun_ = nullptr;
    bool on_ = false;
};

}  // namespace tessera
