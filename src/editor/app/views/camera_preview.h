#pragma once
// The camera preview: it plays the camera actions of one trigger (moves of camera values, a
// return to the default view, waits) in the editor's view, so that the map maker sees what the
// trigger will do to the game camera. The view camera starts it from what it shows and, while it
// runs, takes its setup and target from it every frame.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/vector3.h"
#include "editor/document/camera_setup.h"

namespace tessera {

enum CameraPreviewStepKind : std::int32_t {
    kPreviewMoveTo = 0,
    kPreviewMoveBy = 1,
    kPreviewReset = 2,
    kPreviewWait = 3,
};

struct CameraPreviewStep {
    std::int32_t kind = kPreviewWait;
    // -1 for the steps that name no channel.
    std::int32_t channel = -1;
    float value = 0.0f;
    float duration = 0.0f;
};

class CameraPreview {
  public:
    CameraPreview();

    void Reset();
    // Reset, then the trigger's name and its camera actions as steps, in trigger order; every
    // value of a channel is clamped with the game's limits, as the game will clamp it.
    void Load(const std::string& triggerName, const std::vector<CameraPreviewStep>& steps);
    // The channels start from what the editor shows.
    void SetFromSetup(const CameraSetup& setup, const Vector3& target);
    void Start();
    std::int32_t IsRunning() const { return running_; }
    void Advance(float seconds);

    float GetChannel(int channel) const;
    CameraSetup GetSetup() const;
    Vector3 GetTarget() const;
    const std::string& TriggerName() const { return triggerName_; }
    const std::vector<CameraPreviewStep>& Steps() const { return steps_; }
    // The sum of the waits plus the longest step after the last wait.
    float TotalTime() const { return totalTime_; }
    float Elapsed() const { return elapsed_; }

  private:
    struct Channel {
        float value = 0.0f;
        float rate = 0.0f;
        float timeLeft = 0.0f;
    };

    void ComputeTotalTime();
    void StartMove(int channel, float value, float duration, bool relative);

    std::vector<CameraPreviewStep> steps_;
    std::int32_t nextStep_ = -1;
    float waitLeft_ = 0.0f;
    std::int32_t running_ = 0;
    std::array<Channel, kCameraChannelCount> channels_{};
    std::string triggerName_;
    CameraSetup defaultSetup_;
    float totalTime_ = 0.0f;
    float elapsed_ = 0.0f;
};

}  // namespace tessera
