/*
 * Checks the widget classes: when a drop in life counts as a death, how life keeps to its bounds,
 * what the field and state saves hold byte by byte, and the fixed answers of the small queries.
 * The save tests write an object to a memory stream, read the bytes back in order and load them
 * into a second object, so a change to the order or width of a saved member shows up here. The
 * fixture supplies the type registry that the path body test relies on.
 */
#include "sim/units/widgets/widget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "object/agent_link.h"
#include "object/class_pool.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/ref_member_recorder.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "pathing/path_body.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/visuals/decal_marks_recorder.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

std::vector<std::uint8_t> Bytes(const MemoryStream& stream) {
    return std::vector<std::uint8_t>(stream.Data(), stream.Data() + stream.Length());
}

// An item that counts its deaths.
class DyingItem : public Item {
  public:
    void Die() override { ++deaths; }
    int deaths = 0;
};

using WidgetTest = testing::RegistryTest;

TEST(LifeDeath, OnlyAFallFromAboveTheThresholdCounts) {
    struct Case {
        Real oldLife, newLife;
        bool dies;
    };
    const Case cases[] = {
        {0.5f, 0.4004f, true},  // within the tolerance above 0.4
        {0.5f, 0.4f, true},    {0.5f, 0.0f, true},
        {0.5f, -1.0f, true},   {0.5f, 0.41f, false},  // 0.01 above: alive
        {0.3f, 0.1f, false},                          // was dead already
        {0.4f, 0.0f, false},                          // 0.4 itself is not above the threshold
        {0.4004f, 0.3f, true},                        // 0.4004 compares above 0.4
    };
    for (const Case& c : cases) {
        // The two sides are compared differently: the old life must be strictly above 0.4, so
        // 0.4004 qualifies, while the new life gets the tolerance, so the same 0.4004 counts as
        // fallen.
        EXPECT_EQ(IsLifeDeath(c.oldLife, c.newLife), c.dies) << c.oldLife << " -> " << c.newLife;
    }
}

TEST_F(WidgetTest, ItemLifeStoresZeroForNegativeAndDiesOnce) {
    DyingItem item;
    item.SetLife(1.0f);
    // The death is judged on the step from 1.0 down past 0.4. The repeat further down starts from
    // the stored 0, which is not above the threshold, so it adds no death.
    item.SetLife(-3.0f);
    EXPECT_EQ(item.GetLife(), 0.0f);
    EXPECT_EQ(item.deaths, 1);
    item.SetLife(-3.0f);
    EXPECT_EQ(item.deaths, 1);

    item.SetLife(0.5f);
    // 0.5 - 0.0996 is about 0.4004, still within the tolerance, so this is a second death. The
    // answer is the difference of the stored values, which rounding can set apart from the
    // argument.
    const Real change = item.AddLife(-0.0996f);
    EXPECT_EQ(change, item.GetLife() - 0.5f);
    EXPECT_EQ(item.deaths, 2);
}

TEST_F(WidgetTest, ItemStartsWithEmptyAbilitiesAndNoHolder) {
    const Item item;
    EXPECT_EQ(item.abilities.count, 3);
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(item.abilities[i], (AgentHandleField{-1, -1, 0}));
    EXPECT_EQ(item.holder, (AgentHandleField{-1, -1, 0}));
    EXPECT_EQ(item.selectionDecal, -1);
    EXPECT_EQ(item.highlightDecal, -1);
    EXPECT_EQ(item.charges, 0);
}

TEST_F(WidgetTest, NewBoundsClampTheCurrentLife) {
    Item item;
    item.SetLife(10.0f);
    item.SetLifeMaximum(4.0f);
    EXPECT_EQ(item.GetLife(), 4.0f);
    EXPECT_EQ(item.GetLifeMaximum(), 4.0f);
    // A minimum above the maximum of 4 still lifts the life: the bound set last wins.
    item.SetLifeMinimum(6.0f);
    EXPECT_EQ(item.GetLife(), 6.0f);
    EXPECT_EQ(item.GetLifeMinimum(), 6.0f);

    Destructable d;
    d.SetLifeMinimum(-2.0f);
    d.SetLife(-5.0f);  // no floor at zero here, only the bound
    EXPECT_EQ(d.GetLife(), -2.0f);
}

TEST_F(WidgetTest, DestructableFieldsCarryLifeWithBoundsClampedOnLoad) {
    // The record is read as flags, life, minimum, maximum. The bounds come after the value, so 80
    // can be cut to 50 only once the maximum has been read too.
    MemoryStream stream;
    stream.WriteUInt32(0x9);   // flags
    stream.WriteFloat(80.0f);  // value above the stored maximum
    stream.WriteFloat(0.0f);
    stream.WriteFloat(50.0f);
    Destructable d;
    d.LoadFields(stream);
    EXPECT_FALSE(stream.Failed());
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(d.Flags(), 0x9u);
    EXPECT_EQ(d.GetLife(), 50.0f);
    EXPECT_EQ(d.GetLifeMaximum(), 50.0f);
    EXPECT_EQ(d.CountFields(0), 2);

    d.typeRecord = 77;
    DumpSink sink;
    d.DumpFields(sink);
    EXPECT_NE(sink.Text().find("typeRecord: 77"), std::string::npos);
    EXPECT_EQ(sink.ItemCount(), 3);  // flags, typeRecord, life
}

