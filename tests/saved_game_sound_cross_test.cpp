// The sounds of a saved game on the program's road: the group volumes, the music list, the
// ambient emitters and the sounds the game holds go into the saved file through the in-game
// menus' save, come back when it loads, and a save of the loaded game writes the same bytes again.
// A damaged sound part refuses the load; a file written before the sounds were kept still loads.

#include <gtest/gtest.h>

#include "recorded_sound.h"
#include "saved_game_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sound/agent_sounds.h"
#include "sound/sound_keeper.h"
#include "sound/sound_manager.h"
#include "sound/sound_music.h"
#include "sound/sound_objects.h"
#include "sound/sound_voice.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/dialogs/transmission_saved_part.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/menu/saved_game_body.h"
#include "ui/game/world/camera_saved_part.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// The body's parts, each as its byte count and bytes; the camera's and the transmission's tagged
// parts are left out.
std::vector<std::vector<std::uint8_t>> Parts(const std::span<const std::uint8_t> body) {
    std::vector<std::vector<std::uint8_t>> parts;
    MemoryStream in(body.data(), static_cast<std::uint32_t>(body.size()));
    while (!in.AtEnd() && !in.Failed()) {
        if (!NextCameraPart(in).empty() || !NextTransmissionPart(in).empty()) continue;
        const std::uint32_t count = in.ReadUInt32();
        if (in.Failed() || count > in.Remaining()) break;
        std::vector<std::uint8_t> part(count);
        in.ReadBytes(part.data(), count);
        parts.push_back(std::move(part));
    }
    return parts;
}

std::vector<std::uint8_t> Join(const std::vector<std::vector<std::uint8_t>>& parts) {
    MemoryStream out;
    for (const auto& part : parts) {
        out.WriteUInt32(static_cast<std::uint32_t>(part.size()));
        for (const std::uint8_t byte : part) out.WriteUInt8(byte);
    }
    const auto* data = static_cast<const std::uint8_t*>(out.Data());
    return {data, data + out.Length()};
}

// Where the part of the sounds the game holds begins (its tag), after every other part.
std::size_t KeptPartAt(const std::span<const std::uint8_t> body) {
    MemoryStream in(body.data(), static_cast<std::uint32_t>(body.size()));
    for (int part = 0; part < 4; ++part) NextSavedGamePart(in);
    NextCameraPart(in);
    NextTransmissionPart(in);
    NextSavedGamePart(in);
    EXPECT_FALSE(in.Failed());
    return in.Position();
}

class SavedGameSoundCrossTest : public testing::WithRecordedSound<testing::SavedGameTest> {
  protected:
    void Load(const char* name) {
        const std::string path = SavedGamePathOf(name);
        ASSERT_EQ(GetGameMenuServices().LoadSavedGame(path.c_str()), SavedGameLoad::kStarted);
        HostFrames(1);
        ASSERT_TRUE(frontend::IsProviderGameRunning());
    }
};

TEST_F(SavedGameSoundCrossTest, TheSoundsKeptWithTheGameLoadBackAndSaveAgainAsTheyWere) {
    Unit* const footman = MakeUnit(0, 0, 0);
    ASSERT_NE(footman, nullptr);
    const ObjectHandle unit = footman->Handle();
    SetSoundGroupVolume(3, 0.5f);
    FadeSoundGroupVolume(3, 60000, 1.0f);
    SetMusicList("sound\\music\\dusk.wav", 1);
    AddNamedAgentSound("Drums", footman, kAgentSoundSaved, 2, 0, 0, 0, 0);
    AddNamedAgentSound("Drums", nullptr, kAgentSoundSaved, 3, centre_.x, centre_.y, 256, 128);
    AddNamedAgentSound("Drums", nullptr, 0, 0, centre_.x + 64, centre_.y, 0, 0);
    AddNamedAgentSound("Crickets", nullptr, 0, 0, centre_.x, centre_.y, 0, 0);
    const std::vector<std::uint8_t> first = SaveBodyThroughMenus("Sounds");
    ASSERT_EQ(Parts(first).size(), 5u) << "the sounds follow the game's four parts";

    SetSoundGroupVolume(3, 0.25f);
    SetMusicList("", -1);
    Load("Sounds");
    EXPECT_FLOAT_EQ(GetSoundGroupVolume(3), 1.0f) << "a fading group loads at its target";
    EXPECT_STREQ(GetMusicListKey(), "sound\\music\\dusk.wav");
    EXPECT_EQ(GetMusicListStart(), 1);
    EXPECT_EQ(GetAgentSoundEmitterCount("Drums"), 2) << "the saved emitters only";
    EXPECT_EQ(GetAgentSoundEmitterCount("Crickets"), 0);
    EXPECT_NE(ResolveHandle(unit), nullptr) << "the emitter's unit is in the loaded game";

    const std::vector<std::uint8_t> second = SaveBodyThroughMenus("Sounds again");
    EXPECT_EQ(Parts(second).back(), Parts(first).back()) << "the sounds' part with its counts";
    EXPECT_EQ(second, first);
}

