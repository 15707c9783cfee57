/*
 * Checks a unit's construction defaults, the exact bytes of its saved state, the load of whole,
 * altered and cut records, and its rules for life, orders, ownership and decals. Every test runs
 * on a fixture that builds the type registry first and removes the recorded agents before tearing
 * it down. The save tests fill a unit with telling values through FillDistinct and compare its
 * bytes with a record that Expected writes by hand. The load tests start from such saved bytes. A
 * change to the saved layout therefore has to be followed in the fill, in the handwritten record
 * and in the offset worked out for the animation tag count.
 */
#include "sim/units/core/unit.h"
#include "sim/units/widgets/widget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "object/classes/agent_class_table.h"
#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "sim/units/lifecycle/unit_owned_agent.h"
#include "sim/units/visuals/decal_marks_recorder.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;

using testing::StreamBytes;

// Units come from NewUnit and are removed by the fixture, so a test must not delete them itself.
struct UnitTest : ::testing::Test {
    void SetUp() override {
        // The registry has to exist before the classes are bound and registered. A failed
        // assertion here keeps the test body from running, but TearDown still runs.
        CreateTypeRegistry();
        ASSERT_TRUE(testing::BindTestClasses());
        RegisterAgentClasses();
    }
    void TearDown() override {
        // By handle: what hung under a unit went with it.
        std::vector<ObjectHandle> handles;
        // All handles are read before the first removal, since removing one agent may free another
        // one in the list and leave its pointer dangling.
        for (const Agent* agent : made) handles.push_back(agent->Handle());
        for (const ObjectHandle handle : handles) RemoveAgent(ResolveHandle(handle));
        // The registry goes only after the agents, which were created through it.
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }
    Unit* NewUnit() {
        Agent* const agent = CreateAgent(kUnitCode);
        // Recorded before the cast, so the agent is cleaned up even if it turns out not to be a
        // Unit and the caller gets null.
        made.push_back(agent);
        return dynamic_cast<Unit*>(agent);
    }
    // Agents are removed in the order they were added. A test that calls CreateAgent itself has to
    // add the result here.
    std::vector<Agent*> made;
};

template <typename Kind>
RefPtr<Kind> RefWithHandle(std::int32_t index, std::int32_t serial) {
    // The handle is made up and need not name a live agent; a save only needs the two numbers to
    // write.
    RefPtr<Kind> ref(new Kind());
    ref->SetHandle({index, serial});
    return ref;
}

// Field(200) gives index 200, serial 201 and extra 202. The bases in use lie 10 apart, so no two
// handles share a number and swapped parts show up in the bytes.
AgentHandleField Field(std::int32_t base) {
    return AgentHandleField{base, base + 1, base + 2};
}

