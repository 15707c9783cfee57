#pragma once
// A voice: one sound that is starting, playing or fading, owning one voice of the sound library.
// A voice moves through ten numbered states (0 waiting for a library channel, 1 fading in,
// 2 playing, 3 stopped, 4 fading out then stopped, 5 fading out because inaudible, 6 and 7
// inaudible, 8 suspended, 9 ending); a fresh voice is in state -1 until it is first placed. Each
// voice class keeps one list per state, which the sound manager's update walks.
//
// Voices are reference counted: the creator's reference, the end marker (a voice's reference to
// itself while it is to end after its current play) and the holders of SoundRef.

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "object/object_handle.h"
#include "platform/sound/sound_library.h"
#include "sound/sound_effects.h"

namespace tessera {

struct NamedSoundEntry;
struct StreamDefinition;
class SoundVoice;

inline constexpr int kVoiceStates = 10;

// Creation flags of voices.
inline constexpr std::uint32_t kVoiceFileName = 0x1;
inline constexpr std::uint32_t kVoiceKindInterface = 0x2;
inline constexpr std::uint32_t kVoiceKindStream = 0x8;
inline constexpr std::uint32_t kVoiceKindUnit = 0x10;
inline constexpr std::uint32_t kVoiceQuiet = 0x10;
inline constexpr std::uint32_t kVoiceKindMusic = 0x20;
inline constexpr std::uint32_t kVoiceWideVisibility = 0x40;
inline constexpr std::uint32_t kVoiceKindOther = 0x80;
inline constexpr std::uint32_t kVoiceKinds = 0xBE;
inline constexpr std::uint32_t kVoiceStopAfterFade = 0x100;
inline constexpr std::uint32_t kVoiceNoCutoff = 0x200;
inline constexpr std::uint32_t kVoiceKeepVolume = 0x400;
inline constexpr std::uint32_t kVoiceSaved = 0x800;
inline constexpr std::uint32_t kVoicePositionalStream = 0x1000000;

// The voices of one class, one list per state, front first.
using VoiceStateLists = std::array<std::list<SoundVoice*>, kVoiceStates>;

class SoundVoice {
  public:
    virtual ~SoundVoice();
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;

    void AddRef() { ++refCount_; }
    // The last release destroys the voice.
    void Release();
    int RefCount() const { return refCount_; }

    // Moves the voice to the list of the state, at its front or back; a fading state takes its
    // ramp step (1 the fade-in step, 4, 5 and 9 the fade-out step).
    void SetState(int state, bool toFront = true);
    // 1 while ramping, 0 when the target volume was reached (then playing, state 2).
    int FadeInStep();
    // 1 while ramping, 0 when the voice was stopped (4 gives 3, 5 gives 6, 9 stays 9).
    virtual int FadeOutStep();
    // Whether the voice may start or keep playing where it is.
    virtual int StartCheck() = 0;
    virtual int TargetVolume() const = 0;

    // The end marker: the voice's reference to itself until the update ends it.
    bool HasEndMarker() const { return endMarker_; }
    void SetEndMarker();
    // May destroy the voice (when the marker held its last reference).
    void ClearEndMarker();

    int State() const { return state_; }
    platform::sound::VoiceHandle Voice() const { return voice_; }
    void SetVoice(platform::sound::VoiceHandle voice) { voice_ = voice; }
    // Leaves the state lists for good (they are being reset).
    void Unlist();
    // The library went away: its voices with it.
    void ForgetVoice() { voice_ = 0; }
    bool IsPlaying() const;
    // The library's play length of the voice's file in milliseconds (0 without a library).
    std::uint32_t FileLength() const;

    std::uint32_t flags = 0;
    int fadeInStep = 1;
    int fadeOutStep = 1;
    std::string file;
    // Set when a notification moved the voice to another list.
    bool listChanged = false;

  protected:
    explicit SoundVoice(VoiceStateLists& lists) : lists_(lists) {}
    static platform::sound::SoundLibrary* Library();

  private:
    VoiceStateLists& lists_;
    std::list<SoundVoice*>::iterator link_;
    bool linked_ = false;
    platform::sound::VoiceHandle voice_ = 0;
    int currentStep_ = 1;
    int state_ = -1;
    int refCount_ = 0;
    bool endMarker_ = false;
};

class SoundObject final : public SoundVoice {
  public:
    // The definition is the table's or, for a local one, owned by the object.
    SoundObject(VoiceStateLists& lists, NamedSoundEntry* definition, bool ownsDefinition);
    ~SoundObject() override;

    int StartCheck() override { return UpdatePosition(); }
    int TargetVolume() const override;
    // Whether a positional sound may start or keep playing where it is: strictly inside the
    // cut-off distance from the listener, unless the listener mode is not 0 or the voice has no
    // cut-off. A sound on an agent follows it; one without any position is refused and moved to
    // the origin.
    int UpdatePosition();

    NamedSoundEntry* definition;
    bool definitionIsLocal = false;
    SoundPlayParams params;
    bool looping = false;
    ObjectHandle agent;
    // The path of a definition made for a bare file name (its name and only file).
    std::string localName;
    // The effect set named at creation ("" for none).
    std::string effectSetName;

  private:
    bool ownsDefinition_;
};

class StreamVoice final : public SoundVoice {
  public:
    StreamVoice(VoiceStateLists& lists, const StreamDefinition& definition);
    ~StreamVoice() override;

    int StartCheck() override { return IsInRange(); }
    int TargetVolume() const override;
    // The definition's companion file, loaded by the library and bound to the voice for its
    // next start; a file that cannot be read leaves the stream to play without one.
    void BindCompanion();
    void ReleaseCompanion() { companion_.reset(); }
    bool HasCompanion() const { return companion_ != nullptr; }
    int IsInRange() const;

    // A copy, so a reload of the tables leaves playing streams alone.
    std::unique_ptr<StreamDefinition> definition;
    std::int32_t volume = 0;
    float position[3] = {};

  private:
    platform::sound::SoundLibrary::Companion companion_;
};

// Holds one reference to a voice.
template <typename Voice>
class SoundRef {
  public:
    SoundRef() = default;
    explicit SoundRef(Voice* voice) : voice_(voice) {
        if (voice_ != nullptr) voice_->AddRef();
    }
    SoundRef(const SoundRef& other) : SoundRef(other.voice_) {}
    SoundRef& operator=(const SoundRef& other) {
        SoundRef copy(other);
        std::swap(voice_, copy.voice_);
        return *this;
    }
    ~SoundRef() { Reset(); }
    void Reset() {
        Voice* const voice = voice_;
        voice_ = nullptr;
        if (voice != nullptr) voice->Release();
    }
    Voice* get() const { return voice_; }
    Voice* operator->() const { return voice_; }
    explicit operator bool() const { return voice_ != nullptr; }

  private:
    Voice* voice_ = nullptr;
};

}  // namespace tessera
