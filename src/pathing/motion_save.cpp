/*
 * Saves and loads the engine's bodies, linear values and move groups through hooks registered for
 * each category. The stream carries no field names, so a save function and its load partner must
 * handle the same fields in the same order. The first pair of hooks covers an object's own state;
 * the second, for bodies and groups, covers handles to other objects and parts that build on the
 * first, such as cells that need the occupant already made. A load that meets an impossible value
 * marks the stream failed and stops there.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "pathing/engine_save.h"
#include "pathing/handle_slots.h"
#include "pathing/linear_value.h"
#include "pathing/motion_objects.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/path_move.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/state_transfer.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// Bytes of one remembered region handle; a stored count must fit in what remains.
constexpr std::uint32_t kRegionHandleBytes = 8;

void WriteReal(MemoryStream& stream, Real v) {
    stream.WriteFloat(v);
}
Real ReadReal(MemoryStream& stream) {
    return stream.ReadFloat();
}

HandleObject* MakeBody(WorldEngine& engine, TypeCode /*category*/, TypeCode /*classCode*/) {
    return new PathBody(&engine);
}

HandleObject* MakeValue(WorldEngine& engine, TypeCode /*category*/, TypeCode /*classCode*/) {
    return new LinearValue(&engine);
}

// Motion times are stored as they are: the engine's own motion time travels with the engine's
// pass, so a loaded body or value continues exactly where it was.
void WriteTicks(MemoryStream& stream, std::uint64_t ticks) {
    // Low half first: a time of 4294967298 is written as 2 and then 1.
    stream.WriteUInt32(static_cast<std::uint32_t>(ticks));
    stream.WriteUInt32(static_cast<std::uint32_t>(ticks >> 32));
}
std::uint64_t ReadTicks(MemoryStream& stream) {
    // Two statements fix the order of the reads, which operands of one expression would not, and
    // the 64-bit type lets the high half be shifted by 32.
    const std::uint64_t low = stream.ReadUInt32();
    const std::uint64_t high = stream.ReadUInt32();
    return low | (high << 32);
}

void SaveBody1(const HandleObject& object, MemoryStream& stream) {
    const auto& body = static_cast<const PathBody&>(object);
    WriteReal(stream, body.basePosition.x);
    WriteReal(stream, body.basePosition.y);
    WriteReal(stream, body.velocity.x);
    WriteReal(stream, body.velocity.y);
    stream.WriteInt32(body.stateWord);
    WriteReal(stream, body.radius);
    // The movement is used without a null test here and in the load, so a body must hold one
    // before either runs.
    stream.WriteUInt32(body.movement->flags);
    WriteReal(stream, body.turnValue);
    stream.WriteInt32(body.auxWordA);
    WriteReal(stream, body.currentSpeed);
    WriteReal(stream, body.turnSpeed);
    stream.WriteInt32(body.auxWordB);
    WriteReal(stream, body.forwardValue);
    stream.WriteUInt32(body.bodyFlags);
    WriteTicks(stream, body.referenceTicks);
    WriteReal(stream, body.travelTime);
    WriteReal(stream, body.speed);
    WriteReal(stream, body.secondSpeed);
    WriteReal(stream, body.arrivalDistance);
    WriteReal(stream, body.angleA);
    WriteReal(stream, body.angleB);
    stream.WriteInt32(body.valueA);
    stream.WriteInt32(body.valueB);
    // The cell filter's mode, slots and data word: its test is the owner's code, which the owner
    // puts back after a load (PathBody::RestoreCellFilter). Without them a loaded walk would search
    // cells the walk played through could not.
    stream.WriteInt32(body.filterMode);
    for (const std::int32_t slot : body.filterSlot) stream.WriteInt32(slot);
    // Widened to 64 bits so the record has one size whatever the width of a pointer.
    const auto data = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(body.cellFilterData));
    stream.WriteUInt32(static_cast<std::uint32_t>(data));
    stream.WriteUInt32(static_cast<std::uint32_t>(data >> 32));
    // The flag tells the reader whether the six occupant words follow; a body without an occupant
    // ends its record here.
    const bool hasOccupant = body.occupant != nullptr;
    stream.WriteUInt32(hasOccupant ? 1 : 0);
    if (hasOccupant) {
        stream.WriteUInt32(body.occupant->flags);
        stream.WriteUInt32(body.occupant->mask);
        stream.WriteInt32(body.occupantValue);
        stream.WriteInt32(body.occupantLayer);
        stream.WriteInt32(body.occupantLayerValue);
        stream.WriteUInt32(body.occupantReleased ? 1 : 0);
    }
}

