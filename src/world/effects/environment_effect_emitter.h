#pragma once
// The particles of one environment effect (weather over an area): a rectangular particle emitter
// over a ground rectangle whose settings all come from the effect's row in the weather table. Its
// owners share it by a users count and split the emission between the emitters that are on, so
// that overlapping effects of different kinds keep one emitter's particle count.

#include <cstdint>

#include "base/matrix4.h"
#include "base/type_code.h"
#include "model/particle_emitter.h"
#include "world/world_rect.h"

namespace tessera {

class WeatherDataTable;

// Degrees of the table's tilt and spread angles to radians.
inline constexpr float kEffectAngleFactor = 3.14159265f / 180.0f;

class EnvironmentEffectEmitter {
  public:
    // The row of the code in the table (none: the emitter's defaults).
    EnvironmentEffectEmitter(TypeCode code, const WeatherDataTable* table);
    EnvironmentEffectEmitter(const EnvironmentEffectEmitter&) = delete;
    EnvironmentEffectEmitter& operator=(const EnvironmentEffectEmitter&) = delete;

    // 0 rain, 1 snow, 2 wind from the code's last character in memory order (its first letter);
    // -1 for any other.
    static std::int32_t CategoryOf(TypeCode code);

    TypeCode Code() const { return code_; }
    std::int32_t Category() const { return category_; }
    std::int32_t Users() const { return users_; }
    void SetUsers(std::int32_t users) { users_ = users; }

    // Each stores its value and places the emitter again: its width and length are the
    // rectangle's, it stands at the rectangle's centre at the row's height above the base height,
    // tilted by the row's two angles.
    void SetRect(const WorldRect& rect);
    void SetBaseHeight(float height);
    const WorldRect& Rect() const { return rect_; }
    float Height() const { return height_ + baseHeight_; }
    const Matrix4& Transform() const { return transform_; }

    // The emission rate becomes the row's rate times the factor.
    void SetRateScale(float factor);
    float RowRate() const { return rowRate_; }
    float Rate() const { return emitter_->GetEmissionRate(); }

    // The particle emitter drops its emitting flag after every step (a model's emitters are armed
    // again by their animation each frame); the weather's stays on until switched off.
    void SetEmitting(bool on) {
        emitting_ = on;
        emitter_->SetEmitting(on);
    }
    bool IsEmitting() const { return emitting_; }
    // Marks the emitter updated, moves its particles and emits for the step while switched on.
    void Update(float dt);
    void Draw() { emitter_->Draw(); }
    void KillParticles() { emitter_->KillAll(); }
    std::size_t LiveCount() const { return emitter_->LiveCount(); }
    const ParticleEmitter& Particles() const { return *emitter_; }

  private:
    void UpdateTransform();

    ParticleEmitterRef emitter_;
    std::int32_t users_ = 0;
    bool emitting_ = false;
    TypeCode code_;
    std::int32_t category_;
    WorldRect rect_{};
    float height_ = 0.0f;
    float baseHeight_ = 0.0f;
    float tiltX_ = 0.0f;
    float tiltY_ = 0.0f;
    float rowRate_ = 0.0f;
    Matrix4 transform_ = Matrix4::Identity();
};

}  // namespace tessera