TEST_F(SavedGameSoundCrossTest, ADamagedSoundPartRefusesTheLoadAndAFileWithoutOneStillLoads) {
    const std::vector<std::uint8_t> saved = SaveBodyThroughMenus("Parts");
    std::vector<std::vector<std::uint8_t>> parts = Parts(saved);
    ASSERT_EQ(parts.size(), 5u);
    std::vector<std::vector<std::uint8_t>> damaged = parts;
    // The group count says more groups than the part holds.
    damaged.back()[0] = 0xFF;
    damaged.back()[1] = 0xFF;
    std::vector<std::vector<std::uint8_t>> older(parts.begin(), parts.end() - 1);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> body;
        bool loads;
    };
    const Case cases[] = {
        {"a damaged sound part", Join(damaged), false},
        {"no sound part", Join(older), true},
        {"the whole body", saved, true},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(IsWholeSavedGameBody(c.body)) << c.name;
        EXPECT_EQ(StartGameFromSavedBody("maps\\demo.tmap", c.body) != nullptr, c.loads) << c.name;
    }
    std::vector<std::uint8_t> trailing = saved;
    trailing.push_back(0);
    EXPECT_FALSE(IsWholeSavedGameBody(trailing)) << "bytes after the sounds' part";
}

TEST_F(SavedGameSoundCrossTest, TheSoundsTheGameHoldsPlayAgainAfterTheLoadUnderTheirHandles) {
    Unit* const footman = MakeUnit(0, 0, 0);
    ASSERT_NE(footman, nullptr);
    const ObjectHandle unit = footman->Handle();
    SoundObject* const hum = CreateSound("AmbienceHum", 0, true, true, 12, 10, 0, nullptr);
    ASSERT_NE(hum, nullptr);
    AttachSoundToAgent(hum, footman);
    StartSound(hum, false);
    const KeptSoundHandle loop = KeepSound(hum);
    StreamVoice* const theme = CreateStreamVoice("DemoTheme", 0, 4, 4, 0);
    ASSERT_NE(theme, nullptr);
    StartStreamVoice(theme);
    const KeptSoundHandle stream = KeepStream(theme);
    HostFrames(10);
    ASSERT_TRUE(IsSoundPlaying(GetKeptSound(loop)));
    ASSERT_EQ(GetKeptStream(stream)->State(), 2);
    const std::vector<std::uint8_t> first = SaveBodyThroughMenus("Held sounds");

    Load("Held sounds");
    SoundObject* const loaded = GetKeptSound(loop);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(GetKeptStream(stream), nullptr);
    EXPECT_EQ(GetKeptSoundCount(), 2u);
    EXPECT_EQ(loaded->agent, unit) << "it follows the loaded unit";
    EXPECT_TRUE(loaded->looping);
    EXPECT_EQ(loaded->State(), 0) << "it waits for the update to start it again";
    EXPECT_EQ(GetKeptStream(stream)->State(), 0);
    // The manager's update starts both (it runs while the game stands, as under the menu) and
    // their fades end: the library plays their new voices.
    for (int i = 0; i < 30; ++i) SoundUpdate();
    for (const SoundVoice* voice :
         {static_cast<const SoundVoice*>(loaded), static_cast<const SoundVoice*>(GetKeptStream(stream))}) {
        EXPECT_NE(voice->Voice(), 0u);
        EXPECT_EQ(voice->State(), 2);
        EXPECT_TRUE(testing::RecordedSound().IsPlaying(voice->Voice()));
    }
    const std::vector<std::uint8_t> second = SaveBodyThroughMenus("Held sounds again");
    EXPECT_EQ(second, first);

    // A handle let go of holds nothing after.
    ReleaseKeptSound(stream);
    EXPECT_EQ(GetKeptStream(stream), nullptr);
    EXPECT_EQ(GetKeptSoundCount(), 1u);
}

TEST_F(SavedGameSoundCrossTest, ADamagedPartOfHeldSoundsRefusesTheLoad) {
    SoundObject* const hum = CreateSound("AmbienceHum", 0, true, true, 12, 10, 0, nullptr);
    ASSERT_NE(hum, nullptr);
    KeepSound(hum);
    const std::vector<std::uint8_t> saved = SaveBodyThroughMenus("Held");
    const std::size_t at = KeptPartAt(saved);
    // The tag, the part's count, the next handle, the entry count, the first entry's handle, its kind.
    const std::size_t kindAt = at + 4 + 4 + 4 + 4 + 4;
    ASSERT_LT(kindAt, saved.size());
    std::vector<std::uint8_t> badKind = saved;
    badKind[kindAt] = 7;
    std::vector<std::uint8_t> badHandle = saved;
    badHandle[kindAt - 4] = 0;
    const std::vector<std::uint8_t> older(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(at));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> body;
        bool loads;
        std::size_t kept;
    };
    const Case cases[] = {
        {"a kind of voice that is none", badKind, false, 0},
        {"the handle that is none", badHandle, false, 0},
        {"no part of held sounds", older, true, 0},
        {"the whole body", saved, true, 1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(IsWholeSavedGameBody(c.body)) << c.name;
        EXPECT_EQ(StartGameFromSavedBody("maps\\demo.tmap", c.body) != nullptr, c.loads) << c.name;
        EXPECT_EQ(GetKeptSoundCount(), c.kept) << c.name;
    }
    std::vector<std::uint8_t> cut(saved.begin(), saved.end() - 1);
    EXPECT_FALSE(IsWholeSavedGameBody(cut)) << "a part of held sounds cut short";
}

}  // namespace
}  // namespace tessera
