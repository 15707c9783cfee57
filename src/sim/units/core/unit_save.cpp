// The unit's part of a saved game (Unit::SaveState, Unit::LoadState): after the decal widget's
// part, the subscription blocks of the unit events, then the unit's members in one fixed order
// whatever its type, and last the rest of the status word and what the unit's placement and type
// gave it (Unit::TypeState), the reveal marker, the pool's members and last the second flag word.
//
// The load reads the members after the blocks whole before the unit takes any of them: a record
// that runs out fails, and the unit keeps the members it had instead of a mix of read and unread
// ones.

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "object/classes/class_state.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/visible_model.h"
#include "object/field_dump.h"
#include "object/handle_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_scale.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;

// The status word's bit that the saved unit carries as a byte of its own (the others follow the
// listed members).
constexpr std::uint32_t kStatusSavedBit = 0x1;

void WriteUnitRef(MemoryStream& stream, const Unit::UnitRef& ref) {
    const ObjectHandle handle = ref ? ref.Get()->Handle() : kNoHandle;
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.index));
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.serial));
}

// A counted reference's saved pair: absent (-1) leaves the member as it is.
struct SavedRef {
    bool present = false;
    ObjectHandle handle;

    void Read(MemoryStream& stream) {
        if (!stream.Failed()) present = ReadHandleRefPair(stream, handle);
    }
    // A new reference of the member's kind names the saved object when it still resolves.
    template <typename Kind>
    void Apply(RefPtr<Kind>& member) const {
        if (!present) return;
        RefPtr<Kind> fresh(new Kind());
        if (HandleResolves(handle)) fresh->SetHandle(handle);
        member = fresh;
    }
};

struct SavedTimer {
    SavedTimerRecord record;

    void Read(MemoryStream& stream, TimerMember& member) {
        if (!stream.Failed()) record = member.ReadRecord(stream);
    }
};

// Reads an item of each member's kind and keeps none: TypeState's run is read whole before the
// unit takes it from the same bytes.
struct StateSkipper {
    MemoryStream& stream;

    template <typename T>
    void operator()(const T& /*member*/) {
        std::remove_cvref_t<T> scratch{};
        StateLoader{stream}(scratch);
    }
};

// The unit's members after the subscription blocks, in stream order.
struct SavedUnitPart {
    SavedTimer helpTimer;
    AgentHandleField detection, share;
    std::int32_t shareMaskCache = 0;
    SavedRef sightRampRef;
    std::uint16_t sightWord = 0;
    AgentHandleField taskTop;
    SavedTimer taskTimer;
    AgentHandleField currentOrder, lastOrder, abilityList, attackAbility, moveAbility, heroAbility,
        buildAbility, killer, aiRecord;
    SavedRef lifeWatchRef;
    Real lifeRegenRate = 0;
    SavedRef lifeListener;
    Real manaRegenRate = 0;
    SavedRef manaRegenRef;
    Real armor = 0;
    Real valueMemberC = 0;
    std::int32_t ownerIndex = 0;
    std::uint32_t unitFlags = 0, countFlags = 0, hideCount = 0, stateWordB = 0;
    std::int32_t holdCounter = 0;
    std::uint32_t fadeCount = 0, tintStateA = 0, tintStateB = 0;
    std::int32_t orderLock = 0;
    std::array<std::int32_t, Unit::kDisableCounters> disableCount{};
    std::int32_t abilityPauseCount = 0, buffPauseCount = 0;
    std::uint32_t animationKind = 0;
    std::int32_t movementType = 0, heightLockCount = 0;
    std::array<Real, 3> flyHeight{};  // value, minimum, maximum
    std::uint32_t interfaceBits = 0, classBits = 0;
    std::int32_t armorType = 0;
    std::array<std::uint32_t, 2> orderItem{};
    SavedRef fadeRampRef, fadeEndRef, heightRampRef;
    Real baseValue = 0;
    std::array<Real, 3> baseVector{};
    std::uint8_t secondDecalAllowed = 0, secondDecalShown = 0;
    std::array<float, 3> attachOffset{};
    std::array<std::int32_t, 2> linkedUnit{-1, -1};
    std::uint8_t statusBit = 0;
    std::uint32_t ownColor = 0;
    std::int32_t animTagCount = 0;
    std::array<std::uint32_t, Unit::kAnimTagCapacity> animTags{};
    float animSpeedA = 0, animSpeedB = 0;
    // The status word's other bits.
    std::uint32_t statusRest = 0;
    // Where TypeState's run starts.
    std::uint32_t typeStateAt = 0;
    AgentHandleField revealMarker;
    Real poolAllowance = 0, poolBonus = 0;
    std::uint32_t noticeCount = 0;
    // The second flag word, which a record written before it was kept ends without.
    std::uint32_t extraFlags = 0;
};

