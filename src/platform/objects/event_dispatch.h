#pragma once
// Events, listeners and the records that dispatch them.
//
// A DispatchRecord holds the subscriptions {value, listener} of one event code, in the order they
// were added. Dispatches may nest (a listener raises the same event again); the record counts them
// and defers removals until the outermost one ends: a removed subscription is not called again,
// even by the dispatch under way, and one added during a dispatch is first called by the next.
// When the outermost dispatch ends the record finishes its removals itself; its owner then asks
// IsEmpty() to decide whether to drop the record. A record destroyed while it dispatches (through
// DispatchRecordPtr) stops calling at once and is freed when its outermost dispatch returns.
//
// The SubscriptionTable holds the library's records per (object, code); the library event table
// holds the handlers of the few events the application framework sends every frame.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tessera::platform::objects {

class RefObject;

// The record that objects receive through their event operations. Derived records add the data
// of their kind (a message's payload, a notification's subject).
class Event {
  public:
    explicit Event(std::uint32_t eventCode = 0, std::int32_t eventData = 0)
        : code(eventCode), data(eventData) {}
    virtual ~Event() = default;

    std::uint32_t code;
    std::int32_t data;
};

// Anything that can be subscribed: gets the value it subscribed with and the event.
class EventListener {
  public:
    virtual int OnEvent(std::int32_t value, Event* event) = 0;

  protected:
    ~EventListener() = default;
};

// A subscription by plain function.
using EventHandlerFn = int (*)(std::int32_t value, Event* event);

class DispatchRecord;
struct DispatchRecordDeleter {
    void operator()(DispatchRecord* record) const;
};
// The owning pointer of a record: its deleter defers the destruction of a record that is
// dispatching until that dispatch ends.
using DispatchRecordPtr = std::unique_ptr<DispatchRecord, DispatchRecordDeleter>;

class DispatchRecord {
  public:
    // State word: the top bit is set while removals wait for the outermost dispatch to end; the low
    // 28 bits count the dispatches under way.
    static constexpr std::uint32_t kRemovedDuringDispatch = 0x80000000u;
    static constexpr std::uint32_t kDepthMask = 0x0FFFFFFFu;

    static DispatchRecordPtr Create(std::uint32_t code);
    DispatchRecord(const DispatchRecord&) = delete;
    DispatchRecord& operator=(const DispatchRecord&) = delete;

    std::uint32_t Code() const { return code_; }
    std::uint32_t State() const { return state_; }
    bool IsDispatching() const { return (state_ & kDepthMask) != 0; }

    // A null listener or handler adds nothing. A listener subscribed already keeps its one
    // subscription, in its place, with the new value; true only when a subscription was added.
    bool Add(std::int32_t value, EventListener* listener);
    void AddHandler(std::int32_t value, EventHandlerFn handler);
    // Removes every subscription of the listener; a null listener removes every subscription.
    // Returns true when something was removed.
    bool Remove(const EventListener* listener);
    bool RemoveHandler(EventHandlerFn handler);
    bool Contains(const EventListener* listener) const;
    bool ContainsHandler(EventHandlerFn handler) const;

    // Calls every subscription with the argument; returns the last result (0 when none ran).
    int Call(Event* argument);
    // Delivers the event to every subscription.
    void Dispatch(Event* event) { Call(event); }
    // Drops the subscriptions removed during dispatches; does nothing while one is under way.
    void FinishRemovals();

    // Live subscriptions (removed ones no longer count).
    std::uint32_t SubscriptionCount() const { return liveCount_; }
    bool HasSubscriptions() const { return liveCount_ != 0; }
    // Removed subscriptions not yet dropped.
    bool HasPending() const { return entries_.size() != liveCount_; }
    bool IsEmpty() const { return entries_.empty(); }

    // Visits the live subscriptions in order: visitor(value, listener, handler), one of the last two
    // null. The visitor must not change the record.
    template <typename Visitor>
    void ForEachSubscription(Visitor&& visitor) const {
        for (const Entry& entry : entries_) {
            if (!entry.removed) visitor(entry.value, entry.listener, entry.handler);
        }
    }

  private:
    friend struct DispatchRecordDeleter;
    struct Entry {
        std::int32_t value;
        EventListener* listener;
        EventHandlerFn handler;
        bool removed;
    };

    explicit DispatchRecord(std::uint32_t code) : code_(code) {}
    ~DispatchRecord() = default;
    void MarkRemoved(Entry& entry);

