/*
 * Watches linear values and path bodies and reports to owners when a value enters a range or a
 * body enters or leaves a circle around a centre body. Linking a value evaluates it at once; an
 * evaluation reports, or schedules a timer that evaluates again, and a counter voids older timers.
 * Range watches collect bodies through a row index, compare the sorted result with the previous
 * list and send leaves before entries. Targets, members and partners are kept as index and serial
 * handles and resolved on use. Saving runs in two passes, plain fields first and handles second.
 */
#include "pathing/watcher_objects.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "pathing/cell_index.h"
#include "pathing/engine_save.h"
#include "pathing/handle_slots.h"
#include "pathing/linear_value.h"
#include "pathing/motion_objects.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

constexpr TypeCode kNotifyListener = 0x6072746C;
// Members beyond this are refused on load: no watcher watches that many objects.
constexpr std::uint32_t kMaxMembers = 1u << 20;

// Resolves a handle through the slot table. An index can be used again by a later object, so the
// serial must match too; a stale handle gives null. An object that is dead but still in its slot
// is returned, so callers that care test IsDead themselves.
HandleObject* Find(const WorldEngine& engine, ObjectHandle handle) {
    const HandleSlots* const slots = engine.Slots();
    if (slots == nullptr) return nullptr;
    const HandleEntry* const entry = slots->Find(handle.index);
    if (entry == nullptr || entry->state != HandleEntry::kInUse) return nullptr;
    return entry->object->serial == handle.serial ? entry->object : nullptr;
}

void WriteHandle(MemoryStream& stream, ObjectHandle handle) {
    stream.WriteInt32(handle.index);
    stream.WriteInt32(handle.serial);
}

ObjectHandle ReadHandle(MemoryStream& stream) {
    ObjectHandle handle;
    handle.index = stream.ReadInt32();
    handle.serial = stream.ReadInt32();
    return handle;
}

// Requests beyond this are refused on load: a watcher holds a handful of conditions.
constexpr std::uint32_t kMaxRequests = 1u << 16;
// One saved request is 16 words of 4 bytes: category, class code and word (3), six values (9), two
// engine words (11), then value, bind mode, range value, pair value and pair mode (16).
constexpr std::uint32_t kSavedRequestBytes = 16 * 4;

void WriteSettings(MemoryStream& stream, const WatchSettings& settings) {
    for (const std::int32_t word : settings.words) stream.WriteInt32(word);
}

void ReadSettings(MemoryStream& stream, WatchSettings& settings) {
    for (std::int32_t& word : settings.words) word = stream.ReadInt32();
}

// Requests and settings name no other object; the partner does.
void SaveWatcherState1(const WatcherState& state, MemoryStream& stream) {
    // The field order here is the format: LoadWatcherState1 reads the same words in the same
    // order, so both change together, and kSavedRequestBytes with them. The partner is a handle
    // and is written in pass 2.
    stream.WriteUInt32(static_cast<std::uint32_t>(state.requests.size()));
    for (const AddedWatchRequest& added : state.requests) {
        const WatchRequest& request = added.request;
        stream.WriteUInt32(request.category);
        stream.WriteUInt32(request.classCode);
        stream.WriteInt32(request.word);
        for (const std::uint32_t value : request.values) stream.WriteUInt32(value);
        stream.WriteInt32(request.engineWord1);
        stream.WriteInt32(request.engineWord2);
        stream.WriteInt32(added.value);
        stream.WriteInt32(added.bindMode);
        stream.WriteInt32(added.rangeValue);
        stream.WriteInt32(added.pairValue);
        stream.WriteInt32(added.pairMode);
    }
    WriteSettings(stream, state.settings);
}

void LoadWatcherState1(WatcherState& state, MemoryStream& stream) {
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return;
    // The count is checked against the bytes left before anything is allocated, so a damaged count
    // cannot ask for a huge list. With 100 requests at least 6400 bytes must remain. The product
    // is taken in 64 bits so that it cannot wrap.
    if (count > kMaxRequests || static_cast<std::uint64_t>(count) * kSavedRequestBytes > stream.Remaining()) {
        stream.MarkFailed();
        return;
    }
    // Replaces whatever list was there; each entry starts from the defaults and is then
    // overwritten field by field.
    state.requests.assign(count, AddedWatchRequest{});
    for (AddedWatchRequest& added : state.requests) {
        WatchRequest& request = added.request;
        request.category = stream.ReadUInt32();
        request.classCode = stream.ReadUInt32();
        request.word = stream.ReadInt32();
        for (std::uint32_t& value : request.values) value = stream.ReadUInt32();
        request.engineWord1 = stream.ReadInt32();
        request.engineWord2 = stream.ReadInt32();
        added.value = stream.ReadInt32();
        added.bindMode = stream.ReadInt32();
        added.rangeValue = stream.ReadInt32();
        added.pairValue = stream.ReadInt32();
        added.pairMode = stream.ReadInt32();
    }
    ReadSettings(stream, state.settings);
}

