/*
 * Lets many places, regions and agents share a single voice for one named sound. Adding an emitter
 * only files it in the set of its sound name; the set's Update then looks for the nearest audible
 * emitter within the sound's cutoff distance and starts, moves or fades the voice, so an added
 * emitter is not heard before an Update. The member current points into the emitter list and has
 * to be cleared when its emitter goes. Removing the last emitter of a name removes its set from
 * the shared sound state. Sound requests are also kept in a bounded list.
 */
#include "sound/agent_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "object/agent.h"
#include "sound/sound_agent_view.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_objects.h"
#include "sound/sound_plays.h"
#include "sound/sound_tables.h"

namespace tessera {
namespace {

constexpr std::size_t kNameLength = 260;
constexpr int kSetFadeInStep = 12;
constexpr int kSetFadeOutStep = 10;
constexpr std::uint32_t kSetVoiceFlags = 0x600;

std::vector<SoundRequest>& Requests() {
    static std::vector<SoundRequest> requests;
    return requests;
}

// The pointer stays good while other sets come and go, since the list holds each set through its
// own allocation, but not past the removal of the set itself.
AgentSoundSet* FindSet(const char* name) {
    for (const auto& set : SoundState().agentSets) {
        if (std::strncmp(set->name.c_str(), name, kNameLength) == 0) return set.get();
    }
    return nullptr;
}

ObjectHandle UnitHandle(const Agent* agent) {
    return agent != nullptr && GetSoundAgentView().IsUnit(*agent) ? agent->Handle() : ObjectHandle{};
}

int Mode(const AgentSoundEmitter& e) {
    return (e.flags & kVoiceWideVisibility) != 0 ? kHearModeWide : kHearMode;
}

// Fades a playing voice out, stops any other, and lets it go.
void LetVoiceGo(SoundRef<SoundObject>& voice) {
    if (!voice) return;
    SoundObject* const sound = voice.get();
    sound->agent = ObjectHandle{};
    StopSound(sound, true);
    // The extra reference keeps the sound alive when the set's own goes, and is left for
    // ReleaseSoundWhenDone to give back.
    sound->AddRef();
    voice.Reset();
    ReleaseSoundWhenDone(sound);
}

}  // namespace

// The rectangle is given by its centre and full size: with cx 100 and width 40, x 150 becomes 120.
// Sizes must not be negative, as std::clamp needs a lower bound no higher than the upper; emitters
// are added with absolute sizes.
void ClampPointToRect(const float cx, const float cy, float& x, float& y, const float width, const float height) {
    x = std::clamp(x, cx - width / 2, cx + width / 2);
    y = std::clamp(y, cy - height / 2, cy + height / 2);
}

// Answers null, with out and fixed untouched, if nothing audible lies within reach. A true fixed
// tells the caller that the point has no height of its own yet and belongs on the ground.
AgentSoundEmitter* AgentSoundSet::FindNearestEmitter(const float maxSquared, float out[3], bool& fixed) {
    const ManagerState& s = SoundState();
    const SoundAgentView& view = GetSoundAgentView();
    const float* const l = s.listener;
    AgentSoundEmitter* best = nullptr;
    float bestDistance = 0.0f;
    for (AgentSoundEmitter& e : emitters) {
        float p[3] = {e.x, e.y, 0.0f};
        const Agent* const agent = view.Resolve(e.agent);
        // An agent that cannot be resolved or located leaves the emitter at its stored x and y.
        // One that is found must pass its own audibility test here and then the one for its point
        // below.
        if (agent != nullptr && view.Locate(*agent, p)) {
            if (!view.Audible(*agent, kHearMode)) continue;
            e.followsAgent = true;
        } else {
            e.followsAgent = false;
            if (e.width != 0.0f || e.height != 0.0f) {
                // The comparisons are strict: a listener on the edge takes the clamping path,
                // which yields the listener's own x and y and so a distance of 0.
                const bool inside = l[0] > e.x - e.width / 2 && l[0] < e.x + e.width / 2 &&
                                    l[1] > e.y - e.height / 2 && l[1] < e.y + e.height / 2;
                if (inside) {
                    // Inside a region it sounds all around: at the listener.
                    if (!view.PointAudible(l, Mode(e))) continue;
                    std::copy(l, l + 3, e.chosen);
                    std::copy(l, l + 3, out);
                    fixed = false;
                    return &e;
                }
                // Clamping the listener to the region gives the region's nearest point: a region
                // of 200 x 100 around (0, 0) and a listener at (300, 20) give (100, 20), a squared
                // distance of 40000.
                p[0] = l[0];
                p[1] = l[1];
                ClampPointToRect(e.x, e.y, p[0], p[1], e.width, e.height);
            }
        }
        if (!view.PointAudible(p, Mode(e))) continue;
        // Heights do not count.
        const float d = (p[0] - l[0]) * (p[0] - l[0]) + (p[1] - l[1]) * (p[1] - l[1]);
        // A distance equal to the cutoff is still in reach, and of two equally near emitters the
        // earlier in the list wins.
        if (d <= maxSquared && (best == nullptr || d < bestDistance)) {
            best = &e;
            bestDistance = d;
            std::copy(p, p + 3, e.chosen);
        }
    }
    if (best != nullptr) {
        std::copy(best->chosen, best->chosen + 3, out);
        fixed = !best->followsAgent;
    }
    return best;
}

void AgentSoundSet::Update() {
    int local = 0;
    const NamedSoundEntry* const definition = FindSoundDefinition(name.c_str(), &local, true);
    if (definition == nullptr) return;
    float p[3] = {};
    bool fixed = false;
    AgentSoundEmitter* const best = FindNearestEmitter(definition->cutoffDistanceSquared, p, fixed);
    const SoundAgentView& view = GetSoundAgentView();
    auto place = [&](SoundObject* sound, const AgentSoundEmitter& e) {
        if (e.followsAgent && view.Resolve(e.agent) != nullptr) {
            sound->agent = e.agent;
            return;
        }
        if (fixed) p[2] = view.GroundHeight(p[0], p[1]);
        SetSoundPosition(sound, p, nullptr, nullptr);
    };
    if (current != nullptr) {
        if (best == nullptr) {
            current = nullptr;
            // The voice is kept after it is stopped, so coming back into reach starts the same one
            // again without creating another.
            if (voice) StopSound(voice.get(), true);
        } else if (best != current || best->followsAgent) {
            // While the voice is in use, an agent's emitter is placed again at each update, one
            // without an agent only when it becomes the current one.
            current = best;
            if (voice) {
                place(voice.get(), *best);
                if (voice->State() == 4 || voice->State() == 5) voice->SetState(1);
            }
        }
        return;
    }
    if (best == nullptr) return;
    current = best;
    if (!voice) {
        SoundObject* const made = CreateSound(name.c_str(), best->parameter, true, true, kSetFadeInStep,
                                              kSetFadeOutStep, best->flags | kSetVoiceFlags, nullptr);
        if (made == nullptr) {
            // Left set, current would send later updates into the branch above, which creates no
            // voice; cleared, it lets the next update try again.
            current = nullptr;
            return;
        }
        voice = SoundRef<SoundObject>(made);
        made->Release();
    }
    place(voice.get(), *best);
    StartSound(voice.get(), true);
}

void AgentSoundSet::RemoveEmitter(const ObjectHandle agent, const float x, const float y, const float width,
                                  const float height) {
    const float w = std::fabs(width);
    const float h = std::fabs(height);
    for (auto it = emitters.begin(); it != emitters.end(); ++it) {
        if (!it->SamePlace(agent, x, y, w, h)) continue;
        if (&*it == current) {
            // Must come with the erase, which would otherwise leave current pointing at a freed
            // list node. The remaining emitters get a new voice at a later Update.
            current = nullptr;
            LetVoiceGo(voice);
        }
        emitters.erase(it);
        return;
    }
}

void AgentSoundSet::End() {
    emitters.clear();
    current = nullptr;
    LetVoiceGo(voice);
}

void ClearAgentSoundSets() {
    ManagerState& s = SoundState();
    for (const auto& set : s.agentSets) set->End();
    s.agentSets.clear();
}

void AddNamedAgentSoundAt(const char* name, const ObjectHandle agent, const std::uint32_t flags,
                          const std::int32_t parameter, const float x, const float y, const float width,
                          const float height) {
    if (name == nullptr || *name == '\0') return;
    AgentSoundSet* set = FindSet(name);
    if (set == nullptr) {
        auto& sets = SoundState().agentSets;
        sets.push_back(std::make_unique<AgentSoundSet>());
        set = sets.back().get();
        set->name.assign(name, strnlen(name, kNameLength - 1));
    }
    const float w = std::fabs(width);
    const float h = std::fabs(height);
    auto& list = set->emitters;
    // Flags and parameter are not compared, so a repeated add with other values keeps the first
    // ones. The splice moves the node itself, so current stays valid.
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const AgentSoundEmitter& e) { return e.SamePlace(agent, x, y, w, h); });
    if (found != list.end()) {
        // Moved to the end, as it stands.
        list.splice(list.end(), list, found);
        return;
    }
    AgentSoundEmitter& e = list.emplace_back();
    e.agent = agent;
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
    e.parameter = parameter;
    e.flags = flags;
}

