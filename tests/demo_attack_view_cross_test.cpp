// Fights of the demo data in a game started as the program starts one, with the models started:
// a swing plays the attacker's attack sequence at the attack's speed, and when the fight is over
// the unit swings no more and its model's speed follows its walk again; an archer's arrow shows
// its model while it flies, from the archer towards its target and facing it. Everything reaches
// the models through the game's own ports; the frame's advance runs the bindings as drawing does.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <string>
#include <vector>

#include "entry/placed_model_loader.h"
#include "model/scene_model_instance.h"
#include "model/scene_model_instance_properties.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/abilities/classes/attack_modifiers/ability_ahca_frost_shots.h"
#include "sim/abilities/classes/missiles/missile_mfro_frost_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

// Frames of 20 ms.
constexpr int kSecond = 50;
constexpr std::uint32_t kSwingTag = 19;

class DemoAttackViewCrossTest : public testing::GameInterfaceTest {
  protected:
    // As the program's start does: the instances name their sequences with the animation words.
    void BeforeGameStarts() override { RegisterPlacedModelLoader(); }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        UnregisterPlacedModelLoader();
    }
    static SceneModelInstance* InstanceOf(const VisibleAgent& agent) {
        return dynamic_cast<SceneModelInstance*>(agent.GetModel());
    }
    static std::string Playing(const SceneModelInstance& instance) {
        SequenceInfo info;
        const Model* const model = instance.GetModel();
        if (model == nullptr || !model->GetSequenceInfo(instance.GetCurrentSequence(), info)) return {};
        return info.name;
    }
    // A frame of the game with the models advanced as the frame's drawing advances them.
    void Frame(const std::vector<SceneModelInstance*>& instances) {
        Run(1);
        for (SceneModelInstance* const instance : instances) instance->Advance(0.02f);
    }
    static std::vector<BasicMissile*> Missiles() {
        std::vector<BasicMissile*> found;
        ForEachAgentOfType(
            kBasicMissileCode,
            [](Agent* agent, void* data) {
                static_cast<std::vector<BasicMissile*>*>(data)->push_back(static_cast<BasicMissile*>(agent));
                return 1;
            },
            &found, true);
        return found;
    }
    static AttackAbility& AttackOf(Unit& unit) {
        return *dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
    }
};

TEST_F(DemoAttackViewCrossTest, ASwingPlaysTheAttackAtTheAttacksSpeedUntilTheFightIsOver) {
    Unit* const attacker = MakeUnit(0, 0, 0);
    Unit* const victim = MakeUnit(1, 60, 0, "hbon");
    ASSERT_TRUE(attacker != nullptr && victim != nullptr);
    SceneModelInstance* const instance = InstanceOf(*attacker);
    ASSERT_TRUE(instance != nullptr && instance->GetModel() != nullptr);
    // Twice as fast: the swing's sequence plays at double speed.
    AttackOf(*attacker).AttackAddRateDelta(1.0f);
    ASSERT_FLOAT_EQ(AttackOf(*attacker).AttackRateFactor(0), 2.0f);

    bool swung = false;
    for (int frame = 0; frame < 3 * kSecond && !swung; ++frame) {
        Frame({instance});
        swung = Playing(*instance) == "Attack";
    }
    ASSERT_TRUE(swung) << "the footman found the enemy and swung at it";
    EXPECT_TRUE(HasUnitAnimTag(*attacker, kSwingTag)) << "it holds the swing's tag";
    EXPECT_FLOAT_EQ(instance->GetAnimationSpeed(), 2.0f);

    for (int frame = 0; frame < 60 * kSecond && !victim->IsDead(); ++frame) Frame({instance});
    ASSERT_TRUE(victim->IsDead());
    for (int frame = 0; frame < 2 * kSecond; ++frame) Frame({instance});
    EXPECT_NE(Playing(*instance), "Attack") << "the fight over, the winner swings no more";
    EXPECT_FALSE(HasUnitAnimTag(*attacker, kSwingTag));
    EXPECT_TRUE(instance->IsPropertyBound(kInstanceSpeedProperty)) << "its walk's speed follows it again";
}