// Serves both fresh creation and loading, where the fields are filled in afterwards. A listener is
// given the engine because it resolves handles, schedules timers and registers itself; a value
// watch does none of that and needs only its class code.
HandleObject* MakeWatcher(WorldEngine& engine, TypeCode category, TypeCode classCode) {
    if (category == kCategoryListener) return new ListenerObject(engine, classCode);
    if (category == kCategoryValueWatch) return new ValueWatchObject(classCode);
    return nullptr;
}

// Pass 1 holds what stands without other objects. The cast relies on the hooks being registered
// under the listener category. LoadListener1 must mirror the order.
void SaveListener1(const HandleObject& object, MemoryStream& stream) {
    const auto& listener = static_cast<const ListenerObject&>(object);
    stream.WriteUInt32(listener.watchValue);
    stream.WriteInt32(listener.listenerValue);
    stream.WriteFloat(listener.range);
    stream.WriteUInt32(listener.flags);
    stream.WriteFloat(listener.parameterA);
    stream.WriteFloat(listener.parameterB);
    // The schedule count is saved too, so after a load it goes on from the same number and OnTimer
    // compares against that.
    stream.WriteUInt32(listener.valueSchedule);
    SaveWatcherState1(listener.watcher, stream);
}

void LoadListener1(HandleObject& object, MemoryStream& stream) {
    auto& listener = static_cast<ListenerObject&>(object);
    listener.watchValue = stream.ReadUInt32();
    listener.listenerValue = stream.ReadInt32();
    listener.range = stream.ReadFloat();
    listener.flags = stream.ReadUInt32();
    listener.parameterA = stream.ReadFloat();
    listener.parameterB = stream.ReadFloat();
    listener.valueSchedule = stream.ReadUInt32();
    LoadWatcherState1(listener.watcher, stream);
}

// Handles are stored as saved, stale ones included: they resolve (or not) on use as before.
void SaveListener2(const HandleObject& object, MemoryStream& stream) {
    const auto& listener = static_cast<const ListenerObject&>(object);
    WriteHandle(stream, listener.watchTarget);
    WriteHandle(stream, listener.currentTarget);
    WriteHandle(stream, listener.watcher.partner);
    // Freed member entries are written as well, so each member keeps its position; the first one
    // is the centre of a range watch.
    stream.WriteUInt32(static_cast<std::uint32_t>(listener.members.size()));
    for (const ListenerObject::Member& member : listener.members) {
        WriteHandle(stream, member.handle);
        stream.WriteInt32(member.word);
    }
    stream.WriteUInt32(static_cast<std::uint32_t>(listener.inRange.size()));
    for (const ObjectHandle handle : listener.inRange) WriteHandle(stream, handle);
}

void LoadListener2(HandleObject& object, MemoryStream& stream) {
    auto& listener = static_cast<ListenerObject&>(object);
    listener.watchTarget = ReadHandle(stream);
    listener.currentTarget = ReadHandle(stream);
    listener.watcher.partner = ReadHandle(stream);
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return;
    // A saved member takes 12 bytes: index, serial and word, 4 each. The failure test before this
    // matters because a count from a failed read means nothing.
    if (count > kMaxMembers || static_cast<std::uint64_t>(count) * 12 > stream.Remaining()) {
        stream.MarkFailed();
        return;
    }
    listener.members.resize(count);
    for (ListenerObject::Member& member : listener.members) {
        member.handle = ReadHandle(stream);
        member.word = stream.ReadInt32();
    }
    const std::uint32_t inside = stream.ReadUInt32();
    if (stream.Failed()) return;
    // An entry of the range list is a bare handle, 8 bytes, so 10 bodies need 80 bytes still in
    // the stream.
    if (inside > kMaxMembers || static_cast<std::uint64_t>(inside) * 8 > stream.Remaining()) {
        stream.MarkFailed();
        return;
    }
    listener.inRange.resize(inside);
    for (ObjectHandle& handle : listener.inRange) handle = ReadHandle(stream);
    // A saved range list is in handle order, each body once: the range update searches it so.
    const auto notAfter = [](const ObjectHandle& a, const ObjectHandle& b) {
        return !HandleOrderBefore(a, b);
    };
    // The predicate is true for a neighbour that is equal or out of order, so it catches
    // duplicates as well. Indices 3, 5, 8 pass; 3, 8, 5 and a repeated handle both fail the load.
    // UpdateRange feeds this list to set_difference, which requires sorted input.
    if (std::adjacent_find(listener.inRange.begin(), listener.inRange.end(), notAfter) !=
        listener.inRange.end())
        stream.MarkFailed();
    if (stream.Failed()) return;
    // Pass 1 gave every object its handle: the watched values resolve now.
    listener.RewatchValues();
    // The watch is registered again but the loaded range list stays, so bodies that were inside
    // when saved are not reported as entering once more.
    if ((listener.flags & ListenerObject::kFlagRangeWatch) != 0)
        listener.engine().WatchRanges(listener, true);
}

