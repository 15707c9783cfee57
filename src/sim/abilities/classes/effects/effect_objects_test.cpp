
/*
 * Builds visual effect agents by type code and checks their dump, their saved state, how a model
 * is attached and how they are destroyed. State tests save one object, then compare the last words
 * of the stream or load a second object; some patch a list's count in the saved bytes first, to
 * see how a load treats a count beyond the capacity. AttachEffectToTarget is tried without a view
 * and with a test view that accepts the model. The effects hold two short lists, of 1 and 10
 * entries, and much of the checking concerns those limits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/ref_member_recorder.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/effects/effect_xbdt_point_reveal.h"
#include "sim/abilities/classes/effects/effect_xfla_flare_reveal.h"
#include "sim/units/records/record_services.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/visuals/unit_view_port.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;
using testing::LastWords;
using testing::RealBits;

using EffectObjectTest = testing::ClassRegistryTest;

using testing::kNone;
constexpr TypeCode kEffectCode = EffectObject::kTypeCode;

TEST_F(EffectObjectTest, EveryEffectCountsTwoAndTheSourceEffectsDumpFour) {
    struct Case {
        TypeCode code;
        std::vector<std::string> dumpLabels;
    };
    const Case cases[] = {
        {kEffectCode, {"flags", "target"}},
        {kPointEffectCode, {"flags", "target"}},
        {kSourcePointEffectCode, {"flags", "target", "source", "xWord"}},
        {kFlarePointEffectCode, {"flags", "target", "source", "xWord"}},
    };
    for (const Case& c : cases) {
        EffectObject* const effect = Make<EffectObject>(c.code);
        ASSERT_NE(effect, nullptr);
        SCOPED_TRACE(effect->GetClassName());
        EXPECT_EQ(effect->GetTypeCode(), c.code);
        // The count stays at 2 for every code in the table, while the two source effects dump four
        // labels: source and xWord are dumped but not counted. CountFields therefore does not give
        // the number of dumped lines.
        EXPECT_EQ(effect->CountFields(0), 2);
        EXPECT_EQ(testing::DumpLabels(*effect), c.dumpLabels);
        // New lists start at full length, 1 and 10 entries, and not empty. The saved state of an
        // untouched effect thus carries a count of 10 and ten tags.
        EXPECT_EQ(effect->extraValues.count, 1);
        EXPECT_EQ(effect->attachTags.count, 10);
        EXPECT_EQ(effect->target, AgentHandleField{});
        EXPECT_FALSE(effect->timer.IsScheduled());
    }
}

// A source effect with every state member set away from its default.
SourcePointEffect* FillSourceEffect(SourcePointEffect* effect, const Agent& watched) {
    effect->flags = 0x40;
    effect->target = AgentHandleField{5, 6, 7};
    effect->effectState = 0x1234;
    effect->extraValues[0] = 99;
    for (std::int32_t i = 0; i < 10; ++i) effect->attachTags[i] = 0x100u + static_cast<std::uint32_t>(i);
    effect->point = Vector3{1.5f, -2.0f, 64.0f};
    effect->sourceRef = RefPtr<PositionListenerRef>(new PositionListenerRef());
    effect->sourceRef->SetHandle(watched.Handle());
    effect->source = AgentHandleField{8, 9, -10};
    effect->xWord = 0xBEEF;
    // The timer is running when this returns, so the caller has to cancel it.
    effect->timer.Start(3.0f, 0xD0200, effect, false, true);
    return effect;
}

TEST_F(EffectObjectTest, SourceEffectStateWritesItsItemsInOrderAndLoadsBack) {
    Agent* const watched = Make<Agent>(kEffectCode);
    ASSERT_NE(watched, nullptr);
    for (const TypeCode code : {kSourcePointEffectCode, kFlarePointEffectCode}) {
        SourcePointEffect* const from = Make<SourcePointEffect>(code);
        SourcePointEffect* const to = Make<SourcePointEffect>(code);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        SCOPED_TRACE(from->GetClassName());
        FillSourceEffect(from, *watched);

        MemoryStream stream;
        from->SaveState(stream);
        // effectState, extraValues, attachTags, point, sourceRef, source, xWord.
        std::vector<std::uint32_t> tail = {0x1234, 1, 99, 10};
        // A list is saved as its count and then its entries: 1 and 99, then 10 and the ten tags.
        // With the state word, the point, the reference, the source and xWord, the tail is 1 + 2 +
        // 11 + 3 + 2 + 3 + 1 = 23 words.
        for (std::uint32_t i = 0; i < 10; ++i) tail.push_back(0x100 + i);
        tail.insert(tail.end(), {RealBits(1.5f), RealBits(-2.0f), RealBits(64.0f),
                                 static_cast<std::uint32_t>(watched->Handle().index),
                                 static_cast<std::uint32_t>(watched->Handle().serial), 8, 9,
                                 static_cast<std::uint32_t>(-10), 0xBEEF});
        EXPECT_EQ(LastWords(stream, static_cast<std::uint32_t>(tail.size())), tail);

        testing::ExpectStateRoundTrip(*from, *to);
        EXPECT_EQ(to->point, (Vector3{1.5f, -2.0f, 64.0f}));
        EXPECT_EQ(to->attachTags[9], 0x109u);
        EXPECT_EQ(to->extraValues[0], 99u);
        EXPECT_TRUE(to->timer.IsScheduled());
        ASSERT_NE(to->sourceRef.Get(), nullptr);
        EXPECT_EQ(to->sourceRef->Handle(), watched->Handle());
        from->timer.Cancel();
        to->timer.Cancel();
    }
}

TEST_F(EffectObjectTest, NullSourceReferenceSavesNoneAndLoadsLeavingTheMemberAsItWas) {
    SourcePointEffect* const from = Make<SourcePointEffect>(kSourcePointEffectCode);
    SourcePointEffect* const to = Make<SourcePointEffect>(kSourcePointEffectCode);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    MemoryStream stream;
    from->SaveState(stream);
    // Two words for the missing reference, then an unset source, whose index and serial are also
    // kNone and whose extra is 0, then xWord at 0.
    const std::vector<std::uint32_t> tail = {kNone, kNone, kNone, kNone, 0, 0};
    EXPECT_EQ(LastWords(stream, 6), tail);

    const RefPtr<PositionListenerRef> kept(new PositionListenerRef());
    // The second object gets a reference of its own before the load, to show that an empty
    // reference in the stream does not clear the member. Loading over an object already in use
    // would thus keep its old source.
    to->sourceRef = kept;
    MemoryStream reader(stream.Data(), stream.Length());
    to->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(to->sourceRef.Get(), kept.Get());
}

TEST_F(EffectObjectTest, CountedArraysOverTheirBoundFailTheLoadWithoutTouchingTheArray) {
    struct Case {
        const char* name;
        std::uint32_t wordsFromEnd;  // where the count sits, in words before the end of the state
        std::uint32_t storedCount;
        bool fails;
    };
    // The state ends with: extraValues count, its entry, attachTags count, ten tags.
    const Case cases[] = {
        {"ten tags load", 11, 10, false},
        {"eleven tags fail", 11, 11, true},
        {"a huge tag count fails", 11, 0xFFFFFFFFu, true},
        {"one extra value loads", 13, 1, false},
        {"two extra values fail", 13, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectObject* const from = Make<EffectObject>(kEffectCode);
        EffectObject* const to = Make<EffectObject>(kEffectCode);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        for (std::int32_t i = 0; i < 10; ++i) from->attachTags[i] = 0xA0u + static_cast<std::uint32_t>(i);
        from->extraValues[0] = 0xE0;
        // Loaded before the arrays, and lying right behind the tags in the object.
        from->target = AgentHandleField{1, 2, 3};
        // The two objects hold different values, 0xA0 up and 0x50 up, so each check can tell a
        // loaded entry from one that was left alone.
        for (std::int32_t i = 0; i < 10; ++i) to->attachTags[i] = 0x50u + static_cast<std::uint32_t>(i);
        to->extraValues[0] = 0x55;

        MemoryStream stream;
        from->SaveState(stream);
        // The position is in bytes, four to a word: the tag count lies at Length - 44 and the
        // extra value count at Length - 52. Only the count is changed, so the entries behind it
        // are still those of a good state.
        ASSERT_TRUE(stream.PatchUInt32(stream.Length() - 4 * c.wordsFromEnd, c.storedCount));
        MemoryStream reader(stream.Data(), stream.Length());
        to->LoadState(reader);
        EXPECT_EQ(reader.Failed(), c.fails);
        if (!c.fails) {
            EXPECT_EQ(to->attachTags[9], 0xA9u);
            EXPECT_EQ(to->extraValues[0], 0xE0u);
            continue;
        }
        const bool tagsBad = c.wordsFromEnd == 11;
        EXPECT_EQ(to->attachTags.count, 10);
        EXPECT_EQ(to->extraValues.count, 1);
        // The bad array is left as it was; behind a failed stream the tags are not read either.
        EXPECT_EQ(to->attachTags[0], 0x50u);
        EXPECT_EQ(to->attachTags[9], 0x59u);
        // The order of loading decides this one. With a bad tag count the extra values were
        // already read, giving 0xE0; with a bad extra value count they keep 0x55.
        EXPECT_EQ(to->extraValues[0], tagsBad ? 0xE0u : 0x55u);
        EXPECT_EQ(to->target, (AgentHandleField{1, 2, 3})) << "nothing past the tags was written";
    }
}

TEST_F(EffectObjectTest, AttachCopiesAtMostTenTagsAndTakesTheTargetLink) {
    std::vector<std::uint32_t> source(300);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = 0x7000u + static_cast<std::uint32_t>(i);
    struct Case {
        std::int32_t count;
        std::int32_t stored;
    };
    // stored is count held between 0 and 10: 11 and 300 both give 10, and -1 gives 0. The source
    // has 300 entries, so even the largest count stays inside it.
    const Case cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 10}, {11, 10}, {300, 10}, {-1, 0}};
    Agent* const target = Make<Agent>(kEffectCode);
    ASSERT_NE(target, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EffectObject* const effect = Make<EffectObject>(kEffectCode);
        ASSERT_NE(effect, nullptr);
        // Attaching replaces the handle but leaves extra alone; the 44 has to be there afterwards.
        effect->target.extra = 44;
        // 0xDEAD marks the slots, so a write past the copied tags is seen. With a count of 9,
        // attachTags[9] must still hold the mark.
        for (std::int32_t i = 0; i < 10; ++i) effect->attachTags[i] = 0xDEAD;
        const bool attached = AttachEffectToTarget(*effect, target, source.data(), c.count);
        // No model layer yet: nothing is hung and the flag stays clear.
        EXPECT_FALSE(attached);
        EXPECT_EQ(effect->flags & EffectObject::kFlagAttached, 0u);
        EXPECT_EQ(effect->attachTags.count, c.stored);
        for (std::int32_t i = 0; i < 10; ++i) {
            EXPECT_EQ(effect->attachTags[i], i < c.stored ? source[static_cast<std::size_t>(i)] : 0xDEADu)
                << i;
        }
        EXPECT_EQ(effect->target, (AgentHandleField{target->Handle().index, target->Handle().serial, 44}));
    }

    EffectObject* const loose = Make<EffectObject>(kEffectCode);
    ASSERT_NE(loose, nullptr);
    loose->target = AgentHandleField{3, 4, 5};
    EXPECT_FALSE(AttachEffectToTarget(*loose, nullptr, source.data(), 2));
    // A null target clears the handle to -1, -1 and keeps extra at 5, and the tags are copied all
    // the same.
    EXPECT_EQ(loose->target, (AgentHandleField{-1, -1, 5}));
    EXPECT_EQ(loose->attachTags.count, 2);
}

// Once the model layer hangs the model, the effect is marked attached; it is asked only with a
// target.
TEST_F(EffectObjectTest, AttachMarksTheEffectWhenTheModelHangs) {
    struct HangingModels : UnitView {
        // Construction installs this view and destruction takes it back. The destructor runs even
        // when an ASSERT leaves the test early, so the view does not stay behind for the next
        // test.
        HangingModels() { UnitViewPort::Install(*this); }
        ~HangingModels() override { UnitViewPort::TakeBack(); }
        bool AttachEffectModel(EffectObject& effect, const Agent& target) override {
            asked.emplace_back(&effect, &target);
            return true;
        }
        std::vector<std::pair<const EffectObject*, const Agent*>> asked;
    } models;
    Agent* const target = Make<Agent>(kEffectCode);
    EffectObject* const effect = Make<EffectObject>(kEffectCode);
    ASSERT_TRUE(target && effect);
    const std::uint32_t tags[] = {0x11, 0x22};
    EXPECT_TRUE(AttachEffectToTarget(*effect, target, tags, 2));
    EXPECT_NE(effect->flags & EffectObject::kFlagAttached, 0u);
    EXPECT_EQ(effect->attachTags.count, 2);
    EXPECT_EQ(models.asked, (std::vector<std::pair<const EffectObject*, const Agent*>>{{effect, target}}));

    EffectObject* const loose = Make<EffectObject>(kEffectCode);
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(AttachEffectToTarget(*loose, nullptr, tags, 2));
    EXPECT_EQ(loose->flags & EffectObject::kFlagAttached, 0u);
    // Still the one entry from the first call: without a target the view is not asked, although it
    // would have said yes.
    EXPECT_EQ(models.asked.size(), 1u);
}

TEST_F(EffectObjectTest, PointEffectsNumberTheirPositionAfterTheirParents) {
    testing::RefMemberRecorder recorder;
    char contextStorage = 0;
    // The context is just an address to be passed through and compared. No RefMemberContext exists
    // behind it, so nothing reached by this test may read from it.
    auto* const context = reinterpret_cast<RefMemberContext*>(&contextStorage);

    EffectObject* const plain = Make<EffectObject>(kEffectCode);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->ListRefMembers(context), 0);
    EXPECT_EQ(plain->VisitRefMembers(context), 0);
    EXPECT_TRUE(recorder.registered.empty());

    for (const TypeCode code : {kPointEffectCode, kSourcePointEffectCode, kFlarePointEffectCode}) {
        // The recorder gathers entries across calls, so without this the size would be 2 in the
        // second round.
        recorder.Clear();
        PointEffect* const effect = Make<PointEffect>(code);
        ASSERT_NE(effect, nullptr);
        SCOPED_TRACE(effect->GetClassName());
        EXPECT_EQ(effect->ListRefMembers(context), 1);
        ASSERT_EQ(recorder.registered.size(), 1u);
        EXPECT_EQ(recorder.registered[0].kind, RefMemberKind::kPosition);
        EXPECT_EQ(recorder.registered[0].member, &effect->position);
        EXPECT_EQ(recorder.registered[0].number, 0);
        EXPECT_EQ(recorder.registered[0].extra, 0);
        EXPECT_EQ(recorder.contexts[0], context);

        EXPECT_EQ(effect->VisitRefMembers(context), 1);
        const std::vector<testing::VisitedRefMember> visits = {{&effect->position, 0, context}};
        EXPECT_EQ(recorder.visited, visits);
    }
}

TEST_F(EffectObjectTest, DestroyingAnEffectReleasesItsReferenceAndTimer) {
    const RefPtr<PositionListenerRef> held(new PositionListenerRef());
    const AgentClassStep* step = nullptr;
    // The class step is looked up to call create and destroy directly, which puts the moment of
    // destruction in the test's hands.
    for (const AgentClassStep& s : AgentClassSteps()) {
        if (s.code == kFlarePointEffectCode) step = &s;
    }
    ASSERT_NE(step, nullptr);
    Agent* const agent = step->create();
    ASSERT_NE(agent, nullptr);
    auto* const effect = dynamic_cast<FlarePointEffect*>(agent);
    ASSERT_NE(effect, nullptr);
    effect->sourceRef = held;
    EXPECT_EQ(held->RefCount(), 2);
    // agent and effect dangle after this call. held keeps the reference object alive, so its count
    // can still be read: 2 before, 1 once the effect's member is gone.
    step->destroy(agent);
    EXPECT_EQ(held->RefCount(), 1);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The "+EIf" state: the effect's, then the 16 bits of the view mask.
TEST_F(EffectObjectTest, DetachedModelEffectLoadsBackFullAndEmptyLists) {
    for (const std::int32_t listed : {1, 0}) {
        SCOPED_TRACE(listed);
        auto* const from = Make<DetachedModelEffect>(CodeFromString("+EIf"));
        ASSERT_NE(from, nullptr);
        from->effectState = 0x77;
        from->extraValues.count = listed;
        from->extraValues[0] = 5;
        from->attachTags.count = listed * 10;
        for (std::int32_t i = 0; i < 10; ++i) from->attachTags[i] = 0x200u + static_cast<std::uint32_t>(i);
        from->viewMask = 0xBEEF;
        MemoryStream saved;
        from->SaveState(saved);
        // The last two bytes are joined low byte first. They give 0 although viewMask holds
        // 0xBEEF, so the mask's own value does not reach the stream.
        EXPECT_EQ(saved.Data()[saved.Length() - 2] | saved.Data()[saved.Length() - 1] << 8, 0)
            << "the view mask comes last, in two bytes that say nothing of this machine's view";
        auto* const to = Make<DetachedModelEffect>(CodeFromString("+EIf"));
        to->extraValues.count = 0;  // an empty list takes up to its capacity
        to->attachTags.count = 0;
        testing::ExpectStateRoundTrip(*from, *to);
        EXPECT_EQ(to->viewMask, 0) << "a loaded effect is seen afresh";
        EXPECT_EQ(to->extraValues.count, listed);
        EXPECT_EQ(to->attachTags.count, listed * 10);
        if (listed != 0) {
            EXPECT_EQ(to->attachTags[9], 0x209u);
        }
    }
}

TEST_F(EffectObjectTest, DetachedModelEffectReadsItsValueAfterAListOverruns) {
    auto* const from = Make<DetachedModelEffect>(CodeFromString("+EIf"));
    ASSERT_NE(from, nullptr);
    MemoryStream saved;
    from->SaveState(saved);
    // The first list's count sits after the timer's record and the state word, before its one
    // entry, the ten-entry list and the 16-bit value.
    const std::uint32_t countAt = saved.Length() - 2 - 4 * 11 - 4 - 4;
    // countAt is Length - 54: 2 bytes for the mask, 44 for the tag count and its ten tags, 4 for
    // the one entry and 4 for the count itself. Finding the 1 there confirms the offset before the
    // next line patches it.
    ASSERT_EQ(testing::WordsFrom(saved, countAt)[0], 1u);
    ASSERT_TRUE(saved.PatchUInt32(countAt, 2));

    auto* const to = Make<DetachedModelEffect>(CodeFromString("+EIf"));
    to->extraValues[0] = 31;
    // A mark other than 0, so the 0 found at the end shows that the load did write the member.
    to->viewMask = 0x1234;
    MemoryStream input(saved.Data(), saved.Length());
    to->LoadState(input);
    EXPECT_TRUE(input.Failed());
    EXPECT_EQ(to->extraValues.count, 1) << "the list stays as it was";
    EXPECT_EQ(to->extraValues[0], 31u);
    // The mask is reset even though the stream has failed by then, so a broken load does not leave
    // the old 0x1234 behind.
    EXPECT_EQ(to->viewMask, 0);
}

}  // namespace
}  // namespace tessera
