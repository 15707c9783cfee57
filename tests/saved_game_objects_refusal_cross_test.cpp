// A saved game whose objects do not read, on the program's road: the body saved through the
// in-game menus, its object model's agent count changed, is refused by the saved game's start,
// which leaves no game and an object world as fresh as a reset leaves it (nothing of the game
// that ran before, nor of the refused one). The whole body loads after it and saves the same.

#include <gtest/gtest.h>

#include "saved_game_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/menu/saved_game_body.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

std::vector<std::uint8_t> Bytes(const MemoryStream& stream) {
    return {stream.Data(), stream.Data() + stream.Length()};
}

std::vector<std::uint8_t> SavedObjectModel() {
    MemoryStream out;
    SaveObjectModel(out);
    return Bytes(out);
}

using SavedGameObjectsRefusalCrossTest = testing::SavedGameTest;

TEST_F(SavedGameObjectsRefusalCrossTest, ABodyWhoseObjectsDoNotReadLeavesNoGameAndAFreshObjectWorld) {
    ASSERT_NE(MakeUnit(0, 0, 0), nullptr);
    ASSERT_NE(MakeUnit(1, 64, 0), nullptr);
    const std::vector<std::uint8_t> saved = SaveBodyThroughMenus("Objects");
    // Where the object model's part begins in the body, and its agent count after the
    // object system's own part.
    MemoryStream in(saved.data(), static_cast<std::uint32_t>(saved.size()));
    for (int part = 0; part < 3; ++part) NextSavedGamePart(in);
    ASSERT_FALSE(in.Failed());
    const std::size_t objectsAt = in.Position() + 4;
    MemoryStream system;
    GetTypeRegistry()->Save(system);
    const std::size_t agentCountAt = objectsAt + system.Length();
    std::vector<std::uint8_t> damaged = saved;
    damaged[agentCountAt] += 1;
    ASSERT_TRUE(IsWholeSavedGameBody(damaged));

    EXPECT_EQ(StartGameFromSavedBody("maps\\demo.tmap", damaged), nullptr);
    EXPECT_EQ(GetGame(), nullptr);
    const std::vector<std::uint8_t> left = SavedObjectModel();
    ResetObjectWorld(nullptr);
    EXPECT_EQ(left, SavedObjectModel()) << "the refused load leaves the world a reset leaves";

    ASSERT_NE(StartGameFromSavedBody("maps\\demo.tmap", saved), nullptr);
    ASSERT_TRUE(LoadSavedSessionPart(saved));
    EXPECT_EQ(WriteRunningGameBody(), saved);
}

}  // namespace
}  // namespace tessera