TEST_F(DemoAttackViewCrossTest, AnArrowShowsItsModelFlyingFromTheArcherTowardsItsTarget) {
    Unit* const archer = MakeUnit(0, 0, 0, "karc");
    Unit* const target = MakeUnit(1, 450, 0, "hbon");
    ASSERT_TRUE(archer != nullptr && target != nullptr);
    BasicMissile* arrow = nullptr;
    for (int frame = 0; frame < 5 * kSecond && arrow == nullptr; ++frame) {
        Frame({});
        const std::vector<BasicMissile*> flying = Missiles();
        if (!flying.empty()) arrow = flying.front();
    }
    ASSERT_NE(arrow, nullptr) << "the archer shot";
    const ObjectHandle handle = arrow->Handle();
    SceneModelInstance* const model = InstanceOf(*arrow);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GetModel(), nullptr) << "the arrow's model file loads";
    EXPECT_TRUE(model->IsPropertyBound(kInstancePositionProperty));

    const Real archerX = archer->GetPositionRef()->GetPosition().x;
    const Real targetX = target->GetPositionRef()->GetPosition().x;
    std::vector<Real> drawn;
    Vector3 last{};
    float forwardX = 0;
    // Where the landed arrow is drawn, and where its target stands then.
    std::vector<std::pair<Real, Real>> landed;
    // The frames' drawing of the arrow's model, until the arrow lands; then while it plays its death
    // in its target, until it leaves.
    while (ResolveHandle(handle) == arrow && drawn.size() + landed.size() < 200) {
        model->UpdateProperties(0.0f);
        if (MissileHasLanded(*arrow)) {
            landed.emplace_back(model->GetPosition().x, target->GetPositionRef()->GetPosition().x);
        } else {
            last = model->GetPosition();
            drawn.push_back(last.x);
            forwardX = model->GetOrientation().m[0];
        }
        Frame({});
    }
    EXPECT_EQ(ResolveHandle(handle), nullptr) << "the arrow leaves the world";
    // The demo data's removal delay of half a second.
    EXPECT_NEAR(static_cast<double>(landed.size()), 0.5 * kSecond, 2.0);
    for (const auto& [x, at] : landed) EXPECT_NEAR(x, at, 1.0f) << "it stays in its target while it dies";
    ASSERT_GE(drawn.size(), 5u) << "the flight lasts about half a second";
    EXPECT_LT(drawn.front(), archerX + 100) << "it leaves from the archer";
    EXPECT_GT(drawn.back(), targetX - 100) << "and gets to the target";
    for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_GE(drawn[i], drawn[i - 1]) << "frame " << i;
    EXPECT_GT(last.z, kMissileImpactHeight - 1) << "it flies above the ground";
    EXPECT_GT(forwardX, 0.5f) << "pointing at the target";
    EXPECT_LT(target->GetLife(), target->GetLifeMaximum()) << "and it hit";
}

// With the Rime Archer's frost shots on, its shot is the ability's own missile and flies the
// ability's art, not the archer's arrow; the archer's own arrow is the weapon's.
TEST_F(DemoAttackViewCrossTest, AFrostShotFliesTheFrostShotsArtNotTheArchersArrow) {
    Unit* const archer = MakeUnit(0, 0, 0, "krim");
    Unit* const target = MakeUnit(1, 450, 0, "kfot");
    ASSERT_TRUE(archer != nullptr && target != nullptr);
    AbilityAHca* shots = nullptr;
    ForEachAbility(*archer, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        if (shots == nullptr) shots = dynamic_cast<AbilityAHca*>(&agent);
        return true;
    });
    ASSERT_NE(shots, nullptr) << "the Rime Archer has frost shots";
    shots->AbtAutocastOn();
    VisibleAgent* shot = nullptr;
    for (int frame = 0; frame < 5 * kSecond && shot == nullptr; ++frame) {
        Frame({});
        ForEachAgentOfType(
            MissileMfro::kTypeCode,
            [](Agent* agent, void* data) {
                *static_cast<VisibleAgent**>(data) = static_cast<VisibleAgent*>(agent);
                return 0;
            },
            &shot, true);
    }
    ASSERT_NE(shot, nullptr) << "the archer shot a frost shot";
    SceneModelInstance* const model = InstanceOf(*shot);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->GetModel(), nullptr) << "the frost shots' model file loads";
    const std::string art = GetAbilityUIString(shots->code, shots->level);
    EXPECT_EQ(art, "missiles\\frost_arrow");
    EXPECT_EQ(model->GetModelName(), art + ".model");
    EXPECT_EQ(WeaponMissileArt(*archer, 0), "missiles\\arrow") << "the archer's own arrow is another";
}

}  // namespace
}  // namespace tessera
