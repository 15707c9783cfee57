#pragma once
// The switches a viewer chose for the next replay, and the view of the replay being watched. The
// first switch is the observer switch; the game start turns the choices into the watched game's
// description and reads them back from it.

namespace tessera {

void NetSetReplaySwitches(bool first, bool second, bool third);
// False for an index outside 0..2.
bool NetGetReplaySwitch(int index);
bool NetGetObserverSwitch();
// The watched game shows every player's vision.
void NetSetObserverView(bool on);
bool NetGetObserverView();

}  // namespace tessera
