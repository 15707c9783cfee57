#pragma once
// The model side of a unit's fade: while a fade runs, the unit's model instance has its alpha
// property bound to the unit's fade alpha, so each frame's model shows the fade where it stands;
// a push gives the model the alpha when its record is drained, and the fade switches the model's
// emitters. It only reads the simulation. It is also the view that binds a moving unit's model to the unit
// (unit_animation_model_view.h), and the one that copies a model for a widget's ghost.

#include "game/simulation_events_unit_display.h"

namespace tessera {

class UnitView;

// The view the game's hooks install for a running game (layer_hooks.cpp).
UnitView& GetUnitFadeModelView();
// Unbinds every model the view bound: a game starts and ends with none.
void ClearUnitFadeModelView();
// What the fade tells the model (a unit gone by the time the record is drained is left alone).
void BindUnitFadeAlpha(const UnitFadeAlphaBound& bound);
void SwitchUnitEmitters(const UnitEmittersSwitched& switched);
void PushUnitFadeAlpha(const UnitFadeAlphaPushed& pushed);

}  // namespace tessera
