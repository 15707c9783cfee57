#pragma once
// The model side of a unit's animations and movement. The unit's animation operation plays its
// kind with the unit's tags on the unit's model instance and answers the sequence's length, which
// the unit's task timers wait (the death port). A moving unit's instance has its position,
// orientation, animation choice and time scale bound to the unit's callbacks, so each frame's
// model stands, turns, walks or stands still where the unit is; a unit that grows or shrinks has
// its instance's scale bound too. It only reads the simulation.

#include <cstdint>
#include <map>

#include "base/real.h"
#include "object/handle_table.h"
#include "sim/units/visuals/unit_view_port.h"

namespace tessera {

class SceneModelInstance;
class Unit;
class UnitDeathModel;

// Plays the tokens on the instance (a: the request flags the caller may give; b 0 waits behind a
// sequence that ends by itself) and answers the length of the sequence it picks.
Real PlayTokensForLength(SceneModelInstance& instance, const std::uint32_t* tokens, std::int32_t count,
                         std::uint32_t a, std::int32_t b);

// The binding half of the units' view port; the installed view (unit_fade_model_view.h) is one.
class UnitBindingModelView : public UnitView {
  public:
    void BindPosition(Unit& unit, PositionGetter getter) override;
    void BindOrientation(Unit& unit, OrientationGetter getter) override;
    void BindAnimationChoice(Unit& unit, AnimationChoice choice) override;
    void BindTimeScale(Unit& unit, TimeScale scale) override;
    void BindModelScale(Unit& unit, ModelScale scale) override;
    // A unit drawn this frame marks its ground decals (its selection circles) as drawn.
    void SetDecalFlag(std::int32_t decalIndex, bool on) override;

    // The callbacks bound for a unit; null when it has none.
    struct Callbacks {
        PositionGetter position = nullptr;
        OrientationGetter orientation = nullptr;
        AnimationChoice choice = nullptr;
        TimeScale scale = nullptr;
        ModelScale modelScale = nullptr;
    };
    const Callbacks* Find(ObjectHandle unit) const;

  protected:
    // Unbinds every model bound here whose unit still exists, and forgets them all.
    void ClearBindings();

  private:
    // Keyed by handle, so a model that outlives its unit finds nothing rather than freed memory;
    // ordered, so the removal's walk does not depend on hashing.
    std::map<ObjectHandle, Callbacks> bound_;
};

// A unit's handle packed into a binding's data pointer, and back: a model that outlives its unit
// then asks for a handle that no longer resolves rather than for freed memory.
void* PackUnitHandle(ObjectHandle handle);
ObjectHandle UnpackUnitHandle(const void* data);

// The animation operation's implementation; the game's hooks install it (layer_hooks.cpp).
UnitDeathModel& GetUnitAnimationModel();
// Unbinds the models it bound, as a game ends.
void ForgetUnitAnimationModels();

}  // namespace tessera