TEST_F(WidgetTest, DecalsMarkOnlyTheDecalsTheWidgetHas) {
    testing::DecalMarksRecorder decals;
    const auto& marked = decals.marked;
    DecalWidget widget;
    widget.MarkDecals();
    EXPECT_TRUE(marked.empty());
    widget.highlightDecal = 4;
    widget.MarkDecals();
    EXPECT_EQ(marked, (std::vector<std::pair<std::int32_t, bool>>{{4, true}}));
}

// A timer member that is not running saves its target's index and serial, its flags and 0.
constexpr std::uint32_t kIdleTimerRecordSize = 4 + 4 + 4 + 4;

TEST_F(WidgetTest, StateSaveHasTheWidgetFormsAndLoadsBackWithoutTheHeightMark) {
    Destructable d;
    d.typeRecord = 0x01020304;
    d.seenMask = 0xA1A2;
    d.visibleMask = 0xB1B2;
    // The mark's own number is not saved, only whether there is one: 5 becomes a byte of 1.
    d.heightMark = 5;
    d.savedFlag = 1;
    d.heightMarkHeight = 2.5f;
    d.variation = 0x11;
    d.altModelShown = 0x22;
    d.height = -1.5f;
    d.pathingState = 0xCAFE;
    MemoryStream stream;
    d.SaveState(stream);

    // The tail after VisibleAgent's part: type record, the two masks, shape byte, height-mark
    // byte, flag byte, heightMarkHeight, then the destructable's bytes, Real and word, and its
    // idle timer's record (no target, flags, not pending).
    const std::uint32_t tailSize = 4 + 2 + 2 + 1 + 1 + 1 + 4 + 1 + 1 + 4 + 4 + kIdleTimerRecordSize;
    ASSERT_GE(stream.Length(), tailSize);
    // The tail is 25 bytes of widget and destructable members plus the timer's 16, 41 in all.
    // Counting from the end keeps the test independent of how long VisibleAgent's part in front
    // is.
    MemoryStream tail(stream.Data() + stream.Length() - tailSize, tailSize);
    EXPECT_EQ(tail.ReadUInt32(), 0x01020304u);
    EXPECT_EQ(tail.ReadUInt16(), 0xA1A2u);
    EXPECT_EQ(tail.ReadUInt16(), 0x01B2u) << "the players' bits, not the local view's";
    EXPECT_EQ(tail.ReadUInt8(), 0u);  // no shape list
    EXPECT_EQ(tail.ReadUInt8(), 1u);  // heightMark >= 0
    EXPECT_EQ(tail.ReadUInt8(), 1u);  // savedFlag
    EXPECT_EQ(tail.ReadFloat(), 2.5f);
    EXPECT_EQ(tail.ReadUInt8(), 0x11u);
    EXPECT_EQ(tail.ReadUInt8(), 0x22u);
    EXPECT_EQ(tail.ReadFloat(), -1.5f);
    EXPECT_EQ(tail.ReadUInt32(), 0xCAFEu);
    // The first word of the timer's record is its target's index, -1 for no target.
    EXPECT_EQ(tail.ReadInt32(), -1);

    // A widget that had a mark of its own before the load has none after it: the world's marks
    // are not saved.
    Destructable loaded;
    loaded.heightMark = 9;
    MemoryStream input(stream.Data(), stream.Length());
    loaded.LoadState(input);
    EXPECT_FALSE(input.Failed());
    EXPECT_TRUE(input.AtEnd());
    EXPECT_EQ(loaded.heightMark, kNoWidgetMark);
    EXPECT_EQ(loaded.savedFlag, 1);
    EXPECT_EQ(loaded.heightMarkHeight, 2.5f);
    EXPECT_EQ(loaded.seenMask, 0xA1A2u);
    EXPECT_EQ(loaded.pathingState, 0xCAFE);

    // Saved again, only the height-mark byte differs.
    MemoryStream again;
    loaded.SaveState(again);
    std::vector<std::uint8_t> expected = Bytes(stream);
    // Offset 9 in the tail: 4 bytes of type record, 2 + 2 of masks and 1 of shape byte come before
    // the height-mark byte. It goes from 1 to 0 because the loaded widget has no mark.
    expected[expected.size() - tailSize + 9] = 0;
    EXPECT_EQ(Bytes(again), expected);
}

