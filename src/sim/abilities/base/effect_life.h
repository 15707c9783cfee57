#pragma once
// The life of an effect object as abilities drive it: attaching to its host, the birth and stand
// animations, the end with its death animation and the removal. An effect made to be kept stays
// until its owner ends it. A local effect (its handle in the handle table's second array, seen on
// this machine only) times its phases by its animations on the second queue; a shared one waits
// fixed times on the first queue, so every participant removes it at the same step.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Agent;
class EffectObject;

inline constexpr std::uint32_t kEffectBirthEndEvent = 0xD019F;
inline constexpr std::uint32_t kEffectRemovalEvent = 0xD01C4;
// The birth of a shared effect, and of a local one whose animations last nothing.
inline constexpr Real kSharedEffectBirthTime = 5.0f;
inline constexpr Real kEmptyEffectBirthTime = 1.0f;

// Takes the host (none unless it is a live link) and at most 10 tokens, loads the art in the
// host owner's colour and, with a live host, hangs the model on the host's; then EffectScheduleEnd.
void EffectAttachToHost(EffectObject& effect, Agent* host, const char* art, bool keep,
                        const std::uint32_t* tokens, std::int32_t count);
// The host and the tokens, nothing attached.
void EffectSetHost(EffectObject& effect, Agent* host, const std::uint32_t* tokens, std::int32_t count);
// Hangs an attached effect again on its host's model (after that model changed).
void EffectReattach(EffectObject& effect);
void EffectDetach(EffectObject& effect);
void EffectDetachAndStop(EffectObject& effect);

// Nothing with keep; otherwise plays the birth and stand animations and starts the timer that
// ends the birth (kEffectBirthEndEvent).
void EffectScheduleEnd(EffectObject& effect, bool keep);
// Plays the death animation and starts the removal (kEffectRemovalEvent); a local effect without
// a death animation goes at once.
void EffectEnd(EffectObject& effect);
// The end of the birth ends the effect, the removal event removes it: both answer true.
bool EffectOnEvent(EffectObject& effect, std::uint32_t event);

// One extra animation tag at most: a second is ignored. Removal takes every occurrence.
void EffectAddTag(EffectObject& effect, std::uint32_t tag);
void EffectRemoveTag(EffectObject& effect, std::uint32_t tag);

// Plays the animation with the effect's extra tag and the animation tokens of its host's type
// (at most kEffectAnimationTokens in all) through the effect animation view; answers its length.
// The queued form waits behind what the model plays.
inline constexpr std::int32_t kEffectAnimationTokens = 6;
Real EffectPlayWithTokens(EffectObject& effect, std::uint32_t animation, std::uint32_t flags, std::int32_t b);
Real EffectPlayWithTokensQueued(EffectObject& effect, std::uint32_t animation, std::uint32_t flags,
                                std::int32_t b);

class EffectEvents;

// Effects' timer events reach EffectOnEvent while these are installed (EffectEventPort: the game's
// hooks, layer_hooks.cpp).
EffectEvents& EffectLifeEventHandlers();

}  // namespace tessera
