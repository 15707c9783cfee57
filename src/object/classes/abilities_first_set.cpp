/*
 * Saves and loads the state of several ability classes, ranks orders for the move ability, and
 * answers or acts on an ability's owner. A save writes the base class's state first and then the
 * class's own members; the matching load reads them in the same order and gives up once the stream
 * has failed. The two sides of each pair must therefore change together. Work on buffs and orders
 * is handed to the object that GetAbilityServices returns.
 */
#include "object/classes/abilities_first_set.h"

#include "object/classes/ability_services.h"
#include "object/classes/buffs_first_set.h"
#include "object/classes/widget.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// Two words of one stored pair.
constexpr std::uint32_t kPairBytes = 8;

}  // namespace

std::int32_t AbilityAmov::GetOrderRank(std::uint32_t orderId) const {
    switch (orderId) {
        case 0xD0002:
            return 3;
        case 0xD0003:
            return 14;
        case 0xD000F:
        case 0xD0012:
            return 1;
        case 0xD00BD:
            return 12;
        default:
            return 0;
    }
}

void AbilityAmov::SaveState(MemoryStream& stream) {
    GameAgent::SaveState(stream);
    timerA.Save(stream);
    timerB.Save(stream);
}

// Stops at the first part that fails, so timerB is not touched when the base state or timerA
// cannot be read.
void AbilityAmov::LoadState(MemoryStream& stream) {
    GameAgent::LoadState(stream);
    if (stream.Failed()) return;
    timerA.Load(stream);
    if (stream.Failed()) return;
    timerB.Load(stream);
}

void AbilityAlit::SaveState(MemoryStream& stream) {
    GameAgent::SaveState(stream);
    stream.WriteUInt32(wordA);
}

void AbilityAlit::LoadState(MemoryStream& stream) {
    GameAgent::LoadState(stream);
    if (stream.Failed()) return;
    // Read into a local first, so that a stream that ends too early leaves wordA as it was.
    const std::uint32_t stored = stream.ReadUInt32();
    if (!stream.Failed()) wordA = stored;
}

void AbilityAmor::SaveState(MemoryStream& stream) {
    AbilityAAsp::SaveState(stream);
    timerA.Save(stream);
    timerB.Save(stream);
    timerC.Save(stream);
    for (const std::uint32_t word : {wordA, wordB, wordC, wordD, wordE}) stream.WriteUInt32(word);
    stream.WriteFloat(realA);
    stream.WriteUInt32(wordF);
    stream.WriteFloat(realB);
    stream.WriteFloat(realC);
    stream.WriteFloat(realD);
    stream.WriteUInt32(wordG);
    stream.WriteFloat(realE);
    // The count goes ahead of the entries because LoadState checks it before it resizes the list.
    stream.WriteUInt32(static_cast<std::uint32_t>(pairList.size()));
    for (const Pair& pair : pairList) {
        stream.WriteUInt32(pair.first);
        stream.WriteUInt32(pair.second);
    }
    stream.WriteFloat(realF);
    stream.WriteFloat(realG);
}

void AbilityAmor::LoadState(MemoryStream& stream) {
    AbilityAAsp::LoadState(stream);
    for (TimerMember* timer : {&timerA, &timerB, &timerC}) {
        if (stream.Failed()) return;
        timer->Load(stream);
    }
    if (stream.Failed()) return;
    // The reads from here to the count are checked together once the count is in. A load that
    // fails in between may already have changed these members, but not pairList.
    for (std::uint32_t* word : {&wordA, &wordB, &wordC, &wordD, &wordE}) *word = stream.ReadUInt32();
    realA = stream.ReadFloat();
    wordF = stream.ReadUInt32();
    realB = stream.ReadFloat();
    realC = stream.ReadFloat();
    realD = stream.ReadFloat();
    wordG = stream.ReadUInt32();
    realE = stream.ReadFloat();
    const std::uint32_t stored = stream.ReadUInt32();
    if (stream.Failed()) return;
    // A list that already has entries may shrink or keep its length but not grow: with 2 entries,
    // a stored 2 passes and a stored 3 is refused. An empty list takes up to kMaxPairsOnLoad.
    const std::uint32_t bound =
        pairList.empty() ? kMaxPairsOnLoad : static_cast<std::uint32_t>(pairList.size());
    // The entries must also be there to read: no list is grown from a count the data cannot hold.
    if (stored > bound || stored > stream.Remaining() / kPairBytes) {
        // Tells the caller of the refusal; returning before the resize keeps the old entries.
        stream.MarkFailed();
        return;
    }
    pairList.resize(stored);
    for (Pair& pair : pairList) {
        pair.first = stream.ReadUInt32();
        pair.second = stream.ReadUInt32();
    }
    realF = stream.ReadFloat();
    realG = stream.ReadFloat();
}

