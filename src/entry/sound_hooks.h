#pragma once
// What the sound manager reads of a running game: where units stand and whether the local player
// hears them as its own, the ground height, and, from the game's event queue, a hit's impact sound,
// a new unit's own loop, a dead or removed unit's sounds and an item picked up or dropped.
// The game's hooks install it (layer_hooks.cpp) and take it back.

namespace tessera {

class Game;
class SoundAgentView;
class Unit;

// The sound definitions an item's pick-up and drop play.
inline constexpr const char* kItemPickUpSound = "ItemPickUp";
inline constexpr const char* kItemDropSound = "ItemDrop";

SoundAgentView& GameSoundAgentView();
// The game's music starts with it; its sounds and music end with it.
void StartGameSounds();
void StopGameSounds();
// The game's event records the sound side plays (hits' impact sounds, a dead unit's sounds), once
// the game exists.
void AttachSoundEvents(Game& game);

}  // namespace tessera
