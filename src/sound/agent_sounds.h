#pragma once
// Looping ambient sounds that belong to many agents or places at once (a kind of building, a
// destructible object, an ability's area, a region, the weather): one set per sound name whose
// single voice plays at the emitter nearest to the listener. The world and the placed-object code
// add and remove emitters by name; label sounds of models play once.

#include <cstdint>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "base/vector3.h"
#include "object/object_handle.h"

namespace tessera {

class Agent;
class SoundObject;

// Emitter flags: saved with the game.
inline constexpr std::uint32_t kAgentSoundSaved = 0x800;

// Labels beginning with one of these letters play only while their category is switched on.
inline constexpr char kCategorySoundLabelLetters[] = "FAMK";

// Non-zero when a sound started: the sound of a label at a position (or on the agent).
int PlaySoundLabelAt(TypeCode label, const Vector3& position, const Agent* agent, std::uint32_t flags);
// An emitter of the named sound on the agent (units only) or at the point (x, y) or the region
// of that centre and size.
void AddNamedAgentSound(const char* name, const Agent* agent, std::uint32_t flags, std::int32_t parameter, float x,
                        float y, float width, float height);
void AddNamedAgentSoundAt(const char* name, ObjectHandle agent, std::uint32_t flags, std::int32_t parameter, float x,
                          float y, float width, float height);
// Removes the emitter of that place; the set goes with its last emitter.
void RemoveNamedAgentSound(const char* name, const Agent* agent, float x, float y, float width, float height);
void RemoveNamedAgentSoundAt(const char* name, ObjectHandle agent, float x, float y, float width, float height);
// A one-shot of the named sound on the agent or at the point (x, y).
void PlaySoundOnAgent(const char* name, const Agent* agent, float x, float y, float width, float height);
void AddSoundObjectEmitter(SoundObject* sound, std::uint32_t flags, bool usePoint, float width, float height);
void RemoveSoundObjectEmitter(SoundObject* sound, bool usePoint, float width, float height);

// The sets as they stand (tests, diagnostics): emitters per set name, 0 for none.
int GetAgentSoundEmitterCount(const char* name);
int GetAgentSoundSetCount();
// Clamps the point into the rectangle of the centre and size, each axis alone.
void ClampPointToRect(float centreX, float centreY, float& x, float& y, float width, float height);

// The latest requests by name, oldest first (diagnostics and tests): at most kKeptSoundRequests.
struct SoundRequest {
    enum Kind : int { kLabel = 0, kLooping = 1, kOnce = 2, kUnit = 3, kInterface = 4 };
    Kind kind = kLabel;
    std::string name;
    const Agent* agent = nullptr;
    std::uint32_t flags = 0;
    float values[4] = {};
};
inline constexpr std::size_t kKeptSoundRequests = 64;
const std::vector<SoundRequest>& GetSoundRequests();
void KeepSoundRequest(SoundRequest request);
void ClearSoundRequests();

}  // namespace tessera
