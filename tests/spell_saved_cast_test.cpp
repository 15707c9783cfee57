// A spell and a fade-out effect saved mid-way on the demo map: a fresh game (a new game object, a
// new object world) loads them, and the cast takes its cost, and the effect ends, at the same step
// as in the game that went on without the load.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "saved_game_support.h"

#include <cstdint>
#include <vector>

#include "base/crc32.h"
#include "game/game.h"
#include "game/game_random.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "pathing/handle_slots.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/abilities/ability_aasp_plain_spell.h"
#include "sim/abilities/classes/two_listener_tracker.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/widgets/widget_effects.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr Real kSlice = 0.025f;
constexpr std::uint32_t kCastOrder = 0xD0000 + 700;
constexpr std::int32_t kCost = 30;
// Steps: the cast begins at 0 with a cast time of 1.5 s; the save comes between.
constexpr int kSaveAt = 20;
constexpr int kSteps = 600;

using testing::SavedGame;

// When, from the save on, the caster's mana first fell and the effect was gone.
struct Outcome {
    int costStep = -1;
    int effectGoneStep = -1;
    Real manaAfter = 0;
    std::uint32_t stateHash = 0;
    std::uint32_t objects = 0;
    bool operator==(const Outcome&) const = default;
};

class SpellSavedCast : public testing::DemoGameTest {
  protected:
    SpellSavedCast() : DemoGameTest(true) {}

    void SetUp() override {
        DemoGameTest::SetUp();
        map_ = testing::SourcePath("data/maps/demo.tmap");
        ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 0, 1), 1);
        ASSERT_NE(StartGame(), nullptr);
    }
    void TearDown() override {
        WorldUnloadMap();
        DemoGameTest::TearDown();
    }

    void Begin() {
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        Unit* const caster = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        ASSERT_NE(caster, nullptr);
        ASSERT_TRUE(caster->mana.Create(caster, 100.0f, 0.0f, 0.0f, 200.0f));
        auto* const spell = static_cast<PlainSpell*>(CreateAgent(PlainSpell::kTypeCode));
        ASSERT_NE(spell, nullptr);
        spell->orderId = kCastOrder;
        for (std::int32_t i = 0; i < 3; ++i) spell->cost[i] = kCost;
        spell->castTimeMember.SetValue(1.5f);
        spell->AttachAbilityToOwner(*caster);
        AddAbility(*caster, *spell);
        QueueUnitOrder(*caster, CreateOrder(kCastOrder, 0), true, true);
        ASSERT_TRUE(spell->IsCasting());

        Unit* const fading = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        auto* const effect = static_cast<FadeOutEffect*>(CreateAgent(FadeOutEffect::kTypeCode));
        ASSERT_TRUE(fading != nullptr && effect != nullptr);
        effect->StartFadeOut(fading, 4.0f);
        caster_ = caster->Handle();
        effect_ = effect->Handle();
    }

    Outcome Play() const {
        Outcome outcome;
        for (int step = kSaveAt + 1; step <= kSteps; ++step) {
            StepSimulation(kSlice);
            const auto* const caster = static_cast<const Unit*>(ResolveHandle(caster_));
            if (outcome.costStep < 0 && caster != nullptr && caster->mana.GetValue() < 100.0f) {
                outcome.costStep = step;
                outcome.manaAfter = caster->mana.GetValue();
            }
            if (outcome.effectGoneStep < 0 && ResolveHandle(effect_) == nullptr) outcome.effectGoneStep = step;
        }
        MemoryStream objects;
        SaveObjectModel(objects);
        TableCrc32(objects.Data(), objects.Length(), outcome.objects);
        outcome.stateHash = GetGame()->StateHash();
        return outcome;
    }

    std::string map_;
    ObjectHandle caster_{};
    ObjectHandle effect_{};
};

TEST_F(SpellSavedCast, ACastAndAFadeSavedMidWayEndAtTheSameStepAfterALoad) {
    Begin();
    for (int step = 1; step <= kSaveAt; ++step) StepSimulation(kSlice);
    const SavedGame saved = testing::SaveRunningGame();
    const Outcome expected = Play();
    EXPECT_EQ(expected.manaAfter, 100.0f - kCost);
    EXPECT_NEAR(expected.costStep, 60, 1) << "the cost is taken as the cast time ends";
    EXPECT_NEAR(expected.effectGoneStep, 160, 1) << "the effect ends with its countdown";

    testing::LoadIntoFreshGame(saved, map_);
    EXPECT_EQ(Play(), expected);
}

// What every participant must agree on, as peers compare it: the game state, the shared objects
// handles and the random streams.
std::uint32_t SharedStateHash() {
    std::uint32_t crc = GetGame()->StateHash();
    const HandleSlots& slots = GetTypeRegistry()->Handles()->Slots();
    const std::uint32_t words[] = {static_cast<std::uint32_t>(slots.InUseCount(0)), slots.NextSerial(),
                                   NetCountLiveObjects()};
    TableCrc32(reinterpret_cast<const std::uint8_t*>(words), sizeof words, crc);
    for (std::uint32_t n = 0; n < kGameRandomStreamCount; ++n) {
        const std::uint32_t stream = HashStreamState(GetGameRandom()->Stream(n));
        TableCrc32(reinterpret_cast<const std::uint8_t*>(&stream), sizeof stream, crc);
    }
    return crc;
}

// An effect only this machine shows (made by a window's view) takes no handle, serial or random
// draw of the shared state, so a game with a window hashes as one without; a shared effect is
// part of it.
TEST_F(SpellSavedCast, ALocalEffectLeavesTheSharedStateAsItWasAndASharedOneDoesNot) {
    Begin();
    for (int step = 1; step <= kSaveAt; ++step) StepSimulation(kSlice);
    const std::uint32_t before = SharedStateHash();
    ASSERT_NE(CreatePointEffectAtB(64, 64, 0, "effects\\Avow", 0), nullptr);
    EXPECT_EQ(SharedStateHash(), before);
    ASSERT_NE(CreatePointEffectAt(64, 64, 0, "effects\\Avow", 0), nullptr);
    EXPECT_NE(SharedStateHash(), before);
}

}  // namespace
}  // namespace tessera