// Reads the part into `p` without touching the unit (its timers only lend their readers).
void ReadUnitPart(MemoryStream& stream, Unit& unit, SavedUnitPart& p) {
    StateLoader load{stream};
    p.helpTimer.Read(stream, unit.helpTimer);
    load(p.detection);
    load(p.share);
    load(p.shareMaskCache);
    p.sightRampRef.Read(stream);
    load(p.sightWord);
    load(p.taskTop);
    p.taskTimer.Read(stream, unit.timerC);
    for (AgentHandleField* const field :
         {&p.currentOrder, &p.lastOrder, &p.abilityList, &p.attackAbility, &p.moveAbility, &p.heroAbility,
          &p.buildAbility, &p.killer, &p.aiRecord})
        load(*field);
    p.lifeWatchRef.Read(stream);
    load(p.lifeRegenRate);
    p.lifeListener.Read(stream);
    load(p.manaRegenRate);
    p.manaRegenRef.Read(stream);
    load(p.armor);
    load(p.valueMemberC);
    load(p.ownerIndex);
    for (std::uint32_t* const word : {&p.unitFlags, &p.countFlags, &p.hideCount, &p.stateWordB}) load(*word);
    load(p.holdCounter);
    for (std::uint32_t* const word : {&p.fadeCount, &p.tintStateA, &p.tintStateB}) load(*word);
    load(p.orderLock);
    for (std::int32_t& counter : p.disableCount) load(counter);
    load(p.abilityPauseCount);
    load(p.buffPauseCount);
    load(p.animationKind);
    load(p.movementType);
    load(p.heightLockCount);
    for (Real& v : p.flyHeight) load(v);
    load(p.interfaceBits);
    load(p.classBits);
    load(p.armorType);
    for (std::uint32_t& word : p.orderItem) load(word);
    p.fadeRampRef.Read(stream);
    p.fadeEndRef.Read(stream);
    p.heightRampRef.Read(stream);
    load(p.baseValue);
    for (Real& v : p.baseVector) load(v);
    load(p.secondDecalAllowed);
    load(p.secondDecalShown);
    for (float& v : p.attachOffset) load(v);
    for (std::int32_t& word : p.linkedUnit) load(word);
    load(p.statusBit);
    load(p.ownColor);
    load(p.animTagCount);
    // The tags are indexed by the count: one above the capacity would read past them.
    if (!stream.Failed() && (p.animTagCount < 0 || p.animTagCount > unit.animTagCapacity ||
                             p.animTagCount > Unit::kAnimTagCapacity)) {
        stream.MarkFailed();
    }
    for (std::uint32_t& tag : p.animTags) load(tag);
    load(p.animSpeedA);
    load(p.animSpeedB);
    load(p.statusRest);
    p.typeStateAt = stream.Position();
    StateSkipper skip{stream};
    Unit::TypeState(std::as_const(unit), skip);
    load(p.revealMarker);
    load(p.poolAllowance);
    load(p.poolBonus);
    load(p.noticeCount);
    // The unit's record is the last of its agent's: bytes left after the counter are the word.
    if (!stream.Failed() && !stream.AtEnd()) load(p.extraFlags);
}

