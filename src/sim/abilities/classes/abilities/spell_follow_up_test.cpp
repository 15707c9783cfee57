// What a targeted spell decides when its cast ends and it would go again on the same target: the
// target must still be fit for it (seen, and within range of a caster that cannot walk), and a
// caster that can walk goes back into range first; and the answer of a spell whose item has no
// uses left.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "object/class_pool.h"
#include "object/classes/class_factory.h"
#include "objectdata/object_data_test_support.h"
#include "pathing/path_body.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

// Drives a targeted spell through a whole cast and looks at what it has queued once the cast time
// is over. The test spell lets a test switch repeating and the alternate form on and off, and
// counts its effects. A cast is begun on a target that passes every check, the target is changed
// while the cast time runs, and the next decision is read from the cast target, the flag and the
// task stack. The item test needs no cast and asks for the cast-now answer directly.
constexpr std::uint32_t kCastOrder = 0xD0000 + 700;

// A targeted spell that may go again and may be in its alternate form.
class FollowUpSpell : public AgentClass<FollowUpSpell, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tfus");
    static constexpr const char* kClassName = "FollowUpSpell";
    std::uint32_t GetOrderId() const override { return kCastOrder; }
    // The spell's own wish to repeat is only one condition; the target checks can still end the
    // cast while this answers true.
    bool CastsAgain() const override { return repeats; }
    // Any value other than zero stands for the alternate form, the one in which the item's uses
    // matter.
    std::int32_t GetRunningInstance() const override { return alternate ? 1 : 0; }
    void SpellEffect() override { ++effects; }
    bool repeats = true;
    int effects = 0;
    bool alternate = false;
};

// Lies between the two target distances in the cast test, 100 and 600, so moving the target is
// enough to take it out of range.
constexpr Real kRange = 300;
// A demo ground unit: the spell's target classes take it.
constexpr TypeCode kTargetType = CodeFromString("kfot");

struct SpellFollowUpTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        // The class has to be known under its own type code, as a kind of the targeted base,
        // before a test can make one.
        RegisterPooledClass<FollowUpSpell, 1>(AbilityAAsm::kTypeCode);
        demo.emplace();
    }
    void TearDown() override {
        // Taken down in the reverse order of the setup: the unit type data is released while the
        // demo tables still exist, and the world goes last.
        ReleaseUnitTypeData();
        demo.reset();
        AbilityWorldTest::TearDown();
    }
    Unit* Caster(bool walks) {
        Unit* const unit = PlacedUnit({512, 512}, 0);
        if (walks) {
            auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
            move->SetUpMoveAbility(*unit, 200);
            AddAbility(*unit, *move);
            // The unit has a separate link to its move ability besides the ability list, and both
            // are filled in here.
            SetToLiveAgent(unit->moveAbility, move);
        }
        return unit;
    }
    FollowUpSpell& Spell(Unit& unit) {
        auto* const spell = Make<FollowUpSpell>(FollowUpSpell::kTypeCode);
        for (std::int32_t i = 0; i < 3; ++i) spell->castRange[i].SetValue(kRange);
        spell->castTimeMember.SetValue(1.0f);
        spell->AttachAbilityToOwner(unit);
        AddAbility(unit, *spell);
        return *spell;
    }
    // The demo tables, for the target's type.
    std::optional<testing::DemoDataScope> demo;

    static bool Queued(const Unit& unit, std::uint32_t code) {
        for (const Task* task = TopUnitTask(unit); task != nullptr; task = ResolveTask(task->nextInOwnerList))
            if (task->eventCode == code) return true;
        return false;
    }
};