// Seven words come first: three parameters, the threshold, the pair and the flags. The watcher
// state follows; the current target and the partner wait for pass 2.
void SaveValueWatch1(const HandleObject& object, MemoryStream& stream) {
    const auto& watch = static_cast<const ValueWatchObject&>(object);
    for (const Real value : watch.parameters) stream.WriteFloat(value);
    stream.WriteFloat(watch.threshold);
    for (const Real value : watch.pair) stream.WriteFloat(value);
    stream.WriteUInt32(watch.flags);
    SaveWatcherState1(watch.watcher, stream);
}

void LoadValueWatch1(HandleObject& object, MemoryStream& stream) {
    auto& watch = static_cast<ValueWatchObject&>(object);
    for (Real& value : watch.parameters) value = stream.ReadFloat();
    watch.threshold = stream.ReadFloat();
    for (Real& value : watch.pair) value = stream.ReadFloat();
    watch.flags = stream.ReadUInt32();
    LoadWatcherState1(watch.watcher, stream);
}

void SaveValueWatch2(const HandleObject& object, MemoryStream& stream) {
    const auto& watch = static_cast<const ValueWatchObject&>(object);
    WriteHandle(stream, watch.currentTarget);
    WriteHandle(stream, watch.watcher.partner);
}

// Nothing is resolved here: both handles are looked up when NotificationPartnerLink needs them.
void LoadValueWatch2(HandleObject& object, MemoryStream& stream) {
    auto& watch = static_cast<ValueWatchObject&>(object);
    watch.currentTarget = ReadHandle(stream);
    watch.watcher.partner = ReadHandle(stream);
}

}  // namespace

HandleObject* FindEngineObject(const WorldEngine& engine, ObjectHandle handle) {
    return Find(engine, handle);
}

HandleObject* ListenerObject::CurrentTarget() const {
    return Find(*engine_, currentTarget);
}

// Index and serial must both match, so an object that took over the slot of a former member does
// not count as one.
bool ListenerObject::Contains(const HandleObject* object) const {
    if (object == nullptr) return false;
    for (const Member& member : members) {
        if (member.handle.index == object->index && member.handle.serial == object->serial) return true;
    }
    return false;
}

void ListenerObject::Link(HandleObject& target, std::int32_t word) {
    // The target becomes current even when it is already a member. In that case the member keeps
    // the word it was first linked with and the value is neither registered nor evaluated again.
    currentTarget = {target.index, target.serial};
    if (Contains(&target)) return;
    bool placed = false;
    for (Member& member : members) {
        // The first free entry is used before the list grows. If the first entry was freed, the
        // next object linked lands there and so becomes the centre of a range watch.
        if (member.handle.index == -1) {
            member = {currentTarget, word};
            placed = true;
            break;
        }
    }
    if (!placed) members.push_back({currentTarget, word});
    if (classCode == kNotifyListener && target.category == kCategoryLinearValue) {
        auto& value = static_cast<LinearValue&>(target);
        value.AddWatcher(*this);
        // Where the value stands now is where it starts: only a later entry reports.
        EvaluateValue(value, false);
    }
}

