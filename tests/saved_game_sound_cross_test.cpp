// The sounds of a saved game on the program's road: the group volumes, the music list and the
// ambient emitters kept with the game go into the saved file through the in-game menus' save,
// come back when it loads, and a save of the loaded game writes the same bytes again. A damaged
// sound part refuses the load; a file written before the sounds were kept still loads.

#include <gtest/gtest.h>

#include "recorded_sound.h"
#include "saved_game_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sound/agent_sounds.h"
#include "sound/sound_manager.h"
#include "sound/sound_music.h"
#include "ui/frontend/provider_game_start.h"
#include "ui/frontend/saved_game_file.h"
#include "ui/frontend/saved_game_road.h"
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

class SavedGameSoundCrossTest : public testing::WithRecordedSound<testing::SavedGameTest> {
  protected:
    // Saved through the menus' service; the file's body.
    std::vector<std::uint8_t> Save(const char* name) {
        const std::string path = SavedGamePathOf(name);
        EXPECT_TRUE(GetGameMenuServices().saveGame(path.c_str(), name));
        frontend::SavedGameFile file;
        EXPECT_EQ(file.ReadHeader(path.c_str()), 1);
        const std::span<const std::uint8_t> body = file.Body();
        return {body.begin(), body.end()};
    }
    void Load(const char* name) {
        const std::string path = SavedGamePathOf(name);
        ASSERT_EQ(GetGameMenuServices().loadSavedGame(path.c_str()), SavedGameLoad::kStarted);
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
    const std::vector<std::uint8_t> first = Save("Sounds");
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

    const std::vector<std::uint8_t> second = Save("Sounds again");
    EXPECT_EQ(Parts(second).back(), Parts(first).back()) << "the sounds' part with its counts";
    EXPECT_EQ(second, first);
}

TEST_F(SavedGameSoundCrossTest, ADamagedSoundPartRefusesTheLoadAndAFileWithoutOneStillLoads) {
    const std::vector<std::uint8_t> saved = Save("Parts");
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

}  // namespace
}  // namespace tessera