// Gives every saved field of the unit its own value, so that a field saved out of place shows.
void FillDistinct(Unit& u, Unit& linked) {
    u.flags = 0x11;
    u.colourIndex = 0x12;
    u.typeRecord = 0x13;
    u.seenMask = 0x14;
    u.visibleMask = 0x15;
    u.heightMark = 2;
    u.savedFlag = 7;
    u.heightMarkHeight = 1.25f;
    u.decalWord = 3;
    u.holdCounter = 100;
    u.ownerIndex = 5;
    u.unitFlags = 0x10100;
    u.countFlags = 101;
    u.lifeWatchRef = RefWithHandle<ListenerRef>(40, 41);
    u.lifeRegenRate.SetValue(2.5f);
    u.lifeListener = RefWithHandle<ThresholdListenerRef>(42, 43);
    u.manaRegenRate.SetValue(3.5f);
    u.valueMemberC.SetValue(4.5f);
    u.manaRegenRef = RefWithHandle<ThresholdListenerRef>(44, 45);
    u.armor.SetValue(5.5f);
    u.armorType = 102;
    u.hideCount = 2;
    u.stateWordB = 103;
    u.sightWord = 0x1234;
    u.sightRampRef = RefWithHandle<ThresholdListenerRef>(46, 47);
    u.fadeCount = 3;
    u.fadeRampRef = RefWithHandle<ThresholdListenerRef>(48, 49);
    u.fadeEndRef = RefWithHandle<ListenerRef>(50, 51);
    u.detection = Field(200);
    u.share = Field(210);
    u.shareMaskCache = -4;
    u.tintStateA = 105;
    u.tintStateB = 106;
    u.taskTop = Field(220);
    u.animationKind = 107;
    u.orderLock = 1;
    u.currentOrder = Field(230);
    u.lastOrder = Field(240);
    u.disableCount = {1, 2, 3, 4};
    u.abilityPauseCount = 108;
    u.buffPauseCount = 109;
    u.abilityList = Field(250);
    u.attackAbility = Field(260);
    u.moveAbility = Field(270);
    u.heroAbility = Field(280);
    u.buildAbility = Field(290);
    u.movementType = 110;
    u.heightLockCount = 111;
    // InitBounds takes the bounds by address, so they need named variables. The value 6.5 lies
    // between them, and so the test does not depend on what happens to a value out of range.
    const Real lo = -10.0f;
    const Real hi = 10.0f;
    u.flyHeightMember.InitBounds(&lo, &hi);
    u.flyHeightMember.SetValue(6.5f);
    u.heightRampRef = RefWithHandle<ThresholdListenerRef>(52, 53);
    u.baseValue = 7.5f;
    u.baseVector = {8.5f, 9.5f, 10.5f};
    u.orderItem = {112, 113};
    u.interfaceBits = 114;
    u.classBits = 115;
    u.killer = Field(300);
    // Deliberately neither 0 nor 1: the record holds this flag as a single byte of 1, and a load
    // gives back 1 instead of 9.
    u.secondDecalAllowed = 9;
    u.secondDecalShown = 0;
    // Bits 0 and 3 are set because the record keeps bit 0 apart from the rest: 0x8 is written
    // later on its own, and a load has to join the two into 0x9 again.
    u.statusWord = 0x9;
    u.attachOffset = {11.5f, 12.5f, 13.5f};
    // This one needs a real unit, since the load test expects the link to lead back to the same
    // object.
    u.linkedUnit.Assign(&linked);
    u.ownColor = 119;
    u.animTagCount = 4;
    u.animTags = {60, 61, 62, 63, 64, 65};
    u.animSpeedA = 14.5f;
    u.animSpeedB = 15.5f;
    u.aiRecord = Field(310);
    u.revealMarker = Field(320);
    u.poolAllowance = 21.5f;
    u.poolBonus = 22.5f;
    u.noticeCount = 23;
}

// The unit's record written out by hand, item by item, from the unit's layout.
class Expected {
  public:
    void U32(std::uint32_t v) { s.WriteUInt32(v); }
    void I32(std::int32_t v) { s.WriteInt32(v); }
    void U16(std::uint16_t v) { s.WriteUInt16(v); }
    void U8(std::uint8_t v) { s.WriteUInt8(v); }
    void F(float v) { s.WriteFloat(v); }
    // Handle fields take three words in the record, 12 bytes, with the extra word last.
    void Handle(const AgentHandleField& h) {
        I32(h.index);
        I32(h.serial);
        I32(h.extra);
    }
    // Watcher references and the linked unit take only index and serial, 8 bytes, with no extra
    // word.
    void Pair(std::int32_t index, std::int32_t serial) {
        I32(index);
        I32(serial);
    }
    // Uses the timer's own Save, so the test checks where a timer stands in the record but not how
    // its inside is laid out.
    void Timer(const TimerMember& timer) { timer.Save(s); }
    MemoryStream s;
};