void ApplyUnitPart(Unit& u, const SavedUnitPart& p, const MemoryStream& stream) {
    u.helpTimer.Restore(p.helpTimer.record);
    u.detection = p.detection;
    u.share = p.share;
    u.shareMaskCache = p.shareMaskCache;
    p.sightRampRef.Apply(u.sightRampRef);
    u.sightWord = p.sightWord;
    u.taskTop = p.taskTop;
    u.timerC.Restore(p.taskTimer.record);
    u.currentOrder = p.currentOrder;
    u.lastOrder = p.lastOrder;
    u.abilityList = p.abilityList;
    u.attackAbility = p.attackAbility;
    u.moveAbility = p.moveAbility;
    u.heroAbility = p.heroAbility;
    u.buildAbility = p.buildAbility;
    u.killer = p.killer;
    u.aiRecord = p.aiRecord;
    p.lifeWatchRef.Apply(u.lifeWatchRef);
    u.lifeRegenRate.SetValue(p.lifeRegenRate);
    p.lifeListener.Apply(u.lifeListener);
    u.manaRegenRate.SetValue(p.manaRegenRate);
    p.manaRegenRef.Apply(u.manaRegenRef);
    u.armor.SetValue(p.armor);
    u.valueMemberC.SetValue(p.valueMemberC);
    u.ownerIndex = p.ownerIndex;
    u.unitFlags = p.unitFlags;
    u.countFlags = p.countFlags;
    u.hideCount = p.hideCount;
    u.stateWordB = p.stateWordB;
    u.holdCounter = p.holdCounter;
    u.fadeCount = p.fadeCount;
    u.tintStateA = p.tintStateA;
    u.tintStateB = p.tintStateB;
    u.orderLock = p.orderLock;
    u.disableCount = p.disableCount;
    u.abilityPauseCount = p.abilityPauseCount;
    u.buffPauseCount = p.buffPauseCount;
    u.animationKind = p.animationKind;
    u.movementType = p.movementType;
    u.heightLockCount = p.heightLockCount;
    u.flyHeightMember.RestoreSaved(p.flyHeight[0], p.flyHeight[1], p.flyHeight[2]);
    u.interfaceBits = p.interfaceBits;
    u.classBits = p.classBits;
    u.armorType = p.armorType;
    u.orderItem = p.orderItem;
    p.fadeRampRef.Apply(u.fadeRampRef);
    p.fadeEndRef.Apply(u.fadeEndRef);
    p.heightRampRef.Apply(u.heightRampRef);
    u.baseValue = p.baseValue;
    u.baseVector = p.baseVector;
    u.secondDecalAllowed = p.secondDecalAllowed != 0 ? 1 : 0;
    u.secondDecalShown = p.secondDecalShown != 0 ? 1 : 0;
    u.attachOffset = p.attachOffset;
    // Resolved now: a unit that is gone, or no unit, leaves the unit attached to nothing.
    u.linkedUnit.FromHandle(p.linkedUnit[0], p.linkedUnit[1]);
    // A saved bit 0 sets it; a clear one leaves the unit's own.
    u.statusWord = (p.statusRest & ~kStatusSavedBit) | (u.statusWord & kStatusSavedBit) |
                   (p.statusBit != 0 ? kStatusSavedBit : 0u);
    u.ownColor = p.ownColor;
    u.animTagCount = p.animTagCount;
    u.animTags = p.animTags;
    u.animSpeedA = p.animSpeedA;
    u.animSpeedB = p.animSpeedB;
    MemoryStream typeState(stream.Data() + p.typeStateAt, stream.Position() - p.typeStateAt);
    StateLoader load{typeState};
    Unit::TypeState(u, load);
    u.revealMarker = p.revealMarker;
    u.poolAllowance = p.poolAllowance;
    u.poolBonus = p.poolBonus;
    u.noticeCount = p.noticeCount;
    u.extraFlags = p.extraFlags;
}

}  // namespace

