/*
 * Stands in for a sound device by writing calls as text lines into one ordered list and keeping a
 * small record for each voice. Nothing is decoded or played: a voice counts as playing from
 * StartVoice until it is stopped, closed or ended by a scripted notification. Lists of bad files,
 * failing providers and file lengths, together with a start flag and a channel limit, decide which
 * calls fail. Update delivers the scripted endings through the same NotifyEnd that the device back
 * end uses. Start must succeed before voices can be opened.
 */
#include "platform/sound/recording_sound_library.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>

namespace tessera::platform::sound {
namespace {

// The attribute lets the compiler check the arguments against the format, which a plain variadic
// function would not get.
std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...) {
    // Longer text is cut to 319 characters and still terminated, so a very long path shortens its
    // recorded line instead of overrunning the buffer.
    char buffer[320];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

}  // namespace

// Gives the pitch as a whole number that can be compared exactly: 1.25 becomes 1250. Rounding
// keeps a product just below a whole number from coming out one too low. An unknown voice gives 0.
int RecordingSoundLibrary::GetVoicePitchMilli(const VoiceHandle voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : static_cast<int>(std::lround(it->second.pitch * 1000.0f));
}

// The pointer leads into the voice's record, so it must not be used after the voice is closed or
// the library shut down.
const std::string* RecordingSoundLibrary::GetVoicePath(const VoiceHandle voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second.path;
}

bool RecordingSoundLibrary::Start() {
    calls.push_back(startFails ? "start failed" : "start");
    started_ = !startFails;
    return started_;
}

// Voices are dropped without a close line for each. Handles go on counting afterwards, so an old
// one does not come to mean a new voice.
void RecordingSoundLibrary::Shutdown() {
    calls.push_back("shutdown");
    started_ = false;
    voices_.clear();
    ForgetOnceVoices();
    ForgetCompanions();
}

void RecordingSoundLibrary::EnumerateProviders(const std::function<void(const char*, int)>& visit) {
    for (std::size_t i = 0; i < providers.size(); ++i) visit(providers[i].c_str(), static_cast<int>(i) + 1);
}

bool RecordingSoundLibrary::OpenProvider(const int handle, float) {
    const bool known = handle >= 1 && handle <= static_cast<int>(providers.size());
    // The range is tested first, so a handle of 0 or one past the end never reaches the list.
    const bool opens = known && failingProviders.count(providers[static_cast<std::size_t>(handle) - 1]) == 0;
    calls.push_back(Line("open provider %d%s", handle, opens ? "" : " failed"));
    return opens;
}

void RecordingSoundLibrary::SetChannelVolume(const int channel, const float volume) {
    calls.push_back(Line("channel %d volume %.3f", channel, volume));
}

void RecordingSoundLibrary::SetMasterVolume(const int volume) {
    calls.push_back(Line("master volume %d", volume));
}

void RecordingSoundLibrary::SetSpeakerSetting(const int value) {
    calls.push_back(Line("speaker %d", value));
}

void RecordingSoundLibrary::SetFeatures(const std::uint32_t bits, const bool on) {
    calls.push_back(Line("features 0x%x %s", bits, on ? "on" : "off"));
}

void RecordingSoundLibrary::SetEnvironment(const int index) {
    calls.push_back(Line("environment %d", index));
}

void RecordingSoundLibrary::SetEnvironmentParams(const std::vector<std::pair<int, float>>& params) {
    calls.push_back(Line("environment parameters %zu", params.size()));
}

void RecordingSoundLibrary::SetDistances(const VoiceHandle voice, const float minimum, const float maximum) {
    calls.push_back(Line("distances %u %.1f %.1f", voice, minimum, maximum));
}

// Refuses when the library is not started, the path is null or empty, or the name is among the bad
// files; a refusal is recorded but uses up no handle.
VoiceHandle RecordingSoundLibrary::OpenVoice(const char* path, const int channel, const std::uint32_t flags,
                                             const int priority) {
    const std::string name = path != nullptr ? path : "";
    if (!started_ || name.empty() || badFiles.count(name) != 0) {
        calls.push_back("open refused " + name);
        return 0;
    }
    const VoiceHandle handle = nextHandle_++;
    voices_[handle].path = name;
    calls.push_back(Line("open %u %s channel %d flags 0x%x priority %d", handle, name.c_str(), channel, flags, priority));
    return handle;
}

// Closing an unknown or already closed voice adds no line, though its companion is still
// forgotten.
void RecordingSoundLibrary::CloseVoice(const VoiceHandle voice) {
    if (voices_.erase(voice) != 0) calls.push_back(Line("close %u", voice));
    ForgetCompanion(voice);
}

SoundLibrary::Companion RecordingSoundLibrary::LoadCompanion(const char* const path) {
    const std::string name = path != nullptr ? path : "";
    const bool bad = name.empty() || badFiles.count(name) != 0;
    calls.push_back((bad ? "companion refused " : "companion ") + name);
    // A single zero byte is enough to tell a loaded companion from a refused one, which is null.
    return bad ? nullptr : std::make_shared<const std::vector<char>>(1, '\0');
}

void RecordingSoundLibrary::BindCompanion(const VoiceHandle voice, Companion companion) {
    calls.push_back(Line(companion != nullptr ? "bind companion %u" : "unbind companion %u", voice));
    // The base class does the actual binding; this override only adds the record of it.
    SoundLibrary::BindCompanion(voice, std::move(companion));
}

// A file without a scripted length reports 0, the same answer the device back end gives for a file
// it cannot read.
std::uint32_t RecordingSoundLibrary::FileLength(const char* const path) {
    const std::string name = path != nullptr ? path : "";
    calls.push_back("length " + name);
    const auto found = fileLengths.find(name);
    return found != fileLengths.end() ? found->second : 0;
}

int RecordingSoundLibrary::PlayingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return v.second.playing; }));
}