TEST_F(UnitTest, FreshUnitHasItsConstructionDefaults) {
    Unit* const u = NewUnit();
    ASSERT_NE(u, nullptr);
    // One tag counts from the start although all six slots are zero. The capacity of 6 is also the
    // limit that a loaded count is held to.
    EXPECT_EQ(u->animTagCount, 1);
    EXPECT_EQ(u->animTagCapacity, 6);
    // An empty handle is -1, -1 with an extra word of 0, not all zeros.
    const AgentHandleField empty{-1, -1, 0};
    for (const AgentHandleField* slot : {&u->abilityList, &u->attackAbility, &u->moveAbility, &u->heroAbility,
                                         &u->buildAbility, &u->taskTop, &u->currentOrder, &u->lastOrder,
                                         &u->detection, &u->share, &u->aiRecord, &u->attacker, &u->killer}) {
        EXPECT_EQ(*slot, empty);
    }
    const std::array<std::array<float, 3>, 3> identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    EXPECT_EQ(u->orientation, identity);
    EXPECT_EQ(u->attachOffset, (std::array<float, 3>{}));
    EXPECT_FALSE(u->linkedUnit);
    EXPECT_EQ(u->selectionDecal, -1);
    EXPECT_EQ(u->highlightDecal, -1);
    EXPECT_EQ(u->ownSelectionCircle, -1);
    EXPECT_EQ(u->indicatorDecal, -1);
    EXPECT_EQ(u->otherPlayerCircle, -1);
    EXPECT_EQ(u->typeSplat, -1);
    EXPECT_EQ(u->typeInterfaceWord, -1);
    EXPECT_EQ(u->statusWord, 0u);
    EXPECT_EQ(u->secondDecalAllowed, 0u);
    EXPECT_EQ(u->flyHeightMember.Value(), 0.0f);
    // lowest() is the most negative value, while min() would be the smallest positive one. With
    // these bounds no finite height is out of range until InitBounds narrows them.
    EXPECT_EQ(u->flyHeightMember.Minimum(), std::numeric_limits<Real>::lowest());
    EXPECT_EQ(u->flyHeightMember.Maximum(), std::numeric_limits<Real>::max());
    EXPECT_EQ(u->lifeWatchRef.Get(), nullptr);
    EXPECT_EQ(u->life.Handle(), kNoHandle);
    // Saved fields that construction gives no value start at zero.
    EXPECT_EQ(u->baseValue, 0.0f);
    EXPECT_EQ(u->secondDecalShown, 0u);
    EXPECT_EQ(u->animSpeedA, 0.0f);
    EXPECT_EQ(u->animSpeedB, 0.0f);
    for (const std::uint32_t tag : u->animTags) EXPECT_EQ(tag, 0u);
    // The field block is the game agent's flags word.
    EXPECT_EQ(u->CountFields(0), 1);
    EXPECT_EQ(u->OwnerPlayerIndex(), 0);
}

// The units have different addresses and handles, so a saved field left uninitialised, or one that
// depends on the unit's identity, can make the bytes differ.
TEST_F(UnitTest, TwoFreshUnitsSaveTheSameBytes) {
    MemoryStream a;
    MemoryStream b;
    NewUnit()->SaveState(a);
    NewUnit()->SaveState(b);
    EXPECT_EQ(StreamBytes(a), StreamBytes(b));
}

