/*
 * Saves sounds, streams and the manager's state into a memory stream, loads them back and
 * compares. Where a record can be saved a second time from what was loaded, the bytes of both are
 * compared, which covers the fields that have no check of their own. Damaged records are made by
 * changing or cutting the bytes of a good one, or by writing one by hand. For the manager's record
 * the sound system is reset between save and load, so what is found afterwards must come from the
 * record.
 */
#include "sound/sound_save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/objects/memory_stream.h"
#include "sound/agent_sounds.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_music.h"
#include "sound/sound_names.h"
#include "sound/sound_objects.h"
#include "sound/sound_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// One saved emitter: its handle, place, parameter, flags, follows-agent and chosen point.
constexpr std::size_t kEmitterRecordBytes = 48;

class SoundSaveTest : public testing::SavedSoundFixture {
  protected:
    // The sound saved, loaded back and its state after the load.
    int LoadedState(SoundObject* sound) {
        MemoryStream stream;
        SaveSoundObject(stream, *sound);
        SoundObject* loaded = nullptr;
        EXPECT_TRUE(LoadSoundObject(stream, &loaded));
        // -1 stands for a load that succeeded and gave no sound. The states in use are not
        // negative, so it cannot be taken for one.
        const int state = loaded != nullptr ? loaded->State() : -1;
        if (loaded != nullptr) loaded->Release();
        return state;
    }
};

TEST_F(SoundSaveTest, SoundsLoadStoppedRestartingOrNotAtAll) {
    struct Case {
        const char* name;
        bool looping;
        int savedState;
        int loadedState;
    };
    const Case cases[] = {
        {"a loop that played restarts through the waiting state", true, 2, 0},
        {"a loop fading out to stop loads stopped", true, 4, 3},
        {"a sound that played once loads stopped", false, 2, 3},
        {"a sound that was ending loads as nothing", false, 9, -1},
    };
    for (const Case& c : cases) {
        SoundObject* const sound = CreateSound("Hum", 0, c.looping, false, 5, 5, 0, nullptr);
        ASSERT_NE(sound, nullptr);
        // The state is set directly, without playing, so that each saved state can be tried apart
        // from how a sound gets there.
        sound->SetState(c.savedState);
        EXPECT_EQ(LoadedState(sound), c.loadedState) << c.name;
        sound->Release();
    }
}

TEST_F(SoundSaveTest, AStreamAndASoundOfItsOwnComeBackAsSaved) {
    // The name is a file path, and the sound gets a definition of its own. That makes the save
    // write the definition block, which sounds with a shared definition leave out.
    SoundObject* const own = CreateSound("tones\\own.wav", 0, true, true, 7, 9, kVoiceFileName, nullptr);
    SetSoundVolumeAndPitch(own, 33, nullptr);
    const float at[3] = {1, 2, 3};
    SetSoundPosition(own, at, nullptr, nullptr);
    MemoryStream first;
    SaveSoundObject(first, *own);
    SoundObject* loaded = nullptr;
    ASSERT_TRUE(LoadSoundObject(first, &loaded));
    ASSERT_NE(loaded, nullptr);
    // The 33 was set on this sound after it was created, so it can come back only through the
    // definition block.
    EXPECT_EQ(loaded->definition->volume, 33);
    EXPECT_FLOAT_EQ(loaded->params.position[2], 3.0f);
    MemoryStream second;
    SaveSoundObject(second, *loaded);
    // The sound was not started, so its state is the same before and after. A playing loop would
    // come back in state 0 and the bytes would differ.
    EXPECT_EQ(Bytes(first), Bytes(second));

    StreamVoice* const wind = CreateStreamVoice("Wind", 0, 4, 4, 0);
    // The stream is created without flags and gets its place afterwards. The load sets a place
    // just when the positional flag was saved, so finding the 6 again shows that both flag and
    // coordinates went through.
    SetStreamPoint(wind, 5, 6, 7);
    MemoryStream stream;
    SaveStreamVoice(stream, *wind);
    StreamVoice* again = nullptr;
    ASSERT_TRUE(LoadStreamVoice(stream, &again));
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->position[1], 6.0f);
    EXPECT_NE(again->flags & kVoicePositionalStream, 0u);
    for (SoundVoice* v : {static_cast<SoundVoice*>(own), static_cast<SoundVoice*>(loaded),
                          static_cast<SoundVoice*>(wind), static_cast<SoundVoice*>(again)}) {
        v->Release();
    }
}