void Unit::SaveState(MemoryStream& stream) {
    DecalWidget::SaveState(stream);
    SaveSubscriptionBlocks(stream, kFirstUnitEvent, kUnitEventEnd - kFirstUnitEvent, kUnitEventBlockLimit);
    StateSaver save{stream};
    helpTimer.Save(stream);
    save(detection);
    save(share);
    save(shareMaskCache);
    save(sightRampRef);
    save(sightWord);
    save(taskTop);
    timerC.Save(stream);
    for (const AgentHandleField* const field :
         {&currentOrder, &lastOrder, &abilityList, &attackAbility, &moveAbility, &heroAbility, &buildAbility,
          &killer, &aiRecord})
        save(*field);
    save(lifeWatchRef);
    save(lifeRegenRate);
    save(lifeListener);
    save(manaRegenRate);
    save(manaRegenRef);
    save(armor);
    save(valueMemberC);
    save(ownerIndex);
    for (const std::uint32_t word : {unitFlags, countFlags, hideCount, stateWordB}) save(word);
    save(holdCounter);
    for (const std::uint32_t word : {fadeCount, tintStateA, tintStateB}) save(word);
    save(orderLock);
    for (const std::int32_t counter : disableCount) save(counter);
    save(abilityPauseCount);
    save(buffPauseCount);
    save(animationKind);
    save(movementType);
    save(heightLockCount);
    WriteRealMember16Bounds(stream, flyHeightMember);
    save(interfaceBits);
    save(classBits);
    save(armorType);
    for (const std::uint32_t word : orderItem) save(word);
    save(fadeRampRef);
    save(fadeEndRef);
    save(heightRampRef);
    save(baseValue);
    for (const Real v : baseVector) save(v);
    save(static_cast<std::uint8_t>(secondDecalAllowed != 0 ? 1 : 0));
    save(static_cast<std::uint8_t>(secondDecalShown != 0 ? 1 : 0));
    for (const float v : attachOffset) save(v);
    WriteUnitRef(stream, linkedUnit);
    save(static_cast<std::uint8_t>(statusWord & kStatusSavedBit));
    save(ownColor);
    save(animTagCount);
    for (const std::uint32_t tag : animTags) save(tag);
    save(animSpeedA);
    save(animSpeedB);
    save(statusWord & ~kStatusSavedBit);
    TypeState(*this, save);
    // A later reveal extends this marker rather than making a second one.
    save(revealMarker);
    save(poolAllowance);
    save(poolBonus);
    save(noticeCount);
    // Last, so that an older record, which ends before it, still loads: the word is then 0.
    // A summoned or raised unit keeps its mark through a save.
    save(extraFlags);
}

void Unit::LoadState(MemoryStream& stream) {
    DecalWidget::LoadState(stream);
    LoadSubscriptionBlocks(stream, kFirstUnitEvent, kUnitEventEnd - kFirstUnitEvent, kUnitEventBlockLimit);
    if (stream.Failed()) return;
    SavedUnitPart part;
    ReadUnitPart(stream, *this, part);
    if (!stream.Failed()) ApplyUnitPart(*this, part, stream);
}

std::int32_t Unit::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = DecalWidget::ListRefMembers(context);
    RegisterPathPointMember(position, n, context, kPathPointParameter, 0);
    RegisterLinearValueMember(life, n + 1, context, kRealZero, kRealLowest, kRealHighest, 0);
    RegisterLinearValueMember(mana, n + 2, context, kRealZero, kRealZero, kRealHighest, 0);
    RegisterLinearValueMember(flyHeightRamp, n + 3, context, kRealZero, kRealLowest, kRealHighest, 0);
    RegisterLinearValueMember(fadeValue, n + 4, context, kRealZero, kRealZero, Real(1), 0);
    RegisterLinearValueMember(sightValue, n + 5, context, kRealZero, kRealLowest, kRealHighest, 0);
    return n + 6;
}

std::int32_t Unit::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = DecalWidget::VisitRefMembers(context);
    const Real lowest = kRealZero;
    const Real highest = flyHeightMember.Maximum();
    flyHeightMember.InitBounds(&lowest, &highest);
    flyHeightMember.SetValue(flyHeightMember.Value());
    VisitRefMember(position, n, context);
    VisitRefMember(life, n + 1, context);
    VisitRefMember(mana, n + 2, context);
    VisitRefMember(flyHeightRamp, n + 3, context);
    VisitRefMember(fadeValue, n + 4, context);
    VisitRefMember(sightValue, n + 5, context);
    return n + 6;
}