    std::uint32_t code_;
    std::uint32_t state_ = 0;
    std::uint32_t liveCount_ = 0;
    bool doomed_ = false;
    std::vector<Entry> entries_;
};

// The library's subscriptions of objects: per (object, event code) one record. Objects are named
// by address and never dereferenced.
class SubscriptionTable {
  public:
    SubscriptionTable() = default;
    SubscriptionTable(const SubscriptionTable&) = delete;
    SubscriptionTable& operator=(const SubscriptionTable&) = delete;
    ~SubscriptionTable();

    void Register(const RefObject* object, std::uint32_t code, std::int32_t value, EventListener* listener);
    // Removes the listener's subscriptions of the object for the code (a null listener: all of that
    // code). True when something was removed.
    bool Remove(const RefObject* object, std::uint32_t code, const EventListener* listener);
    // Drops every record of the object (its subscribers are no longer told anything).
    void DropObject(const RefObject* object);
    // Drops every subscription the listener holds anywhere (it is going away).
    void DropListener(const EventListener* listener);
    // The object's record for the code, or null.
    DispatchRecord* Find(const RefObject* object, std::uint32_t code) const;
    // The codes in [first, first + count) for which the object has a record, ascending, into out.
    void CodesInRange(const RefObject* object, std::uint32_t first, std::uint32_t count,
                      std::vector<std::uint32_t>& out) const;
    // Calls the subscriptions of the object's record for the code; false when there is none.
    bool Raise(const RefObject* object, std::uint32_t code, Event* event);

    std::size_t RecordCount() const { return records_.size(); }

  private:
    struct Key {
        const RefObject* object;
        std::uint32_t code;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    void DropRecord(const Key& key);
    void ForgetListenerKey(const EventListener* listener, const Key& key);

    // The codes of the object, or null when it has none; remembers the last object asked about.
    const std::vector<std::uint32_t>* CodesOf(const RefObject* object) const;
    void ForgetLastObject() const { lastObject_ = nullptr; }

    std::unordered_map<Key, DispatchRecordPtr, KeyHash> records_;
    // Codes per object, in registration order, for DropObject.
    std::unordered_map<const RefObject*, std::vector<std::uint32_t>> codesOfObject_;
    // Saving an agent asks for a thousand codes of one object in a row, nearly all without a
    // record: the last object's code list answers those without a lookup in records_. Every
    // change of codesOfObject_ forgets it, so answers are always those of the maps.
    mutable const RefObject* lastObject_ = nullptr;
    mutable const std::vector<std::uint32_t>* lastCodes_ = nullptr;
    // Records each listener subscribes to, for DropListener.
    std::unordered_map<const EventListener*, std::vector<Key>> keysOfListener_;
};

// The library's subscription table, created on first use; destroying it drops every record.
SubscriptionTable& GetSubscriptionTable();
void DestroySubscriptionTable();

// --- The library event table: handlers of the events the frame loop sends. ---

inline constexpr std::uint32_t kLibraryEventElapsedTime = 5;    // first float: elapsed seconds
inline constexpr std::uint32_t kLibraryEventSystemMessage = 9;  // first word: the message number
inline constexpr std::uint32_t kLibraryEventDrawFrame = 0x11;   // render one frame

// What handlers of the library event table receive (cast the Event* with AsLibraryEvent).
class LibraryEvent : public Event {
  public:
    explicit LibraryEvent(std::uint32_t eventCode) : Event(eventCode) {}
    static LibraryEvent WithWord(std::uint32_t eventCode, std::uint32_t word);
    static LibraryEvent WithFloat(std::uint32_t eventCode, float value);

    std::uint32_t Word(std::size_t index) const { return index < kWords ? words[index] : 0; }
    float Float(std::size_t index) const;

    static constexpr std::size_t kWords = 4;
    std::uint32_t words[kWords] = {};
};
// The library event behind an Event pointer, or null when it is none.
const LibraryEvent* AsLibraryEvent(const Event* event);

// One registration per (code, handler); a second one is refused (false).
bool RegisterLibraryEventHandler(std::uint32_t code, EventHandlerFn handler, std::int32_t value = 0);
bool UnregisterLibraryEventHandler(std::uint32_t code, EventHandlerFn handler);
bool HasLibraryEventHandler(std::uint32_t code, EventHandlerFn handler);
// Calls the handlers of the event's code in registration order; returns the last result (0 when
// there is no handler).
int PostLibraryEvent(LibraryEvent& event);
// Forgets every handler (start of a test, end of the process).
void ResetLibraryEventTable();

}  // namespace tessera::platform::objects
