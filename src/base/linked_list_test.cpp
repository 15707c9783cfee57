/*
 * Checks an intrusive list through elements that carry two hooks, one for each tag type. The
 * elements are locals of the test, and the lists link them where they stand, so an element's
 * address is also its identity. A test changes the links and then compares the order, read as a
 * string of one-letter names. Several tests also read the order backwards, because the forward and
 * backward links can go wrong separately. Unlinking needs just the element, while inserting goes
 * through a list object.
 */
#include "base/linked_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tessera {
namespace {

// The tags are declared without a definition because they serve as template arguments that tell
// the two ListHook bases apart.
struct ByAge;
struct ByName;

struct Item : ListHook<ByAge>, ListHook<ByName> {
    explicit Item(char n) : name(n) {}
    char name;
};

using AgeList = LinkedList<Item, ByAge>;
using NameList = LinkedList<Item, ByName>;

template <typename List>
std::string Names(const List& list) {
    std::string out;
    for (const Item* item : list) out += item->name;
    return out;
}

// Follows the backward links from the last element, so a wrong one shows up even where the forward
// order is right. The loop ends because Prev gives null before the first element.
std::string NamesBackwards(const AgeList& list) {
    std::string out;
    for (Item* item = list.Last(); item != nullptr; item = list.Prev(item)) out += item->name;
    return out;
}

TEST(LinkedListTest, InsertPlacesRelativeToReferenceOrEnds) {
    struct Case {
        ListInsert mode;
        int reference;  // index into a, b, c or -1 for none
        const char* expected;
    };
    // Without a reference the head stands in for it: after the head is the front ("xabc"), before
    // it is the back ("abcx").
    const Case cases[] = {
        {ListInsert::kAfter, -1, "xabc"}, {ListInsert::kBefore, -1, "abcx"}, {ListInsert::kAfter, 0, "axbc"},
        {ListInsert::kBefore, 0, "xabc"}, {ListInsert::kAfter, 2, "abcx"},   {ListInsert::kBefore, 2, "abxc"},
    };
    for (const Case& c : cases) {
        Item items[] = {Item('a'), Item('b'), Item('c')};
        Item x('x');
        AgeList list;
        for (Item& item : items) list.PushBack(&item);
        list.Insert(&x, c.reference < 0 ? nullptr : &items[c.reference], c.mode);
        EXPECT_EQ(Names(list), c.expected) << "reference " << c.reference;
        std::string backwards(c.expected);
        // The backward walk must give the mirror image: "axbc" has to read "cbxa".
        EXPECT_EQ(NamesBackwards(list), std::string(backwards.rbegin(), backwards.rend()));
    }
}

TEST(LinkedListTest, InsertingALinkedElementMovesIt) {
    Item a('a'), b('b'), c('c');
    AgeList list;
    list.PushBack(&a);
    list.PushBack(&b);
    list.PushBack(&c);
    // a is still linked at the front here. The insertion has to take it out first, so "abc"
    // becomes "bca" and a doesn't appear twice.
    list.PushBack(&a);
    EXPECT_EQ(Names(list), "bca");
    list.Insert(&c, &b, ListInsert::kBefore);
    EXPECT_EQ(Names(list), "cba");

    // From one list into another of the same kind.
    AgeList other;
    // b leaves the first list although that list isn't named in the call.
    other.PushFront(&b);
    EXPECT_EQ(Names(list), "ca");
    EXPECT_EQ(Names(other), "b");
}

TEST(LinkedListTest, UnlinkNeedsNoListAndIgnoresUnlinkedElements) {
    Item a('a'), b('b'), c('c'), loose('l');
    AgeList list;
    list.PushBack(&a);
    list.PushBack(&b);
    list.PushBack(&c);

    AgeList::Unlink(&b);
    EXPECT_FALSE(AgeList::IsLinked(&b));
    EXPECT_EQ(Names(list), "ac");
    // b is already out and loose was never in a list. Both calls must leave the neighbours a and c
    // joined.
    AgeList::Unlink(&b);
    AgeList::Unlink(&loose);
    EXPECT_EQ(Names(list), "ac");

    AgeList::Unlink(&c);  // the last one: its successor is the list head
    AgeList::Unlink(&a);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
}

TEST(LinkedListTest, EachHookIsItsOwnList) {
    Item a('a'), b('b');
    AgeList ages;
    NameList names;
    ages.PushBack(&a);
    ages.PushBack(&b);
    names.PushBack(&b);
    names.PushBack(&a);
    // Takes a out through its ByAge hook; the ByName links stay, so names still reads "ba".
    AgeList::Unlink(&a);
    EXPECT_EQ(Names(ages), "b");
    EXPECT_EQ(Names(names), "ba");
}

TEST(LinkedListTest, DestroyingTheHeadUnlinksAndDestroyingAnElementLeaves) {
    Item a('a'), b('b');
    {
        AgeList list;
        list.PushBack(&a);
        list.PushBack(&b);
        {
            // gone dies while still linked between a and b. Its destruction must join the two
            // again, or the list would lead into dead stack storage.
            Item gone('g');
            list.Insert(&gone, &a, ListInsert::kAfter);
            EXPECT_EQ(Names(list), "agb");
        }
        EXPECT_EQ(Names(list), "ab");
    }
    // a and b outlive the list that held them, so their hooks must not go on pointing at the
    // destroyed head.
    EXPECT_FALSE(AgeList::IsLinked(&a));
    EXPECT_FALSE(AgeList::IsLinked(&b));
}

TEST(LinkedListTest, CurrentElementMayLeaveDuringIteration) {
    Item items[] = {Item('a'), Item('b'), Item('c'), Item('d'), Item('e'), Item('f')};
    AgeList list;
    for (Item& item : items) list.PushBack(&item);
    std::string seen;
    for (Item* item : list) {
        seen += item->name;
        // a, c and e (offsets 0, 2 and 4) leave while the loop stands on them. The walk must still
        // reach the element that followed, which is why seen holds six letters.
        if ((item->name - 'a') % 2 == 0) AgeList::Unlink(item);
    }
    EXPECT_EQ(seen, "abcdef");
    EXPECT_EQ(Names(list), "bdf");
}

TEST(LinkedListTest, MovedHeadKeepsItsElements) {
    Item a('a'), b('b');
    AgeList first;
    first.PushBack(&a);
    first.PushBack(&b);
    AgeList second(std::move(first));
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(Names(second), "ab");
    AgeList::Unlink(&b);  // the moved head is the ring's terminator now
    EXPECT_EQ(Names(second), "a");
    AgeList third;
    third = std::move(second);
    EXPECT_EQ(Names(third), "a");
    EXPECT_EQ(third.PopFront(), &a);
    EXPECT_TRUE(third.IsEmpty());
}

TEST(LinkedListTest, SpliceAppendsWholeListsAndTakeEachHandsOutUnlinkedElements) {
    Item a('a'), b('b'), c('c'), d('d');
    AgeList front;
    AgeList back;
    AgeList empty;
    front.PushBack(&a);
    front.PushBack(&b);
    back.PushBack(&c);
    back.PushBack(&d);
    // An empty source and the list itself as source must both change nothing; only the middle call
    // brings in c and d.
    front.SpliceBack(empty);
    front.SpliceBack(back);
    front.SpliceBack(front);
    EXPECT_EQ(Names(front), "abcd");
    EXPECT_EQ(NamesBackwards(front), "dcba");
    EXPECT_TRUE(back.IsEmpty());
    empty.SpliceBack(front);
    EXPECT_EQ(Names(empty), "abcd");
    EXPECT_TRUE(front.IsEmpty());

    // Every second element goes to another list as it comes; the rest stay unlinked.
    std::string order;
    bool keep = true;
    empty.TakeEach([&](Item* item) {
        order += item->name;
        EXPECT_FALSE(AgeList::IsLinked(item));
        // The element is already unlinked, so the callback may link it elsewhere. a and c are
        // kept, and pushing each to the front gives "ca".
        if (keep) back.PushFront(item);
        keep = !keep;
    });
    EXPECT_EQ(order, "abcd");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(Names(back), "ca");
    EXPECT_EQ(NamesBackwards(back), "ac");
    EXPECT_FALSE(AgeList::IsLinked(&b));
}

}  // namespace
}  // namespace tessera