// Members are tried in list order and those that no longer resolve are passed over, so the result
// can change as members come and go. Callers must expect null.
LinearValue* ListenerObject::WatchedValue() const {
    if (classCode != kNotifyListener) return nullptr;
    for (const Member& member : members) {
        HandleObject* const object = Find(*engine_, member.handle);
        if (object != nullptr && object->category == kCategoryLinearValue)
            return static_cast<LinearValue*>(object);
    }
    return nullptr;
}

void ListenerObject::EvaluateValue(LinearValue& value, const bool report) {
    // The parameters may come in either order: 5 and 2 give the range 2 to 5. Both ends belong to
    // the range.
    const Real low = parameterA < parameterB ? parameterA : parameterB;
    const Real high = parameterA < parameterB ? parameterB : parameterA;
    const Real now = value.CurrentValue();
    // Any crossing scheduled before is void from here on.
    ++valueSchedule;
    if (low <= now && now <= high) {
        const bool entered = (flags & kFlagInRange) == 0;
        // Set before the report: what the report does to the value must not report again.
        flags |= kFlagInRange;
        if (entered && report) Notify();
        // No timer is needed inside the range: the flag stays set until an evaluation finds the
        // value outside. Returning directly after the report also means no field is touched once
        // the owner's code has run.
        return;
    }
    flags &= ~kFlagInRange;
    std::uint64_t ticks = 0;
    // A crossing is looked for only if the value moves towards the range and its bound lets it get
    // there. With range 2 to 5, a value at 0 rising with maximum 1 gets no timer, nor does one at
    // 0 that is falling.
    if (now < low && value.rate > 0 && !(value.maximum < low)) {
        ticks = value.TicksUntilInRange(low, high, kValueLookaheadTicks);
        // Zero ticks means no crossing was found within the lookahead. If the value would still be
        // below the range at that point, the timer is set for the end of the lookahead, and the
        // evaluation there searches on. The branch for falling values mirrors this.
        if (ticks == 0 && value.ValueAfter(kValueLookaheadTicks) < low) ticks = kValueLookaheadTicks;
    } else if (now > high && value.rate < 0 && !(value.minimum > high)) {
        ticks = value.TicksUntilInRange(low, high, kValueLookaheadTicks);
        if (ticks == 0 && value.ValueAfter(kValueLookaheadTicks) > high) ticks = kValueLookaheadTicks;
    }
    if (ticks == 0) return;
    // The timer carries the present count, which OnTimer compares. Ticks are turned into time
    // units by the division.
    engine_->ScheduleObjectTimer(0, *this, static_cast<Real>(ticks) / WorldEngine::kTicksPerUnit,
                                 valueSchedule);
}

// Only the registration is restored; no evaluation runs, so loading neither reports nor schedules
// and the saved in-range flag stands.
void ListenerObject::RewatchValues() {
    if (classCode != kNotifyListener) return;
    for (const Member& member : members) {
        HandleObject* const object = Find(*engine_, member.handle);
        if (object != nullptr && object->category == kCategoryLinearValue)
            static_cast<LinearValue*>(object)->AddWatcher(*this);
    }
}

void ListenerObject::OnTimer(const std::uint32_t value) {
    // If timer 7 is pending and a change to the value raises the count to 8, timer 7 ends here and
    // only the one scheduled with 8 can evaluate.
    if (value != valueSchedule) return;
    if (LinearValue* const watched = WatchedValue()) EvaluateValue(*watched, true);
}

bool EvaluateValueWatcher(WorldEngine& engine, const ObjectHandle listener, const ObjectHandle value) {
    HandleObject* const object = Find(engine, listener);
    HandleObject* const watched = Find(engine, value);
    if (object == nullptr || object->category != kCategoryListener || watched == nullptr || object->IsDead())
        return false;
    auto& listenerObject = static_cast<ListenerObject&>(*object);
    // Unlink clears the member entry without telling the value. The stale registration shows up
    // here, and the false result lets the value drop it.
    if (!listenerObject.Contains(watched)) return false;
    listenerObject.EvaluateValue(static_cast<LinearValue&>(*watched), true);
    return true;
}

void ListenerObject::Unlink(const HandleObject& target) {
    // Entries are emptied in place rather than erased, so the others keep their positions and the
    // centre stays first. The loop runs on after a match because a loaded list may name an object
    // twice.
    for (Member& member : members) {
        if (member.handle.index == target.index && member.handle.serial == target.serial) member = {};
    }
    if (currentTarget.index == target.index && currentTarget.serial == target.serial) currentTarget = {};
}

