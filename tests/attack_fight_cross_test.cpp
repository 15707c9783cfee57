// Two enemy footmen of the demo data placed within reach of each other on the demo map: the units
// the game makes carry their attack, they find each other and fight until one dies, the same way
// in every run and after a save and load in the middle of the fight.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "saved_game_support.h"

#include <cstdint>
#include <string>

#include "base/crc32.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "object/handle_table.h"
#include "object/object_save.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_creation.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::SavedGame;

constexpr Real kSlice = 0.025f;
constexpr int kSaveAt = 200;
constexpr int kSteps = 4800;

// When the first of the two died, and how the game stood at the end.
struct Outcome {
    int deathStep = -1;
    bool firstSurvived = false;
    Real survivorLife = 0;
    std::uint32_t stateHash = 0;
    std::uint32_t randomHash = 0;
    std::uint32_t objects = 0;
    bool operator==(const Outcome&) const = default;
};

class AttackFightCrossTest : public testing::DemoGameTest {
  protected:
    AttackFightCrossTest() : DemoGameTest(true) {}

    void SetUp() override {
        DemoGameTest::SetUp();
        // The game's own hooks, as the program installs them at its start.
        InstallGameHooks();
        map_ = testing::SourcePath("data/maps/demo.tmap");
        ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 0, 1), 1);
        ASSERT_NE(StartGame(), nullptr);
    }
    void TearDown() override {
        WorldUnloadMap();
        RemoveGameHooks();
        DemoGameTest::TearDown();
    }

    void Begin(const char* firstType = "kfot", const Real apart = 60.0f) {
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        Unit* const first = CreateUnit(0, CodeFromString(firstType), x, y, facing, 0, 0, 0);
        Real x2 = x + apart;
        Real y2 = y;
        Unit* const second = CreateUnit(1, CodeFromString("kfot"), x2, y2, facing, 0, 0, 0);
        ASSERT_TRUE(first != nullptr && second != nullptr);
        ASSERT_NE(dynamic_cast<AttackAbility*>(UnitAttackAbility(*first)), nullptr) << "the game gives it its attack";
        first_ = first->Handle();
        second_ = second->Handle();
    }

    static bool Alive(const ObjectHandle handle) {
        const auto* const unit = static_cast<const Unit*>(ResolveHandle(handle));
        return unit != nullptr && !unit->IsDead();
    }

    Outcome Play(const int from) const {
        Outcome outcome;
        for (int step = from + 1; step <= kSteps; ++step) {
            StepSimulation(kSlice);
            if (outcome.deathStep < 0 && (!Alive(first_) || !Alive(second_))) outcome.deathStep = step;
        }
        outcome.firstSurvived = Alive(first_);
        const ObjectHandle survivor = outcome.firstSurvived ? first_ : second_;
        if (const auto* const unit = static_cast<const Unit*>(ResolveHandle(survivor))) outcome.survivorLife = unit->GetLife();
        MemoryStream objects;
        SaveObjectModel(objects);
        TableCrc32(objects.Data(), objects.Length(), outcome.objects);
        outcome.stateHash = GetGame()->StateHash();
        outcome.randomHash = GetGameRandom()->HashRandomState();
        return outcome;
    }

    std::string map_;
    ObjectHandle first_{};
    ObjectHandle second_{};
};

TEST_F(AttackFightCrossTest, TwoEnemiesFightUntilOneDiesAlikeInEveryRunAndAfterALoadMidFight) {
    Begin();
    const SavedGame start = testing::SaveRunningGame();
    for (int step = 1; step <= kSaveAt; ++step) StepSimulation(kSlice);
    ASSERT_TRUE(Alive(first_) && Alive(second_)) << "the save comes mid-fight";
    const auto* const first = static_cast<const Unit*>(ResolveHandle(first_));
    const auto* const second = static_cast<const Unit*>(ResolveHandle(second_));
    EXPECT_LT(first->GetLife(), first->GetLifeMaximum()) << "both were hit before the save";
    EXPECT_LT(second->GetLife(), second->GetLifeMaximum());
    const SavedGame middle = testing::SaveRunningGame();
    const Outcome expected = Play(kSaveAt);
    ASSERT_GT(expected.deathStep, kSaveAt) << "one of them died";
    EXPECT_GT(expected.survivorLife, 0.0f);

    testing::LoadIntoFreshGame(middle, map_);
    EXPECT_EQ(Play(kSaveAt), expected) << "loaded mid-fight";

    testing::LoadIntoFreshGame(start, map_);
    Outcome again = Play(0);
    EXPECT_EQ(again, expected) << "a second run from the start";
}

TEST_F(AttackFightCrossTest, AnArchersFightSavedWhileAnArrowFliesPlaysOnAlikeAfterTheLoad) {
    Begin("karc", 450.0f);
    auto* const archer = static_cast<Unit*>(ResolveHandle(first_));
    auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*archer));
    ASSERT_NE(attack, nullptr);
    // Up to the first launch, then a few slices into the arrow's flight of about half a second.
    int step = 0;
    bool aimed = false;
    for (; step < kSteps && !(aimed && !attack->launchTimer.IsScheduled()); ++step) {
        aimed = aimed || attack->launchTimer.IsScheduled();
        StepSimulation(kSlice);
    }
    for (int i = 0; i < 4; ++i, ++step) StepSimulation(kSlice);
    const auto* const target = static_cast<const Unit*>(ResolveHandle(second_));
    ASSERT_EQ(target->GetLife(), target->GetLifeMaximum()) << "the arrow is still flying";
    const SavedGame middle = testing::SaveRunningGame();
    const Outcome expected = Play(step);
    ASSERT_GT(expected.deathStep, step) << "one of them died";
    testing::LoadIntoFreshGame(middle, map_);
    EXPECT_EQ(Play(step), expected) << "loaded while the arrow flew";
}

}  // namespace
}  // namespace tessera
