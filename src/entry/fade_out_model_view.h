#pragma once
// The model side of the fade-out effect ("Xdis"): a bound target's model takes the effect's fade
// alpha each time the models are pushed (before a frame is drawn), and its alpha is whole again
// when the effect ends. It only reads the simulation: the bindings are the view's own.

namespace tessera {

// Installs it as the fade-out view for a running game; the removal forgets every binding.
void InstallFadeOutModelView();
void RemoveFadeOutModelView();
// Every bound target's model takes its effect's alpha; bindings whose effect or target is gone go.
void PushFadeOutAlphas();

}  // namespace tessera
