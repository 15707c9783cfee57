/*
 * Checks order, back pointers and reference counts of attachment lists with a small attachable
 * type that counts its live instances. Each test hands its own counter to its pieces, so a
 * destroyed piece shows as a lower count. An attached piece that a RefPtr also holds has a count
 * of 2; one known only by a bare pointer lives as long as its list keeps it.
 */
#include "base/attachment_list.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

using platform::objects::RefPtr;

class Piece final : public Attachable {
  public:
    Piece(char name, int* live) : name(name), live_(live) { ++*live_; }
    const char name;

  private:
    // Private, so a test cannot delete a piece directly; it goes when its last reference does.
    ~Piece() override { --*live_; }
    int* live_;
};

std::string Order(const AttachmentList& list) {
    std::string out;
    // The cast holds because these tests attach nothing but Piece objects.
    for (const AttachmentNode* node : list) out += static_cast<const Piece*>(node->item.Get())->name;
    return out;
}

TEST(AttachmentListTest, PrioritiesAscendNewestFirstAmongEquals) {
    int live = 0;
    RefPtr<Piece> a(new Piece('a', &live)), b(new Piece('b', &live)), c(new Piece('c', &live)),
        d(new Piece('d', &live));
    AttachmentList list;
    SetAttachmentOwner(a.Get(), &list, 2.0f);
    SetAttachmentOwner(b.Get(), &list, 1.0f);
    SetAttachmentOwner(c.Get(), &list, 3.0f);
    // Ties with b at 1.0 and goes in front of it, which gives d, b, a, c.
    SetAttachmentOwner(d.Get(), &list, 1.0f);
    EXPECT_EQ(Order(list), "dbac");
    EXPECT_EQ(a->Owner(), &list);
    EXPECT_EQ(a->RefCount(), 2);
    EXPECT_EQ(list.Find(c.Get())->priority, 3.0f);

    SetAttachmentOwner(a.Get(), &list, 0.5f);  // re-attached: moves to its new place
    EXPECT_EQ(Order(list), "adbc");
    // One reference from `a` and one from the new node: the move released the old node's.
    EXPECT_EQ(a->RefCount(), 2);

    SetAttachmentOwner(d.Get(), nullptr, 0.0f);
    EXPECT_EQ(Order(list), "abc");
    EXPECT_EQ(d->Owner(), nullptr);
    EXPECT_EQ(d->RefCount(), 1);
}

TEST(AttachmentListTest, RemovingWhatIsNotAttachedDoesNothing) {
    int live = 0;
    RefPtr<Piece> a(new Piece('a', &live)), loose(new Piece('l', &live));
    AttachmentList list, other;
    SetAttachmentOwner(a.Get(), &list, 1.0f);
    list.Remove(loose.Get());
    // The item is attached, but to the first list: `other` finds no node for it and must leave its
    // owner pointer alone.
    other.Remove(a.Get());
    EXPECT_EQ(Order(list), "a");
    EXPECT_EQ(a->Owner(), &list);
    EXPECT_EQ(loose->RefCount(), 1);
}

TEST(AttachmentListTest, ListHoldingTheLastReferenceCanMoveTheItem) {
    int live = 0;
    AttachmentList first, second;
    Piece* piece = new Piece('p', &live);
    SetAttachmentOwner(piece, &first, 1.0f);
    ASSERT_EQ(piece->RefCount(), 1);  // only the list holds it

    // Leaving `first` drops the reference that kept the piece alive; it survives because
    // SetAttachmentOwner holds one of its own during the move.
    SetAttachmentOwner(piece, &second, 2.0f);
    EXPECT_EQ(live, 1);
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(Order(second), "p");
    EXPECT_EQ(piece->Owner(), &second);

    second.Remove(piece);  // the last reference: the piece goes
    EXPECT_EQ(live, 0);
}

TEST(AttachmentListTest, DestroyedListDetachesAndReleases) {
    int live = 0;
    RefPtr<Piece> kept(new Piece('k', &live));
    {
        AttachmentList list;
        SetAttachmentOwner(kept.Get(), &list, 1.0f);
        // Nothing else holds this piece, so it dies with the list, while the other lives on
        // through `kept`.
        SetAttachmentOwner(new Piece('x', &live), &list, 1.0f);
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 1);
    EXPECT_EQ(kept->Owner(), nullptr);
    EXPECT_EQ(kept->RefCount(), 1);
}

}  // namespace
}  // namespace tessera
