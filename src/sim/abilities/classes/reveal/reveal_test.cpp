// The reveal on a small world: who detects the units within its radius and for how long, the
// spells that cast it, and the detection buff that shares its unit.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/buffs/buff_bsha_detect_and_share.h"
#include "sim/abilities/classes/effects/effect_xbdt_point_reveal.h"
#include "sim/abilities/classes/reveal/ability_adta_reveal_area.h"
#include "sim/abilities/classes/reveal/ability_aita_item_reveal.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {
namespace {

constexpr std::int32_t kSeer = 0;
constexpr std::int32_t kHidden = 1;
constexpr std::int32_t kBystander = 2;

struct RevealTest : testing::AbilityWorldTest {
    static SourcePointEffect* Reveal(const Vector2 at, const Real radius, const Real duration) {
        auto* const effect = static_cast<SourcePointEffect*>(CreateAgent(kSourcePointEffectCode));
        effect->RevealStart(at.x, at.y, kSeer, radius, duration);
        return effect;
    }
    static bool Live(const ObjectHandle handle) { return ResolveHandle(handle) != nullptr; }
};

// Counted for its player alone while inside: walking out and back, and an overlapping second
// reveal, leave the count right; the end takes back only its own count.
TEST_F(RevealTest, AUnitInsideIsDetectedForThePlayerAloneUntilItLeavesOrTheRevealEnds) {
    Unit* const unit = PlacedUnit({1000, 1000}, kHidden);
    SourcePointEffect* const first = Reveal({1000, 1000}, 300, 3);
    const ObjectHandle firstHandle = first->Handle();
    Seconds(0.2f);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*unit, kSeer));
    EXPECT_FALSE(IsUnitDetectedByPlayer(*unit, kBystander));

    unit->position.SetPosition({1400, 1000});
    Seconds(0.2f);
    EXPECT_FALSE(IsUnitDetectedByPlayer(*unit, kSeer)) << "walked out";
    unit->position.SetPosition({1100, 1000});
    Seconds(0.2f);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*unit, kSeer)) << "back in";

    const ObjectHandle secondHandle = Reveal({1200, 1000}, 300, 10)->Handle();
    Seconds(0.2f);
    EXPECT_EQ(GetUnitDetectedMask(*unit), 1u << kSeer);
    // 3.1 s after the first began, it is gone; the second still counts the unit.
    Seconds(2.6f);
    EXPECT_FALSE(Live(firstHandle));
    EXPECT_TRUE(IsUnitDetectedByPlayer(*unit, kSeer)) << "the second reveal's count stays";
    auto* const second = static_cast<SourcePointEffect*>(ResolveHandle(secondHandle));
    ASSERT_NE(second, nullptr);
    // Held, so that a second end reaches an effect already removed from the world.
    const platform::objects::RefPtr<SourcePointEffect> held(second);
    second->RevealEnd();
    second->RevealEnd();
    EXPECT_FALSE(Live(secondHandle));
    EXPECT_FALSE(IsUnitDetectedByPlayer(*unit, kSeer));
}

// The reveal lives its duration and a tenth more: even a duration of 0 reveals for that tenth.
TEST_F(RevealTest, TheRevealOutlivesItsDurationByATenth) {
    for (const Real duration : {Real(0), Real(1)}) {
        SCOPED_TRACE(duration);
        Unit* const unit = PlacedUnit({500, 500}, kHidden);
        const ObjectHandle handle = Reveal({500, 500}, 100, duration)->Handle();
        AdvanceFirstClock(0.05f);
        EXPECT_TRUE(IsUnitDetectedByPlayer(*unit, kSeer));
        AdvanceFirstClock(duration);
        EXPECT_TRUE(Live(handle));
        AdvanceFirstClock(0.1f);
        EXPECT_FALSE(Live(handle));
        EXPECT_FALSE(IsUnitDetectedByPlayer(*unit, kSeer));
        unit->position.SetPosition({1800, 1800});
    }
}

// Each spell reveals at its point with its level's radius and duration (the extra duration
// added) for its owner's player.
TEST_F(RevealTest, TheSpellsRevealAtTheirPointWithTheirLevelsRadiusAndDuration) {
    struct Case {
        const char* what;
        TypeCode code;
        std::int32_t radiusSlot;
    };
    for (const Case c : {Case{"the area reveal", AbilityAdta::kTypeCode, 7},
                         Case{"the far sight", AbilityAOfs::kTypeCode, 7},
                         Case{"the item's reveal", AbilityAIta::kTypeCode, 1}}) {
        SCOPED_TRACE(c.what);
        Unit* const caster = PlacedUnit({200, 200}, kSeer);
        Unit* const near = PlacedUnit({1000 + 390, 1000}, kHidden);
        Unit* const far = PlacedUnit({1000, 1000 + 410}, kHidden);
        auto* const spell = static_cast<AbilityAAsm*>(CreateAgent(c.code));
        spell->LevelTriple(c.radiusSlot)[0].SetValue(400);
        spell->LevelTriple(5)[0].SetValue(2);
        spell->durationBonus.SetValue(1);
        spell->AttachAbilityToOwner(*caster);
        AddAbility(*caster, *spell);
        spell->targetX.SetValue(1000);
        spell->targetY.SetValue(1000);
        spell->SpellEffect();
        Seconds(0.2f);
        EXPECT_TRUE(IsUnitDetectedByPlayer(*near, kSeer));
        EXPECT_FALSE(IsUnitDetectedByPlayer(*far, kSeer));
        EXPECT_FALSE(IsUnitDetectedByPlayer(*near, kHidden));
        Seconds(2.75f);
        EXPECT_TRUE(IsUnitDetectedByPlayer(*near, kSeer)) << "2 + 1 seconds, and a tenth";
        Seconds(0.2f);
        EXPECT_FALSE(IsUnitDetectedByPlayer(*near, kSeer));
        for (Unit* const unit : {caster, near, far}) unit->position.SetPosition({1900, 100});
    }
}

// The buff detects and shares its unit for its player while it lasts and takes back only what it
// gave: one attached without a player takes nothing from another source's count.
TEST_F(RevealTest, TheSharingBuffGivesBackExactlyWhatItGave) {
    Unit* const unit = PlacedUnit({700, 700}, kHidden);
    auto* const buff = static_cast<BuffBsha*>(CreateAgent(BuffBsha::kTypeCode));
    buff->ShareAttach(*unit, kBystander, 1);
    AddAbility(*unit, *buff);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*unit, kBystander));
    EXPECT_TRUE(IsUnitSharedWith(*unit, kBystander));
    EXPECT_FALSE(IsUnitSharedWith(*unit, kSeer));
    Seconds(1.1f);
    EXPECT_EQ(FindAbility(*unit, BuffBsha::kTypeCode, false, false, true, true), nullptr);
    EXPECT_FALSE(IsUnitDetectedByPlayer(*unit, kBystander));
    EXPECT_FALSE(IsUnitSharedWith(*unit, kBystander));

    CreateDetectionRecord(*unit, kSeer);
    auto* const plain = static_cast<BuffBsha*>(CreateAgent(BuffBsha::kTypeCode));
    plain->BuffAttach(*unit, 1, true);
    AddAbility(*unit, *plain);
    RemoveAbility(*unit, plain);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*unit, kSeer)) << "the other source still counts";
    RemoveUnitDetection(*unit, kSeer);
}

}  // namespace
}  // namespace tessera
