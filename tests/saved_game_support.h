#pragma once
// A running game saved to bytes and loaded into a fresh game: a new game object and a new object
// world over the same map, as a saved game is loaded by the program.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "object/classes/agent_class_table.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "world/map/world_map_load.h"

namespace tessera::testing {

// Saved bytes of a game: the game object's, then the object model's; the world's part (the
// terrain's blight, the doodads, deformations and weather) only when it was asked for.
struct SavedGame {
    std::vector<std::uint8_t> game;
    std::vector<std::uint8_t> objects;
    std::vector<std::uint8_t> world;
};

inline SavedGame SaveRunningGame() {
    SavedGame saved;
    platform::objects::MemoryStream game;
    GetGame()->Save(game);
    saved.game = StreamBytes(game);
    platform::objects::MemoryStream objects;
    SaveObjectModel(objects);
    saved.objects = StreamBytes(objects);
    return saved;
}

// The running game with its world's part, as the program's saved game holds them.
inline SavedGame SaveRunningGameWithWorld() {
    SavedGame saved = SaveRunningGame();
    platform::objects::MemoryStream world;
    EXPECT_EQ(WorldSaveState(world), 1);
    saved.world = StreamBytes(world);
    return saved;
}

// Ends the running game and starts a fresh one, with a new object world, on the map (with the
// world's saved part, when one is given, as the program loads a saved game's world).
inline void StartFreshGame(const std::string& map, const std::vector<std::uint8_t>& world = {}) {
    EndGame();
    WorldUnloadMap();
    DestroyTypeRegistry();
    platform::objects::DestroySubscriptionTable();
    CreateTypeRegistry();
    RegisterAgentClasses();
    if (world.empty()) {
        ASSERT_EQ(WorldLoadMap(map.c_str(), 0, 0, 1), 1);
    } else {
        platform::objects::MemoryStream worldIn(world.data(), static_cast<std::uint32_t>(world.size()));
        ASSERT_EQ(WorldLoadState(worldIn, map.c_str()), 1);
        ASSERT_TRUE(worldIn.AtEnd());
    }
    ASSERT_NE(StartGame(), nullptr);
}

// Ends the running game and loads the saved one into a fresh game on the map.
inline void LoadIntoFreshGame(const SavedGame& saved, const std::string& map) {
    StartFreshGame(map, saved.world);
    if (::testing::Test::HasFatalFailure()) return;
    Game* const game = GetGame();
    platform::objects::MemoryStream gameIn(saved.game.data(), static_cast<std::uint32_t>(saved.game.size()));
    ASSERT_TRUE(game->Load(gameIn));
    platform::objects::MemoryStream objectsIn(saved.objects.data(), static_cast<std::uint32_t>(saved.objects.size()));
    LoadObjectModel(objectsIn);
    ASSERT_FALSE(objectsIn.Failed());
}

}  // namespace tessera::testing