void AddNamedAgentSound(const char* name, const Agent* agent, const std::uint32_t flags,
                        const std::int32_t parameter, const float x, const float y, const float width,
                        const float height) {
    if (name == nullptr || *name == '\0') return;
    KeepSoundRequest({SoundRequest::kLooping, name, agent, flags, {x, y, width, height}});
    AddNamedAgentSoundAt(name, UnitHandle(agent), flags, parameter, x, y, width, height);
}

void RemoveNamedAgentSoundAt(const char* name, const ObjectHandle agent, const float x, const float y,
                             const float width, const float height) {
    if (name == nullptr || *name == '\0') return;
    AgentSoundSet* const set = FindSet(name);
    if (set == nullptr) return;
    set->RemoveEmitter(agent, x, y, width, height);
    if (!set->emitters.empty()) return;
    // RemoveEmitter lets the voice go only if the removed emitter was the current one. A voice
    // kept from a time when nothing was in reach is let go here.
    set->End();
    auto& sets = SoundState().agentSets;
    std::erase_if(sets, [set](const auto& s) { return s.get() == set; });
}

void RemoveNamedAgentSound(const char* name, const Agent* agent, const float x, const float y, const float width,
                           const float height) {
    RemoveNamedAgentSoundAt(name, UnitHandle(agent), x, y, width, height);
}

