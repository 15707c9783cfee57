#pragma once
// The model side of a unit's fade: while a fade runs, the unit's model instance has its alpha
// property bound to the unit's fade alpha, so each frame's model shows the fade where it stands;
// pushes give the model the alpha at once, and the fade switches the model's emitters. It only
// reads the simulation. It is also the view that binds a moving unit's model to the unit
// (unit_animation_model_view.h), and the one that copies a model for a widget's ghost.

namespace tessera {

class UnitView;

// The view installed for a running game; the removal unbinds every model it bound.
UnitView& GetUnitFadeModelView();
void InstallUnitFadeModelView();
void RemoveUnitFadeModelView();

}  // namespace tessera
