// The demo data's plain spell in a single-player game on the demo map: the Warden carries it from
// its type's list, a cast through the order road takes its life and mana in the effect step, and
// the cooldown refuses a recast; the targeted base walks a demo unit into range and refuses a
// building out of range.

#include <gtest/gtest.h>

#include <algorithm>

#include "game_interface_fixture.h"
#include "regeneration_off.h"

#include "game/game.h"

#include "model/scene_model_instance.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/abilities/ability_aasp_plain_spell.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {
namespace {

constexpr OrderId kVowOrder = 0xD0000 + 700;
constexpr TypeCode kVow = CodeFromString("Avow");
// One frame of the driven game: 20 ms.
constexpr int kFramesPerSecond = 50;

class DemoPlainSpellCrossTest : public testing::PlacedModelGameTest {
  protected:
    Unit* Warden() {
        Unit* const warden = MakeUnit(0, 0, 0, "Kpal");
        if (warden != nullptr) testing::StopRegeneration(*warden);
        if (warden != nullptr)
            vow_ = dynamic_cast<PlainSpell*>(FindAbility(*warden, kVow, false, true, true, false));
        return warden;
    }
    void Select(Unit& unit) {
        std::vector<Unit*> selection{&unit};
        ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        Run(15);
    }
    // The life and mana the cast has taken so far.
    struct Taken {
        Real life;
        Real mana;
    };
    Taken TakenFrom(const Unit& unit) const {
        return {lifeBefore_ - unit.GetLife(), manaBefore_ - unit.mana.GetValue()};
    }
    void Remember(const Unit& unit) {
        lifeBefore_ = unit.GetLife();
        manaBefore_ = unit.mana.GetValue();
    }

    static const EffectObject* ArtOn(const Unit& unit) {
        struct Found {
            const Unit* unit;
            const EffectObject* effect;
        } found{&unit, nullptr};
        ForEachAgentOfType(
            EffectObject::kTypeCode,
            [](Agent* agent, void* data) -> int {
                auto& f = *static_cast<Found*>(data);
                const auto* const effect = dynamic_cast<const EffectObject*>(agent);
                if (effect != nullptr && effect->target.Handle() == f.unit->Handle()) f.effect = effect;
                return 1;
            },
            &found, true);
        return found.effect;
    }

