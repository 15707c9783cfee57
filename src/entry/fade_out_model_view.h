#pragma once
// The model side of the fade-out effect ("Xdis"): a bound target's model takes the effect's fade
// alpha each time the models are pushed (before a frame is drawn), and its alpha is whole again
// when the effect ends. It only reads the simulation: the bindings are the view's own, made and
// ended by the records the game's event queue hands the model layer.

#include "game/simulation_events_unit_display.h"

namespace tessera {

// A running game's bindings start, and end with it, empty.
void InstallFadeOutModelView();
void RemoveFadeOutModelView();
void BindFadeOutAlpha(const FadeOutAlphaBound& bound);
void SetFadeOutAlpha(const FadeOutAlphaSet& set);
void SetFadeOutBlendMode(const FadeOutBlendModeSet& set);
void RestoreFadeOutBlendModes(const FadeOutBlendModesRestored& restored);
// Every bound target's model takes its effect's alpha; bindings whose effect or target is gone go.
void PushFadeOutAlphas();

}  // namespace tessera
