#pragma once

namespace tessera {

// Sets up the model caches; stop releases them. Nothing is cached before a model loader exists.
void StartModelResources();
void StopModelResources();
bool AreModelResourcesStarted();

}  // namespace tessera
