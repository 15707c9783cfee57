#pragma once
// One field of the game camera: a value that is set at once or moves linearly to a target over a
// duration, kept within its limits. Angle fields keep their value wrapped.

namespace tessera {

class CameraField {
  public:
    CameraField() = default;
    CameraField(float minimum, float maximum, bool angle) : minimum_(minimum), maximum_(maximum), angle_(angle) {}

    float Value() const { return value_; }
    bool IsAngle() const { return angle_; }
    bool IsChanging() const { return remaining_ > 0.0f; }
    float Rate() const { return rate_; }
    float Remaining() const { return remaining_; }

    // Stops a running change and takes the value.
    void SetNow(float value);
    // Moves at rate for duration seconds (a running change is replaced).
    void StartChange(float rate, float duration);
    void StopChange();
    // Time passes: a running change moves the value and ends after its duration.
    void Advance(float seconds);

  private:
    float Limit(float value) const;

    float value_ = 0.0f;
    float rate_ = 0.0f;
    float remaining_ = 0.0f;
    float target_ = 0.0f;
    float minimum_ = -1.0e9f;
    float maximum_ = 1.0e9f;
    bool angle_ = false;
};

}  // namespace tessera
