/*
 * Delivers events to listeners and plain functions through dispatch records, kept in one table by
 * object and code and in another by code alone. Raise and PostLibraryEvent find the record, let
 * Call run its entries, and then look it up again, because a callee may have dropped it. While a
 * dispatch runs, a removal only marks its entry; the outermost Call erases the marked entries or
 * frees a doomed record. SubscriptionTable also indexes its records by object and by listener, and
 * these indexes must change together with the records.
 */
#include "platform/objects/event_dispatch.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace tessera::platform::objects {

// --- DispatchRecord ---

void DispatchRecordDeleter::operator()(DispatchRecord* record) const {
    if (!record) return;
    if (record->IsDispatching()) {
        // Freed by the outermost dispatch when it returns; nothing more is called meanwhile.
        record->doomed_ = true;
        // Marks the entries without erasing them, as Call is still walking the vector by index.
        record->Remove(nullptr);
        return;
    }
    delete record;
}

DispatchRecordPtr DispatchRecord::Create(std::uint32_t code) {
    return DispatchRecordPtr(new DispatchRecord(code));
}

bool DispatchRecord::Add(std::int32_t value, EventListener* listener) {
    if (!listener || doomed_) return false;
    // One subscription per listener: a repeated order would otherwise be told its event as many
    // times as it was given.
    for (Entry& entry : entries_) {
        // A listener removed during this dispatch does not match its old entry. Adding it again
        // appends a new one, which first runs in the next dispatch.
        if (!entry.removed && entry.listener == listener) {
            // Call copies an entry only when its turn comes, so a value changed during a dispatch
            // already counts if the entry has not been reached.
            entry.value = value;
            return false;
        }
    }
    entries_.push_back({value, listener, nullptr, false});
    ++liveCount_;
    return true;
}

// Does not look for duplicates; RegisterLibraryEventHandler asks ContainsHandler first.
void DispatchRecord::AddHandler(std::int32_t value, EventHandlerFn handler) {
    if (!handler || doomed_) return;
    entries_.push_back({value, nullptr, handler, false});
    ++liveCount_;
}

// Callers must skip entries already marked, or liveCount_ would be lowered twice for one
// subscription.
void DispatchRecord::MarkRemoved(Entry& entry) {
    entry.removed = true;
    --liveCount_;
    state_ |= kRemovedDuringDispatch;
}

bool DispatchRecord::Remove(const EventListener* listener) {
    bool removed = false;
    for (Entry& entry : entries_) {
        if (entry.removed) continue;
        // Handler entries have a null listener, so a given listener never matches them, while a
        // null argument takes them out too.
        if (listener && entry.listener != listener) continue;
        MarkRemoved(entry);
        removed = true;
    }
    if (!IsDispatching()) FinishRemovals();
    return removed;
}

bool DispatchRecord::RemoveHandler(EventHandlerFn handler) {
    bool removed = false;
    for (Entry& entry : entries_) {
        // Unlike in Remove, null matches nothing here. Without that test it would match the
        // listener entries, whose handler is null.
        if (entry.removed || !handler || entry.handler != handler) continue;
        MarkRemoved(entry);
        removed = true;
    }
    if (!IsDispatching()) FinishRemovals();
    return removed;
}

bool DispatchRecord::Contains(const EventListener* listener) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.removed && listener && e.listener == listener; });
}

bool DispatchRecord::ContainsHandler(EventHandlerFn handler) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.removed && handler && e.handler == handler; });
}

int DispatchRecord::Call(Event* argument) {
    // One more level would carry out of the 28 depth bits, and the record would look idle while it
    // is dispatching.
    if ((state_ & kDepthMask) == kDepthMask) return 0;  // runaway recursion: refuse to go deeper
    ++state_;
    int result = 0;
    // Entries only grow during a dispatch (removals wait), so indices stay valid; those added now
    // lie past the count taken here and first run in the next dispatch.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && !doomed_; ++i) {
        // A copy, because the callee may add a subscription and so move the vector's storage.
        const Entry entry = entries_[i];
        if (entry.removed) continue;
        result = entry.listener ? entry.listener->OnEvent(entry.value, argument)
                                : entry.handler(entry.value, argument);
    }
    --state_;
    // Only the outermost call goes on to clean up: a nested one returns here with the depth back
    // at 1 or more, since the outer loop still relies on its indices.
    if (IsDispatching()) return result;
    if (doomed_) {
        // From here on only locals may be touched.
        delete this;
        return result;
    }
    FinishRemovals();
    return result;
}

