/*
 * Implements the state saving and loading of the second set's abilities, along with block
 * counting, point checking, eye placement and the ward value lookup. Each SaveState lets its base
 * write first and then appends the class's own timers, references or counted words; the matching
 * LoadState reads them back in the same order. The stream's failed flag is the error channel
 * between these reads, since none of them returns a result. The remaining operations work mostly
 * through the shared ability services.
 */
#include "object/classes/abilities_second_set.h"

#include "base/shared_constants.h"
#include "object/classes/ability_services.h"
#include "object/classes/typed_ref_io.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

void AbilityAHav::SaveState(platform::objects::MemoryStream& stream) {
    // The base part has to come first because LoadState reads it first. avatarHandle is not
    // written here; it is listed in OwnFields, with the field block.
    AbilityAAsp::SaveState(stream);
    avatarTimer.Save(stream);
}

void AbilityAHav::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsp::LoadState(stream);
    // When the base part fails, avatarTimer keeps the value it had before the load.
    if (stream.Failed()) return;
    avatarTimer.Load(stream);
}

// Only the step from 0 to 1 refreshes the command card. With blockCount at 0 the count becomes 1
// and the refresh result is returned; with 1 it becomes 2 and 1 is returned without a refresh.
std::int32_t AbilityACtc::AddBlock() {
    const std::int32_t before = blockCount;
    ++blockCount;
    if (before != 0) return before;
    return GetAbilityServices().RefreshOwnerCommandCard(*this);
}

void AbilityACtc::RemoveBlock() {
    AbilityServices& services = GetAbilityServices();
    // The lowering goes before the release, and nothing here uses the ability once the release has
    // been called.
    services.AbilityRemoveBlock(*this);
    services.AbilityRelease(*this);
}

std::int32_t AbilityAeye::CheckPointTarget(const Vector2& point) {
    const std::int32_t status = GetAbilityServices().AbilityCheckPointTarget(*this, point);
    // A refusal from the framework ends the check, so the pathing test runs only for points that
    // passed it.
    if (status != 0) return status;
    return IsPointPathableHigh(point, kPathFlags, nullptr) ? kStatusUnpathable : 0;
}

void AbilityAeye::PlaceEye(Real x, Real y) {
    Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr) return;
    // The constant is in degrees while the unit is created with radians; a quarter facing of 270,
    // for example, becomes about 4.71.
    const Real facing =
        static_cast<Real>(QuarterFacingOfConstant(kFacingSection, kFacingKey)) * kDegreesToRadians;
    AbilityServices& services = GetAbilityServices();
    Agent* const unit = services.CreateUnit(OwnerPlayerIndex(), kEyeUnitCode, x, y, facing, 0x502, 1, -1);
    if (unit == nullptr) return;
    // Keep the new unit while the buff is made and applied.
    const platform::objects::RefPtr<Agent> unitHeld(unit);
    const TypeRecord* const record = FindTypeRecordByCode(kEyeBuffCode);
    // The type record supplies the factory for the buff, so both the record and its create
    // function are needed before the call below.
    if (record == nullptr || record->create == nullptr) return;
    const platform::objects::RefPtr<Agent> buff(record->create());
    if (buff == nullptr) return;
    // A slot-5 value of 600 with a spellValueD of 30 gives a duration of 630.
    const Real duration = LevelValue(5) + spellValueD.Value();
    services.ApplyBuffToUnit(*buff, *unit, duration);
    services.AddAbilityAndNotify(*unit, *buff);
    // Reached only when both the unit and the buff were made, so the event is never posted for an
    // eye without its buff.
    services.PostUsudEvent(*owner, *unit);
}

Real AbilityAhwd::GetWardValue() const {
    // Index 0 is the "DataA1" column, so the result does not follow this ability's current level.
    return GetAbilityServices().ReadAbilityDataReal(kDataAbilityCode, kValueColumns[0]);
}

void AbilityAhwd::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::SaveState(stream);
    wardTimer.Save(stream);
}

void AbilityAhwd::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::LoadState(stream);
    if (stream.Failed()) return;
    wardTimer.Load(stream);
}

void AbilityAOmi::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsp::SaveState(stream);
    imageTimer.Save(stream);
    // The effect goes after the timer here, whereas Ambt writes its effect before its timer; each
    // load depends on its own class's order.
    WriteTypedRef(stream, imageEffect);
}

void AbilityAOmi::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsp::LoadState(stream);
    if (stream.Failed()) return;
    imageTimer.Load(stream);
    ReadTypedRef(stream, imageEffect);
}

void AbilityAIil::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::SaveState(stream);
    // Saving needs just the raw pointer, while loading passes watchRef itself so that the
    // reference can be replaced.
    WriteHandleRefPtr(stream, watchRef.Get());
}

void AbilityAIil::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::LoadState(stream);
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, watchRef);
}

void AbilityAOsf::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsp::SaveState(stream);
    WriteCountedArray(stream, spiritWords);
}

void AbilityAOsf::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsp::LoadState(stream);
    if (stream.Failed()) return;
    // As the last read, this has no check after it; a failure stays in the stream for the caller
    // to see.
    ReadCountedArray(stream, spiritWords);
}

void AbilityAcyc::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::SaveState(stream);
    WriteHandleRefPtr(stream, watchRef.Get());
}

void AbilityAcyc::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::LoadState(stream);
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, watchRef);
}

void AbilityAshm::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAbt::SaveState(stream);
    shadowTimer.Save(stream);
}

void AbilityAshm::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAbt::LoadState(stream);
    if (stream.Failed()) return;
    shadowTimer.Load(stream);
}

void AbilityAEmb::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::SaveState(stream);
    embersTimer.Save(stream);
}

void AbilityAEmb::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::LoadState(stream);
    if (stream.Failed()) return;
    embersTimer.Load(stream);
}

void AbilityAesn::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::SaveState(stream);
    WriteHandleRefPtr(stream, watchRef.Get());
    sentinelTimer.Save(stream);
}

void AbilityAesn::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::LoadState(stream);
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, watchRef);
    // Without this second check the timer would be read from a stream that had already failed on
    // watchRef.
    if (stream.Failed()) return;
    sentinelTimer.Load(stream);
}

void AbilityAbrf::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAmor::SaveState(stream);
    formTimer.Save(stream);
}

void AbilityAbrf::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAmor::LoadState(stream);
    if (stream.Failed()) return;
    formTimer.Load(stream);
}

void AbilityAmbt::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAat::SaveState(stream);
    // The effect, timer and watcher order is part of the saved layout, so a change here needs the
    // same change in LoadState.
    WriteTypedRef(stream, manaEffect);
    manaTimer.Save(stream);
    WriteHandleRefPtr(stream, watchRef.Get());
}

void AbilityAmbt::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAat::LoadState(stream);
    if (stream.Failed()) return;
    ReadTypedRef(stream, manaEffect);
    if (stream.Failed()) return;
    manaTimer.Load(stream);
    // A failure at any step leaves the earlier items loaded and the later ones untouched; nothing
    // is rolled back.
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, watchRef);
}

}  // namespace tessera
