/*
 * Checks the keeper through its public calls against a scripted sound library from the fixture.
 * The tests cover a save and load round trip, voices that cannot come back, damaged records and
 * the release of voices. SoundUpdate is called by hand to move voices on, and library calls are
 * checked by their logged text. Several tests compare handles, so the order in which voices are
 * kept matters.
 */
#include "sound/sound_keeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_objects.h"
#include "sound/sound_save.h"
#include "sound/sound_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// KeepPlaying hands its only reference to the keeper, so a test reaches the sound through its
// handle. VoiceCount adds up the voices in the lists of every state, which shows voices left
// behind by a failed load.
class SoundKeeperTest : public testing::SavedSoundFixture {
  protected:
    static KeptSoundHandle KeepPlaying(const bool looping) {
        SoundObject* const sound = CreateSound("Hum", 0, looping, false, 127, 10, 0, nullptr);
        StartSound(sound, false);
        return KeepSound(sound);
    }
    static std::size_t VoiceCount() {
        std::size_t count = 0;
        for (const auto* lists : {&SoundState().objects, &SoundState().streams}) {
            for (const auto& list : *lists) count += list.size();
        }
        return count;
    }
};

TEST_F(SoundKeeperTest, KeptVoicesComeBackUnderTheirHandlesAndSaveAgainAsTheyWere) {
    const KeptSoundHandle loop = KeepPlaying(true);
    // Kept between two others and released before the save, so the saved handles have a gap that
    // the load must accept.
    const KeptSoundHandle gone = KeepPlaying(false);
    const KeptSoundHandle once = KeepPlaying(false);
    // Stopped without a fade and still kept, so the record of a stopped sound is covered beside
    // the two playing voices.
    StopSound(GetKeptSound(once), false);
    StreamVoice* const wind = CreateStreamVoice("Wind", 0, 4, 4, 0);
    StartStreamVoice(wind);
    SoundUpdate();
    const KeptSoundHandle stream = KeepStream(wind);
    ASSERT_EQ(GetKeptStream(stream)->State(), 2);
    ReleaseKeptSound(gone);
    EXPECT_EQ(GetKeptSound(gone), nullptr);
    EXPECT_EQ(GetKeptSound(stream), nullptr) << "a handle names one kind";
    MemoryStream first;
    SaveKeptSounds(first);

    ReleaseKeptSounds();
    EXPECT_EQ(GetKeptSoundCount(), 0u);
    // Gives the fades of the released voices time to run out, so that the start calls counted
    // later come from the loaded ones.
    for (int i = 0; i < 20; ++i) SoundUpdate();
    ASSERT_TRUE(LoadKeptSounds(first));
    EXPECT_TRUE(first.AtEnd());
    EXPECT_EQ(GetKeptSoundCount(), 3u);
    ASSERT_NE(GetKeptSound(loop), nullptr);
    ASSERT_NE(GetKeptSound(once), nullptr);
    ASSERT_NE(GetKeptStream(stream), nullptr);
    EXPECT_EQ(GetKeptSound(gone), nullptr);
    EXPECT_EQ(GetKeptSound(loop)->State(), 0) << "a playing loop waits to start again";
    EXPECT_EQ(GetKeptStream(stream)->State(), 0);
    EXPECT_EQ(GetKeptSound(once)->State(), 3) << "a stopped one stays stopped";

    // The update starts what waits, and once it plays again a save writes what the first did.
    const std::size_t starts = CallCount("start ");
    for (int i = 0; i < 3; ++i) SoundUpdate();
    EXPECT_EQ(GetKeptSound(loop)->State(), 2);
    EXPECT_EQ(GetKeptStream(stream)->State(), 2);
    // Two starts: the loop and the stream. The stopped sound must not start again.
    EXPECT_EQ(CallCount("start "), starts + 2);
    MemoryStream second;
    SaveKeptSounds(second);
    // Equal bytes cover the next handle, the order of entries and each record at once. It holds
    // only once the waiting voices play again, since the state is part of what is compared.
    EXPECT_EQ(Bytes(second), Bytes(first));
    // A new sound takes a handle none of the saved ones had.
    const KeptSoundHandle next = KeepPlaying(true);
    // The released handle is in the list too: it must not come back although no saved entry has
    // it.
    for (const KeptSoundHandle saved : {loop, gone, once, stream}) EXPECT_NE(next, saved);
}

