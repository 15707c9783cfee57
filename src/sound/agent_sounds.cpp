#include "sound/agent_sounds.h"

namespace tessera {
namespace {

std::vector<SoundRequest>& Requests() {
    static std::vector<SoundRequest> requests;
    return requests;
}

}  // namespace

void KeepSoundRequest(SoundRequest request) {
    std::vector<SoundRequest>& requests = Requests();
    if (requests.size() >= kKeptSoundRequests) requests.erase(requests.begin());
    requests.push_back(std::move(request));
}

int PlaySoundLabelAt(const TypeCode label, const Vector3& position, const Agent* const agent,
                     const std::uint32_t flags) {
    char text[kTypeCodeTextSize] = {};
    CodeToString(label, text);
    KeepSoundRequest({SoundRequest::kLabel, text, agent, flags, {position.x, position.y, position.z, 0.0f}});
    // Nothing plays until the sound library is wired in.
    return 0;
}

void AddNamedAgentSound(const char* const name, const Agent* const agent, const std::uint32_t flags,
                        std::int32_t /*zero*/, const float a, const float b, const float c, const float d) {
    if (name == nullptr || name[0] == '\0') return;
    KeepSoundRequest({SoundRequest::kLooping, name, agent, flags, {a, b, c, d}});
}

void PlaySoundOnAgent(const char* const name, const Agent* const agent, const float a, const float b,
                      const float c, const float d) {
    if (name == nullptr || name[0] == '\0') return;
    KeepSoundRequest({SoundRequest::kOnce, name, agent, 0, {a, b, c, d}});
}

const std::vector<SoundRequest>& GetSoundRequests() {
    return Requests();
}

void ClearSoundRequests() {
    Requests().clear();
}

}  // namespace tessera