// Value reports pass no subject; range entries pass the body that came in. Without an owner there
// is nobody to tell and the report is dropped.
void ListenerObject::Notify(HandleObject* subject) {
    if (owner == nullptr) return;
    EngineNotification record;
    record.kind = kNotifyListener;
    record.value = listenerValue;
    record.source = this;
    record.subject = subject;
    owner->OnEngineNotification(kNotifyListener, record);
}

namespace {

// Compares squares, so no root is needed, and the edge counts as inside: offset (3, 4) with range
// 5 gives 25 <= 25. The sign of the range drops out in the square. A position that is not a number
// fails the test.
bool WithinRange(const Vector2& centre, const Vector2& point, const Real range) {
    const Real dx = point.x - centre.x;
    const Real dy = point.y - centre.y;
    return dx * dx + dy * dy <= range * range;
}

// Where a body stands for a range watch. One at rest stands at its base point: its elapsed time
// is finite (unless its travel time is minus infinity), and no time moves it, so the engine's
// clock is not read for it.
Vector2 RangeWatchPosition(const PathBody& body) {
    if (body.velocity.x == 0 && body.velocity.y == 0 &&
        body.travelTime != -std::numeric_limits<Real>::infinity())
        return body.basePosition;
    return body.CurrentPosition();
}

}  // namespace

void RangeBodyIndex::Read() {
    read_ = true;
    const PathGrid* const grid = EngineGrid(*engine_);
    // Without a grid the height is 0, so each body goes to the off-grid list and a watch tries
    // them all.
    const std::int32_t height = grid != nullptr ? grid->Height() : 0;
    scale_ = grid != nullptr ? grid->Scale() : Real{1};
    unsorted_.clear();
    rows_.clear();
    offGrid_.clear();
    handles_.clear();
    rowStart_.assign(static_cast<std::size_t>(height) + 1, 0);
    for (const PathBody* const body : engine_->Bodies()) {
        // What no watch takes, whatever its centre, is left out here (nothing changes it before
        // the next read).
        if (body->IsDead() || body->releasing || body->owner == nullptr) continue;
        const Vector2 at = RangeWatchPosition(*body);
        // The order is the position in handles_, taken before the handle is appended. Gather
        // returns finds by this number, so the sorted result rests on the engine listing its
        // bodies in handle order.
        const Placed placed{at.x, at.y, static_cast<std::uint32_t>(handles_.size())};
        handles_.push_back({body->index, body->serial});
        const std::int32_t row = CellFloor(at.y * scale_);
        if (row < 0 || row >= height) {
            offGrid_.push_back(placed);
            continue;
        }
        unsorted_.push_back(placed);
        rows_.push_back(row);
        // Row r is counted at r + 1, so that the running sum below turns the counts into row
        // starts. Rows holding 2, 0 and 1 bodies give 0, 2, 0, 1 and then 0, 2, 2, 3.
        ++rowStart_[static_cast<std::size_t>(row) + 1];
    }
    for (std::size_t r = 1; r < rowStart_.size(); ++r) rowStart_[r] += rowStart_[r - 1];
    placed_.resize(unsorted_.size());
    // Counting sort by row: each row's bodies keep their handle order.
    std::vector<std::uint32_t>& next = rowStart_;
    for (std::size_t i = 0; i < unsorted_.size(); ++i)
        placed_[next[static_cast<std::size_t>(rows_[i])]++] = unsorted_[i];
    // The counting moved each row's start to the next row's: shift them back.
    for (std::size_t r = rowStart_.size() - 1; r > 0; --r) rowStart_[r] = rowStart_[r - 1];
    rowStart_[0] = 0;
    // One bit for each body read, rounded up to whole words: 130 bodies take 3 words. Gather
    // expects all bits clear when it begins and leaves them so.
    found_.assign((handles_.size() + 63) / 64, 0);
}

