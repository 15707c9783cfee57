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
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/effect_life_view.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/visuals/unit_view_port.h"

namespace tessera {
namespace {

// Every host's model takes the effect.
class AttachingRecords final : public UnitView {
  public:
    bool AttachEffectModel(EffectObject& /*effect*/, const Agent& /*target*/) override { return true; }
    // The count stays 0 for a host that has no model, which is how a test tells a plain clearing
    // of the attached flag from a real call to the view.
    void DetachEffectModel(EffectObject& /*effect*/) override { ++detached; }
    int detached = 0;
};

// Both ports go in after the base registry is up and come out before it goes down. Objects are
// remembered by handle and not by pointer, because an effect may remove itself while a test
// advances a clock.
struct EffectLifeTest : testing::ClassRegistryTest {
    void SetUp() override {
        ClassRegistryTest::SetUp();
        EffectEventPort::Install(EffectLifeEventHandlers());
        UnitViewPort::Install(records);
    }
    void TearDown() override {
        UnitViewPort::TakeBack();
        EffectEventPort::TakeBack();
        // By now neither test port is installed, so these removals no longer reach the records. An
        // effect that ended during its test no longer resolves to that object.
        for (const ObjectHandle handle : made) RemoveAgent(ResolveHandle(handle));
        ClassRegistryTest::TearDown();
    }
    // Placement -1 makes a shared effect, timed by the first clock, and -2 a local one, timed by
    // the second. The result is null when creation fails or gives another class, and such a result
    // is not recorded for the tear-down.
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
    // Only compares the pointer with what the handle resolves to and never reads the object, so it
    // may be called after the effect has been removed.
    static bool Exists(const EffectObject* effect, const ObjectHandle handle) {
        return effect != nullptr && ResolveHandle(handle) == effect;
    }

