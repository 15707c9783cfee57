#pragma once
// The engine's watcher objects: a listener object ("^lis") watches target objects and reports to
// the agent of its owner link with its own index as key; a value watch object ("^mod") holds the
// parameters and the threshold of a watched value. The object model reaches them through handle
// references (object/watcher_ref.h).
//
// A plain listener object linked to a value object (pathing/linear_value.h) watches the range
// between its two parameters: it reports each time the value comes into that range, whether a
// set, an add, a new rate or new bounds brought it there or the passing of motion time did. For
// the latter the engine works out the first tick at which a read gives a value in range and
// schedules itself for it on the first time queue; every change schedules it again.
//
// A listener object registered as a range watch on a body (its first member, the centre) reports
// each body that comes within its range of the centre, and, to the owner of each body attached to
// it, when that body leaves the range again (with the event value it was attached with). The
// engine evaluates range watches after the bodies moved in every step of the first clock, the
// watches in handle order and the bodies of each in handle order. A watch tries only the bodies
// of the grid rows its range reaches (RangeBodyIndex); its answers are those of a look at every
// body.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "object/object_handle.h"
#include "pathing/handle_object.h"

namespace tessera {

class LinearValue;
class PathBody;
class RangeBodyIndex;
class WorldEngine;
struct Vector2;

inline constexpr TypeCode kCategoryListener = CodeFromString("^lis");
inline constexpr TypeCode kCategoryValueWatch = CodeFromString("^mod");

// A condition record added to a watcher object: the words of the creation-request layout
// (category, class code, 0, six value words, two engine words). Real values are kept as their bits
// so that the record is saved exactly as it was built.
struct WatchRequest {
    TypeCode category = 0;
    TypeCode classCode = 0;
    std::int32_t word = 0;
    std::uint32_t values[6] = {0, 0, 0, 0, 0, 0};
    std::int32_t engineWord1 = -1;
    std::int32_t engineWord2 = -1;

    void SetReal(int slot, Real value);
    Real GetReal(int slot) const;
    bool operator==(const WatchRequest&) const = default;
};

// A request as the engine keeps it, with the settings the binds gave it.
struct AddedWatchRequest {
    WatchRequest request;
    std::int32_t value = 0;       // given with the request
    std::int32_t bindMode = 0;    // 1 plain, 2 pair, 3 range
    std::int32_t rangeValue = 0;  // the second bind
    std::int32_t pairValue = 0;   // the third bind
    std::int32_t pairMode = 0;
    bool operator==(const AddedWatchRequest&) const = default;
};

// Where a caller learns which object and which of its requests a bind was for.
struct WatchBinding {
    ObjectHandle object;
    std::int32_t request = -1;
    std::int32_t mode = 0;
};

// The block a watcher set-up or update hands to the engine.
struct WatchSettings {
    std::int32_t words[4] = {0, 0, 0, 0};
    bool operator==(const WatchSettings&) const = default;
};

// A caller's record of a set-up watcher: the object's handle and two settings blocks (the A forms
// hand the first, the B forms the second).
struct WatcherRecord {
    ObjectHandle handle;
    WatchSettings first;
    WatchSettings second;
};

// State every watcher object keeps beside its own fields: its partner link, the requests added to
// it in order and the last settings it was given.
struct WatcherState {
    static constexpr std::uint32_t kFlagSetUp = 0x20000000;
    static constexpr std::uint32_t kFlagSetUpSecond = 0x40000000;

    ObjectHandle partner;
    std::vector<AddedWatchRequest> requests;
    WatchSettings settings;
};

class ListenerObject final : public HandleObject {
  public:
    static constexpr std::uint32_t kFlagOn = 0x2;
    // The watched value was in range at the last evaluation.
    static constexpr std::uint32_t kFlagInRange = 0x100;
    // The object is a range watch around its first member.
    static constexpr std::uint32_t kFlagRangeWatch = 0x200;
    // The next range evaluation reports every body within range (LookAgain).
    static constexpr std::uint32_t kFlagLookAgain = 0x400;
    // How far ahead a crossing is looked for; one further away is looked for again then.
    static constexpr std::uint64_t kValueLookaheadTicks = std::uint64_t{1} << 40;  // 256 time units

    struct Member {
        ObjectHandle handle;
        std::int32_t word = 0;
    };

    ListenerObject(WorldEngine& engine, TypeCode kind) : HandleObject(kCategoryListener), engine_(&engine) {
        classCode = kind;
    }

    // The object this listener was last linked to, when it still resolves.
    HandleObject* CurrentTarget() const;
    bool Contains(const HandleObject* object) const;
    // Adds the target to the members (once) and makes it the current target.
    void Link(HandleObject& target, std::int32_t word);
    // Empties the target's member entry (index -1 marks it free); clears the current target.
    void Unlink(const HandleObject& target);
    // Reports to the owner link's agent: kind 0x6072746C, value listenerValue, source this and
    // the subject (when given).
    void Notify(HandleObject* subject = nullptr);
    // Evaluates the range watch: leaves of attached bodies first, then entries. The index (made
    // for this call when none is given) is told when a report may have changed the bodies.
    void UpdateRange(RangeBodyIndex* index = nullptr);
    // At the next evaluation every body within range is reported as coming in, even one that was
    // there before (a caller that now cares about bodies it passed over asks to look again).
    void LookAgain() { flags |= kFlagLookAgain; }

    // The first member that is a value object, when this is a plain listener.
    LinearValue* WatchedValue() const;
    // Evaluates the watch of the value: reports (when asked) if the value has come into range
    // since the last evaluation, and schedules the crossing otherwise.
    void EvaluateValue(LinearValue& value, bool report);
    // After a load: the value objects among the members take this listener back.
    void RewatchValues();
    // A scheduled crossing (value: the schedule it belongs to; older ones do nothing).
    void OnTimer(std::uint32_t value) override;