void LoadBody1(HandleObject& object, MemoryStream& stream) {
    auto& body = static_cast<PathBody&>(object);
    body.basePosition.x = ReadReal(stream);
    body.basePosition.y = ReadReal(stream);
    body.velocity.x = ReadReal(stream);
    body.velocity.y = ReadReal(stream);
    body.stateWord = stream.ReadInt32();
    body.radius = ReadReal(stream);
    body.movement->flags = stream.ReadUInt32();
    body.turnValue = ReadReal(stream);
    body.auxWordA = stream.ReadInt32();
    body.currentSpeed = ReadReal(stream);
    body.turnSpeed = ReadReal(stream);
    body.auxWordB = stream.ReadInt32();
    body.forwardValue = ReadReal(stream);
    body.bodyFlags = stream.ReadUInt32();
    body.referenceTicks = ReadTicks(stream);
    body.travelTime = ReadReal(stream);
    body.speed = ReadReal(stream);
    body.secondSpeed = ReadReal(stream);
    body.arrivalDistance = ReadReal(stream);
    body.angleA = ReadReal(stream);
    body.angleB = ReadReal(stream);
    body.valueA = stream.ReadInt32();
    body.valueB = stream.ReadInt32();
    const std::int32_t filterMode = stream.ReadInt32();
    // The filter is read into locals and handed over only after the failure test, so a record cut
    // short leaves the body's filter as it was.
    std::int32_t filterSlot[4] = {};
    for (std::int32_t& slot : filterSlot) slot = stream.ReadInt32();
    const std::uint64_t dataLow = stream.ReadUInt32();
    const std::uint64_t dataHigh = stream.ReadUInt32();
    if (stream.Failed()) return;
    body.LoadCellFilter(filterSlot, filterMode,
                        reinterpret_cast<void*>(static_cast<std::uintptr_t>(dataLow | (dataHigh << 32))));
    const std::uint32_t hasOccupant = stream.ReadUInt32();
    if (stream.Failed()) return;
    // The save writes only 0 or 1, so another number means the reads are out of step with the
    // record.
    if (hasOccupant > 1) {
        stream.MarkFailed();
        return;
    }
    if (hasOccupant == 0) return;
    // The occupant has to exist before its words are read into it, and the second pass needs it
    // again to list cells.
    GridOccupant& occupant = body.AddOccupant();
    occupant.flags = stream.ReadUInt32();
    occupant.mask = stream.ReadUInt32();
    body.occupantValue = stream.ReadInt32();
    body.occupantLayer = stream.ReadInt32();
    body.occupantLayerValue = stream.ReadInt32();
    body.occupantReleased = stream.ReadUInt32() != 0;
}

void SaveBody2(const HandleObject& object, MemoryStream& stream) {
    const auto& body = static_cast<const PathBody&>(object);
    stream.WriteInt32(body.collisionShape != nullptr ? body.collisionShape->index : -1);
    stream.WriteInt32(body.collisionShape != nullptr ? body.collisionShape->serial : -1);
    stream.WriteUInt32(static_cast<std::uint32_t>(body.regionsInside.size()));
    for (const PathBody::RegionHandle& h : body.regionsInside) {
        stream.WriteInt32(h.index);
        stream.WriteInt32(h.serial);
    }
    // The cells the occupant is listed in, as they are: they need not be those of its box (a
    // placement without a commit leaves them behind).
    const std::vector<std::uint32_t> none;
    const std::vector<std::uint32_t>& cells = body.occupant != nullptr ? body.occupant->cells : none;
    stream.WriteUInt32(static_cast<std::uint32_t>(cells.size()));
    for (const std::uint32_t cell : cells) stream.WriteUInt32(cell);
    stream.WriteInt32(body.groupIndex);
    stream.WriteInt32(body.groupSerial);
    stream.WriteUInt8(body.Walk() != nullptr ? 1 : 0);
    if (body.Walk() != nullptr) {
        const PathGrid* const grid = body.Engine() != nullptr ? EngineGrid(*body.Engine()) : nullptr;
        SaveWalk(*body.Walk(), grid != nullptr ? grid->ChangeSerial() : 0, stream);
    }
}