    AttachingRecords records;
    std::vector<ObjectHandle> made;
};

TEST_F(EffectLifeTest, AnEffectOnALiveHostHangsThereWithAtMostTenTokens) {
    Unit* const host = NewHost();
    EffectObject* const effect = NewEffect();
    // Two tokens more than an effect takes, so a count of 10 below shows the cut.
    const std::vector<std::uint32_t> tokens(12, 7u);
    EffectAttachToHost(*effect, host, nullptr, true, tokens.data(), 12);
    EXPECT_EQ(effect->attachTags.count, 10);
    EXPECT_NE(effect->flags & EffectObject::kFlagAttached, 0u);
    EXPECT_EQ(effect->target.Handle(), host->Handle());
    EXPECT_FALSE(effect->timer.IsScheduled()) << "a kept effect waits for its owner";

    // The kept effect has no timer of its own, so one is started by hand to show that the detach
    // also stops it.
    effect->timer.Start(1.0f, kEffectBirthEndEvent, effect, false, false);
    EffectDetachAndStop(*effect);
    EXPECT_EQ(effect->flags & EffectObject::kFlagAttached, 0u);
    EXPECT_EQ(records.detached, 0) << "a host without a model has nothing to let go";
    EXPECT_FALSE(effect->timer.IsScheduled());
}

TEST_F(EffectLifeTest, AnEffectOnADeadHostStaysUnattachedAndStillEnds) {
    Unit* const host = NewHost();
    // The pointer stays valid but no longer counts as a live link, so both ways of setting the
    // host must leave the target empty.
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
    // The first clock stands at 4.9 of the 5 seconds here. The next step takes it to 5.1, where
    // the birth ends and the removal timer starts with no length; the last step gives that timer
    // its turn.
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
    // With no animation view installed the lengths come back as 0, so the birth falls back to 1
    // second. At 0.9 the effect is still there; at 1.1 the birth has ended and, without a death
    // animation, the removal follows within the same step.
    AdvanceSecondClock(kEmptyEffectBirthTime - 0.1f);
    EXPECT_TRUE(Exists(effect, handle));
    AdvanceSecondClock(0.2f);
    EXPECT_FALSE(Exists(effect, handle)) << "no death animation: removed when the birth ends";
}

TEST_F(EffectLifeTest, OnlyTheBirthAndRemovalEventsAreTheEffects) {
    EffectObject* const effect = NewEffect();
    const ObjectHandle handle = effect->Handle();
    // One above the birth-end event, so a neighbouring number must not be taken for the effect's
    // own.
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
    // Removing a tag the effect does not hold leaves the one it has.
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
    // The holder's list is filled by hand, so the release below is the only thing that can start
    // this effect's timer.
    holder->effects[0].Assign(effect);
    holder->AbonReleaseEffects();
    EXPECT_TRUE(holder->effects.IsEmpty());
    EXPECT_TRUE(Exists(effect, handle)) << "a shared effect plays its death first";
    EXPECT_TRUE(effect->timer.IsScheduled());
    AdvanceFirstClock(0.1f);
    EXPECT_FALSE(Exists(effect, handle));
}

// Answers a length per animation and keeps every token list it is asked to play.
class RecordingAnimations final : public EffectAnimationView {
  public:
    struct Play {
        std::vector<std::uint32_t> tokens;
        std::uint32_t flags;
    };
    Real PlayTokens(EffectObject& /*effect*/, const std::uint32_t* tokens, const std::int32_t count,
                    const std::uint32_t a, const std::int32_t /*b*/) override {
        plays.push_back({std::vector<std::uint32_t>(tokens, tokens + count), a});
        // The first token is the animation itself, ahead of the tag and the host type's tokens, so
        // it picks the length. Any animation from 5 up gets the length of animation 0, and the
        // list must hold at least one token.
        return lengths[tokens[0] < 5 ? tokens[0] : 0];
    }
    Real lengths[5] = {};
    std::vector<Play> plays;
};

struct EffectAnimationTest : EffectLifeTest {
    void SetUp() override {
        EffectLifeTest::SetUp();
        EffectAnimationViewPort::Install(view);
    }
    void TearDown() override {
        EffectAnimationViewPort::TakeBack();
        // A test writes tags into a type's shared record; dropping the records keeps them from
        // reaching the next test.
        DestroyTypeUIRecords();
        EffectLifeTest::TearDown();
    }
    RecordingAnimations view;
};

TEST_F(EffectAnimationTest, AnEffectPlaysItsAnimationWithItsTagAndItsHostTypesTokensCutToSix) {
    Unit* const host = NewHost();
    const TypeCode type = CodeFromString("hfoo");
    host->typeRecord = type;
    GetTypeUIRecord(type)->extraTags = {11, 12, 13, 14, 15, 16};
    EffectObject* const effect = NewEffect();
    // Kept, so no birth or stand is played and the queued call below is the only entry in the
    // list.
    EffectAttachToHost(*effect, host, nullptr, true, nullptr, 0);
    EffectAddTag(*effect, 9);
    EffectPlayWithTokensQueued(*effect, 1, 0, 1);
    ASSERT_EQ(view.plays.size(), 1u);
    // The animation, one extra tag and six type tokens make eight; the cut at six drops 15 and 16,
    // the last of the type's.
    EXPECT_EQ(view.plays[0].tokens, (std::vector<std::uint32_t>{1, 9, 11, 12, 13, 14}));
    EXPECT_EQ(view.plays[0].flags, 1u) << "the queued form adds the queue bit";
}

// A local effect's phases last what its animations last; a shared one waits its fixed times
// whatever the view answers, so a window changes nothing in the game.
TEST_F(EffectAnimationTest, OnlyALocalEffectTimesItsPhasesByItsAnimations) {
    struct Case {
        const char* what;
        std::int32_t placement;
        Real birth, stand, death;
        Real birthEnds;  // after the start
        Real removed;    // after the birth's end
        std::vector<std::uint32_t> played;
    };
    // A local birth phase lasts birth plus stand: 0.5 + 1.5 = 2.0, or 0 + 1.5 = 1.5. The shared
    // case keeps its 5 seconds and a death of no length. Animation 0 is asked for even when it
    // lasts nothing, so the same three plays are expected each time.
    const Case cases[] = {
        {"local: birth, then stand queued", -2, 0.5f, 1.5f, 0.7f, 2.0f, 0.7f, {0, 4, 1}},
        {"local: no birth, the stand alone", -2, 0.0f, 1.5f, 0.7f, 1.5f, 0.7f, {0, 4, 1}},
        {"shared: the view's lengths ignored", -1, 0.5f, 1.5f, 0.7f, kSharedEffectBirthTime, 0.0f, {0, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.plays.clear();
        view.lengths[0] = c.birth;
        view.lengths[4] = c.stand;
        view.lengths[1] = c.death;
        EffectObject* const effect = NewEffect(c.placement);
        ASSERT_NE(effect, nullptr);
        const ObjectHandle handle = effect->Handle();
        const bool local = c.placement == -2;
        // Moves only the queue that times this kind of effect; the other clock would leave it
        // waiting.
        const auto advance = [&](const Real time) {
            if (local) {
                AdvanceSecondClock(time);
            } else {
                AdvanceFirstClock(time);
            }
        };
        EffectScheduleEnd(*effect, false);
        // Stops 0.05 short of the birth's end; the next 0.1 ends 0.05 past it.
        advance(c.birthEnds - 0.05f);
        EXPECT_EQ(view.plays.size(), 2u) << "still in its birth";
        advance(0.1f);
        ASSERT_EQ(view.plays.size(), 3u) << "the birth ended: the death plays";
        std::vector<std::uint32_t> played;
        for (const auto& play : view.plays) played.push_back(play.tokens[0]);
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(view.plays[1].flags, c.birth > 0 ? 1u : 0u) << "the stand waits behind a birth";
        // A shared effect's removal has no length here, so it may already be gone and is not
        // looked for.
        if (local) {
            // For a death of 0.7 this adds 0.6, at most 0.65 into it; the final 0.2 brings at
            // least 0.8 and so passes its end.
            advance(c.removed - 0.1f);
            EXPECT_TRUE(Exists(effect, handle)) << "its death still plays";
        }
        advance(0.2f);
        EXPECT_FALSE(Exists(effect, handle));
    }
}

}  // namespace
}  // namespace tessera