void DispatchRecord::FinishRemovals() {
    if (IsDispatching()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    state_ &= ~kRemovedDuringDispatch;
}

// --- SubscriptionTable ---

std::size_t SubscriptionTable::KeyHash::operator()(const Key& key) const {
    const std::size_t a = std::hash<const void*>{}(key.object);
    // The multiplication spreads the neighbouring codes of one object over many hash values.
    return a ^ (std::size_t{key.code} * 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
}

SubscriptionTable::~SubscriptionTable() = default;

void SubscriptionTable::Register(const RefObject* object, std::uint32_t code, std::int32_t value,
                                 EventListener* listener) {
    if (!listener) return;
    const Key key{object, code};
    DispatchRecordPtr& record = records_[key];
    if (!record) {
        record = DispatchRecord::Create(code);
        // The remembered answer may be that this object has no codes, which the next line makes
        // untrue.
        ForgetLastObject();
        codesOfObject_[object].push_back(code);
    }
    record->Add(value, listener);
    std::vector<Key>& keys = keysOfListener_[listener];
    // Registering again only renews the value, so the key may be listed already.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

bool SubscriptionTable::Remove(const RefObject* object, std::uint32_t code, const EventListener* listener) {
    const Key key{object, code};
    DispatchRecord* const record = Find(object, code);
    if (!record) return false;
    if (listener) {
        ForgetListenerKey(listener, key);
    } else {
        // The listeners are gathered before record->Remove, since ForEachSubscription passes over
        // marked entries afterwards.
        std::vector<const EventListener*> listeners;
        record->ForEachSubscription(
            [&](std::int32_t, const EventListener* l, EventHandlerFn) { listeners.push_back(l); });
        for (const EventListener* l : listeners) ForgetListenerKey(l, key);
    }
    const bool removed = record->Remove(listener);
    // During a dispatch the marked entries are still there, so the record is not empty yet and
    // Raise drops it later.
    if (record->IsEmpty()) DropRecord(key);
    return removed;
}

void SubscriptionTable::DropObject(const RefObject* object) {
    const auto it = codesOfObject_.find(object);
    if (it == codesOfObject_.end()) return;
    // lastCodes_ may point at the very vector that is moved from and erased next.
    ForgetLastObject();
    const std::vector<std::uint32_t> codes = std::move(it->second);
    codesOfObject_.erase(it);
    for (const std::uint32_t code : codes) {
        const Key key{object, code};
        const auto record = records_.find(key);
        if (record == records_.end()) continue;
        std::vector<const EventListener*> listeners;
        record->second->ForEachSubscription(
            [&](std::int32_t, const EventListener* l, EventHandlerFn) { listeners.push_back(l); });
        for (const EventListener* l : listeners) ForgetListenerKey(l, key);
        records_.erase(record);  // a record that is dispatching frees itself when it returns
    }
}

void SubscriptionTable::DropListener(const EventListener* listener) {
    const auto it = keysOfListener_.find(listener);
    if (it == keysOfListener_.end()) return;
    // Moved to a local, so the keys passed to DropRecord do not lie in a map that is being
    // changed.
    const std::vector<Key> keys = std::move(it->second);
    keysOfListener_.erase(it);
    for (const Key& key : keys) {
        DispatchRecord* const record = Find(key.object, key.code);
        if (!record) continue;
        // If this record is dispatching, the mark alone keeps the listener from being called
        // again, so it may go away during its own event.
        record->Remove(listener);
        if (record->IsEmpty()) DropRecord(key);
    }
}

const std::vector<std::uint32_t>* SubscriptionTable::CodesOf(const RefObject* object) const {
    // A null lastObject_ means nothing is remembered, so a question about the null object goes to
    // the map each time. Finding no codes is remembered as well, as a null lastCodes_. The method
    // writes these fields although it is const, so even lookups must not run on two threads at
    // once.
    if (object != lastObject_ || lastObject_ == nullptr) {
        const auto it = codesOfObject_.find(object);
        lastObject_ = object;
        lastCodes_ = it == codesOfObject_.end() ? nullptr : &it->second;
    }
    return lastCodes_;
}

DispatchRecord* SubscriptionTable::Find(const RefObject* object, std::uint32_t code) const {
    // A short code list is cheaper to scan than a lookup; a long one goes to the map directly.
    constexpr std::size_t kScanLimit = 16;
    const std::vector<std::uint32_t>* const codes = CodesOf(object);
    if (codes == nullptr) return nullptr;
    // A list of up to 16 codes can rule the code out by itself; with 17 or more the map alone
    // decides.
    if (codes->size() <= kScanLimit && std::find(codes->begin(), codes->end(), code) == codes->end()) {
        return nullptr;
    }
    const auto it = records_.find(Key{object, code});
    return it == records_.end() ? nullptr : it->second.get();
}

void SubscriptionTable::CodesInRange(const RefObject* object, const std::uint32_t first,
                                     const std::uint32_t count, std::vector<std::uint32_t>& out) const {
    out.clear();
    const std::vector<std::uint32_t>* const codes = CodesOf(object);
    if (codes == nullptr) return;
    for (const std::uint32_t code : *codes) {
        // One unsigned comparison tests both ends. With first 0x100 and count 0x10, code 0x10F
        // gives 15 and is in, while 0xFF wraps to 0xFFFFFFFF and is out.
        if (code - first < count) out.push_back(code);
    }
    // The codes are stored in registration order, but the result is promised ascending.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool SubscriptionTable::Raise(const RefObject* object, std::uint32_t code, Event* event) {
    DispatchRecord* const record = Find(object, code);
    if (!record) return false;
    record->Dispatch(event);
    // The record may have been dropped (and freed) by a listener: look it up again.
    DispatchRecord* const after = Find(object, code);
    // A nested Raise leaves the record to the outer one. The record found here may also be a new
    // one, registered by a listener after the old one was dropped.
    if (after && !after->IsDispatching() && after->IsEmpty()) DropRecord(Key{object, code});
    return true;
}

// Takes the record out of records_ and codesOfObject_ but not out of keysOfListener_, so callers
// clear the listeners' keys beforehand. The key must not refer into these maps.
void SubscriptionTable::DropRecord(const Key& key) {
    ForgetLastObject();
    records_.erase(key);
    const auto it = codesOfObject_.find(key.object);
    if (it == codesOfObject_.end()) return;
    std::erase(it->second, key.code);
    if (it->second.empty()) codesOfObject_.erase(it);
}

void SubscriptionTable::ForgetListenerKey(const EventListener* listener, const Key& key) {
    const auto it = keysOfListener_.find(listener);
    if (it == keysOfListener_.end()) return;
    std::erase(it->second, key);
    // Empty lists go, so the map does not keep the address of a listener without subscriptions.
    if (it->second.empty()) keysOfListener_.erase(it);
}

namespace {
// Plain pointers, which no destructor at exit takes down: an object torn down at exit after the
// table (an agent of a world that a static holds, dropping its subscriptions) still finds it, in
// whatever order the statics go. What is left at exit is still reachable from here.
constinit SubscriptionTable* gSubscriptionTable = nullptr;
}  // namespace

SubscriptionTable& GetSubscriptionTable() {
    if (gSubscriptionTable == nullptr) gSubscriptionTable = new SubscriptionTable;
    return *gSubscriptionTable;
}

void DestroySubscriptionTable() {
    // The pointer is cleared before the table is destroyed, so a later GetSubscriptionTable builds
    // a new one. References obtained earlier are no longer valid.
    delete std::exchange(gSubscriptionTable, nullptr);
}

// --- library event table ---

LibraryEvent LibraryEvent::WithWord(std::uint32_t eventCode, std::uint32_t word) {
    LibraryEvent event(eventCode);
    event.words[0] = word;
    return event;
}

LibraryEvent LibraryEvent::WithFloat(std::uint32_t eventCode, float value) {
    LibraryEvent event(eventCode);
    // Copies the bits without converting the number; Float reads them back the same way.
    std::memcpy(&event.words[0], &value, 4);
    return event;
}

float LibraryEvent::Float(std::size_t index) const {
    // An index of 4 or more gives the word 0 and so 0.0.
    const std::uint32_t bits = Word(index);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

const LibraryEvent* AsLibraryEvent(const Event* event) {
    // Gives null for a null pointer as well as for another kind of event.
    return dynamic_cast<const LibraryEvent*>(event);
}

namespace {
using LibraryEventTable = std::unordered_map<std::uint32_t, DispatchRecordPtr>;
// Never destroyed, like the subscription table, so that a handler removed at exit finds it.
LibraryEventTable& EventTable() {
    static LibraryEventTable* const table = new LibraryEventTable;
    return *table;
}
}  // namespace

bool RegisterLibraryEventHandler(std::uint32_t code, EventHandlerFn handler, std::int32_t value) {
    if (!handler) return false;
    // Creates an empty slot for a new code, which the next line must fill before the record is
    // used.
    DispatchRecordPtr& record = EventTable()[code];
    if (!record) record = DispatchRecord::Create(code);
    if (record->ContainsHandler(handler)) return false;
    record->AddHandler(value, handler);
    return true;
}

bool UnregisterLibraryEventHandler(std::uint32_t code, EventHandlerFn handler) {
    LibraryEventTable& table = EventTable();
    const auto it = table.find(code);
    if (it == table.end()) return false;
    const bool removed = it->second->RemoveHandler(handler);
    // A handler that unregisters itself while running leaves its marked entry behind, so the
    // record stays and PostLibraryEvent drops it afterwards.
    if (it->second->IsEmpty()) table.erase(it);
    return removed;
}

bool HasLibraryEventHandler(std::uint32_t code, EventHandlerFn handler) {
    const LibraryEventTable& table = EventTable();
    const auto it = table.find(code);
    return it != table.end() && it->second->ContainsHandler(handler);
}

int PostLibraryEvent(LibraryEvent& event) {
    LibraryEventTable& table = EventTable();
    auto it = table.find(event.code);
    if (it == table.end()) return 0;
    const int result = it->second->Call(&event);
    // The old iterator cannot be used again: a handler may have registered a new code and rehashed
    // the table, or cleared it.
    it = table.find(event.code);
    if (it != table.end() && !it->second->IsDispatching() && it->second->IsEmpty()) table.erase(it);
    return result;
}

void ResetLibraryEventTable() {
    // May be called from a handler: the deleter leaves a dispatching record alive until its
    // outermost Call returns.
    EventTable().clear();
}

}  // namespace tessera::platform::objects
