/*
 * Plays sounds by name, by label, at a point and as unit responses, and checks the result code,
 * the calls that reach the scripted library and the state left behind. The fixture writes a small
 * definition table, mounts it and starts the manager before each of its tests. Time is moved with
 * Advance, and a voice's end or a group fade takes effect in SoundUpdate, so the tests script a
 * change first, run an update and then look. The last test needs no manager, since it checks a
 * plain function on a word of bits.
 */
#include "sound/sound_plays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/sound_effects.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_names.h"
#include "sound/sound_objects.h"
#include "sound/sound_test_support.h"

namespace tessera {
namespace {

class SoundPlayTest : public testing::SoundManagerFixture {
  protected:
    // The table has to be written before Mount, and the manager started after both. Most rows
    // differ in one point that a test relies on: Boom has a cut-off of 100, Fanfare the CINEMATIC
    // flag, and Broken a file that will not open.
    void SetUp() override {
        SoundManagerFixture::SetUp();
        // Columns: name, files, directory, volume, pitch, variance, priority, channel, flags, minimum
        // and maximum distance, cut-off.
        WriteTable(sound_names::kDefinitionFiles[0],
                   {{"Boom", "boom.wav", "fx", "127", "", "", "", "", "POSITIONAL", "", "", "100"},
                    {"Click", "click.wav", "fx", "127"},
                    {"Broken", "broken.wav", "fx", "127"},
                    {"FootmanSelect", "select.wav", "units", "127"},
                    {"InterfaceError", "error.wav", "ui", "127"},
                    {"Fanfare", "fanfare.wav", "fx", "127", "", "", "", "", "CINEMATIC"}});
        Mount();
        // Broken keeps a valid definition while its file is refused at open. That gives
        // kPlayNotPlayed, where a name without a row gives kPlayNoDefinition.
        badFiles_ = {"fx\\broken.wav"};
        Start();
        SetListenerMode(0);
    }
    // The point lies on the x axis, so x alone decides the distance that is compared with the
    // cut-off.
    int PlayAt(const char* name, const float x) {
        const float point[3] = {x, 0.0f, 0.0f};
        return PlaySoundAtPoint(name, point);
    }
};

TEST_F(SoundPlayTest, AOneShotAtExactlyItsCutOffPlaysAndOneBeyondIsRefused) {
    EXPECT_EQ(PlayAt("Boom", 100.0f), kPlayPlayed);
    EXPECT_EQ(PlayAt("Boom", 100.01f), kPlayRefused);
    // No cut-off in listener mode 1, nor for a play without a position.
    SetListenerMode(1);
    EXPECT_EQ(PlayAt("Boom", 500.0f), kPlayPlayed);
    SetListenerMode(0);
    EXPECT_EQ(PlaySoundCore("Boom", nullptr, 0, nullptr, 0, ObjectHandle{}, false), kPlayPlayed);
    // An unknown name has a result of its own, so a caller can tell it from a sound refused by
    // distance.
    EXPECT_EQ(PlayAt("Nothing", 0.0f), kPlayNoDefinition);
}

TEST_F(SoundPlayTest, ASoundForTheClosestViewPlaysOnlyAtTheCamerasLastZoomLevel) {
    // The levels on both sides of 5 are tried, 4 and 6, so a test for "at least 5" or "at most 5"
    // would fail here.
    for (const int level : {0, 4, 6}) {
        SetCameraSoundState(level);
        EXPECT_EQ(PlaySoundCore("Fanfare", nullptr, 0, nullptr, 0, ObjectHandle{}, false), kPlayRefused)
            << level;
    }
    SetCameraSoundState(5);
    EXPECT_EQ(PlaySoundCore("Fanfare", nullptr, 0, nullptr, 0, ObjectHandle{}, false), kPlayPlayed);
}

TEST_F(SoundPlayTest, ANameWhosePlayFailedIsNotTriedAgainFor40Ms) {
    EXPECT_EQ(PlaySoundCore("Broken", nullptr, 0, nullptr, 0, ObjectHandle{}, false), kPlayNotPlayed);
    // The count after the first failure is the base, so the checks below measure just the opens
    // that the later plays cause.
    const std::size_t opens = CallCount("open refused fx\\broken.wav");
    Advance(39);
    EXPECT_EQ(PlaySoundCore("Broken", nullptr, 0, nullptr, 0, ObjectHandle{}, false), kPlayNotPlayed);
    EXPECT_EQ(CallCount("open refused fx\\broken.wav"), opens) << "the library is not asked";
    // 39 ms and 1 ms make 40, the first moment at which the name is tried again. The pause
    // therefore covers 0 to 39 ms after the failure.
    Advance(1);
    PlaySoundCore("Broken", nullptr, 0, nullptr, 0, ObjectHandle{}, false);
    EXPECT_EQ(CallCount("open refused fx\\broken.wav"), opens + 1);
}

TEST_F(SoundPlayTest, PlaysByNameAndLabelsKeepTheirSwitches) {
    // The same name is played with the switch off and then on, so the first refusal can come from
    // nothing but the switch.
    DisableSoundFeatures(kSoundByName, 0);
    EXPECT_FALSE(PlaySoundByName("Click"));
    EnableSoundFeatures(kSoundByName, 0);
    EXPECT_TRUE(PlaySoundByName("Click"));
    // A label of an unknown code plays nothing; one of the ambient letter waits for its switch.
    const float point[3] = {};
    DisableSoundFeatures(kSoundAmbient, 0);
    EXPECT_EQ(PlaySoundByLabel(CodeFromString("ABCD"), point, 0), kPlayNotPlayed);
    EXPECT_EQ(PlaySoundByLabel(CodeFromString("ZZZZ"), point, 0), kPlayNotPlayed);
}

TEST_F(SoundPlayTest, UnitResponsesKeepKindsOwnersAndTheUnitsPause) {
    // Links the unit type to the sound name Footman. The table has one row that begins with it,
    // FootmanSelect, which is the line the unit speaks below.
    RegisterTypeSoundSet(CodeFromString("kfot"), "Footman");
    const ObjectHandle unit{7, 1};
    // Kinds 6 and -1 lie outside the range on either side. Both give kPlayRefused, while a kind
    // that is valid but silent gives kPlayNotPlayed.
    UnitResponse response{unit, CodeFromString("kfot"), 6};
    EXPECT_EQ(PlayUnitResponseSound(response, nullptr), kPlayRefused);
    response.kind = -1;
    EXPECT_EQ(PlayUnitResponseSound(response, nullptr), kPlayRefused);
    // Another player's unit only clicks, and only for kind 0.
    response.ownedByLocalPlayer = false;
    response.kind = 2;
    EXPECT_EQ(PlayUnitResponseSound(response, nullptr), kPlayNotPlayed);
    EXPECT_EQ(CountContaining("error.wav"), 0u);
    response.kind = 0;
    // The result speaks of the unit's own voice: the click is played, as the count of error.wav
    // shows, and the answer is still kPlayNotPlayed.
    EXPECT_EQ(PlayUnitResponseSound(response, nullptr), kPlayNotPlayed);
    EXPECT_EQ(CountContaining("error.wav"), 1u);
    // The own unit speaks; when the response ends, the unit pauses 250 ms.
    response.ownedByLocalPlayer = true;
    std::vector<std::uint32_t> events;
    AddSoundEventListener([&events](const SoundEvent& event) { events.push_back(event.code); });
    ASSERT_EQ(PlayUnitResponseSound(response, nullptr), kPlayPlayed);
    // Starting to speak does not begin the pause. It runs from the update that notices the end of
    // the voice.
    EXPECT_EQ(UnitSoundReady(unit), 1);
    // The library is made to report the end, and SoundUpdate must run for the manager to see it.
    // From there 100 ms is still inside the pause of 250, and 100 + 150 = 250 is just past it.
    Library().ScriptEnd(Library().LastVoice());
    SoundUpdate();
    Advance(100);
    EXPECT_EQ(UnitSoundReady(unit), 0);
    Advance(150);
    EXPECT_EQ(UnitSoundReady(unit), 1);
}

TEST_F(SoundPlayTest, ARemovedEventListenerHearsNoMore) {
    RegisterTypeSoundSet(CodeFromString("kfot"), "Footman");
    UnitResponse response{ObjectHandle{7, 1}, CodeFromString("kfot"), 0};
    response.ownedByLocalPlayer = true;
    std::vector<std::string> heard;
    // Declared ahead of the first listener, which captures it by reference. The number is filled
    // in once the second listener is added, and that happens before any event is posted.
    std::uint32_t second = 0;
    // The first removes the second while an event is posted: the second hears not even that one.
    const std::uint32_t first = AddSoundEventListener([&](const SoundEvent&) {
        heard.emplace_back("first");
        RemoveSoundEventListener(second);
    });
    second = AddSoundEventListener([&](const SoundEvent&) { heard.emplace_back("second"); });
    const std::uint32_t third =
        AddSoundEventListener([&](const SoundEvent&) { heard.emplace_back("third"); });
    EXPECT_NE(first, second);
    // An empty function is not added and gets 0, so 0 can stand for "no listener".
    EXPECT_EQ(AddSoundEventListener({}), 0u);
    ASSERT_EQ(PlayUnitResponseSound(response, nullptr), kPlayPlayed);
    // The third still hears the event, so taking out a listener in the middle of posting must not
    // skip the one behind it.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    RemoveSoundEventListener(first);
    RemoveSoundEventListener(third);
    heard.clear();
    Library().ScriptEnd(Library().LastVoice());
    SoundUpdate();
    EXPECT_TRUE(heard.empty());
}

TEST_F(SoundPlayTest, WaitingVoicesAreTriedOnePerUpdateInTurn) {
    // A library without channels refuses each start, which keeps the voices waiting. The manager
    // is shut down and started again because the number is taken up at the start.
    channels_ = 0;
    SoundShutdown(0);
    Start();
    SoundObject* voices[3];
    for (SoundObject*& voice : voices) {
        voice = CreateSound("Click", 0, false, false, 10, 10, 0, nullptr);
        ASSERT_NE(voice, nullptr);
        StartSound(voice, true);
        ASSERT_EQ(voice->State(), 0);
    }
    // Each start went to the front: the last one waits first.
    std::vector<std::string> tried;
    for (int i = 0; i < 3; ++i) {
        // Only the calls added by this update are searched. Three updates that give exactly three
        // refusals, in the order 3, 2, 1, show one try per update and a turn that moves on to the
        // next voice.
        const std::size_t before = Library().calls.size();
        SoundUpdate();
        for (std::size_t c = before; c < Library().calls.size(); ++c) {
            if (Library().calls[c].find("no free channel") != std::string::npos) tried.push_back(Library().calls[c]);
        }
    }
    EXPECT_EQ(tried, (std::vector<std::string>{"start 3 no free channel", "start 2 no free channel",
                                               "start 1 no free channel"}));
    for (SoundObject* voice : voices) voice->Release();
}

TEST_F(SoundPlayTest, ADrainStopsAt2500Ms) {
    SoundObject* const slow = CreateSound("Click", 0, false, false, 1, 1, 0, nullptr);
    StartSound(slow, false);
    StopSound(slow, true);
    // State 4 is fading out to stop, and state 3, checked after the drain, is stopped.
    ASSERT_EQ(slow->State(), 4);
    const std::uint32_t start = now_;
    DrainSounds();
    // 127 steps of 1 would need longer than the limit: the rest is stopped at once.
    EXPECT_GE(now_ - start, 2500u);
    // The upper bound leaves 100 ms for the last step of the drain, which may pass the limit
    // before the time is checked.
    EXPECT_LE(now_ - start, 2600u);
    EXPECT_EQ(slow->State(), 3);
    EXPECT_FALSE(slow->IsPlaying());
    slow->Release();
}

// Even a fade of 0 ms leaves the volume alone until an update runs. The second fade starts from
// the 0.25 just reached: after 500 of 1000 ms it stands at 0.25 + 0.5 * (0.75 - 0.25) = 0.5.
TEST_F(SoundPlayTest, AGroupFadeOfNoDurationLandsAtTheNextUpdate) {
    FadeSoundGroupVolume(2, 0, 0.25f);
    EXPECT_FLOAT_EQ(GetSoundGroupVolume(2), 1.0f);
    SoundUpdate();
    EXPECT_FLOAT_EQ(GetSoundGroupVolume(2), 0.25f);
    FadeSoundGroupVolume(2, 1000, 0.75f);
    Advance(500);
    SoundUpdate();
    EXPECT_FLOAT_EQ(GetSoundGroupVolume(2), 0.5f);
}

// The row is the index of the lowest set bit, if it is below 24, and otherwise -1. 0x6 has bits 1
// and 2 and gives 1; 0x1000004 has bits 2 and 24 and gives 2, because the high bit is not the
// lowest.
TEST(CombatWeaponRowTest, AWeaponsSoundWordNamesItsRowByItsFirstBit) {
    struct Case {
        std::uint32_t word;
        int row;
    };
    const Case cases[] = {
        {0x1, 0},
        {0x2, 1},
        {0x800000, 23},
        // A weapon of several targets sounds as its first.
        {0x3, 0},
        {0x5, 0},
        {0x6, 1},
        {0x1000004, 2},
        // No sound, only bits past the 24 rows.
        {0, -1},
        {0x1000000, -1},
        {0x80000000u, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(CombatWeaponRow(c.word), c.row) << c.word;
}

}  // namespace
}  // namespace tessera