TEST_F(UnitTest, StateSaveWritesEveryFieldInItsListedOrder) {
    Unit* const linked = NewUnit();
    Unit* const u = NewUnit();
    ASSERT_NE(u, nullptr);
    FillDistinct(*u, *linked);
    // These five are not part of FillDistinct. They appear together near the end of the record,
    // after the status word.
    u->facing = 1.5f;
    u->platformHeight = 20.5f;
    u->raisedSurfaceEntry = 7;
    u->playerBits = 0xABC;
    u->heightCache = {16.5f, 17.5f, 18.5f};
    MemoryStream saved;
    u->SaveState(saved);

    Expected e;
    // Field block, listener table, the five engine event blocks, the 1,024 order-id blocks.
    e.U32(0x11);
    e.U32(0);
    // One zero word for each of 1,029 blocks, as nothing listens to this unit. With the two words
    // before them that makes 4,124 bytes ahead of the unit's visible part.
    for (int i = 0; i < 5 + 1024; ++i) e.U32(0);
    // Visible agent (no model hooks), widget, decal widget.
    e.U32(0x12);
    e.U32(0x13);
    e.U16(0x14);
    e.U16(0x15);
    e.U8(0);
    e.U8(1);
    e.U8(1);
    e.F(1.25f);
    e.U8(1);
    // The 37 unit event blocks.
    for (int i = 0; i < 0x80259 - 0x80234; ++i) e.U32(0);
    e.Timer(u->helpTimer);
    e.Handle(Field(200));
    e.Handle(Field(210));
    e.I32(-4);
    e.Pair(46, 47);
    e.U16(0x1234);
    e.Handle(Field(220));
    e.Timer(u->timerC);
    e.Handle(Field(230));
    e.Handle(Field(240));
    // The ability list and the four dedicated slots come first, then the killer (300) and the AI
    // record (310). The attacker has no place in the record, although construction sets it as
    // well.
    for (const std::int32_t base : {250, 260, 270, 280, 290, 300, 310}) e.Handle(Field(base));
    // Life watch and life regeneration rate; life regeneration and mana regeneration rate; mana
    // regeneration, armor and the third value.
    e.Pair(40, 41);
    e.F(2.5f);
    e.Pair(42, 43);
    e.F(3.5f);
    e.Pair(44, 45);
    e.F(5.5f);
    e.F(4.5f);
    // In order: owner, unit flags, countFlags, hide count, stateWordB, hold counter, fade count,
    // the two tint states and the order lock. This is not the order in which FillDistinct sets
    // them.
    for (const std::uint32_t v : {5u, 0x10100u, 101u, 2u, 103u, 100u, 3u, 105u, 106u, 1u}) e.U32(v);
    for (const std::uint32_t v : {1u, 2u, 3u, 4u}) e.U32(v);
    // Ability and buff pause counts, animation kind, movement type and height lock count.
    for (const std::uint32_t v : {108u, 109u, 107u, 110u, 111u}) e.U32(v);
    // The height member writes its value first, then its minimum and maximum.
    e.F(6.5f);
    e.F(-10.0f);
    e.F(10.0f);
    // Interface bits, class bits, armor type and the two words of the order item.
    for (const std::uint32_t v : {114u, 115u, 102u, 112u, 113u}) e.U32(v);
    e.Pair(48, 49);
    e.Pair(50, 51);
    e.Pair(52, 53);
    for (const float v : {7.5f, 8.5f, 9.5f, 10.5f}) e.F(v);
    e.U8(1);
    e.U8(0);
    for (const float v : {11.5f, 12.5f, 13.5f}) e.F(v);
    // The handle is read from the live unit, because its numbers are given out at run time.
    e.Pair(linked->Handle().index, linked->Handle().serial);
    e.U8(1);
    e.U32(119);
    e.I32(4);
    for (const std::uint32_t v : {60u, 61u, 62u, 63u, 64u, 65u}) e.U32(v);
    e.F(14.5f);
    e.F(15.5f);
    // The status word without its bit 0, then what placement and type gave it.
    e.U32(0x8);
    e.F(1.5f);
    e.F(20.5f);
    e.I32(7);
    e.U16(0xABC);
    for (const float v : {16.5f, 17.5f, 18.5f}) e.F(v);
    // The reveal marker, which a later reveal extends.
    e.Handle(Field(320));
    // The pool's allowance and bonus, and the notice counter.
    e.F(21.5f);
    e.F(22.5f);
    e.U32(23);

    // Comparing whole byte vectors also catches a missing or extra item at the end, not just a
    // wrong value.
    EXPECT_EQ(StreamBytes(saved), StreamBytes(e.s));
}

TEST_F(UnitTest, LoadRestoresTheSavedUnit) {
    Unit* const linked = NewUnit();
    Unit* const u = NewUnit();
    FillDistinct(*u, *linked);
    MemoryStream saved;
    u->SaveState(saved);

    Unit* const back = NewUnit();
    MemoryStream in(saved.Data(), saved.Length());
    back->LoadState(in);
    ASSERT_FALSE(in.Failed());
    // Nothing may be left over: the load has to read exactly as many bytes as the save wrote.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(back->linkedUnit.Get(), linked);
    EXPECT_EQ(back->abilityList, Field(250));
    EXPECT_EQ(back->revealMarker, Field(320));
    EXPECT_EQ(back->poolBonus, 22.5f);
    EXPECT_EQ(back->noticeCount, 23u);
    EXPECT_EQ(back->animTagCount, 4);
    EXPECT_EQ(back->ownerIndex, 5);
    EXPECT_EQ(back->flyHeightMember.Minimum(), -10.0f);
    // The status word comes back whole; flag words come back as 0 or 1.
    EXPECT_EQ(back->statusWord, 0x9u);
    EXPECT_EQ(back->secondDecalAllowed, 1u);
    // The stored watcher handles name nothing live here: the references are made, but empty.
    ASSERT_NE(back->lifeWatchRef.Get(), nullptr);
    EXPECT_EQ(back->lifeWatchRef->Handle(), kNoHandle);

    // A second save differs from the first only where the load normalised values.
    u->secondDecalAllowed = 1;
    // A loaded widget has no height mark until one is laid again.
    EXPECT_EQ(back->heightMark, kNoWidgetMark);
    // The filled unit is brought to the state the load produced, so that any difference left is a
    // field lost on the way.
    u->heightMark = kNoWidgetMark;
    for (auto* ref :
         {static_cast<HandleRef*>(u->lifeWatchRef.Get()), static_cast<HandleRef*>(u->lifeListener.Get()),
          static_cast<HandleRef*>(u->manaRegenRef.Get()), static_cast<HandleRef*>(u->sightRampRef.Get()),
          static_cast<HandleRef*>(u->fadeRampRef.Get()), static_cast<HandleRef*>(u->fadeEndRef.Get()),
          static_cast<HandleRef*>(u->heightRampRef.Get())}) {
        // The made-up handles of the filled unit are cleared to match the empty references of the
        // loaded one.
        ref->SetHandle(kNoHandle);
    }
    MemoryStream first;
    MemoryStream second;
    u->SaveState(first);
    back->SaveState(second);
    // Covers the saved fields that have no expectation of their own above.
    EXPECT_EQ(StreamBytes(first), StreamBytes(second));
}

