#pragma once
// The model side of effect objects' animations: an effect's tokens play on its model instance and
// the answer is the length of the sequence picked, which a local effect's phases wait. It only
// reads the simulation. The game's hooks install it (layer_hooks.cpp).

namespace tessera {

class EffectAnimationView;

EffectAnimationView& EffectAnimationModel();

}  // namespace tessera