TEST_F(SoundKeeperTest, AVoiceThatWasEndingOrNoLongerPlaysLoadsAsNothing) {
    SoundObject* const ending = CreateSound("Hum", 0, true, false, 5, 5, 0, nullptr);
    // State 9 marks a voice that is ending; its record is written, but the load makes no voice
    // from it.
    ending->SetState(9);
    const KeptSoundHandle sound = KeepSound(ending);
    StreamVoice* const wind = CreateStreamVoice("Wind", 0, 4, 4, 0);
    wind->SetState(9);
    const KeptSoundHandle stream = KeepStream(wind);
    const KeptSoundHandle missing = KeepPlaying(true);
    MemoryStream saved;
    SaveKeptSounds(saved);
    ReleaseKeptSounds();
    badFiles_ = {"tones\\hum.wav"};
    // The restart makes the library open files anew, so the bad file takes effect for the third
    // sound. The tables are kept, so its name is still known.
    SoundShutdown(kSoundShutdownKeepData);
    Start();

    // True although nothing came back: a voice that cannot be made again is not damage, and its
    // handle just holds nothing.
    ASSERT_TRUE(LoadKeptSounds(saved));
    EXPECT_EQ(GetKeptSound(sound), nullptr);
    EXPECT_EQ(GetKeptStream(stream), nullptr);
    EXPECT_EQ(GetKeptSound(missing), nullptr) << "its file does not open any more";
    EXPECT_EQ(GetKeptSoundCount(), 0u);
}

TEST_F(SoundKeeperTest, ADamagedRecordLeavesTheKeptVoicesAsTheyWere) {
    // One valid record serves all the entries below, so a case fails only for what it changes
    // around the record.
    SoundObject* const sound = CreateSound("Hum", 0, true, false, 5, 5, 0, nullptr);
    MemoryStream record;
    SaveSoundObject(record, *sound);
    sound->Release();
    // The saved part: the next handle, the count, then per entry its handle, kind and record.
    auto part = [&record](const std::uint32_t next, const std::uint32_t count,
                          const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries) {
        MemoryStream out;
        out.WriteUInt32(next);
        out.WriteUInt32(count);
        for (const auto& [handle, kind] : entries) {
            out.WriteUInt32(handle);
            out.WriteUInt32(kind);
            out.Append(record);
        }
        return Bytes(out);
    };
    std::vector<std::uint8_t> cut = part(9, 2, {{1, 1}, {2, 1}});
    // Only the second record is cut. The first sound is made in full before the failure, so this
    // case shows that such voices are let go.
    cut.resize(cut.size() - 3);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"a kind that is neither", part(9, 2, {{1, 1}, {2, 3}})},
        {"the handle that is none", part(9, 1, {{0, 1}})},
        {"a handle given twice", part(9, 2, {{4, 1}, {4, 1}})},
        {"a handle not yet given", part(3, 2, {{1, 1}, {3, 1}})},
        {"more entries than bytes", part(9, 1000, {{1, 1}})},
        {"a record cut short", cut},
    };
    const KeptSoundHandle held = KeepPlaying(true);
    // The pointer is compared after each failed load, as a count of 1 alone would not tell the old
    // voice from a new one.
    SoundObject* const before = GetKeptSound(held);
    const std::size_t voices = VoiceCount();
    for (const Case& c : cases) {
        MemoryStream stream(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
        EXPECT_FALSE(LoadKeptSounds(stream)) << c.name;
        EXPECT_TRUE(stream.Failed()) << c.name;
        EXPECT_EQ(GetKeptSoundCount(), 1u) << c.name;
        EXPECT_EQ(GetKeptSound(held), before) << c.name;
        EXPECT_EQ(VoiceCount(), voices) << c.name << ": the voices made before the damage are gone";
    }
    // The counterpart to the damaged cases: 1 and 5 rise and stay below 9, so the gap is fine. The
    // count of 2 afterwards shows that the held voice was replaced, not joined.
    const std::vector<std::uint8_t> good = part(9, 2, {{1, 1}, {5, 1}});
    MemoryStream stream(good.data(), static_cast<std::uint32_t>(good.size()));
    EXPECT_TRUE(LoadKeptSounds(stream));
    EXPECT_EQ(GetKeptSoundCount(), 2u);
}

TEST_F(SoundKeeperTest, ReleasedVoicesGoOnceTheyHaveEnded) {
    const KeptSoundHandle once = KeepPlaying(false);
    const KeptSoundHandle loop = KeepPlaying(true);
    SoundObject* const sound = GetKeptSound(once);
    // The library handle is read while the keeper still holds the sound, because the later check
    // needs it after the sound may be gone.
    const auto voice = sound->Voice();
    ReleaseKeptSound(once);
    EXPECT_EQ(GetKeptSound(once), nullptr);
    // The raw pointer is still valid here: a playing sound outlives its kept handle until its end
    // is reported.
    EXPECT_TRUE(sound->HasEndMarker()) << "it plays to its end";
    Library().ScriptEnd(voice);
    SoundUpdate();
    EXPECT_TRUE(Called("close " + std::to_string(voice)));

    // The game's end stops a loop with its fade and lets it go.
    const auto loopVoice = GetKeptSound(loop)->Voice();
    ReleaseKeptSounds();
    EXPECT_EQ(GetKeptSoundCount(), 0u);
    for (int i = 0; i < 20; ++i) SoundUpdate();
    EXPECT_TRUE(Called("close " + std::to_string(loopVoice)));
    EXPECT_EQ(VoiceCount(), 0u);
}

}  // namespace
}  // namespace tessera
