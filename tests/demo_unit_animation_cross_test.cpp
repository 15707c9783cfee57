// A footman of the demo data in a game started as the program starts one, with the models
// started: its model instance plays the demo model's sequences as the unit stands, walks, attacks
// and dies. The animation requests reach the instance through the game's own ports (the unit's
// animation operation and the binding of a moving unit's model); the frame's advance runs the
// bindings as drawing does.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <string>
#include <vector>

#include "entry/placed_model_loader.h"
#include "model/scene_model_instance.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/placement/unit_ground_placement.h"

namespace tessera {
namespace {

constexpr OrderId kMoveOrder = 0xD0012;
constexpr int kStandKind = 4;
constexpr int kAttackKind = 6;
// Frames of 20 ms.
constexpr int kSecond = 50;

class DemoUnitAnimationCrossTest : public testing::GameInterfaceTest {
  protected:
    // As the program's start does: the instances name their sequences with the animation words.
    void BeforeGameStarts() override { RegisterPlacedModelLoader(); }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        UnregisterPlacedModelLoader();
    }
    static SceneModelInstance* InstanceOf(const Unit& unit) {
        return dynamic_cast<SceneModelInstance*>(unit.GetModel());
    }
    // The name of the sequence the instance plays; empty for none.
    static std::string Playing(const SceneModelInstance& instance) {
        SequenceInfo info;
        const Model* const model = instance.GetModel();
        if (model == nullptr || !model->GetSequenceInfo(instance.GetCurrentSequence(), info)) return {};
        return info.name;
    }
    // Frames of the game, each with the unit's model advanced as the frame's drawing advances it.
    void Play(SceneModelInstance& instance, const int frames) {
        for (int i = 0; i < frames; ++i) {
            Run(1);
            instance.Advance(0.02f);
        }
    }
    static bool Order(Unit& unit, const Real x, const Real y) {
        std::vector<Unit*> selection{&unit};
        return SendSelectionChange(selection, selection_mode::kReplace) &&
               SendPointOrder(kMoveOrder, x, y, command_flags::kWholeSelection);
    }
};

TEST_F(DemoUnitAnimationCrossTest, AFootmanStandsWalksAttacksAndDiesWithItsModelsSequences) {
    EXPECT_FALSE(UnitDeathModelPort::IsDefault()) << "the game installs the animation operation";
    Unit* const footman = MakeUnit(0, 0, 0);
    ASSERT_NE(footman, nullptr);
    SceneModelInstance* const instance = InstanceOf(*footman);
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->GetModel(), nullptr) << "the demo footman's model file loads";
    Play(*instance, 5);
    EXPECT_EQ(Playing(*instance), "Stand") << "a new unit stands";

    const Real startX = footman->GetPositionRef()->GetPosition().x;
    ASSERT_TRUE(Order(*footman, startX + 500, footman->GetPositionRef()->GetPosition().y));
    Play(*instance, kSecond / 2);
    EXPECT_EQ(Playing(*instance), "Walk") << "the model's choice follows the moving unit";
    const Vector3 drawn = instance->GetPosition();
    EXPECT_GT(drawn.x, startX + 20) << "and its model goes with it";
    EXPECT_EQ(drawn.x, GetUnitViewPosition(*footman).point.x);

    Play(*instance, 4 * kSecond);
    EXPECT_GT(footman->GetPositionRef()->GetPosition().x, startX + 450) << "it arrived";
    EXPECT_EQ(Playing(*instance), "Stand") << "and stands again";

    // The attack's swing goes through the unit's animation operation, which answers the length
    // the attack's timers wait (the demo sequences last a second); the stand queued behind it
    // follows the swing, which plays once.
    EXPECT_FLOAT_EQ(footman->AnimationKindFirst(kAttackKind, 0, 1), 0.999f);
    footman->AnimationKindSecond(kStandKind, 0, 1);
    Play(*instance, 2);
    EXPECT_EQ(Playing(*instance), "Attack");
    Play(*instance, kSecond + 5);
    EXPECT_EQ(Playing(*instance), "Stand") << "the swing gives way to the queued stand";

    footman->SetLife(0);
    Play(*instance, 5);
    ASSERT_TRUE(footman->IsDead());
    EXPECT_EQ(Playing(*instance), "Death");
    Play(*instance, 2 * kSecond);
    EXPECT_EQ(Playing(*instance), "Death") << "the fall plays once and holds";
}

}  // namespace
}  // namespace tessera
