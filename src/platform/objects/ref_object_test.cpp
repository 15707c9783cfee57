/*
 * Checks the intrusive pointer, the counted base object and the shared string by watching
 * reference counts and destructions. Node adds to a global counter when it dies, and the
 * RefPtrTest fixture zeroes that counter before each test, so expected totals build up within one
 * test only. The string tests need no fixture, since they compare text pointers and share counts.
 */
#include "platform/objects/ref_object.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/objects/ref_string.h"

namespace tessera::platform::objects {
namespace {

int g_destroyed;

struct Node : RefObject {
    explicit Node(int v) : value(v) {}
    ~Node() override { ++g_destroyed; }
    int value;
    RefPtr<Node> child;
};

// A class that decides for itself what its last release does (a pooled class would free to its pool).
struct Recycled : RefObject {
    // Counts the calls instead of deleting, which lets the test keep the object on the stack and
    // inspect it after its last release.
    int lastReleases = 0;
    void LastRelease() override { ++lastReleases; }
};

class RefPtrTest : public ::testing::Test {
  protected:
    void SetUp() override { g_destroyed = 0; }
};

TEST_F(RefPtrTest, CountsFollowCopiesMovesAndScopes) {
    Node* const raw = new Node(1);
    {
        RefPtr<Node> a(raw);
        EXPECT_EQ(raw->RefCount(), 1);
        {
            RefPtr<Node> b = a;
            EXPECT_EQ(raw->RefCount(), 2);
            // A move hands the pointer over without touching the count, so it stays at 2 and b is
            // left empty.
            RefPtr<Node> c = std::move(b);
            EXPECT_EQ(raw->RefCount(), 2);
            EXPECT_FALSE(b);
        }
        EXPECT_EQ(raw->RefCount(), 1);
        EXPECT_EQ(g_destroyed, 0);
    }
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(RefPtrTest, AdoptTakesOverAReferenceAndDetachGivesItBack) {
    Node* const raw = new Node(1);
    // A new object starts at zero references, so this makes the count 1. Adopt adds none; building
    // a RefPtr from the raw pointer would give 2.
    raw->AddRef();  // the creator's reference
    RefPtr<Node> p = RefPtr<Node>::Adopt(raw);
    EXPECT_EQ(raw->RefCount(), 1);
    // Detach empties p without a release, so p's destructor does nothing and the caller must drop
    // the reference itself.
    Node* const back = p.Detach();
    EXPECT_EQ(back->RefCount(), 1);
    back->Release();
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(RefPtrTest, SelfAssignmentKeepsTheObject) {
    RefPtr<Node> p(new Node(1));
    RefPtr<Node>& alias = p;
    // The count goes from 1 to 2 and back to 1; releasing first would reach zero and delete the
    // node.
    p = alias;
    EXPECT_EQ(p->RefCount(), 1);
    // The pointer is taken out of p and put straight back. The old value is then null, so nothing
    // is released.
    p = std::move(alias);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->RefCount(), 1);
    p.Reset(p.Get());
    EXPECT_EQ(p->RefCount(), 1);
    EXPECT_EQ(g_destroyed, 0);
}

// The old pointee holds the only reference to the new one: releasing the old first would free the
// new object (and the RefPtr it is read from) before it is held.
TEST_F(RefPtrTest, AssignmentTakesTheNewReferenceBeforeReleasingTheOld) {
    {
        RefPtr<Node> p(new Node(1));
        p->child = RefPtr<Node>(new Node(2));
        // Node 2 goes to 2 references, then node 1 dies and its child member drops one, leaving 1.
        p = p->child;
        ASSERT_TRUE(p);
        EXPECT_EQ(p->value, 2);
        EXPECT_EQ(p->RefCount(), 1);
        EXPECT_EQ(g_destroyed, 1);
    }
    EXPECT_EQ(g_destroyed, 2);
    {
        RefPtr<Node> p(new Node(1));
        p->child = RefPtr<Node>(new Node(2));
        // The child is emptied before node 1 is released, so node 2 keeps its single reference
        // throughout.
        p = std::move(p->child);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->value, 2);
        EXPECT_EQ(p->RefCount(), 1);
    }
    // The counter runs on across the scopes: two nodes from each, so 2, 4 and then 6.
    EXPECT_EQ(g_destroyed, 4);
    {
        RefPtr<Node> p(new Node(1));
        p->child = RefPtr<Node>(new Node(2));
        p.Reset(p->child.Get());
        EXPECT_EQ(p->value, 2);
    }
    EXPECT_EQ(g_destroyed, 6);
}

TEST_F(RefPtrTest, LastReleaseRunsOnceAndStrayReleasesAreIgnored) {
    Recycled r;
    r.AddRef();
    r.AddRef();
    r.Release();
    EXPECT_EQ(r.lastReleases, 0);
    r.Release();
    EXPECT_EQ(r.lastReleases, 1);
    r.Release();  // no reference left to drop
    EXPECT_EQ(r.lastReleases, 1);
    EXPECT_EQ(r.RefCount(), 0);
}

TEST_F(RefPtrTest, CopiedObjectStartsWithoutReferences) {
    RefPtr<Node> p(new Node(3));
    Node copy(*p);
    EXPECT_EQ(copy.RefCount(), 0);
}

TEST(RefStringTest, AssignShareAndRelease) {
    RefString none;
    EXPECT_EQ(none.Text(), nullptr);
    RefString s("alpha");
    EXPECT_STREQ(s.Text(), "alpha");
    RefString t = s;
    EXPECT_EQ(t.Text(), s.Text()) << "copies share";
    EXPECT_EQ(s.ShareCount(), 2);
    // Assign gives t a text of its own and drops its share of the old one, so s falls from 2
    // holders to 1.
    t.Assign("beta");
    EXPECT_STREQ(s.Text(), "alpha");
    EXPECT_STREQ(t.Text(), "beta");
    EXPECT_EQ(s.ShareCount(), 1);
    s.Release();
    EXPECT_EQ(s.Text(), nullptr);
    t.Assign(nullptr);
    EXPECT_EQ(t.Text(), nullptr);
    // An empty text is still a text: its block holds only the terminator, while a null source
    // leaves no block at all.
    RefString empty("");
    ASSERT_NE(empty.Text(), nullptr);
    EXPECT_STREQ(empty.Text(), "");
}

TEST(RefStringTest, AssigningFromItsOwnTextOrLastHolderIsSafe) {
    RefString s("gamma");
    s.Assign(s.Text());  // the source lives in the text being replaced
    EXPECT_STREQ(s.Text(), "gamma");
    // Two characters from offset 1 of "gamma" give "am"; they are copied before the old block is
    // released.
    s.Assign(s.Text() + 1, 2);
    EXPECT_STREQ(s.Text(), "am");
    RefString& alias = s;
    s = alias;
    EXPECT_STREQ(s.Text(), "am");
    EXPECT_EQ(s.ShareCount(), 1);
    s = std::move(alias);
    EXPECT_STREQ(s.Text(), "am");
}

}  // namespace
}  // namespace tessera::platform::objects