TEST_F(UnitTest, AnimationTagCountBeyondItsCapacityFailsTheLoad) {
    Unit* const u = NewUnit();
    MemoryStream saved;
    u->SaveState(saved);
    // The count sits before the six tags, the two floats, the 30 bytes of the status word's
    // rest and what placement and type gave the unit, the reveal marker's handle and the pool's
    // three words.
    const std::uint32_t countAt = saved.Length() - 4 * 6 - 8 - 30 - 12 - 12 - 4;
    struct Case {
        std::int32_t count;
        bool loads;
    };
    for (const Case c :
         {Case{0, true}, Case{6, true}, Case{7, false}, Case{-1, false}, Case{1 << 30, false}}) {
        ASSERT_TRUE(saved.PatchUInt32(countAt, static_cast<std::uint32_t>(c.count)));
        Unit* const back = NewUnit();
        MemoryStream in(saved.Data(), saved.Length());
        back->LoadState(in);
        EXPECT_EQ(!in.Failed(), c.loads) << c.count;
        // A refused count must not reach the unit, which keeps the 1 it was constructed with.
        EXPECT_EQ(back->animTagCount, c.loads ? c.count : 1) << c.count;
    }
}

TEST_F(UnitTest, CutRecordsFailTheLoad) {
    Unit* const linked = NewUnit();
    Unit* const u = NewUnit();
    FillDistinct(*u, *linked);
    MemoryStream saved;
    u->SaveState(saved);
    // Every cut in the unit's own part, and a few in the parts below it.
    std::vector<std::uint32_t> cuts = {0, 3, 4, 100, 4000};
    // Goes up to one byte short of the whole record; the full length is left out because it loads.
    for (std::uint32_t n = saved.Length() - 400; n < saved.Length(); ++n) cuts.push_back(n);
    for (const std::uint32_t n : cuts) {
        Unit* const back = NewUnit();
        MemoryStream in(saved.Data(), n);
        back->LoadState(in);
        EXPECT_TRUE(in.Failed()) << n;
        // Even after a failed load the count has to stay within the tag array, since the unit goes
        // on existing.
        EXPECT_LE(back->animTagCount, back->animTagCapacity);
    }
}

TEST_F(UnitTest, LifeIsNeverSetBelowZeroAndAddLifeAnswersTheAllowedChange) {
    Unit* const u = NewUnit();
    // A fresh unit has no life object yet, so one is made here with life 50 and maximum 100.
    ASSERT_TRUE(u->life.Create(u, 50.0f, 0.0f, 0.0f, 100.0f));
    u->SetLife(-5.0f);
    EXPECT_EQ(u->GetLife(), 0.0f);
    // NaN compares false with everything, so a plain test for less than zero would let it through;
    // it has to end up as 0.
    u->SetLife(std::numeric_limits<Real>::quiet_NaN());
    EXPECT_EQ(u->GetLife(), 0.0f);
    u->SetLife(100.0f);
    // Life is at its maximum of 100, so none of the 10 is allowed. Taking 30 is allowed in full
    // and leaves 70.
    EXPECT_EQ(u->AddLife(10.0f), 0.0f);
    EXPECT_EQ(u->AddLife(-30.0f), -30.0f);
    EXPECT_EQ(u->GetLife(), 70.0f);
    EXPECT_EQ(u->GetLifeMaximum(), 100.0f);
}