void LoadBody2(HandleObject& object, MemoryStream& stream) {
    auto& body = static_cast<PathBody&>(object);
    const std::int32_t shapeIndex = stream.ReadInt32();
    const std::int32_t shapeSerial = stream.ReadInt32();
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return;
    // The count is tested before memory is reserved for it: with 40 bytes left at most 5 handles
    // can follow, so a count of 6 is refused.
    if (count > stream.Remaining() / kRegionHandleBytes) {
        stream.MarkFailed();
        return;
    }
    // The shape is resolved at once, unlike the group further down, so it must already be findable
    // when this pass runs.
    body.SetCollisionShape(body.Engine() != nullptr ? FindShape(*body.Engine(), shapeIndex, shapeSerial)
                                                    : nullptr);
    body.regionsInside.clear();
    body.regionsInside.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        PathBody::RegionHandle h;
        h.index = stream.ReadInt32();
        h.serial = stream.ReadInt32();
        body.regionsInside.push_back(h);
    }
    if (count != 0 && body.Engine() != nullptr) body.Engine()->NoteBodyInRegion();
    const std::uint32_t cellCount = stream.ReadUInt32();
    if (stream.Failed()) return;
    PathGrid* const grid = body.Engine() != nullptr ? EngineGrid(*body.Engine()) : nullptr;
    // Both sides are widened before the product, which could pass 32 bits. Without a grid it is 0,
    // so the loop refuses whatever cell comes and never reaches the grid calls.
    const std::uint64_t gridCells = grid != nullptr ? static_cast<std::uint64_t>(grid->Width()) *
                                                          static_cast<std::uint64_t>(grid->Height())
                                                    : 0;
    // Only an occupant is listed, in cells of the grid, each once.
    if (cellCount > stream.Remaining() / 4 || (cellCount != 0 && body.occupant == nullptr)) {
        stream.MarkFailed();
        return;
    }
    for (std::uint32_t i = 0; i < cellCount; ++i) {
        const std::uint32_t cell = stream.ReadUInt32();
        // A failed read is tested first, because the number it gave means nothing.
        if (stream.Failed() || cell >= gridCells ||
            std::find(body.occupant->cells.begin(), body.occupant->cells.end(), cell) !=
                body.occupant->cells.end()) {
            stream.MarkFailed();
            return;
        }
        // Cells are numbered row by row: in a grid 100 wide, cell 250 is column 50 of row 2. The
        // width cannot be 0 here, since the cell was found to lie below the grid's cell count.
        const auto width = static_cast<std::uint32_t>(grid->Width());
        grid->ListCell(*body.occupant, static_cast<std::int32_t>(cell % width),
                       static_cast<std::int32_t>(cell / width));
    }
    // The group is looked up by handle when it is used: one released meanwhile is simply gone.
    body.groupIndex = stream.ReadInt32();
    body.groupSerial = stream.ReadInt32();
    const std::uint8_t walking = stream.ReadUInt8();
    if (stream.Failed() || walking > 1) {
        stream.MarkFailed();
        return;
    }
    if (walking == 1) {
        // The walk is filled apart from the body and attached only once it has loaded, so a
        // failure leaves no half-read walk behind.
        auto walk = std::make_unique<PathMove>();
        if (!LoadWalk(*walk, grid != nullptr ? grid->ChangeSerial() : 0, stream)) return;
        // An outcome still pending in the loaded walk is made known to the engine again, as the
        // engine's note of it is not part of this record.
        if (walk->pending != PathMove::Outcome::kNone && body.Engine() != nullptr)
            body.Engine()->NoteWalkOutcome(body);
        body.SetWalk(std::move(walk));
    }
    // Reached only when the whole record was accepted; both calls come last so they find the
    // shape, cells and walk in place.
    body.UpdateMotionListing();
    body.SyncGridBody();
}

void SaveValue1(const HandleObject& object, MemoryStream& stream) {
    const auto& value = static_cast<const LinearValue&>(object);
    // The current value is not stored but what it is worked out from: base 10, rate 0.5 and 8
    // units of elapsed time read as 14 if the bounds allow, and do so again after the load since
    // the reference time is kept.
    WriteReal(stream, value.base);
    WriteReal(stream, value.rate);
    WriteReal(stream, value.minimum);
    WriteReal(stream, value.maximum);
    WriteTicks(stream, value.referenceTicks);
}

void LoadValue1(HandleObject& object, MemoryStream& stream) {
    auto& value = static_cast<LinearValue&>(object);
    // The fields are set directly: SetRate would move the base and reference time to now, and
    // SetBounds would evaluate watchers in the middle of a load.
    value.base = ReadReal(stream);
    value.rate = ReadReal(stream);
    value.minimum = ReadReal(stream);
    value.maximum = ReadReal(stream);
    value.referenceTicks = ReadTicks(stream);
}

HandleObject* MakeGroup(WorldEngine& engine, TypeCode /*category*/, TypeCode /*classCode*/) {
    return new MoveGroup(&engine);
}

template <typename Io>
void TransferReal(Io& io, Real& value) {
    if constexpr (Io::kLoading) {
        value = ReadReal(io.Stream());
    } else {
        WriteReal(io.Stream(), value);
    }
}

