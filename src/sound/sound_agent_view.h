#pragma once
// What the sound code reads of agents and the map: where an agent is heard, whether the local
// player may hear it, whether a point is visible to the local player and the ground height. The
// sound layer sits below units and the world, so the program installs the reading of them
// (SoundAgentViewPort); the default knows no agent's place (a sound on an agent falls back to its
// stored point), sees every point and has flat ground at height 0.

#include "base/port.h"
#include "object/object_handle.h"

namespace tessera {

class Agent;

// Visibility modes of the local player's tests.
inline constexpr int kHearMode = 4;
inline constexpr int kHearModeWide = 6;

class SoundAgentView {
  public:
    virtual ~SoundAgentView() = default;
    // The live agent of the handle, or null.
    virtual Agent* Resolve(ObjectHandle handle) const;
    // Whether the agent is a unit (sounds follow units only).
    virtual bool IsUnit(const Agent& agent) const;
    // The agent's place in the world; false when it has none to offer.
    virtual bool Locate(const Agent& agent, float out[3]) const;
    // False when the agent is hidden or the local player may not see it in the mode.
    virtual bool Audible(const Agent& agent, int mode) const;
    // Whether the local player hears the unit as its own (another player's unit only clicks).
    virtual bool HeardAsOwn(const Agent& agent) const;
    // Only while a game runs with visibility rules: whether the point is visible in the mode.
    virtual bool PointAudible(const float point[3], int mode) const;
    virtual float GroundHeight(float x, float y) const;
};

const SoundAgentView& GetSoundAgentView();
using SoundAgentViewPort = Port<SoundAgentView>;

}  // namespace tessera