TEST_F(SoundSaveTest, TheManagerRecordKeepsTargetVolumesTheListAndSavedEmittersOnly) {
    SetSoundGroupVolume(3, 0.5f);
    // No time passes between this call and the save, so the group still stands near 0.5 while the
    // record must hold 1.0.
    FadeSoundGroupVolume(3, 1000, 1.0f);
    SetMusicList("a.wav;b.wav", 1);
    // Surf has one saved emitter between two that are not, and Gulls has none that is. After the
    // load one set with one emitter is left.
    AddNamedAgentSound("Surf", nullptr, 0, 0, 1, 1, 0, 0);
    AddNamedAgentSound("Surf", nullptr, kAgentSoundSaved, 4, 2, 2, 8, 8);
    AddNamedAgentSound("Surf", nullptr, 0, 0, 3, 3, 0, 0);
    AddNamedAgentSound("Gulls", nullptr, 0, 0, 3, 3, 0, 0);
    MemoryStream first;
    SaveSoundManagerState(first);

    // A fresh manager has no emitters and no music list. Without the reset the old emitters would
    // still be counted, and the checks below would prove nothing.
    ResetSoundManager();
    SoundManagerFixture::SetUp();
    Mount();
    Start();
    ASSERT_TRUE(LoadSoundManagerState(first));
    EXPECT_TRUE(first.AtEnd());
    EXPECT_FLOAT_EQ(GetSoundGroupVolume(3), 1.0f);
    EXPECT_STREQ(GetMusicListKey(), "a.wav;b.wav");
    EXPECT_EQ(GetMusicListStart(), 1);
    EXPECT_EQ(GetAgentSoundSetCount(), 1);
    EXPECT_EQ(GetAgentSoundEmitterCount("Surf"), 1);
    MemoryStream second;
    SaveSoundManagerState(second);
    // The first record was written during a fade and the second without one. They agree because
    // the fade was saved as its target.
    EXPECT_EQ(Bytes(first), Bytes(second));
}

TEST_F(SoundSaveTest, ExtraGroupValuesAreSkipped) {
    MemoryStream stream;
    stream.WriteUInt32(10);
    for (int i = 0; i < 10; ++i) stream.WriteFloat(0.1f * static_cast<float>(i));
    stream.WriteText("");
    stream.WriteInt32(-1);
    stream.WriteUInt32(0);
    ASSERT_TRUE(LoadSoundManagerState(stream));
    EXPECT_TRUE(stream.AtEnd());
    // Group 7 is the last one known, with 0.1 * 7 = 0.7. That the stream is at its end shows that
    // values 8 and 9 were read past, not taken for the music key.
    EXPECT_FLOAT_EQ(GetSoundGroupVolume(7), 0.7f);
}

TEST_F(SoundSaveTest, DamagedRecordsFailTheStreamAndChangeNothing) {
    SoundObject* const sound = CreateSound("Hum", 0, true, false, 5, 5, 0, nullptr);
    MemoryStream good;
    SaveSoundObject(good, *sound);
    sound->Release();
    // The state word follows the name (4 bytes), the agent (8), looping and the three words (16).
    const std::uint32_t stateAt = 4 + 8 + 16;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> badState = Bytes(good);
    // 12 is outside the range that ValidState accepts, while 9, the ending state, is inside it and
    // loads as nothing without an error.
    badState[stateAt] = 12;
    const std::vector<std::uint8_t> whole = Bytes(good);
    const Case cases[] = {
        {"a state out of range", badState},
        {"a record cut short", std::vector<std::uint8_t>(whole.begin(), whole.end() - 2)},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
        SoundObject* out = nullptr;
        EXPECT_FALSE(LoadSoundObject(stream, &out)) << c.name;
        // The result must be null on failure, so that a caller does not release or use a sound
        // that was not made.
        EXPECT_EQ(out, nullptr) << c.name;
        EXPECT_TRUE(stream.Failed()) << c.name;
    }
    // A manager record that claims more sets than it holds.
    MemoryStream manager;
    manager.WriteUInt32(8);
    for (int i = 0; i < 8; ++i) manager.WriteFloat(0.5f);
    manager.WriteText("list");
    manager.WriteInt32(0);
    // A million sets of at least 5 bytes would need 5,000,000 bytes, and none follow. The count is
    // refused before a set is read.
    manager.WriteUInt32(1000000);
    EXPECT_FALSE(LoadSoundManagerState(manager));
    // The eight volumes of 0.5 were read well before the bad count. A volume still at 1.0 shows
    // that they are held back until the whole record is accepted.
    EXPECT_FLOAT_EQ(GetSoundGroupVolume(0), 1.0f) << "nothing changes";
    EXPECT_STREQ(GetMusicListKey(), "");
    // An emitter whose place is no number.
    AddNamedAgentSound("Surf", nullptr, kAgentSoundSaved, 0, 2, 2, 8, 8);
    MemoryStream saved;
    SaveSoundManagerState(saved);
    std::vector<std::uint8_t> bytes = Bytes(saved);
    // The emitter's x follows the set's name and count and the emitter's handle.
    const std::size_t xAt = bytes.size() - kEmitterRecordBytes + 8;
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&bytes[xAt], &notANumber, sizeof notANumber);
    // The emitter added above has to go before the load. Otherwise the count of 0 sets at the end
    // could not show that the damaged record added none.
    ResetSoundManager();
    SoundManagerFixture::SetUp();
    Mount();
    Start();
    MemoryStream damaged(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_FALSE(LoadSoundManagerState(damaged));
    EXPECT_EQ(GetAgentSoundSetCount(), 0);
}

}  // namespace
}  // namespace tessera
