/*
 * Plays a movie's samples through one voice of a sound library. Open borrows the library
 * GetSoundLibrary gives or starts one of its own, Queue and Update feed it, and Close gives
 * everything back. One shared output serves all movies, so a borrowed library must stay alive
 * until Close.
 */
#include "entry/movie_sound.h"

#include <memory>

#include "gfx/movie/movie_sound.h"
#include "platform/sound/sound_library.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_state.h"

namespace tessera {
namespace {

namespace sound = platform::sound;

class LibraryMovieSound final : public movie::MovieSoundOutput {
  public:
    bool Open(const int sampleRate, const int channels) override {
        // Opening again first drops the voice and any device of the movie before.
        Close();
        library_ = GetSoundLibrary();
        if (library_ == nullptr) {
            own_ = sound::MakeDeviceSoundLibrary(1);
            if (!own_->Start()) {
                own_.reset();
                return false;
            }
            library_ = own_.get();
        }
        voice_ = library_->OpenSampleVoice(kMusicChannel, sampleRate, channels);
        if (voice_ == 0 || library_->StartVoice(voice_, sound::kMaxVoiceVolume) != sound::kStartPlayed) {
            Close();
            return false;
        }
        return true;
    }
    void Queue(const std::int16_t* const samples, const std::size_t count) override {
        if (voice_ != 0) library_->QueueSamples(voice_, samples, count);
    }
    void Update() override {
        if (library_ != nullptr) library_->Update();
    }
    void Close() override {
        // The voice goes first, while its library still exists; own_ may be that library, so it is
        // released last. A second Close finds nothing to do.
        if (library_ != nullptr && voice_ != 0) library_->CloseVoice(voice_);
        voice_ = 0;
        library_ = nullptr;
        own_.reset();
    }

  private:
    sound::SoundLibrary* library_ = nullptr;
    std::unique_ptr<sound::SoundLibrary> own_;
    // Zero means no voice is open, and Queue then drops its samples.
    sound::VoiceHandle voice_ = 0;
};

LibraryMovieSound& Output() {
    static LibraryMovieSound output;
    return output;
}

}  // namespace

movie::MovieSoundOutput& LibraryMovieSoundOutput() {
    return Output();
}

}  // namespace tessera
