#pragma once
// Sounds that the world asks for by name: looping sounds kept for an agent or a point, one-shot
// sounds found by name, and the sounds of four-character sound labels. Until the sound manager
// plays sounds, each request is only kept in a short list that tests and diagnostics can read.

#include <cstdint>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "base/vector3.h"

namespace tessera {

class Agent;

// Labels beginning with one of these letters play only while their category is switched on.
inline constexpr char kCategorySoundLabelLetters[] = "FAMK";

// Non-zero when a sound started: the sound of a label at a position (or on the agent).
int PlaySoundLabelAt(TypeCode label, const Vector3& position, const Agent* agent, std::uint32_t flags);
// Finds or adds the named sound's record for the agent (or the point a, b) and starts it looping.
void AddNamedAgentSound(const char* name, const Agent* agent, std::uint32_t flags, std::int32_t zero, float a,
                        float b, float c, float d);
// Plays the sound definition of the name (letter case ignored) once, on the agent or at the point.
void PlaySoundOnAgent(const char* name, const Agent* agent, float a, float b, float c, float d);

// What the requests asked, oldest first; at most kKeptSoundRequests are kept.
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
// Adds a request to the list.
void KeepSoundRequest(SoundRequest request);
void ClearSoundRequests();

}  // namespace tessera