TEST_F(UnitTest, OrderAndPlayTestsReadTheFlagWord) {
    struct Case {
        std::uint32_t flags;
        int refuses;
        bool inPlay, inPlayStrict;
    };
    // 0x100 alone decides whether orders are refused and 0x10000 whether the unit is in play. The
    // last row sets both to show that neither affects the other, and 0xFF that the low byte brings
    // no unit into play.
    const Case cases[] = {
        {0, 0, false, false},       {0x100, 1, false, false},  {0xFF, 0, false, false},
        {0x10000, 0, true, true},   {0x10080, 0, true, false},  // 0x80 without 0x8000000 is out strictly
        {0x8010080, 0, true, true},                             // 0x8000000 keeps it in
        {0x10100, 1, true, true},
    };
    Unit* const u = NewUnit();
    for (const Case& c : cases) {
        // The whole word is replaced, so one unit serves all rows and no bit carries over.
        u->unitFlags = c.flags;
        EXPECT_EQ(u->RefusesOrders(), c.refuses) << std::hex << c.flags;
        EXPECT_EQ(u->AcceptsOrders(), 1 - c.refuses) << std::hex << c.flags;
        EXPECT_EQ(IsUnitInPlay(*u, false), c.inPlay) << std::hex << c.flags;
        EXPECT_EQ(IsUnitInPlay(*u, true), c.inPlayStrict) << std::hex << c.flags;
        EXPECT_FALSE(u->IsMine()) << std::hex << c.flags;
    }
    u->unitFlags = Unit::kFlagMine;
    EXPECT_TRUE(u->IsMine());
    // Belonging to the player does not put a unit in play.
    EXPECT_FALSE(IsUnitInPlay(*u, false));
}

TEST_F(UnitTest, OwnedAgentsAnswerTheirUnitsOwnerAndLinkOnlyLiveAgents) {
    Unit* const u = NewUnit();
    u->ownerIndex = 7;
    auto* const first = dynamic_cast<UnitOwnedAgent*>(CreateAgent(CodeFromString("uref")));
    auto* const second = dynamic_cast<UnitOwnedAgent*>(CreateAgent(CodeFromString("uref")));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // NewUnit did not make these two, so they are recorded by hand for TearDown.
    made.push_back(second);
    made.push_back(first);
    // Without an owner the answer is -1, not player 0.
    EXPECT_EQ(first->OwnerPlayerIndex(), -1);

    // The 9 is there to be kept: linking writes the index and serial of the next agent but leaves
    // the extra word as it was.
    first->nextInOwnerList.extra = 9;
    first->SetOwnerUnit(u, second);
    EXPECT_EQ(first->OwnerPlayerIndex(), 7);
    EXPECT_EQ(first->nextInOwnerList, (AgentHandleField{second->Handle().index, second->Handle().serial, 9}));

    // A next agent without a live entry is not linked, but the owner is still set.
    Unit* const other = NewUnit();
    other->ownerIndex = 3;
    // Built on the stack instead of through CreateAgent, so it has no live entry that a handle
    // could lead to.
    UnitOwnedAgent loose;
    second->SetOwnerUnit(other, &loose);
    EXPECT_EQ(second->nextInOwnerList, (AgentHandleField{-1, -1, 0}));
    // The answer is read from the owning unit, whose index was set to 3.
    EXPECT_EQ(second->OwnerPlayerIndex(), 3);
}

TEST_F(UnitTest, MarksItsFiveDecalsAsEachOneSaysItIsThere) {
    testing::DecalMarksRecorder decals;
    // Captures the recorder by reference, so each call sees the marks made so far, in order. Marks
    // add up over calls, and the empty first check is what makes the second list the work of one
    // call.
    const auto marked = [&decals] {
        std::vector<std::int32_t> indices;
        for (const auto& [index, on] : decals.marked) indices.push_back(index);
        return indices;
    };
    Unit* const unit = NewUnit();
    ASSERT_NE(unit, nullptr);
    const DecalWidget& asWidget = *unit;
    asWidget.MarkDecals();
    EXPECT_TRUE(marked().empty()) << "a fresh unit has no decals";

    // C and D count from 0 on, A, B and E whenever they are not -1.
    unit->selectionDecal = -2;
    unit->highlightDecal = 7;
    unit->ownSelectionCircle = 0;
    unit->indicatorDecal = -2;
    unit->otherPlayerCircle = -3;
    asWidget.MarkDecals();
    EXPECT_EQ(marked(), (std::vector<std::int32_t>{-2, 7, 0, -3}));
}

}  // namespace
}  // namespace tessera