    PlainSpell* vow_ = nullptr;
    Real lifeBefore_ = 0;
    Real manaBefore_ = 0;
};

TEST_F(DemoPlainSpellCrossTest, TheWardenCastsItsVowThroughTheOrderRoadAndWaitsOutTheCooldown) {
    Unit* const warden = Warden();
    ASSERT_NE(warden, nullptr);
    ASSERT_NE(vow_, nullptr) << "the Warden's type lists the plain spell";
    EXPECT_EQ(vow_->GetOrderId(), kVowOrder);
    EXPECT_EQ(vow_->LevelCost(), 30);
    EXPECT_EQ(vow_->LevelLifeCost(), 50);
    EXPECT_EQ(vow_->LevelCooldown(), 5.0f);
    EXPECT_EQ(CheckOrderWithAbilities(*warden, kVowOrder, 0), order_status::kAccepted);

    Select(*warden);
    Remember(*warden);
    ASSERT_TRUE(SendImmediateOrder(kVowOrder, command_flags::kWholeSelection));
    Run(kFramesPerSecond * 8 / 10);
    ASSERT_TRUE(vow_->IsCasting()) << "the cast time runs";
    EXPECT_NEAR(TakenFrom(*warden).life, 0.0f, 0.01f) << "nothing is taken before the effect step";
    EXPECT_NEAR(TakenFrom(*warden).mana, 0.0f, 0.01f);
    Run(kFramesPerSecond * 4 / 10);
    EXPECT_FALSE(vow_->IsCasting());
    EXPECT_NEAR(TakenFrom(*warden).life, 50.0f, 0.01f);
    EXPECT_NEAR(TakenFrom(*warden).mana, 30.0f, 0.01f);

    // The cooldown began in the effect step, 1 s into the cast; 1.2 s have passed.
    EXPECT_EQ(CheckOrderWithAbilities(*warden, kVowOrder, 0), AbilityAAsp::kStatusCoolingDown);
    ASSERT_TRUE(SendImmediateOrder(kVowOrder, command_flags::kWholeSelection));
    Run(kFramesPerSecond * 3);
    EXPECT_NEAR(TakenFrom(*warden).mana, 30.0f, 0.01f) << "the refused recast takes nothing";
    Run(kFramesPerSecond * 16 / 10);
    EXPECT_EQ(CheckOrderWithAbilities(*warden, kVowOrder, 0), AbilityAAsp::kStatusCoolingDown) << "4.8 s in";
    Run(kFramesPerSecond * 4 / 10);
    EXPECT_EQ(CheckOrderWithAbilities(*warden, kVowOrder, 0), order_status::kAccepted)
        << "5.2 s after the effect";
}

// The pool the cast took from grows back at the rate a regeneration upgrade brings up to date
// through the unit services, and a change of its maximum there keeps the part that was full.
TEST_F(DemoPlainSpellCrossTest, TheManaTheVowTookGrowsBackAndItsMaximumMovesWithItsFraction) {
    Unit* const warden = Warden();
    ASSERT_NE(vow_, nullptr);
    const Real rate = 2.0f;
    warden->ManaRegenRate().SetValue(warden->ManaRegenRate().Value() + rate);
    GetUnitServices().UpdateManaRegeneration(*warden);
    Select(*warden);
    Remember(*warden);
    ASSERT_TRUE(SendImmediateOrder(kVowOrder, command_flags::kWholeSelection));
    Run(kFramesPerSecond * 12 / 10);
    ASSERT_FALSE(vow_->IsCasting());
    const Real afterCast = warden->mana.GetValue();
    EXPECT_LT(afterCast, manaBefore_ - 25.0f) << "the cost was taken";
    Run(kFramesPerSecond * 4);
    EXPECT_NEAR(warden->mana.GetValue(), std::min(afterCast + 4 * rate, warden->mana.GetMaximum()), 0.1f);

    warden->mana.SetValue(warden->mana.GetMaximum() / 2);
    const Real maximum = warden->mana.GetMaximum();
    GetUnitServices().AdjustUnitTimedValue(*warden, 100.0f, 1);
    EXPECT_EQ(warden->mana.GetMaximum(), maximum + 100.0f);
    EXPECT_NEAR(warden->mana.GetValue(), (maximum + 100.0f) / 2, 0.1f);
}

// The game's ability services show a spell's caster art on its caster in the effect step, as a
// game agent that then ends on the simulation's timers.
TEST_F(DemoPlainSpellCrossTest, TheVowsCasterArtHangsOnTheWardenWhenItTakesEffect) {
    Unit* const warden = Warden();
    ASSERT_NE(vow_, nullptr);
    AbilityUIRecord* const record = GetAbilityUIRecord(kVow);
    ASSERT_NE(record, nullptr);
    std::vector<const char*>& casterArt = record->textLists[1];
    const std::vector<const char*> kept = casterArt;
    casterArt = {"effects\\brazier"};
    const auto effectsOn = [](const Unit& unit) {
        struct Count {
            const Unit* unit;
            int n;
        } count{&unit, 0};
        ForEachAgentOfType(
            EffectObject::kTypeCode,
            [](Agent* agent, void* data) -> int {
                auto& c = *static_cast<Count*>(data);
                const auto* const effect = dynamic_cast<const EffectObject*>(agent);
                if (effect != nullptr && effect->target.Handle() == c.unit->Handle()) ++c.n;
                return 1;
            },
            &count, true);
        return count.n;
    };
    Select(*warden);
    ASSERT_TRUE(SendImmediateOrder(kVowOrder, command_flags::kWholeSelection));
    Run(kFramesPerSecond * 8 / 10);
    EXPECT_EQ(effectsOn(*warden), 0) << "nothing shows before the effect step";
    Run(kFramesPerSecond * 4 / 10);
    EXPECT_EQ(effectsOn(*warden), 1);
    const EffectObject* const art = ArtOn(*warden);
    ASSERT_NE(art, nullptr);
    const auto* const instance = dynamic_cast<const SceneModelInstance*>(art->GetModel());
    ASSERT_NE(instance, nullptr);
    auto* const playing = const_cast<SceneModelInstance*>(instance);
    playing->Advance(0.02f);
    SequenceInfo info;
    ASSERT_NE(playing->GetModel(), nullptr);
    ASSERT_TRUE(playing->GetModel()->GetSequenceInfo(playing->GetCurrentSequence(), info));
    EXPECT_EQ(info.name, "Stand") << "the art plays its stand by token: it has no birth";
    Run(kFramesPerSecond * 12);
    EXPECT_EQ(effectsOn(*warden), 0) << "the art ends on its own";
    casterArt = kept;
}

TEST_F(DemoPlainSpellCrossTest, AWardenWithTooLittleLifeOrManaIsRefused) {
    Unit* const warden = Warden();
    ASSERT_NE(vow_, nullptr);
    struct Case {
        const char* what;
        Real life;
        Real mana;
        OrderCheckStatus expected;
    };
    const Case cases[] = {
        {"enough of both", 51, 30, order_status::kAccepted},
        {"life only as high as the cost", 50, 300, AbilityPowr::kStatusCostRefused},
        {"mana below the cost", 600, 29, AbilityAAsp::kStatusNoPool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warden->SetLife(c.life);
        warden->mana.SetValue(c.mana);
        EXPECT_EQ(CheckOrderWithAbilities(*warden, kVowOrder, 0), c.expected);
    }
}

TEST_F(DemoPlainSpellCrossTest, ATargetedSpellWalksADemoUnitIntoRangeAndRefusesATowerOutOfIt) {
    const auto giveTargeted = [](Unit& unit) {
        auto* const spell = static_cast<AbilityAAsm*>(CreateAgent(AbilityAAsm::kTypeCode));
        for (std::int32_t i = 0; i < 3; ++i) spell->castRange[i].SetValue(300.0f);
        spell->AttachAbilityToOwner(unit);
        AddAbility(unit, *spell);
        return spell;
    };
    Unit* const warden = MakeUnit(0, 0, 0, "Kpal");
    Unit* const tower = MakeUnit(0, -600, 0, "nwgt");
    Unit* const target = MakeUnit(1, 800, 0, "kbar");
    ASSERT_TRUE(warden != nullptr && tower != nullptr && target != nullptr);
    AbilityAAsm* const walker = giveTargeted(*warden);
    AbilityAAsm* const still = giveTargeted(*tower);

    EXPECT_EQ(still->AbilityCheckTarget(target), AbilityAAsm::kStatusOutOfRange) << "a tower cannot walk";
    EXPECT_EQ(walker->AbilityCheckTarget(target), 0) << "the Warden can";

    // As the order road does after an ability took an order: the owner runs its new tasks.
    walker->AbilityStartTargetedCast(target, 0, 0);
    RunUnitTasks(*warden);
    Run(kFramesPerSecond * 4);
    const Vector3 at = warden->position.GetPosition();
    const Vector3 goal = target->position.GetPosition();
    const Real dx = goal.x - at.x;
    const Real dy = goal.y - at.y;
    EXPECT_LT(dx * dx + dy * dy, 400.0f * 400.0f) << "it walked up to the target";
    EXPECT_GT(at.x, centre_.x + 300.0f);
    for (Unit* const unit : {warden, tower}) RemoveAllAbilities(*unit);
}

// An order on a remembered widget carries its record: the Warden walks to the record's point and
// the unit standing there becomes the target; a record whose point holds nothing fit gives the
// cast up.
TEST_F(DemoPlainSpellCrossTest, ARecordTargetIsWalkedToAndTheWidgetThereBecomesTheTarget) {
    Unit* const warden = MakeUnit(0, 0, 0, "Kpal");
    Unit* const target = MakeUnit(1, 900, 0, "kbar");
    ASSERT_TRUE(warden != nullptr && target != nullptr);
    auto* const spell = static_cast<AbilityAAsm*>(CreateAgent(AbilityAAsm::kTypeCode));
    for (std::int32_t i = 0; i < 3; ++i) spell->castRange[i].SetValue(300.0f);
    // A long cast keeps the target while the test looks.
    spell->castTimeMember.SetValue(30.0f);
    spell->AttachAbilityToOwner(*warden);
    AddAbility(*warden, *spell);
    const OrderTarget record = OrderTarget::FromWidget(*target);

    spell->AbilityStartTargetedCast(nullptr, record.x.Value(), record.y.Value(), &record);
    EXPECT_EQ(spell->CastTarget(), nullptr) << "nothing is named before the owner gets there";
    RunUnitTasks(*warden);
    Run(kFramesPerSecond * 6);
    EXPECT_EQ(spell->CastTarget(), target);
    EXPECT_TRUE(spell->IsCasting());
    EXPECT_GT(warden->position.GetPosition().x, centre_.x + 300.0f) << "it walked toward the record";

    IssueStopOrder(*warden, true);
    Run(10);
    OrderTarget empty = record;
    empty.y.SetValue(record.y.Value() + 1200.0f);
    spell->AbilityStartTargetedCast(nullptr, empty.x.Value(), empty.y.Value(), &empty);
    RunUnitTasks(*warden);
    Run(kFramesPerSecond * 8);
    EXPECT_EQ(spell->CastTarget(), nullptr);
    EXPECT_FALSE(spell->IsCasting()) << "nothing stands at the point: no cast";
    RemoveAllAbilities(*warden);
}

// Under a fog (the demo map starts without one): an enemy far from every unit of the caster's
// player is refused as unseen, though the Warden could walk to it; untargetable goes first; the
// same enemy next to the Warden is accepted.
TEST_F(DemoPlainSpellCrossTest, AnUnseenTargetIsRefusedBeforeTheCast) {
    GetGame()->Vision().SetFogSwitches(true, true);
    Unit* const warden = MakeUnit(0, 0, 0, "Kpal");
    Unit* const hidden = MakeUnit(1, 0.45f * (box_.maxX - box_.minX), 0.45f * (box_.maxY - box_.minY));
    ASSERT_TRUE(warden != nullptr && hidden != nullptr);
    auto* const spell = static_cast<AbilityAAsm*>(CreateAgent(AbilityAAsm::kTypeCode));
    for (std::int32_t i = 0; i < 3; ++i) spell->castRange[i].SetValue(300.0f);
    spell->AttachAbilityToOwner(*warden);
    AddAbility(*warden, *spell);
    Run(10);

    EXPECT_EQ(spell->AbilityCheckTarget(hidden), AbilityAAsm::kStatusUnseen);
    hidden->flags |= kAgentFlagOutOfWorld;
    EXPECT_EQ(spell->AbilityCheckTarget(hidden), AbilityAAsm::kStatusUntargetable) << "before the sight test";
    hidden->flags &= ~kAgentFlagOutOfWorld;

    hidden->MovePosition(Vector2{centre_.x + 150.0f, centre_.y}, 1);
    Run(10);
    EXPECT_EQ(spell->AbilityCheckTarget(hidden), 0) << "seen next to the Warden";
    RemoveAllAbilities(*warden);
}

}  // namespace
}  // namespace tessera
