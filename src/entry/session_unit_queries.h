#pragma once
// The running game's answers to the units code's questions of the interface that the session
// knows: whether a replay plays. The game's hooks install it (layer_hooks.cpp).

namespace tessera {

class UnitInterfaceQueries;

UnitInterfaceQueries& SessionUnitQueryAnswers();

}  // namespace tessera
