#pragma once
// The caster's poses of the channelled area spells: its spell animation under tag 13 as the cast
// starts, its stand animation when the channel ends.

namespace tessera {

class Unit;

void PlayChannelPose(Unit& caster);
void EndChannelPose(Unit& caster);

}  // namespace tessera
