#pragma once
// The model layer's drain of the game's event queue: what the simulation tells the models of
// missiles (their flights and routes), of fading units and of the targets of fade-out effects
// shows in the frame the records are drained in.

namespace tessera {

class Game;

void AttachModelViewEvents(Game& game);

}  // namespace tessera
