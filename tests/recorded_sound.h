#pragma once
// The sound manager started on the recording library, as a test of the running game hears it.

#include <gtest/gtest.h>

#include <memory>

#include "platform/sound/recording_sound_library.h"
#include "sound/sound_manager.h"

namespace tessera::testing {

inline void StartRecordedSound() {
    static const SoundLibraryMadeBy libraries{
        [] { return std::make_unique<platform::sound::RecordingSoundLibrary>(8); }};
    SoundLibraryPort::Install(libraries);
    ASSERT_EQ(SoundStartup(5000, 0, 0), 1);
}

inline platform::sound::RecordingSoundLibrary& RecordedSound() {
    return *static_cast<platform::sound::RecordingSoundLibrary*>(GetSoundLibrary());
}

// A game fixture (one with BeforeGameStarts) whose game is heard on the recording library.
template <class GameFixture>
class WithRecordedSound : public GameFixture {
  protected:
    void BeforeGameStarts() override { StartRecordedSound(); }
    void TearDown() override {
        GameFixture::TearDown();
        ResetSoundManager();
    }
};

}  // namespace tessera::testing