// A group's own state. Records saved before formations end after the members flag (a lone
// group); those saved before the further settings and leaders end after the first place (a group
// that heads for its point).
struct GroupState {
    // The initial values stay in force for whatever an older record does not hold.
    Vector2 target{};
    Real third = 0;
    MoveGroup::Settings settings{};
    bool hadMembers = false;
    std::uint32_t firstPlace = 0;
    MoveGroup::Member leader;
};

// The same code runs for writing and reading, so the two orders cannot drift apart.
template <typename Io>
void TransferGroupState(Io& io, GroupState& state) {
    TransferReal(io, state.target.x);
    TransferReal(io, state.target.y);
    TransferReal(io, state.third);
    io.I32(state.settings[0]);
    io.Bool(state.hadMembers);
    // An end of data is accepted here and after the first place. A writer passes both tests, so a
    // new record holds all the fields.
    if (Io::kLoading && io.Stream().AtEnd()) return;
    io.U32(state.firstPlace);
    // MoveGroup::PlaceOf widens its search with this number, so a wild one from a bad record would
    // make it scan a huge area.
    io.Require(state.firstPlace <= MoveGroup::kMaxFirstPlace);
    if (Io::kLoading && io.Stream().AtEnd()) return;
    for (std::size_t i = 1; i < MoveGroup::kSettingCount; ++i) io.I32(state.settings[i]);
    io.I32(state.leader.index);
    io.I32(state.leader.serial);
    io.Require(state.leader.index >= -1);
}

void SaveGroup1(const HandleObject& object, MemoryStream& stream) {
    const auto& group = static_cast<const MoveGroup&>(object);
    // A copy is needed because the transfer takes its state by changeable reference while the
    // group is const. The values are matched by position, so they must follow the order of the
    // fields in GroupState.
    GroupState state{group.Target(),     group.ThirdValue(), group.AllSettings(),
                     group.HadMembers(), group.FirstPlace(), group.LeaderHandle()};
    platform::objects::BasicStateWriter writer(stream);
    TransferGroupState(writer, state);
}

void LoadGroup1(HandleObject& object, MemoryStream& stream) {
    GroupState state;
    platform::objects::BasicStateReader reader(stream);
    TransferGroupState(reader, state);
    if (reader.Failed()) return;
    static_cast<MoveGroup&>(object).RestoreState(state.target, state.third, state.settings, state.hadMembers,
                                                 state.firstPlace, state.leader);
}

// Members by handle, in their order.
void SaveGroup2(const HandleObject& object, MemoryStream& stream) {
    const auto& group = static_cast<const MoveGroup&>(object);
    stream.WriteUInt32(static_cast<std::uint32_t>(group.Members().size()));
    // The order is part of the state: a member's position in the list chooses its place near the
    // target.
    for (const MoveGroup::Member& member : group.Members()) {
        stream.WriteInt32(member.index);
        stream.WriteInt32(member.serial);
    }
}

void LoadGroup2(HandleObject& object, MemoryStream& stream) {
    auto& group = static_cast<MoveGroup&>(object);
    const std::uint32_t count = stream.ReadUInt32();
    // The limit is applied before the list is sized, so a bad count cannot ask for a huge
    // allocation.
    if (stream.Failed() || count > MoveGroup::kMaxMembers) {
        stream.MarkFailed();
        return;
    }
    std::vector<MoveGroup::Member> members(count);
    for (MoveGroup::Member& member : members) {
        member.index = stream.ReadInt32();
        member.serial = stream.ReadInt32();
    }
    if (stream.Failed()) return;
    group.RestoreMembers(std::move(members));
}

}  // namespace

void RegisterMotionSaveHooks() {
    EngineSaveHooks body;
    body.make = &MakeBody;
    body.save1 = &SaveBody1;
    body.load1 = &LoadBody1;
    body.save2 = &SaveBody2;
    body.load2 = &LoadBody2;
    RegisterEngineSaveHooks(kCategoryPathBody, body);
    EngineSaveHooks value;
    value.make = &MakeValue;
    value.save1 = &SaveValue1;
    value.load1 = &LoadValue1;
    // Values register no second pair: their five fields refer to no other object.
    RegisterEngineSaveHooks(kCategoryLinearValue, value);
    EngineSaveHooks group;
    group.make = &MakeGroup;
    group.save1 = &SaveGroup1;
    group.load1 = &LoadGroup1;
    group.save2 = &SaveGroup2;
    group.load2 = &LoadGroup2;
    RegisterEngineSaveHooks(kCategoryMoveGroup, group);
}

}  // namespace tessera
