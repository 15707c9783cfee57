// The destructables a map places become destructables of the game when the game start installs
// the world's destructable hook: the demo map's ones stand with their type's life, a game started
// on the map has them, and the type table they read lives in the game context from the caches'
// creation to their release.

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <vector>

#include "base/game_context.h"
#include "demo_map_fixture.h"
#include "entry/game_classes.h"
#include "game/game.h"
#include "game/game_map_start.h"
#include "game/simulation_events.h"
#include "game/simulation_events_presence.h"
#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "placed_destructable_hooks.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/test_temp_dir.h"
#include "sim/abilities/base/game_modules.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/destructable_types.h"
#include "sim/units/widgets/widget.h"
#include "world/map/test_map_builder.h"
#include "world/map/world_map_load.h"
#include "world/placed/doodad_layer.h"

namespace tessera {
namespace {


class DemoDestructables : public testing::DemoMapTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        RegisterAgentClasses();
        DemoMapTest::SetUp();
        ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 0, 1), 1);
        ASSERT_NE(StartGame(), nullptr);
        made_.clear();
        Watch(*GetGame());
    }
    void TearDown() override {
        for (Destructable* const d : Shown()) RemoveAgent(d);
        made_.clear();
        ReleaseDestructableTypeTable();
        // The destructables' start installed the platforms' widget services: they go with it.
        DestructableModuleRelease();
        EndGame();
        DemoMapTest::TearDown();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }

    // The minimap hears of the destructables the game makes.
    void Watch(Game& game) {
        game.Events().AddDrain(
            [](const SimulationEvent& event, void* context) {
                if (const auto* const made = std::get_if<DestructableMade>(&event))
                    static_cast<std::vector<ObjectHandle>*>(context)->push_back(made->destructable);
            },
            &made_);
    }
    // The destructables the minimap was told of, still in play.
    std::vector<Destructable*> Shown() {
        if (Game* const game = GetGame()) game->Events().DrainAll();
        std::vector<Destructable*> shown;
        for (const ObjectHandle handle : made_) {
            if (auto* const d = dynamic_cast<Destructable*>(ResolveHandle(handle))) shown.push_back(d);
        }
        return shown;
    }

    std::vector<ObjectHandle> made_;
};

TEST_F(DemoDestructables, PlacedDestructablesBecomeWidgetsAtGameStart) {
    StartDestructables();
    PlacedDestructablePort::Install(PlacedDestructableMaker());
    ASSERT_EQ(WorldLoadPlacedObjects(map_.c_str(), 1, 0, 0), 1);
    // The layer keeps its doodads and the destructable outside the playable area.
    EXPECT_EQ(FindWorldDoodadLayer()->Count(), 12);
    ASSERT_FALSE(Shown().empty());
    for (const Destructable* const d : Shown()) {
        Real life = kRealZero;
        GetDestructableDefaultLife(life, d->typeRecord);
        EXPECT_GT(life, 0.0f);
        EXPECT_EQ(d->GetLife(), life);
        EXPECT_FALSE(d->IsDead());
    }
    // Only a game's start makes them: a load that starts none (a saved game's) makes none.
    const std::size_t made = Shown().size();
    ASSERT_EQ(WorldLoadPlacedObjects(map_.c_str(), 0, 0, 0), 1);
    EXPECT_EQ(Shown().size(), made);
    PlacedDestructablePort::TakeBack();
}

TEST_F(DemoDestructables, AGameStartedOnTheMapHasItsPlacedDestructables) {
    StartDestructables();
    PlacedDestructablePort::Install(PlacedDestructableMaker());
    ASSERT_EQ(WorldLoadPlacedObjects(map_.c_str(), 1, 0, 0), 1);
    std::vector<TypeCode> placed;
    for (const Destructable* const d : Shown()) placed.push_back(d->typeRecord);
    ASSERT_FALSE(placed.empty());
    for (Destructable* const d : Shown()) RemoveAgent(d);
    made_.clear();

    // The game start as the game's hooks set it up, over the modules the start-up starts.
    GameModulesInit();
    testing::InstallPlacedDestructableHooks();
    Game* const game = StartGameOnMap(map_.c_str());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GetGame(), game);
    Watch(*game);
    std::vector<TypeCode> started;
    ForEachAgentOfType(
        kDestructableCode,
        [](Agent* agent, void* list) {
            static_cast<std::vector<TypeCode>*>(list)->push_back(
                static_cast<Destructable*>(agent)->typeRecord);
            return 1;
        },
        &started, false);
    std::sort(started.begin(), started.end());
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(started, placed);
    EXPECT_EQ(Shown().size(), placed.size());
    testing::RemovePlacedDestructableHooks();
    GameModulesRelease();
    EXPECT_EQ(StartGameOnMap((map_ + ".missing").c_str()), nullptr)
        << "a map that cannot be opened starts no game";
    EXPECT_EQ(GetGame(), nullptr);

    // Nor does a map whose terrain is cut short: the world would have no ground.
    const std::string terrain = testing_support::FlatTerrainBytes(32, 32, 'A');
    platform::support::TestTempDir folder;
    const std::string broken = folder.Write(
        "broken.tmap", testing_support::MapFileBytes(
                           "Broken", {{"map.info", testing_support::InfoBytes('A', 0, "Broken")},
                                      {"map.terrain", terrain.substr(0, terrain.size() / 2)},
                                      {"map.doodads", testing_support::PlacedObjectsBytes({})}}));
    EXPECT_EQ(StartGameOnMap(broken.c_str()), nullptr) << "a damaged map starts no game";
    EXPECT_EQ(GetGame(), nullptr);
}

TEST_F(DemoDestructables, TheTypeTableLivesFromTheCachesCreationToTheirRelease) {
    GameDataCachesCreate();
    DestructableTypeTable* const table = GetDestructableTypeTable();
    EXPECT_EQ(GetContextEntry(kContextDestructableTypes), table);
    EXPECT_NE(table->Checksum(), 0u);
    ASSERT_NE(TypeRecordCache(CodeFromString("BGgt")), nullptr);
    GameDataCachesRelease();
    EXPECT_EQ(GetContextEntry(kContextDestructableTypes), nullptr);
}

}  // namespace
}  // namespace tessera