TEST_F(WidgetTest, ATruncatedWidgetLoadFailsAndKeepsTheFieldsItDidNotReadWhole) {
    Destructable d;
    d.savedFlag = 1;
    d.heightMarkHeight = 2.5f;
    MemoryStream stream;
    d.SaveState(stream);
    // Cut inside heightMarkHeight and inside the destructable's part.
    for (const std::uint32_t cut : {12u + kIdleTimerRecordSize, 2u + kIdleTimerRecordSize}) {
        Destructable loaded;
        loaded.heightMarkHeight = 7.0f;
        loaded.pathingState = 3;
        // After heightMarkHeight come 1 + 1 + 4 + 4 bytes and the timer's 16, 26 in all. Cutting
        // 28 leaves 2 of that Real's 4 bytes; cutting 18 leaves 2 of the 4 bytes of pathingState.
        MemoryStream input(stream.Data(), stream.Length() - cut);
        loaded.LoadState(input);
        EXPECT_TRUE(input.Failed()) << cut;
        EXPECT_EQ(loaded.pathingState, 3) << cut;
        if (cut == 12u + kIdleTimerRecordSize) {
            EXPECT_EQ(loaded.heightMarkHeight, 7.0f);
            // The saved flag byte of 1 lies whole in front of the cut, yet the flag stays 0: it is
            // not taken when the Real behind it fails.
            EXPECT_EQ(loaded.savedFlag, 0);
        }
    }
}

// Objects made in memory that held another object before save what a first object saves: every
// saved field starts from a constructed value, never from what the memory held.
template <typename T>
void ExpectReusedMemorySavesLikeNew() {
    using Pool = ClassPool<T, 1>;
    Agent* const first = Pool::Create();
    ASSERT_NE(first, nullptr);
    MemoryStream fresh;
    first->SaveState(fresh);
    // The first object goes back to the pool before the raw block is taken, so that its memory is
    // free to be handed out again.
    Pool::Destroy(first);

    // Leave garbage where the next object will be built.
    void* const raw = Pool::Pool().Alloc(0, T::kClassName, -2);
    ASSERT_NE(raw, nullptr);
    // A non-zero pattern makes a saved member that construction leaves unset differ from the first
    // save. It is written while the block is held, before Free gives it back to the pool.
    std::memset(raw, 0xA5, sizeof(T));
    Pool::Pool().Free(raw, nullptr, 0);

    Agent* const second = Pool::Create();
    ASSERT_NE(second, nullptr);
    MemoryStream reused;
    second->SaveState(reused);
    EXPECT_EQ(Bytes(reused), Bytes(fresh)) << T::kClassName;
    Pool::Destroy(second);
    Pool::Teardown();
}

TEST_F(WidgetTest, FurtherQueriesKeepTheirAnswers) {
    Item item;
    Destructable destructable;
    DecalWidget decal;
    Widget* const widgets[] = {&decal, &item, &destructable};
    for (Widget* const w : widgets) {
        w->heightMarkHeight = 2.5f;
        EXPECT_EQ(w->GetWidgetReal(), 2.5f) << w->GetClassName();
        EXPECT_EQ(w->RealQueryOne(), 1.0f);
        EXPECT_EQ(w->QueryMinusOne(), -1);
        EXPECT_EQ(w->QueryZero(), 0);
        w->EmptyOperationA();
        w->EmptyOperationB();
    }
    EXPECT_EQ(decal.DecalQueryZero(), 0);
    EXPECT_EQ(item.ForwardItemQuery(), 0);
    EXPECT_EQ(item.ItemQueryZero(), 0);
    EXPECT_EQ(destructable.QueryOne(), 1);
    EXPECT_EQ(destructable.ReadTypeClassValue(), 0u);
}

TEST_F(WidgetTest, CollisionMaskGoesToThePositionsBody) {
    Widget bare;
    bare.SetPositionCollisionMask(0xFF);  // no position: nothing to reach

    Item item;
    Agent* const owner = CreateAgent(testing::Probe::kTypeCode);
    PathBody* const body = CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(owner), true);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->collisionShape, nullptr);
    item.position.SetFromBody(body);
    // Other bits are set in the flag word first; the mask read back must still be exactly 0x12.
    body->collisionShape->SetFlagWord(0x7E000000u | Shape::kCreatedBit);

    Widget& asWidget = item;
    asWidget.SetPositionCollisionMask(0x12);
    EXPECT_EQ(item.position.GetCollisionMask(), 0x12u);
    EXPECT_EQ(asWidget.PositionPoint(), &item.position);

    Destructable destructable;
    EXPECT_EQ(static_cast<Widget&>(destructable).PositionPoint(), &destructable.position);
}

TEST_F(WidgetTest, UnsetFieldsStartAtZero) {
    // Each class is tried by itself, bases included, because a derived constructor could cover up
    // a member that its base leaves unset.
    ExpectReusedMemorySavesLikeNew<VisibleAgent>();
    ExpectReusedMemorySavesLikeNew<Widget>();
    ExpectReusedMemorySavesLikeNew<DecalWidget>();
    ExpectReusedMemorySavesLikeNew<Item>();
    ExpectReusedMemorySavesLikeNew<Destructable>();
}

TEST_F(WidgetTest, DestructableNumbersItsPositionAfterItsBases) {
    Destructable d;
    testing::ExpectNumbering(d, {{&d.position, RefMemberKind::kPosition, {0, 0, 0}}});
}

}  // namespace

}  // namespace tessera