int RecordingSoundLibrary::StartVoice(const VoiceHandle voice, const int initialVolume) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return kStartFailed;
    // The limit applies only to voices not yet playing. With a limit of 2 and two voices playing,
    // a third is turned away, while either of the two can be started again.
    if (!it->second.playing && PlayingCount() >= channelLimit_) {
        calls.push_back(Line("start %u no free channel", voice));
        return kStartNoFreeChannel;
    }
    it->second.playing = true;
    it->second.volume = initialVolume;
    calls.push_back(Line("start %u volume %d", voice, initialVolume));
    return kStartPlayed;
}

// Stopping a known voice is recorded even if it was not playing, and no notification follows.
void RecordingSoundLibrary::StopVoice(const VoiceHandle voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.playing = false;
    calls.push_back(Line("stop %u", voice));
}

// Changes of volume and pitch are kept in the voice's record without adding a line to the calls;
// GetVolume and GetVoicePitchMilli read them back.
void RecordingSoundLibrary::SetVolume(const VoiceHandle voice, const int volume) {
    const auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = std::clamp(volume, 0, kMaxVoiceVolume);
}

int RecordingSoundLibrary::GetVolume(const VoiceHandle voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.volume;
}

bool RecordingSoundLibrary::IsPlaying(const VoiceHandle voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

void RecordingSoundLibrary::SetPitch(const VoiceHandle voice, const float pitch) {
    const auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.pitch = pitch;
}

void RecordingSoundLibrary::SetPosition(const VoiceHandle voice, const float x, const float y, const float z) {
    calls.push_back(Line("position %u %.1f %.1f %.1f", voice, x, y, z));
}

void RecordingSoundLibrary::SetListenerPosition(const float x, const float y, const float z) {
    listener_[0] = x;
    listener_[1] = y;
    listener_[2] = z;
}

void RecordingSoundLibrary::GetListenerPosition(float out[3]) const {
    std::copy(listener_, listener_ + 3, out);
}

void RecordingSoundLibrary::Update() {
    std::vector<std::pair<VoiceHandle, int>> ends;
    // The list is taken out before any callback runs, so an ending scripted by a callback waits
    // for the next Update and cannot disturb this loop.
    ends.swap(scriptedEnds_);
    for (const auto& [voice, kind] : ends) {
        const auto it = voices_.find(voice);
        // Endings for voices that were closed or stopped in the meantime are dropped without a
        // line. The lookup is made afresh for each entry because an earlier callback may have
        // changed the voices.
        if (it == voices_.end() || !it->second.playing) continue;
        // A voice that goes round plays on.
        if (kind == kNotifyDone) it->second.playing = false;
        calls.push_back(Line(kind == kNotifyDone ? "end %u" : "looped %u", voice));
        // Comes last because the callback may close or restart the voice. A finished voice is no
        // longer playing by now, so its place under the channel limit is already free.
        NotifyEnd(voice, kind);
    }
}

}  // namespace tessera::platform::sound