TEST_F(SpellFollowUpTest, ACastGoesAgainOnlyOnATargetStillFitForIt) {
    struct Case {
        const char* what;
        bool walks;
        bool repeats;
        Vector2 targetThen;
        bool faded;
        bool again;
        bool walksBack;
    };
    const Vector2 near = {512 + 100, 512};
    const Vector2 away = {512 + 600, 512};
    // The second and third rows differ only in whether the caster can walk, which decides between
    // going after the target and giving up. In the fourth the target is near and the caster walks,
    // so being unseen is enough to end it. In the last the target is fit and only the spell says
    // no.
    const Case cases[] = {
        {"in range and seen", false, true, near, false, true, false},
        {"walked away from a caster that walks", true, true, away, false, true, true},
        {"walked away from a caster that cannot", false, true, away, false, false, false},
        {"no longer seen", true, true, near, true, false, false},
        {"a spell that does not go again", false, false, near, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const caster = Caster(c.walks);
        FollowUpSpell& spell = Spell(*caster);
        spell.repeats = c.repeats;
        Unit* const target = PlacedUnit(near, 1);
        target->typeRecord = kTargetType;
        spell.AbilityStartTargetedCast(target, 0, 0);
        // The target is 100 away with a range of 300, so no walk is needed and the cast time
        // starts within this call.
        RunUnitTasks(*caster);
        ASSERT_TRUE(spell.IsCasting());

        // Changed only after the cast has begun, so the checks at its start have passed and the
        // new state counts at its end.
        target->position.SetPosition(c.targetThen);
        if (c.faded) target->unitFlags |= Unit::kFlagFaded;
        Seconds(0.5f);
        ASSERT_TRUE(spell.IsCasting()) << "the cast time still runs";
        // 1.05 s in all: just past the first cast time of 1 s and too early for a second cast to
        // finish, so exactly one effect is expected, even where the target has gone out of range
        // or faded.
        Seconds(0.55f);
        EXPECT_EQ(spell.CastTarget() == target, c.again);
        EXPECT_EQ((spell.flags & AbilityAAsm::kFlagTargetedCast) != 0, c.again);
        EXPECT_EQ(Queued(*caster, AbilityAAsp::kEventBeginCast), c.again) << "the same cast queued again";
        EXPECT_EQ(Queued(*caster, AbilityAAsm::kTaskWalkToTarget), c.walksBack);
        EXPECT_EQ(spell.effects, 1);
        if (c.faded) {
            EXPECT_EQ(spell.AbilityCheckTarget(target), AbilityAAsm::kStatusUnseen);
        }
        Seconds(3.0f);
        EXPECT_EQ(spell.effects > 1, c.again) << "the second cast took effect";
        // A repeating spell would go on casting, so its tasks are dropped before the next row
        // places its own units.
        AbortUnitTasks(*caster);
        EXPECT_EQ(spell.CastTarget(), nullptr);
    }
}

TEST_F(SpellFollowUpTest, AnItemWithoutUsesRefusesOnlyTheAlternateForm) {
    struct Case {
        const char* what;
        bool alternate;
        std::uint32_t itemFlags;
        std::int32_t charges;
        std::int32_t expected;
    };
    // The refusal needs three things together: the alternate form, an item used by order and no
    // charges. Each following row takes away one of them and the spell is ready again.
    const Case cases[] = {
        {"alternate form, used up", true, AbilityAAsp::kItemFlagUsedByOrder, 0,
         AbilityAAsp::kStatusNoUsesLeft},
        {"alternate form, a use left", true, AbilityAAsp::kItemFlagUsedByOrder, 1, 0},
        {"alternate form, item not used by order", true, 0, 0, 0},
        {"normal form, used up", false, AbilityAAsp::kItemFlagUsedByOrder, 0, 0},
    };
    Unit* const caster = Caster(false);
    FollowUpSpell& spell = Spell(*caster);
    auto* const item = Make<Item>(kItemCode);
    ASSERT_NE(item, nullptr);
    SetToLiveAgent(spell.item, item);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spell.alternate = c.alternate;
        item->flags = c.itemFlags;
        item->charges = c.charges;
        EXPECT_EQ(spell.AbilityCanCastNow(), c.expected);
    }
    spell.alternate = true;
    item->flags = AbilityAAsp::kItemFlagUsedByOrder;
    item->charges = 0;
    // The item is used up as in the first row, so two refusals hold at once and the block has to
    // win.
    spell.blockCount = 1;
    EXPECT_EQ(spell.AbilityCanCastNow(), AbilityAAsp::kStatusBlocked) << "a block is answered first";
    spell.blockCount = 0;
}

}  // namespace
}  // namespace tessera
