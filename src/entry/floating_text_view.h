#pragma once
// The world's floating texts as the player sees them: each rises from its point, fades after its
// fade start and goes at the end of its lifetime; drawn over the world with the first default
// font where the current camera projects its point. It only reads what the view side hands it.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/matrix4.h"
#include "world/effects/world_effect_services.h"

namespace tessera {

class FloatingTextView final : public WorldTextManager {
  public:
    struct Shown {
        WorldFloatingText text;
        float age = 0.0f;
    };

    // The eight-value form carries no text; it shows nothing.
    void Create(float, float, float, float, float, float, float, float) override {}
    void Add(const WorldFloatingText& text) override;
    void Update(float elapsed) override;
    void Draw() override;

    const std::vector<Shown>& Texts() const { return texts_; }
    // The colour at the text's age: its alpha falls from the fade start to the end of its life.
    static std::uint32_t FadedColor(const Shown& shown);
    // Interface coordinates (0.8 by 0.6, from the lower left) of the text's risen point under the
    // view-projection; false behind the camera.
    static bool ScreenPoint(const Shown& shown, const Matrix4& viewProjection, float& x, float& y);

  private:
    std::vector<Shown> texts_;
};

// The services through which the world makes its text manager once they are installed (the
// game's hooks, layer_hooks.cpp).
WorldEffectServices& FloatingTextServices();

}  // namespace tessera
