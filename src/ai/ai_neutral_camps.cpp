/*
 * Groups neutral units into camps and keeps the camps in one table of handles that the functions
 * here read by index. AddNeutralUnit asks FindNeutralCamp for a camp and makes a new one when it
 * finds none; AddMember then stores the unit and listens to it, so that DeliverEvent can drop it
 * when it leaves play or changes owner. An emptied camp keeps its place in the table, so the
 * indices of the others hold until ClearNeutralCamps.
 */
#include "ai/ai_neutral_camps.h"

#include <vector>

#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_work_clock.h"
#include "base/real_math.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owner_change.h"

namespace tessera {

TESSERA_BIND_CLASS(AINeutralCamp, "AIcs")

namespace {

constexpr Real kCampReach = 625.0f;

std::vector<ObjectHandle>& Camps() {
    static std::vector<ObjectHandle> camps;
    return camps;
}

void Watch(Unit& unit, AINeutralCamp& camp, const bool on) {
    ListenForUnitLeavesPlay(unit, &camp, on);
    ListenForOwnerChange(unit, camp, on);
}

}  // namespace

void AINeutralCamp::AddMember(Unit& unit) {
    Watch(unit, *this, true);
    for (std::int32_t i = 0; i < kMemberSlots; ++i) {
        // A slot whose unit no longer resolves counts as free, just like an empty one.
        if (!slots[i].IsEmpty() && ResolveHandle(slots[i].Handle()) != nullptr) continue;
        SetToLiveAgent(slots[i], &unit);
        ++memberCount;
        return;
    }
}

void AINeutralCamp::RemoveMember(Unit& unit) {
    Watch(unit, *this, false);
    // The slots are not closed up: with 0 and 1 filled, removing the unit in 0 makes the one in 1
    // the first member, and distances to the camp are measured from it from then on.
    for (std::int32_t i = 0; i < kMemberSlots; ++i) {
        if (slots[i].IsEmpty() || ResolveHandle(slots[i].Handle()) != &unit) continue;
        slots[i].Clear();
        --memberCount;
    }
}

Unit* AINeutralCamp::FirstMember() const {
    for (std::int32_t i = 0; i < kMemberSlots; ++i)
        if (Unit* const unit = ResolveAs<Unit>(slots[i])) return unit;
    return nullptr;
}

void AINeutralCamp::DeliverEvent(platform::objects::Event& event) {
    const AIWorkSpan work;
    if (event.code != ai_names::kEventUnitLeftPlay && event.code != ai_names::kEventUnitOwnerChanged) return;
    const auto* const about = dynamic_cast<const AgentEvent*>(&event);
    // The static_cast checks nothing itself, so the subject's type code has to be tested first.
    if (about != nullptr && about->subject != nullptr && IsA(about->subject->GetTypeCode(), kUnitCode))
        RemoveMember(*static_cast<Unit*>(about->subject));
}

void AINeutralCamp::LoadFields(platform::objects::MemoryStream& stream) {
    AgentClass<AINeutralCamp, GameAgent>::LoadFields(stream);
    if (!stream.Failed()) Camps().push_back(Handle());
}

std::int32_t FindNeutralCamp(Unit& unit) {
    const Vector2 at = UnitPoint(unit);
    Real best = kCampReach;
    std::int32_t answer = -1;
    for (std::int32_t i = 0; i < NeutralCampCount(); ++i) {
        const AINeutralCamp* const camp = GetNeutralCamp(i);
        if (camp == nullptr || camp->memberCount == AINeutralCamp::kMemberSlots) continue;
        const Unit* const first = camp->FirstMember();
        if (first == nullptr) continue;
        const Real distance = RealSqrt(SquaredDistance(at, UnitPoint(*first)));
        // Strictly nearer, so a first member at exactly 625 is out of reach and the lower index
        // wins a tie. With first members 600 and then 400 away, best goes from 625 to 600 to 400.
        if (distance < best) {
            best = distance;
            answer = i;
        }
    }
    return answer;
}

void AddNeutralUnit(Unit& unit) {
    // A search that finds nothing gives -1, which GetNeutralCamp turns into null.
    AINeutralCamp* camp = GetNeutralCamp(FindNeutralCamp(unit));
    if (camp == nullptr) {
        Agent* const made = CreateAgent(AINeutralCamp::kTypeCode);
        if (made == nullptr) return;
        camp = static_cast<AINeutralCamp*>(made);
        camp->memberCount = 0;
        Camps().push_back(camp->Handle());
    }
    camp->AddMember(unit);
}

AINeutralCamp* GetNeutralCamp(const std::int32_t index) {
    const std::vector<ObjectHandle>& camps = Camps();
    if (index < 0 || static_cast<std::size_t>(index) >= camps.size()) return nullptr;
    return ResolveAs<AINeutralCamp>(camps[static_cast<std::size_t>(index)]);
}

std::int32_t NeutralCampCount() {
    return static_cast<std::int32_t>(Camps().size());
}

void ClearNeutralCamps() {
    // The table is emptied before the first camp is released, so code that runs during a release
    // finds no camps in it.
    const std::vector<ObjectHandle> camps = std::move(Camps());
    Camps().clear();
    for (const ObjectHandle handle : camps)
        if (AINeutralCamp* const camp = ResolveAs<AINeutralCamp>(handle)) RemoveAgent(camp);
}

}  // namespace tessera
