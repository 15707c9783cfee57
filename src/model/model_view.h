#pragma once
// The models' part of drawing one view, for whoever draws a world or a scene: BeginModelView
// after the view's camera is on the device (sorted draws measure from the camera position, and
// visibility tests use the frustum of the device's current view); then pose (Model::Draw) and
// queue (Model::Update) each model, and FlushModelDrawQueues between layers.
#include "base/vector3.h"
#include "model/model_draw_queue.h"

namespace tessera {

void BeginModelView(const Vector3& cameraPosition);
// The seconds the frame's scene instances advance by (the agents' models share the world's step);
// the emitter manager ticks its emitters by them.
void SetModelViewStep(float seconds);
// Poses and queues the models of the scene's model instances (the visible agents'), and the
// particles of emitters whose models are gone.
void DrawSceneModelInstances();

}  // namespace tessera
