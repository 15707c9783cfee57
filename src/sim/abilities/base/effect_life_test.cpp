// The life of effect objects: attaching to a host, birth, end and removal on their timers.

#include "sim/abilities/base/effect_life.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "object/agent_link.h"
#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/core/effect_objects.h"
#include "sim/units/core/unit_view_port.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// Every host's model takes the effect.
class AttachingRecords final : public UnitView {
  public:
    bool AttachEffectModel(EffectObject& /*effect*/, const Agent& /*target*/) override { return true; }
    void DetachEffectModel(EffectObject& /*effect*/) override { ++detached; }
    int detached = 0;
};

struct EffectLifeTest : testing::ClassRegistryTest {
    void SetUp() override {
        ClassRegistryTest::SetUp();
        InstallEffectLife();
        UnitViewPort::Install(records);
    }
    void TearDown() override {
        UnitViewPort::TakeBack();
        RemoveEffectLife();
        for (const ObjectHandle handle : made) RemoveAgent(ResolveHandle(handle));
        ClassRegistryTest::TearDown();
    }
    EffectObject* NewEffect(const std::int32_t placement = -1) {
        auto* const effect = dynamic_cast<EffectObject*>(CreateAgent(EffectObject::kTypeCode, placement));
        if (effect != nullptr) made.push_back(effect->Handle());
        return effect;
    }
    Unit* NewHost() {
        Unit* const unit = Make<Unit>(kUnitCode);
        made.push_back(unit->Handle());
        return unit;
    }
    static bool Exists(const EffectObject* effect, const ObjectHandle handle) {
        return effect != nullptr && ResolveHandle(handle) == effect;
    }

    AttachingRecords records;
    std::vector<ObjectHandle> made;
};

TEST_F(EffectLifeTest, AnEffectOnALiveHostHangsThereWithAtMostTenTokens) {
    Unit* const host = NewHost();
    EffectObject* const effect = NewEffect();
    const std::vector<std::uint32_t> tokens(12, 7u);
    EffectAttachToHost(*effect, host, nullptr, true, tokens.data(), 12);
    EXPECT_EQ(effect->attachTags.count, 10);
    EXPECT_NE(effect->flags & EffectObject::kFlagAttached, 0u);
    EXPECT_EQ(effect->target.Handle(), host->Handle());
    EXPECT_FALSE(effect->timer.IsScheduled()) << "a kept effect waits for its owner";

    effect->timer.Start(1.0f, kEffectBirthEndEvent, effect, false, false);
    EffectDetachAndStop(*effect);
    EXPECT_EQ(effect->flags & EffectObject::kFlagAttached, 0u);
    EXPECT_EQ(records.detached, 0) << "a host without a model has nothing to let go";
    EXPECT_FALSE(effect->timer.IsScheduled());
}

TEST_F(EffectLifeTest, AnEffectOnADeadHostStaysUnattachedAndStillEnds) {
    Unit* const host = NewHost();
    MarkAgentDead(host);
    EffectObject* const effect = NewEffect();
    const ObjectHandle handle = effect->Handle();
    EffectAttachToHost(*effect, host, nullptr, false, nullptr, 0);
    EXPECT_EQ(effect->flags & EffectObject::kFlagAttached, 0u);
    EXPECT_TRUE(effect->target.Handle().IsNone());
    EXPECT_TRUE(effect->timer.IsScheduled());
    EffectSetHost(*effect, host, nullptr, 0);
    EXPECT_TRUE(effect->target.Handle().IsNone()) << "a dead link is no host";

    // A shared effect waits the same fixed birth on every machine, then its death time (none
    // without game constants).
    AdvanceSecondClock(kSharedEffectBirthTime + 1.0f);
    AdvanceFirstClock(kSharedEffectBirthTime - 0.1f);
    EXPECT_TRUE(Exists(effect, handle)) << "only the first queue times a shared effect";
    AdvanceFirstClock(0.2f);
    AdvanceFirstClock(0.1f);
    EXPECT_FALSE(Exists(effect, handle));
}

TEST_F(EffectLifeTest, ALocalEffectWithoutAnimationsEndsItsBirthAfterOneSecondAndGoesAtOnce) {
    EffectObject* const effect = NewEffect(-2);
    ASSERT_NE(effect, nullptr);
    const ObjectHandle handle = effect->Handle();
    EffectScheduleEnd(*effect, false);
    AdvanceFirstClock(2.0f);
    EXPECT_TRUE(Exists(effect, handle)) << "a local effect runs on the second queue";
    AdvanceSecondClock(kEmptyEffectBirthTime - 0.1f);
    EXPECT_TRUE(Exists(effect, handle));
    AdvanceSecondClock(0.2f);
    EXPECT_FALSE(Exists(effect, handle)) << "no death animation: removed when the birth ends";
}

TEST_F(EffectLifeTest, OnlyTheBirthAndRemovalEventsAreTheEffects) {
    EffectObject* const effect = NewEffect();
    const ObjectHandle handle = effect->Handle();
    EXPECT_FALSE(EffectOnEvent(*effect, 0xD01A0));
    EXPECT_TRUE(Exists(effect, handle));
    effect->timer.Start(3.0f, kEffectBirthEndEvent, effect, false, false);
    EXPECT_TRUE(EffectOnEvent(*effect, kEffectRemovalEvent));
    EXPECT_FALSE(Exists(effect, handle)) << "removed, its timer cancelled";
}

TEST_F(EffectLifeTest, AnEffectKeepsOneExtraTagAndRemovesEveryCopy) {
    EffectObject* const effect = NewEffect();
    effect->extraValues.count = 0;
    EffectAddTag(*effect, 5);
    EffectAddTag(*effect, 6);
    ASSERT_EQ(effect->extraValues.count, 1);
    EXPECT_EQ(effect->extraValues[0], 5u) << "a second tag is ignored";
    EffectRemoveTag(*effect, 6);
    EXPECT_EQ(effect->extraValues.count, 1);
    EffectRemoveTag(*effect, 5);
    EXPECT_EQ(effect->extraValues.count, 0);
}

TEST_F(EffectLifeTest, AHolderLettingItsEffectsGoEndsThemInsteadOfDroppingThem) {
    auto* const holder = Make<AbilityABon>(CodeFromString("ABon"));
    made.push_back(holder->Handle());
    EffectObject* const effect = NewEffect();
    const ObjectHandle handle = effect->Handle();
    ASSERT_TRUE(holder->effects.Resize(1));
    holder->effects[0].Assign(effect);
    holder->AbonReleaseEffects();
    EXPECT_TRUE(holder->effects.IsEmpty());
    EXPECT_TRUE(Exists(effect, handle)) << "a shared effect plays its death first";
    EXPECT_TRUE(effect->timer.IsScheduled());
    AdvanceFirstClock(0.1f);
    EXPECT_FALSE(Exists(effect, handle));
}

}  // namespace
}  // namespace tessera