void PlaySoundOnAgent(const char* name, const Agent* agent, const float x, const float y, const float width,
                      const float height) {
    if (name == nullptr || *name == '\0') return;
    KeepSoundRequest({SoundRequest::kOnce, name, agent, 0, {x, y, width, height}});
    float point[3] = {x, y, 0.0f};
    const SoundAgentView& view = GetSoundAgentView();
    // Ground height is only needed for a bare x and y; an agent that can be located supplies the
    // point itself.
    if (agent == nullptr || !view.Locate(*agent, point)) point[2] = view.GroundHeight(x, y);
    PlaySoundAtPoint(name, point);
}

void AddSoundObjectEmitter(SoundObject* sound, const std::uint32_t flags, const bool usePoint, const float width,
                           const float height) {
    if (sound == nullptr || sound->definition == nullptr || sound->definition->name == nullptr ||
        sound->definition->name[0] == '\0') {
        return;
    }
    const char* const name = sound->definition->name;
    // Asking for the point counts only if the sound has a position set; otherwise its agent is
    // used, filed at 0, 0. Removal passes the same zeros, so it finds the emitter only with the
    // same choice and size.
    if (usePoint && (sound->params.flags & SoundPlayParams::kPosition) != 0) {
        AddNamedAgentSoundAt(name, ObjectHandle{}, flags, 0, sound->params.position[0], sound->params.position[1],
                             width, height);
    } else if (!sound->agent.IsNone()) {
        AddNamedAgentSoundAt(name, sound->agent, flags, 0, 0.0f, 0.0f, width, height);
    } else {
        SoundNote(5, "sound: %s has neither a place nor an agent to sound at", name);
    }
}

void RemoveSoundObjectEmitter(SoundObject* sound, const bool usePoint, const float width, const float height) {
    if (sound == nullptr || sound->definition == nullptr || sound->definition->name == nullptr) return;
    const char* const name = sound->definition->name;
    if (usePoint && (sound->params.flags & SoundPlayParams::kPosition) != 0) {
        RemoveNamedAgentSoundAt(name, ObjectHandle{}, sound->params.position[0], sound->params.position[1], width,
                                height);
    } else if (!sound->agent.IsNone()) {
        RemoveNamedAgentSoundAt(name, sound->agent, 0.0f, 0.0f, width, height);
    } else {
        SoundNote(5, "sound: %s has neither a place nor an agent to stop sounding at", name);
    }
}

int GetAgentSoundEmitterCount(const char* name) {
    const AgentSoundSet* const set = name != nullptr ? FindSet(name) : nullptr;
    return set != nullptr ? static_cast<int>(set->emitters.size()) : 0;
}

int GetAgentSoundSetCount() {
    return static_cast<int>(SoundState().agentSets.size());
}

int PlaySoundLabelAt(const TypeCode label, const Vector3& position, const Agent* agent, const std::uint32_t flags) {
    char text[kTypeCodeTextSize] = {};
    CodeToString(label, text);
    KeepSoundRequest({SoundRequest::kLabel, text, agent, flags, {position.x, position.y, position.z, 0.0f}});
    float point[3] = {position.x, position.y, position.z};
    if (agent != nullptr) GetSoundAgentView().Locate(*agent, point);
    const int result = PlaySoundByLabel(label, point, flags);
    return result == kPlayPlayed || result == kPlayPlayedOther ? 1 : 0;
}

void KeepSoundRequest(SoundRequest request) {
    std::vector<SoundRequest>& requests = Requests();
    // At the limit the oldest request makes room, so the list holds the latest ones in the order
    // they came.
    if (requests.size() >= kKeptSoundRequests) requests.erase(requests.begin());
    requests.push_back(std::move(request));
}

const std::vector<SoundRequest>& GetSoundRequests() {
    return Requests();
}

void ClearSoundRequests() {
    Requests().clear();
}

}  // namespace tessera
