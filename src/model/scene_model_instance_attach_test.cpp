// Instances attached to the named points of a full instance.
#include <gtest/gtest.h>

#include <cstring>

#include "model/model_cache.h"
#include "model/model_draw_state.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"
#include "model/scene_model_instance.h"

namespace tessera {
namespace {

namespace po = platform::objects;

// The fixed unsigned type gives kRef's top bit room. SetUp casts the values to signed for the word
// table, which keeps the bits.
enum : std::uint32_t { kHead = 1, kChest = 2, kFoot = 3, kRef = 0x80000000u };

class Attachments : public ::testing::Test {
  protected:
    void SetUp() override {
        // The caches and the draw state outlive a single test, so they are emptied here as well as
        // in TearDown; otherwise a model cached under the same name could be reused.
        ClearModelCache();
        ClearSequenceTables();
        ResetModelDrawState();
        words_ = CreateStringIntTable(" ,");
        for (const auto& [word, value] : {std::pair{"head", kHead}, {"chest", kChest}, {"foot", kFoot}, {"ref", kRef}})
            words_->Add(word, static_cast<std::int32_t>(value));
        // Models named "body..." have two attachment points, "head ref" and "chest ref".
        testing::InstallModelFileFunction([](const char* name, ModelLoader& loader, ModelLoadLog&) {
            loader = testing::QuadLoader(name);
            // Other names get the quad without added attachment points, so such models serve as
            // children here.
            if (std::strncmp(name, "body", 4) != 0) return true;
            testing::AddAttachmentPoints(loader, {"head ref", "chest ref"});
            return true;
        });
    }
    void TearDown() override {
        ModelFileReaderPort::TakeBack();
        ClearModelCache();
        ClearSequenceTables();
    }
    // The one word table is passed for all three name arguments of SetModel. Passing false for
    // full makes a plain instance, which AttachAtPoint refuses as a parent.
    po::RefPtr<SceneModelInstance> Make(const char* name, bool full = true) {
        auto instance = SceneModelInstance::Create(full);
        instance->SetModel(name, words_.Get(), words_.Get(), words_.Get(), 0);
        return instance;
    }
    po::RefPtr<StringIntTable> words_;
};

// The word "foot" is known to the table but names no point of the body. The exact search therefore
// returns 0 and leaves the hat alone, while the loose one turns -1 into point 0.
TEST_F(Attachments, AnUnmatchedNameAttachesAtPointZeroUnlessTheSearchIsExact) {
    auto body = Make("body.model");
    auto hat = Make("hat.model");
    ASSERT_EQ(body->GetAttachmentPointCount(), 2);
    const std::uint32_t chest[] = {kChest, kRef};
    // "chest ref" was added second, so its index is 1.
    EXPECT_EQ(body->FindAttachmentPoint(chest, 2, 0), 1);
    const std::uint32_t foot[] = {kFoot};
    EXPECT_EQ(body->AttachToPoint(foot, 1, hat.Get(), kAttachExact), 0);
    EXPECT_EQ(hat->GetParentInstance(), nullptr);
    EXPECT_EQ(body->AttachToPoint(foot, 1, hat.Get(), 0), 1);
    EXPECT_EQ(hat->GetParentInstance(), body.Get());
    EXPECT_EQ(hat->GetAttachmentIndex(), 0);
    EXPECT_NE(hat->GetAllFlags() & kInstanceAttached, 0u);
    ModelList list;
    ASSERT_TRUE(body->GetModel()->GetSlotModels(body->GetModel()->extent->slots[0].node, list));
    ASSERT_EQ(list.models.size(), 1u);
    EXPECT_EQ(list.models[0].Get(), hat->GetModel()) << "the parent's model carries the child's";
    EXPECT_EQ(hat->Render(0.1f, nullptr, 0, true), 0) << "an attached child does not draw itself";
    EXPECT_TRUE(body->GetAttachedInstance(0));
    EXPECT_FALSE(body->GetAttachedInstance(1)) << "n equal to the count of children";
}

TEST_F(Attachments, AttachingElsewhereDetachesFirstAndLoopsAndPlainParentsAreRefused) {
    auto a = Make("body_a.model");
    auto b = Make("body_b.model");
    auto c = Make("body_c.model");
    const std::uint32_t head[] = {kHead};
    // c goes to a and then straight to b without an explicit detach, so the second call has to
    // unlink it from a by itself.
    ASSERT_EQ(a->AttachToPoint(head, 1, c.Get(), 0), 1);
    ASSERT_EQ(b->AttachToPoint(head, 1, c.Get(), 0), 1);
    EXPECT_EQ(c->GetParentInstance(), b.Get());
    EXPECT_FALSE(a->GetAttachedInstance(0)) << "the old parent let it go";

    // b carries c: neither b itself nor c's ancestor b may hang below c.
    EXPECT_FALSE(c->AttachAtPoint(0, b.Get()));
    // The ancestor walk starts at the instance itself, which is what catches this case.
    EXPECT_FALSE(b->AttachAtPoint(0, b.Get()));
    EXPECT_EQ(b->GetParentInstance(), nullptr);
    // Builds the chain a, b, c, so that the next check must climb two levels from c to find a.
    EXPECT_TRUE(a->AttachAtPoint(1, b.Get())) << "a is no ancestor of b";
    EXPECT_FALSE(c->AttachAtPoint(0, a.Get())) << "a is c's grandparent";

    auto plain = Make("body_plain.model", false);
    auto hat = Make("hat.model");
    // The result is 1 although nothing was attached, because AttachToPoint reports the choice of a
    // point; the parent check below shows the refusal.
    EXPECT_EQ(plain->AttachToPoint(head, 1, hat.Get(), 0), 1);
    EXPECT_EQ(hat->GetParentInstance(), nullptr) << "a plain instance carries nothing";
    // The body has two points, so 7 has no node and no slot to attach to.
    EXPECT_FALSE(a->AttachAtPoint(7, hat.Get())) << "no such point";
}

// The tree is body with hat on point 1 and feather on point 0, and feather with pin on its own
// point 1.
TEST_F(Attachments, DetachingTakesChildrenOffTheirPointAndCopyingClonesTheWholeTree) {
    auto body = Make("body.model");
    auto hat = Make("hat.model");
    auto feather = Make("body_feather.model");
    const std::uint32_t chest[] = {kChest};
    ASSERT_EQ(body->AttachToPoint(chest, 1, hat.Get(), 0), 1);
    ASSERT_TRUE(hat->IsFull());
    ASSERT_TRUE(body->AttachAtPoint(0, feather.Get()));
    auto pin = Make("pin.model");
    ASSERT_TRUE(feather->AttachAtPoint(1, pin.Get()));

    int visited = 0;
    // The comma expression counts the visit and then yields 1, since a 0 would stop the walk.
    body->VisitInstanceTree([](SceneModelInstance&, void* data) { return ++*static_cast<int*>(data), 1; }, &visited);
    // Body, hat, feather and pin: the starting instance is visited too.
    EXPECT_EQ(visited, 4);

    auto copy = Make("body_copy.model");
    copy->CopyAttachments(*body);
    std::size_t children = 0;
    while (copy->GetAttachedInstance(children)) ++children;
    // Hat, feather and pin all land on the copy itself. Hat and pin both come from a point 1, so
    // two children share that point here.
    EXPECT_EQ(children, 3u) << "nested children are attached directly";
    // Entry 0 is the feather: it was attached after the hat with an equal key and so went in
    // front.
    EXPECT_EQ(body->GetAttachedInstance(0)->GetParentInstance(), body.Get()) << "the source keeps its own";

    body->DetachFromPoint(1, *hat);
    EXPECT_EQ(hat->GetParentInstance(), nullptr);
    EXPECT_EQ(hat->GetAttachmentIndex(), kNoAttachmentIndex);
    EXPECT_EQ(hat->GetAllFlags() & kInstanceAttached, 0u);
    // The hat has already left point 1, so removing the feather from point 0 empties the body's
    // list.
    body->DetachAllAtPoint(0);
    EXPECT_EQ(feather->GetParentInstance(), nullptr);
    EXPECT_FALSE(body->GetAttachedInstance(0));
    EXPECT_EQ(pin->GetParentInstance(), feather.Get()) << "only the point's own children go";
}

// Counts the passes an instance hears and answers what the test sets.
struct PassCount {
    int ends = 0;
    // 1 lets OnSequenceEnd go on to its queue handling; 0 makes it return before that.
    int answer = 1;
};
int CountPass(SceneModelInstance&, void* data) {
    auto* const count = static_cast<PassCount*>(data);
    ++count->ends;
    return count->answer;
}

// The two counters show who drives the hat's animation. While it is attached, its passes end only
// through the body's Render; after detaching, only through its own.
TEST_F(Attachments, AnAttachedInstanceHearsItsPassesEndThroughItsParentsAdvance) {
    auto body = Make("body.model");
    auto hat = Make("hat.model");
    PassCount bodyPasses, hatPasses;
    body->SetSequenceEndHandler(&CountPass, &bodyPasses);
    hat->SetSequenceEndHandler(&CountPass, &hatPasses);
    for (SceneModelInstance* const instance : {body.Get(), hat.Get()}) {
        // Both sequences are requested and rendered once with zero time before attaching, because
        // the hat's own Render does not advance it afterwards. No time passes, so no end is
        // counted yet.
        instance->PlaySequence(0, 0);
        instance->Render(0, nullptr, 0, true);
    }
    ASSERT_TRUE(body->AttachAtPoint(0, hat.Get()));
    hat->Render(1.2f, nullptr, 0, true);
    EXPECT_EQ(hatPasses.ends, 0) << "an attached instance does not advance by itself";
    body->Render(1.2f, nullptr, 0, true);
    EXPECT_EQ(bodyPasses.ends, 1);
    EXPECT_EQ(hatPasses.ends, 1) << "the hat's model advanced as a sub-model of the body's";
    // The body's end is still counted, since its handler runs before refusing, but the hat's count
    // must stay at 1.
    bodyPasses.answer = 0;
    body->Render(1.2f, nullptr, 0, true);
    EXPECT_EQ(bodyPasses.ends, 2);
    EXPECT_EQ(hatPasses.ends, 1) << "the body's refusal stops the advance before its sub-models";
    bodyPasses.answer = 1;
    SceneModelInstance::Detach(*hat);
    body->Render(1.2f, nullptr, 0, true);
    EXPECT_EQ(bodyPasses.ends, 3);
    EXPECT_EQ(hatPasses.ends, 1) << "detached, the hat's model is no sub-model any more";
    hat->Render(1.2f, nullptr, 0, true);
    EXPECT_EQ(hatPasses.ends, 2) << "and advances by itself again";
}

// A parent owns its children through counted references, while a child's link back is a plain
// pointer. When the body goes at the end of the inner scope, that pointer has to be cleared or it
// would dangle.
TEST_F(Attachments, AParentThatGoesFirstLeavesItsChildrenWithoutAParent) {
    auto hat = Make("hat.model");
    {
        auto body = Make("body.model");
        ASSERT_TRUE(body->AttachAtPoint(0, hat.Get()));
    }
    EXPECT_EQ(hat->GetParentInstance(), nullptr);
    // kInstanceAttached alone therefore does not prove that there is a parent; the parent link has
    // to be checked as well.
    EXPECT_NE(hat->GetAllFlags() & kInstanceAttached, 0u) << "flags stay as they were";
}

}  // namespace
}  // namespace tessera