bool AbilityArev::IsTargetLive(std::int32_t i) const {
    if (i < 0 || i >= kTargetSlots) return false;
    const AgentHandleField& entry = targets[i];
    // Both halves must be -1 for the entry to count as empty. One such as (-1, 5) still goes to
    // the handle table.
    if (entry.index == -1 && entry.serial == -1) return false;
    return ResolveHandle(ObjectHandle{entry.index, entry.serial}) != nullptr;
}

Real AbilityAIsp::GetLevelSpeed() const {
    return LevelValue(5) + spellValueD.Value();
}

void AbilityAIsp::ApplySpeedToOwner() {
    Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr) return;
    const Real speed = GetLevelSpeed();
    const Real duration = GetLevelDuration();
    const Real extra = kRealZero;
    AbilityServices& services = GetAbilityServices();
    // An owner that already has the buff gets it changed in place, so repeated calls do not add a
    // second one.
    if (Agent* const existing = services.FindAbility(*owner, kSpeedBuffCode)) {
        services.BuffApplySpeedChange(*existing, speed, duration, extra);
        return;
    }
    // The buff is made through its type record, so its code must be registered with a create
    // function; otherwise the call has no effect.
    const TypeRecord* const record = FindTypeRecordByCode(kSpeedBuffCode);
    if (record == nullptr || record->create == nullptr) return;
    // Holds the new object until the function returns, on the early exit below as well.
    const platform::objects::RefPtr<Agent> made(record->create());
    // The type check is what permits the unchecked cast on the next line.
    if (made == nullptr || !IsA(made->GetTypeCode(), kSpeedBuffCode)) return;
    auto& buff = static_cast<BuffBspe&>(*made);
    // The owner is both target and source. The buff is attached before it is added to the owner's
    // abilities.
    buff.AttachSpeed(*owner, speed, *owner, duration, extra);
    services.AddAbilityAndNotify(*owner, buff);
}

bool AbilityAmil::OwnerIsTypeA() const {
    const Agent* const owner = GetOwnerAgent(this);
    // typeRecord is a member of Widget, so the type must be confirmed before the cast.
    if (owner == nullptr || !IsA(owner->GetTypeCode(), kWidgetCode)) return false;
    return static_cast<const Widget*>(owner)->typeRecord == typeA;
}

bool AbilityAmil::OwnerIsTypeB() const {
    const Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr || !IsA(owner->GetTypeCode(), kWidgetCode)) return false;
    return static_cast<const Widget*>(owner)->typeRecord == typeB;
}

void AbilityAmil::RunOrderRoutine() {
    GetAbilityServices().AmilOrderRoutine(*this, 0);
}

void AbilityAmic::SaveState(MemoryStream& stream) {
    GameAgent::SaveState(stream);
    timer.Save(stream);
}

void AbilityAmic::LoadState(MemoryStream& stream) {
    GameAgent::LoadState(stream);
    if (stream.Failed()) return;
    timer.Load(stream);
}

void BuffBspe::AttachSpeed(Agent& target, Real speed, Agent& source, Real duration, Real extra) {
    GetAbilityServices().BuffAttachSpeed(*this, target, speed, source, duration, extra);
}

}  // namespace tessera