void RangeBodyIndex::Gather(const Vector2& point, const Real range, const PathBody* const centre,
                            std::vector<ObjectHandle>& out) {
    // The read is shared by all watches that are given this index and is taken again only after
    // Invalidate.
    if (!read_) Read();
    const ObjectHandle skip = centre != nullptr ? ObjectHandle{centre->index, centre->serial} : kNoHandle;
    const auto take = [&](const Placed& placed) {
        if (WithinRange(point, {placed.x, placed.y}, range))
            found_[placed.order / 64] |= std::uint64_t{1} << (placed.order % 64);
    };
    const auto rows = static_cast<std::int32_t>(rowStart_.size()) - 1;
    if (rows > 0) {
        // Every position within range lies in these rows; one more on each side takes up the
        // rounding of the distance test.
        const Real reach = range < 0 ? -range : range;
        // The limits are applied before the extra row is added, which keeps the results within the
        // table. With 10 rows, floors 4 and 6 give rows 3 to 7; floors 0 and 9 give 0 to 9. A
        // reach wholly below row 0 can leave row1 under row0, and then no row is tried.
        const std::int32_t row0 = std::max(CellFloor((point.y - reach) * scale_), 1) - 1;
        const std::int32_t row1 = std::min(CellFloor((point.y + reach) * scale_), rows - 2) + 1;
        if (row0 <= row1) {
            const std::uint32_t end = rowStart_[static_cast<std::size_t>(row1) + 1];
            for (std::uint32_t i = rowStart_[static_cast<std::size_t>(row0)]; i < end; ++i) take(placed_[i]);
        }
    }
    for (const Placed& placed : offGrid_) take(placed);
    // Read out in handle order, clearing the bits for the next watch.
    for (std::size_t word = 0; word < found_.size(); ++word) {
        // Clearing the lowest set bit each round visits the finds in rising order. A body with
        // order 70 sits in word 1, bit 6, and is read back as 1 * 64 + 6. Bodies found row by row,
        // or off the grid, thus come out in handle order without a sort.
        for (std::uint64_t bits = std::exchange(found_[word], 0); bits != 0; bits &= bits - 1) {
            const ObjectHandle handle =
                handles_[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            if (handle != skip) out.push_back(handle);
        }
    }
}

namespace {

// The working lists of one range evaluation. A report may start another evaluation, so each
// running one takes its own from a stack; the lists keep their memory from step to step.
struct RangeScratch {
    // The list of the previous evaluation, swapped out of the listener so that both buffers are
    // used again.
    std::vector<ObjectHandle> before;
    std::vector<ObjectHandle> leaving;
    std::vector<ObjectHandle> entering;
};

// Takes the scratch lists at the current nesting depth and gives them back on destruction. Leases
// must end in reverse order of their start, as local variables do. The stack and depth are shared
// by the whole program without locking, so evaluations must stay on one thread.
class RangeScratchLease {
  public:
    RangeScratchLease() {
        if (Depth() == Stack().size()) Stack().push_back(std::make_unique<RangeScratch>());
        // The stack holds pointers so that a nested lease may grow it while outer leases still use
        // their lists: the lists themselves do not move.
        lists_ = Stack()[Depth()].get();
        ++Depth();
    }
    ~RangeScratchLease() { --Depth(); }
    RangeScratchLease(const RangeScratchLease&) = delete;
    RangeScratchLease& operator=(const RangeScratchLease&) = delete;
    RangeScratch& operator*() const { return *lists_; }

  private:
    static std::vector<std::unique_ptr<RangeScratch>>& Stack() {
        static std::vector<std::unique_ptr<RangeScratch>> stack;
        return stack;
    }
    static std::size_t& Depth() {
        static std::size_t depth = 0;
        return depth;
    }
    RangeScratch* lists_;
};

// The handles of `from` that `other` lacks, in order; both lists are in handle order.
void MissingFrom(const std::vector<ObjectHandle>& from, const std::vector<ObjectHandle>& other,
                 std::vector<ObjectHandle>& out) {
    out.clear();
    std::set_difference(from.begin(), from.end(), other.begin(), other.end(), std::back_inserter(out),
                        HandleOrderBefore);
}

// The value a body was attached with: the last member after the centre that names it holds it
// (a loaded list may name a body twice).
bool AttachedValue(const std::vector<ListenerObject::Member>& members, const ObjectHandle handle,
                   std::int32_t& value) {
    // Stops before entry 0, the centre. With members centre, B (4), C (7), B (9), the value for B
    // is 9.
    for (std::size_t i = members.size(); i > 1; --i) {
        if (members[i - 1].handle == handle) {
            value = members[i - 1].word;
            return true;
        }
    }
    return false;
}

}  // namespace

void ListenerObject::UpdateRange(RangeBodyIndex* bodies) {
    HandleObject* const first = members.empty() ? nullptr : Find(*engine_, members.front().handle);
    // Without a living centre body the evaluation ends before the range list is touched: no leaves
    // are reported, and the list stays for a later evaluation.
    if (first == nullptr || first->category != kCategoryPathBody || first->IsDead()) return;
    const Vector2 centre = static_cast<PathBody*>(first)->CurrentPosition();
    std::optional<RangeBodyIndex> own;
    if (bodies == nullptr) bodies = &own.emplace(*engine_);
    // Held until the function returns, since the loops below walk these lists while reports may
    // start other evaluations.
    const RangeScratchLease lease;
    RangeScratch& lists = *lease;
    // The new list is built where the old one was, the old one kept in the scratch list.
    lists.before.swap(inRange);
    inRange.clear();
    bodies->Gather(centre, range, static_cast<PathBody*>(first), inRange);
    // Mostly nobody came or went.
    if ((flags & kFlagLookAgain) == 0 && lists.before == inRange) return;
    // Who left and who came, settled before any report: a report may change this object's list.
    MissingFrom(lists.before, inRange, lists.leaving);
    if ((flags & kFlagLookAgain) != 0) {
        // Cleared before the reports, so a request made by a report holds for the next evaluation
        // instead of being lost.
        flags &= ~kFlagLookAgain;
        lists.entering = inRange;
    } else {
        MissingFrom(inRange, lists.before, lists.entering);
    }
    // Reached with both lists empty when a new look was asked for and nobody is or was in range.
    // Returning here spares the index a fresh read.
    if (lists.leaving.empty() && lists.entering.empty()) return;
    // The owners' code runs from here: it may move, list or make bodies.
    bodies->Invalidate();
    const ObjectHandle self{index, serial};
    // Reports may release this object or anything else: each step resolves again.
    for (const ObjectHandle handle : lists.leaving) {
        if (Find(*engine_, self) != this) return;
        HandleObject* const body = Find(*engine_, handle);
        // A leave goes to the body's own owner, not the listener's. Death is not tested: a body
        // that died in range is missing from the new list and is still reported while its handle
        // resolves.
        if (body == nullptr || body->owner == nullptr) continue;
        std::int32_t leaveValue = 0;
        // The members are searched at this moment because an earlier report may have unlinked the
        // body. One that is not attached leaves without a report.
        if (!AttachedValue(members, handle, leaveValue)) continue;
        EngineNotification record;
        record.kind = kNotifyListener;
        record.value = leaveValue;
        record.source = this;
        record.subject = body;
        body->owner->OnEngineNotification(kNotifyListener, record);
    }
    for (const ObjectHandle handle : lists.entering) {
        if (Find(*engine_, self) != this) return;
        // An entry goes to the listener's owner with listenerValue, whether or not the body is
        // attached.
        if (HandleObject* const body = Find(*engine_, handle)) Notify(body);
    }
}

void EngineSetRangeWatch(WorldEngine& engine, ListenerObject& listener, const bool on) {
    listener.flags = on ? (listener.flags | ListenerObject::kFlagRangeWatch)
                        : (listener.flags & ~ListenerObject::kFlagRangeWatch);
    // Forgetting the list means that switching the watch on again reports the bodies then in range
    // as entering. Switching on a watch that is already on keeps its list.
    if (!on) listener.inRange.clear();
    engine.WatchRanges(listener, on);
}

void WatchRequest::SetReal(int slot, Real value) {
    // Slots run from 0 to 5; any other is ignored here and reads as 0 in GetReal. The bit cast
    // keeps the exact pattern and compiles only if Real has the size of the 32-bit word.
    if (slot < 0 || slot >= 6) return;
    values[slot] = std::bit_cast<std::uint32_t>(value);
}

Real WatchRequest::GetReal(int slot) const {
    return slot >= 0 && slot < 6 ? std::bit_cast<Real>(values[slot]) : Real{0};
}

// The category decides the cast, and null stands for both no object and one of another category.
// The operations below use that to do nothing for such objects.
WatcherState* WatcherStateOf(HandleObject* object) {
    if (object == nullptr) return nullptr;
    if (object->category == kCategoryListener) return &static_cast<ListenerObject*>(object)->watcher;
    if (object->category == kCategoryValueWatch) return &static_cast<ValueWatchObject*>(object)->watcher;
    return nullptr;
}

std::uint32_t* WatcherFlagWord(HandleObject* object) {
    if (object == nullptr) return nullptr;
    if (object->category == kCategoryListener) return &static_cast<ListenerObject*>(object)->flags;
    if (object->category == kCategoryValueWatch) return &static_cast<ValueWatchObject*>(object)->flags;
    return nullptr;
}

namespace {

// The request a bind settles: the last one added.
AddedWatchRequest* LastRequest(HandleObject* object, WatchBinding* binding) {
    WatcherState* const state = WatcherStateOf(object);
    if (state == nullptr || state->requests.empty()) return nullptr;
    if (binding != nullptr) {
        binding->object = {object->index, object->serial};
        binding->request = static_cast<std::int32_t>(state->requests.size()) - 1;
    }
    return &state->requests.back();
}

}  // namespace

HandleObject* NotificationPartnerLink(const WorldEngine& engine, TypeCode kind, HandleObject* source) {
    constexpr TypeCode kLinked = 0x606C6B6C;
    HandleObject* watcher = source;
    if (kind == kLinked && source != nullptr) {
        ObjectHandle target = kNoHandle;
        if (source->category == kCategoryListener)
            target = static_cast<ListenerObject*>(source)->currentTarget;
        if (source->category == kCategoryValueWatch)
            target = static_cast<ValueWatchObject*>(source)->currentTarget;
        // The linked kind takes one step further: from the source to its current target, whose
        // partner is then the answer. A target that has no watcher state, such as a path body,
        // ends in null below.
        watcher = Find(engine, target);
    }
    const WatcherState* const state = WatcherStateOf(watcher);
    if (state == nullptr) return nullptr;
    HandleObject* const link = Find(engine, state->partner);
    return link != nullptr && !link->IsDead() ? link : nullptr;
}

void EngineAddWatchRequest(HandleObject* object, const WatchRequest& request, std::int32_t value) {
    WatcherState* const state = WatcherStateOf(object);
    if (state == nullptr) return;
    AddedWatchRequest added;
    added.request = request;
    added.value = value;
    state->requests.push_back(added);
}

void EngineBindWatch(HandleObject* object, WatchBinding* binding, std::int32_t mode) {
    AddedWatchRequest* const added = LastRequest(object, binding);
    if (added == nullptr) return;
    added->bindMode = mode;
    // Only this bind writes a mode to the binding; the range and pair binds fill in just the
    // object and the request index.
    if (binding != nullptr) binding->mode = mode;
}

void EngineBindWatchRange(HandleObject* object, WatchBinding* binding, std::int32_t value) {
    if (AddedWatchRequest* const added = LastRequest(object, binding)) added->rangeValue = value;
}

void EngineBindWatchPair(HandleObject* object, WatchBinding* binding, std::int32_t value, std::int32_t mode) {
    AddedWatchRequest* const added = LastRequest(object, binding);
    if (added == nullptr) return;
    added->pairValue = value;
    added->pairMode = mode;
}

void EngineSetPartner(HandleObject* object, ObjectHandle partner) {
    // The handle is stored without being resolved, so a partner that has gone shows only when it
    // is looked up.
    if (WatcherState* const state = WatcherStateOf(object)) state->partner = partner;
}

void EngineSetUpWatcher(HandleObject* object, WatcherRecord& record, const WatchSettings& block) {
    WatcherState* const state = WatcherStateOf(object);
    if (state == nullptr) return;
    // Only the handle of the record is filled in; its two settings blocks are left to the caller,
    // and the object keeps a copy of the block passed.
    record.handle = {object->index, object->serial};
    state->settings = block;
}

void EngineUpdateWatcher(HandleObject* object, const WatcherRecord& /*record*/, const WatchSettings& block) {
    if (WatcherState* const state = WatcherStateOf(object)) state->settings = block;
}

HandleObject* CreateWatcherObject(WorldEngine& engine, const CreateRequest& request) {
    return MakeWatcher(engine, request.category, request.classCode);
}

// Both categories share MakeWatcher, which picks the class by category. Each save function is
// paired with the load of the same pass and must keep its field order.
void RegisterWatcherSaveHooks() {
    EngineSaveHooks listener;
    listener.make = &MakeWatcher;
    listener.save1 = &SaveListener1;
    listener.load1 = &LoadListener1;
    listener.save2 = &SaveListener2;
    listener.load2 = &LoadListener2;
    RegisterEngineSaveHooks(kCategoryListener, listener);
    EngineSaveHooks value;
    value.make = &MakeWatcher;
    value.save1 = &SaveValueWatch1;
    value.load1 = &LoadValueWatch1;
    value.save2 = &SaveValueWatch2;
    value.load2 = &LoadValueWatch2;
    RegisterEngineSaveHooks(kCategoryValueWatch, value);
}

}  // namespace tessera