void Unit::AfterLoad() {
    DecalWidget::AfterLoad();
    // The point the unit last found itself at, its height there and its axes are not saved: they
    // are found again where it stands, model or none, so that it does not count as moved at its
    // first query. The on-platform bit and the last sampled height that this finding may change
    // are the game's and stay as the game saved them.
    const std::uint32_t status = statusWord;
    const std::array<Real, 3> sampled = heightCache;
    RestoreUnitLevelBinding(*this);
    GetUnitWorldPosition(*this, true);
    statusWord = status;
    heightCache = sampled;
    // The world keeps no raised surfaces in a saved game: a structure's comes back with it.
    if (raisedSurfaceEntry != -1) raisedSurfaceEntry = RegisterStructureSurface(*this);
    if (ModelInstance* const shown = GetModel()) {
        shown->SetPosition(GetUnitViewPosition(*this).point);
        shown->SetRotation(UnitModelMatrix(*this));
        ReapplyPlayerColour();
        // The bindings of a walker's model are the view's and not saved: they are made again.
        const UnitTypeRecord* const type = FindUnitTypeRecord(typeRecord);
        if (type != nullptr && type->moveSpeed != kRealZero) BindMovingUnitModel(*this);
        // So is the scale's: a model saved in the middle of a growth follows it again.
        RefreshUnitScale(*this);
    }
    UpdateUnitInWorldView(*this);
}

void Unit::DumpFields(DumpSink& sink) const {
    AgentClass<Unit, DecalWidget>::DumpFields(sink);
    const std::pair<const char*, const AgentHandleField*> handles[] = {
        {"detectionRecord", &detection},   {"shareRecord", &share},       {"taskStackHead", &taskTop},
        {"currentOrder", &currentOrder},   {"lastOrder", &lastOrder},     {"firstAbility", &abilityList},
        {"attackAbility", &attackAbility}, {"moveAbility", &moveAbility}, {"heroAbility", &heroAbility},
        {"buildAbility", &buildAbility},   {"killer", &killer},           {"aiRecord", &aiRecord}};
    for (const auto& [label, field] : handles) DumpHandle(sink, label, field->index, field->serial);
    const std::pair<const char*, const RealMember*> values[] = {{"valueMemberA", &lifeRegenRate},
                                                                {"valueMemberB", &manaRegenRate},
                                                                {"armor", &armor},
                                                                {"valueMemberC", &valueMemberC}};
    for (const auto& [label, member] : values) DumpRealMember(sink, label, member->Value());
    const auto word = [&sink](const char* label, const std::uint32_t value) {
        DumpInt(sink, label, static_cast<std::int32_t>(value));
    };
    word("owner", static_cast<std::uint32_t>(ownerIndex));
    word("UnitFlags", unitFlags);
    word("UnitCountFlags", countFlags);
    word("hideCounter", hideCount);
    word("stateWordB", stateWordB);
    DumpInt(sink, "holdCounter", holdCounter);
    word("fadeCount", fadeCount);
    word("tintStateA", tintStateA);
    word("tintStateB", tintStateB);
    word("OrderLockCount", static_cast<std::uint32_t>(orderLock));
    const char* const disableLabels[kDisableCounters] = {"disableAll0", "disableTested0", "disableAll1",
                                                         "disableTested1"};
    for (std::size_t i = 0; i < disableCount.size(); ++i)
        word(disableLabels[i], static_cast<std::uint32_t>(disableCount[i]));
    word("pauseCount", static_cast<std::uint32_t>(abilityPauseCount));
    word("buffPauseCount", static_cast<std::uint32_t>(buffPauseCount));
    word("animationKind", animationKind);
    word("movementType", static_cast<std::uint32_t>(movementType));
    word("heightLockCount", static_cast<std::uint32_t>(heightLockCount));
    word("interfaceBits", interfaceBits);
    word("classBits", classBits);
    word("armorType", static_cast<std::uint32_t>(armorType));
    word("orderItem.index", orderItem[0]);
    word("orderItem.serial", orderItem[1]);
    DumpVector3(sink, "flyHeightMember", flyHeightMember.Value(), flyHeightMember.Minimum(),
                flyHeightMember.Maximum());
    DumpVector3(sink, "baseVector", baseVector[0], baseVector[1], baseVector[2]);
    DumpVector3(sink, "attachmentOffset", attachOffset[0], attachOffset[1], attachOffset[2]);
}

}  // namespace tessera