    std::uint32_t watchValue = 0;
    std::int32_t listenerValue = 0;
    Real range = 0;  // grid units
    std::uint32_t flags = 0;
    Real parameterA = 0;
    Real parameterB = 0;
    ObjectHandle watchTarget;
    ObjectHandle currentTarget;
    std::vector<Member> members;
    WatcherState watcher;
    // Counts the crossing schedules; only the timer of the latest one evaluates.
    std::uint32_t valueSchedule = 0;
    // The bodies within range at the last evaluation of a range watch, in handle order.
    std::vector<ObjectHandle> inRange;

    WorldEngine& engine() const { return *engine_; }

  private:
    WorldEngine* engine_;
};

class ValueWatchObject final : public HandleObject {
  public:
    explicit ValueWatchObject(TypeCode kind) : HandleObject(kCategoryValueWatch) { classCode = kind; }

    Real parameters[3] = {0, 0, 0};
    Real threshold = 0;
    ObjectHandle currentTarget;
    // The grid pair of a body watch and the flag word of the set-up operations.
    Real pair[2] = {0, 0};
    std::uint32_t flags = 0;
    WatcherState watcher;
};

// Where the range watches of one pass find their bodies: one read of every body that a watch could
// take (its range-watch position, its handle), sorted by the path grid's row it stands in, so that
// a watch tries only the bodies of the rows its range reaches (and the few off the grid). The
// watches' ranges span dozens of cells, so a look at the grid's cells would cost more than the
// bodies. The read is taken on first use and again after anything may have moved, made or
// released a body (a report runs the owners' code).
class RangeBodyIndex {
  public:
    explicit RangeBodyIndex(WorldEngine& engine) : engine_(&engine) {}

    // The bodies other than `centre` whose range-watch position lies within `range` of the point,
    // that are not dead or going and have an owner: their handles in handle order, appended.
    void Gather(const Vector2& point, Real range, const PathBody* centre, std::vector<ObjectHandle>& out);
    // Something may have moved, made or released bodies since the read.
    void Invalidate() { read_ = false; }

  private:
    struct Placed {
        Real x = 0;
        Real y = 0;
        // The body's place among those read, in handle order.
        std::uint32_t order = 0;
    };

    void Read();

    WorldEngine* engine_;
    bool read_ = false;
    Real scale_ = 1;
    // The bodies on the grid's rows, row by row: row r's are [rowStart_[r], rowStart_[r + 1]).
    std::vector<Placed> placed_;
    std::vector<std::uint32_t> rowStart_;
    // Those beyond the grid's rows (or at no number).
    std::vector<Placed> offGrid_;
    std::vector<Placed> unsorted_;
    std::vector<std::int32_t> rows_;
    // The handles of the bodies read, in handle order.
    std::vector<ObjectHandle> handles_;
    // One watch's finds, a bit for each body read: read out in handle order.
    std::vector<std::uint64_t> found_;
};

// Handle order: the index as a signed number, then the serial.
inline bool HandleOrderBefore(const ObjectHandle& a, const ObjectHandle& b) {
    return a.index != b.index ? a.index < b.index : a.serial < b.serial;
}

// The object of a handle when its entry is in use with that serial; null otherwise.
HandleObject* FindEngineObject(const WorldEngine& engine, ObjectHandle handle);
// Evaluates one watcher of a value object; false when the watcher is gone or no longer watches
// the value (the value then forgets it).
bool EvaluateValueWatcher(WorldEngine& engine, ObjectHandle listener, ObjectHandle value);

// Makes the listener object a range watch of its first member (range in grid units, in the
// object), or stops it.
void EngineSetRangeWatch(WorldEngine& engine, ListenerObject& listener, bool on);

// The watcher state and flag word of a listener or value watch object; null for other objects.
WatcherState* WatcherStateOf(HandleObject* object);
std::uint32_t* WatcherFlagWord(HandleObject* object);

// The engine's conversion of a watcher notification: the partner link it names. For kind
// 0x606C6B6C that is the partner of the object the notifying watcher is attached to (its current
// target); for the other kinds the notifying watcher's own partner. Null when there is none, or
// it no longer resolves, or it is dead.
HandleObject* NotificationPartnerLink(const WorldEngine& engine, TypeCode kind, HandleObject* source);

// The engine's operations on a watcher object; each does nothing for an object without watcher
// state. Add-request appends the request; the binds settle the last added one and tell the binding
// (when given) which object and request it was.
void EngineAddWatchRequest(HandleObject* object, const WatchRequest& request, std::int32_t value);
void EngineBindWatch(HandleObject* object, WatchBinding* binding, std::int32_t mode);
void EngineBindWatchRange(HandleObject* object, WatchBinding* binding, std::int32_t value);
void EngineBindWatchPair(HandleObject* object, WatchBinding* binding, std::int32_t value, std::int32_t mode);
void EngineSetPartner(HandleObject* object, ObjectHandle partner);
// Set-up names the record's handle and keeps the block; update keeps the block again (null does
// nothing).
void EngineSetUpWatcher(HandleObject* object, WatcherRecord& record, const WatchSettings& block);
void EngineUpdateWatcher(HandleObject* object, const WatcherRecord& record, const WatchSettings& block);

// A watcher object for a request of the two categories; null for any other.
HandleObject* CreateWatcherObject(WorldEngine& engine, const CreateRequest& request);
// Save hooks of both categories (pathing/engine_save.h); idempotent.
void RegisterWatcherSaveHooks();

}  // namespace tessera
