/*
 * Exercises event dispatch at three levels: a single record of subscriptions, a table that finds
 * records by object and code, and the separate table of library event handlers. Listeners are
 * probes that write their name and value to a shared log, so an expected vector of strings states
 * both who ran and in what order. Many cases change subscriptions from inside a running dispatch,
 * then check what that dispatch still calls and what the next one does. The two tables outlive a
 * single test, so their fixtures destroy or reset them around each one.
 */
#include "platform/objects/event_dispatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/objects/ref_object.h"

namespace tessera::platform::objects {
namespace {

// A listener that logs its calls and runs an optional action while being called.
struct Probe : EventListener {
    explicit Probe(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    int OnEvent(std::int32_t value, Event*) override {
        // Logged before the action runs, so the call is on record even when the action destroys
        // the dispatch record.
        log->push_back(name + ":" + std::to_string(value));
        if (action) action();
        // Read after the action, which may therefore still change it.
        return result;
    }
    std::string name;
    // Not owned; the vector must outlive the probe.
    std::vector<std::string>* log;
    // Stays set across dispatches, so a test that dispatches again clears it first unless the
    // action should repeat.
    std::function<void()> action;
    int result = 0;
};

class DispatchRecordTest : public ::testing::Test {
  protected:
    // Declared before the probes that hold its address, so it is destroyed after them.
    std::vector<std::string> log;
    DispatchRecordPtr record = DispatchRecord::Create(0x40190065);
    Probe a{"a", &log}, b{"b", &log}, c{"c", &log};
    Event event{0x40190065};
};

TEST_F(DispatchRecordTest, CallsSubscriptionsInOrderWithTheirValues) {
    record->Add(1, &a);
    record->Add(2, &b);
    record->Add(3, &c);
    record->Dispatch(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:2", "c:3"}));
    EXPECT_EQ(record->SubscriptionCount(), 3u);
    record->Add(0, nullptr);
    EXPECT_EQ(record->SubscriptionCount(), 3u) << "a null listener is no subscription";
}

TEST_F(DispatchRecordTest, ARepeatedSubscriptionIsOneWithTheLatestValue) {
    EXPECT_TRUE(record->Add(1, &a));
    EXPECT_TRUE(record->Add(2, &b));
    // The values run from 10 to 59. Each repeat returns false because it only overwrites the value
    // of the existing entry, which leaves 59 as the one dispatched below.
    for (int order = 0; order < 50; ++order) EXPECT_FALSE(record->Add(10 + order, &a));
    EXPECT_EQ(record->SubscriptionCount(), 2u);
    record->Dispatch(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:59", "b:2"})) << "in its first place";
    // Once removed (even while a dispatch defers the removal), the listener may subscribe anew.
    a.action = [&] {
        record->Remove(&a);
        // True means a new entry: the one just removed is still waiting to be cleared, and must
        // not be taken for a live subscription and merely updated.
        EXPECT_TRUE(record->Add(5, &a));
    };
    record->Dispatch(&event);
    // Otherwise the next dispatch would remove and add the listener once more.
    a.action = nullptr;
    log.clear();
    record->Dispatch(&event);
    // The new entry was appended, so a has lost its first place to b.
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:5"}));
}

TEST_F(DispatchRecordTest, CallReturnsTheLastResult) {
    // Without subscriptions there is no result to pass on, and Call gives 0.
    EXPECT_EQ(record->Call(&event), 0);
    a.result = 7;
    b.result = 9;
    record->Add(0, &a);
    record->Add(0, &b);
    // Both listeners run; the 9 of b, called last, replaces the 7 of a.
    EXPECT_EQ(record->Call(&event), 9);
}

TEST_F(DispatchRecordTest, SelfRemovalIsDeferredUntilTheDispatchEnds) {
    record->Add(1, &a);
    record->Add(2, &b);
    // State and pending flag are captured inside the call, because both are back to zero and false
    // once the dispatch has returned.
    std::uint32_t stateSeen = 0;
    bool pendingSeen = false;
    a.action = [&] {
        record->Remove(&a);
        stateSeen = record->State();
        pendingSeen = record->HasPending();
    };
    record->Dispatch(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:2"}))
        << "the one after the removed listener still runs";
    // The state word combines a flag with the nesting depth: one dispatch is running, hence the 1.
    EXPECT_EQ(stateSeen, DispatchRecord::kRemovedDuringDispatch | 1u);
    EXPECT_TRUE(pendingSeen);
    EXPECT_FALSE(record->HasPending());
    EXPECT_EQ(record->State(), 0u);
    // Only b is left; the removed entry leaves the count for good when the dispatch ends.
    EXPECT_EQ(record->SubscriptionCount(), 1u);
    log.clear();
    record->Dispatch(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2"}));
}

TEST_F(DispatchRecordTest, LastSelfRemovalLeavesTheRecordEmpty) {
    record->Add(1, &a);
    // The only entry goes while it is being called, so the clearing afterwards has to cope with a
    // list that becomes empty.
    a.action = [&] { record->Remove(&a); };
    record->Dispatch(&event);
    EXPECT_TRUE(record->IsEmpty());
}

TEST_F(DispatchRecordTest, RemovalInANestedDispatchWaitsForTheOutermost) {
    record->Add(1, &a);
    record->Add(2, &b);
    record->Add(3, &c);
    int depth = 0;
    bool pendingAfterInner = false;
    std::uint32_t depthInInner = 0;
    a.action = [&] {
        // Only the first call of a starts the nested dispatch. That dispatch calls a again, and
        // without this check it would recurse without end.
        if (depth++ > 0) return;
        // Set here and not before the outer dispatch, so that b removes itself at depth 2.
        b.action = [&] {
            record->Remove(&b);
            // The mask strips the removal flag that Remove has just set, leaving the bare depth.
            depthInInner = record->State() & DispatchRecord::kDepthMask;
        };
        record->Dispatch(&event);  // nested: a, b (removes itself), c
        b.action = nullptr;
        // Read while the outer dispatch is still on its way through the list; clearing entries now
        // would shift those it has yet to visit.
        pendingAfterInner = record->HasPending();
    };
    record->Dispatch(&event);
    // Outer: a -> [inner a, b, c], then b is skipped, c runs.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1", "b:2", "c:3", "c:3"}));
    EXPECT_EQ(depthInInner, 2u);
    EXPECT_TRUE(pendingAfterInner) << "the inner dispatch ending must not finish the removals";
    EXPECT_FALSE(record->HasPending());
    // a and c remain.
    EXPECT_EQ(record->SubscriptionCount(), 2u);
}

TEST_F(DispatchRecordTest, ListenerRemovedByAnotherIsNotCalledAgain) {
    record->Add(1, &a);
    record->Add(2, &b);
    record->Add(3, &c);
    b.action = [&] {
        record->Remove(&c);  // later one: skipped in this dispatch
        record->Remove(&a);  // earlier one: already called
    };
    record->Dispatch(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:2"}));
    // Removal works in both directions from the running listener: c is never called, a was called
    // before it went, and b alone is left.
    EXPECT_EQ(record->SubscriptionCount(), 1u);
    EXPECT_TRUE(record->Contains(&b));
    EXPECT_FALSE(record->Contains(&a));
}

TEST_F(DispatchRecordTest, ReAddingDuringADispatchSurvivesItsRemovals) {
    record->Add(1, &a);
    a.action = [&] {
        record->Remove(&a);
        // The entry with value 5 is separate from the removed one, so the clearing at the end of
        // the dispatch must tell two entries for the same listener apart.
        record->Add(5, &a);
    };
    record->Dispatch(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}))
        << "an entry added during a dispatch waits for the next";
    // A count of one shows that the old entry was cleared and the new one kept.
    ASSERT_EQ(record->SubscriptionCount(), 1u);
    EXPECT_FALSE(record->HasPending());
    a.action = nullptr;
    log.clear();
    record->Dispatch(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:5"}));
}

TEST_F(DispatchRecordTest, RemoveWithoutListenerRemovesEverything) {
    record->Add(1, &a);
    record->Add(2, &b);
    // Null stands for all listeners here, whereas Add ignores it.
    EXPECT_TRUE(record->Remove(nullptr));
    EXPECT_TRUE(record->IsEmpty());
    // False reports that there was nothing to remove.
    EXPECT_FALSE(record->Remove(&a));
}

TEST_F(DispatchRecordTest, DestroyedWhileDispatchingStopsAndIsFreedAfterwards) {
    record->Add(1, &a);
    record->Add(2, &b);
    a.action = [&] { record.reset(); };  // the owner drops the record mid-dispatch
    // The owning pointer becomes null while Dispatch is still running, so the call is made through
    // a plain pointer taken beforehand.
    DispatchRecord* const raw = record.get();
    raw->Dispatch(&event);  // must not touch freed memory (the sanitizer build checks)
    // b is not called: a dispatch stops at the listener that destroyed its record.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
    EXPECT_EQ(record, nullptr);
}

TEST_F(DispatchRecordTest, FunctionHandlersDispatchAndRemoveLikeListeners) {
    // Static, because a lambda that converts to a plain function pointer cannot capture a local.
    static int calls;
    calls = 0;
    const EventHandlerFn handler = [](std::int32_t value, Event* e) {
        calls += value + static_cast<int>(e->data);
        return 0;
    };
    record->AddHandler(10, handler);
    event.data = 1;
    record->Dispatch(&event);
    // The value 10 given at subscription plus the 1 carried by the event.
    EXPECT_EQ(calls, 11);
    EXPECT_TRUE(record->ContainsHandler(handler));
    EXPECT_TRUE(record->RemoveHandler(handler));
    EXPECT_TRUE(record->IsEmpty());
}

// --- SubscriptionTable ---

struct Subject : RefObject {};

class SubscriptionTableTest : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so the table is gone before the subjects and probes
    // it refers to.
    void TearDown() override { DestroySubscriptionTable(); }
    // Fetched anew for each test, since the previous one destroyed its table.
    SubscriptionTable& table = GetSubscriptionTable();
    std::vector<std::string> log;
    Subject x, y;
    Probe a{"a", &log}, b{"b", &log};
    // Built with 5 although the tests raise codes such as 7 and 1: Raise chooses the record by its
    // own code argument.
    Event event{5};
};

TEST_F(SubscriptionTableTest, RegistersFindsAndDropsEmptyRecords) {
    table.Register(&x, 7, 1, &a);
    table.Register(&x, 7, 2, &b);
    // The same code on another object is a record of its own, which must survive the removals from
    // x below.
    table.Register(&y, 7, 3, &a);
    ASSERT_NE(table.Find(&x, 7), nullptr);
    EXPECT_EQ(table.Find(&x, 7)->SubscriptionCount(), 2u);
    EXPECT_EQ(table.Find(&x, 8), nullptr);
    EXPECT_TRUE(table.Raise(&x, 7, &event));
    // False means that no record exists for the code, and nothing is called.
    EXPECT_FALSE(table.Raise(&x, 8, &event));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:2"}));

    EXPECT_TRUE(table.Remove(&x, 7, &a));
    EXPECT_TRUE(table.Remove(&x, 7, &b));
    EXPECT_EQ(table.Find(&x, 7), nullptr) << "a record without subscriptions goes";
    EXPECT_NE(table.Find(&y, 7), nullptr);
    EXPECT_FALSE(table.Remove(&x, 7, &a));
}

TEST_F(SubscriptionTableTest, DropObjectAndDropListener) {
    table.Register(&x, 1, 0, &a);
    table.Register(&x, 2, 0, &b);
    table.Register(&y, 1, 0, &a);
    table.Register(&y, 1, 0, &b);
    // Takes the records of x under both codes, and leaves those of y alone.
    table.DropObject(&x);
    EXPECT_EQ(table.Find(&x, 1), nullptr);
    EXPECT_EQ(table.Find(&x, 2), nullptr);
    table.DropListener(&a);  // a is going away: nothing may call it later
    ASSERT_NE(table.Find(&y, 1), nullptr);
    EXPECT_FALSE(table.Find(&y, 1)->Contains(&a));
    table.DropListener(&b);
    // The record of y held only b by now, so dropping b empties it and the table with it.
    EXPECT_EQ(table.RecordCount(), 0u);
}

TEST_F(SubscriptionTableTest, ListenerDroppingTheSubjectDuringARaise) {
    table.Register(&x, 1, 0, &a);
    table.Register(&x, 1, 0, &b);
    a.action = [&] { table.DropObject(&x); };
    // Still true, as the record existed when the raise began.
    EXPECT_TRUE(table.Raise(&x, 1, &event));
    // b comes later in the dropped record and is skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"a:0"}));
    EXPECT_EQ(table.Find(&x, 1), nullptr);
    table.Register(&x, 1, 4, &b);  // a fresh record for the same key works
    // The action of a is still set but cannot run, because only b is in the fresh record.
    table.Raise(&x, 1, &event);
    EXPECT_EQ(log.back(), "b:4");
}

TEST_F(SubscriptionTableTest, SelfRemovalDuringARaiseDropsTheRecordAfterIt) {
    table.Register(&x, 1, 0, &a);
    // The record is in use at this moment, so it can leave the table only once the dispatch has
    // ended.
    a.action = [&] { table.Remove(&x, 1, &a); };
    table.Raise(&x, 1, &event);
    EXPECT_EQ(table.Find(&x, 1), nullptr);
    EXPECT_EQ(table.RecordCount(), 0u);
}

// Lookups of one object in a row are answered from its code list: every change in between must
// show, for short lists (scanned) and long ones (looked up).
TEST_F(SubscriptionTableTest, FindFollowsEveryChangeOfTheObjectAskedAbout) {
    // A miss comes first on purpose: it must not be remembered once the code is registered.
    EXPECT_EQ(table.Find(&x, 1), nullptr);
    table.Register(&x, 1, 0, &a);
    EXPECT_NE(table.Find(&x, 1), nullptr);
    EXPECT_EQ(table.Find(&x, 2), nullptr);
    // Grows the list of x to 40 codes. Each round asks for the code just added and for the next
    // one, so both a hit and a miss are checked at every length.
    for (std::uint32_t code = 2; code <= 40; ++code) {
        table.Register(&x, code, 0, &b);
        ASSERT_NE(table.Find(&x, code), nullptr) << code;
        ASSERT_EQ(table.Find(&x, code + 1), nullptr) << code;
    }
    // Asking about another object in between makes the following lookup of x start over.
    EXPECT_EQ(table.Find(&y, 1), nullptr);
    EXPECT_NE(table.Find(&x, 1), nullptr);
    // a is subscribed under code 1 only, so its record goes without x being named in the call.
    table.DropListener(&a);
    EXPECT_EQ(table.Find(&x, 1), nullptr);
    EXPECT_TRUE(table.Remove(&x, 40, &b));
    EXPECT_EQ(table.Find(&x, 40), nullptr);
    EXPECT_NE(table.Find(&x, 39), nullptr);
    table.DropObject(&x);
    EXPECT_EQ(table.Find(&x, 39), nullptr);
    // A code that was dropped with its object must be found again after a new registration.
    table.Register(&x, 39, 0, &a);
    EXPECT_NE(table.Find(&x, 39), nullptr);
}

// Teardown at exit runs in the reverse order of construction, so a world that a static made before
// the table first existed is taken down after the table would be: it must still find its
// subscriptions there, and the library event table its handlers.
int IgnoreFrame(std::int32_t, Event*) {
    return 0;
}

// Subscribes and registers a handler with statics made before either table, then exits: the
// handler that runs at exit after those statics' teardown reports whether both are still found.
[[noreturn]] void ExitWithTablesInUse() {
    static Subject subject;
    static std::vector<std::string> calls;
    static Probe probe{"late", &calls};
    // Exit handlers run in reverse order of registration. This one is registered after the three
    // statics and before the tables are first used, so it runs after a teardown registered by the
    // tables but before the statics are destroyed.
    std::atexit([] {
        const bool subscribed = GetSubscriptionTable().Find(&subject, 7) != nullptr;
        // Unregistering succeeds only if the handler is still in the table, which makes it the
        // check as well.
        const bool handled = UnregisterLibraryEventHandler(kLibraryEventDrawFrame, &IgnoreFrame);
        DestroySubscriptionTable();
        // Ends the process at once with the verdict, without running the remaining exit handlers.
        std::_Exit(subscribed && handled ? 0 : 1);
    });
    GetSubscriptionTable().Register(&subject, 7, 1, &probe);
    RegisterLibraryEventHandler(kLibraryEventDrawFrame, &IgnoreFrame);
    // The status 2 would be seen only if the handler above did not end the process with its own.
    std::exit(2);
}

TEST(TablesAtExitTest, TeardownAfterTheTablesStillFindsThem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, with no table made yet
    EXPECT_EXIT(ExitWithTablesInUse(), ::testing::ExitedWithCode(0), "");
}

// --- library event table ---

class LibraryEventTableTest : public ::testing::Test {
  protected:
    // Reset before as well as after, so handlers left by other code cannot affect the results.
    void SetUp() override { ResetLibraryEventTable(); }
    void TearDown() override { ResetLibraryEventTable(); }
};

// Handlers are plain functions without state of their own, so they report through these globals,
// which the test zeroes first.
float g_accumulated;
int g_drawn;
int Accumulate(std::int32_t, Event* e) {
    const LibraryEvent* const le = AsLibraryEvent(e);
    // The cast gives null for an event of another kind, which is then not counted.
    if (le) g_accumulated += le->Float(0);
    return 1;
}
int Draw(std::int32_t, Event*) {
    ++g_drawn;
    // Removes itself while being called, so the table must tolerate a change during its own
    // dispatch.
    UnregisterLibraryEventHandler(kLibraryEventDrawFrame, &Draw);  // once only
    return 2;
}

TEST_F(LibraryEventTableTest, HandlersByCodeAndRemovalWhileRunning) {
    g_accumulated = 0;
    g_drawn = 0;
    EXPECT_TRUE(RegisterLibraryEventHandler(kLibraryEventElapsedTime, &Accumulate));
    EXPECT_FALSE(RegisterLibraryEventHandler(kLibraryEventElapsedTime, &Accumulate))
        << "one registration each";
    EXPECT_TRUE(RegisterLibraryEventHandler(kLibraryEventDrawFrame, &Draw));
    LibraryEvent elapsed = LibraryEvent::WithFloat(kLibraryEventElapsedTime, 0.25f);
    EXPECT_EQ(PostLibraryEvent(elapsed), 1);
    EXPECT_EQ(PostLibraryEvent(elapsed), 1);
    // Two posts of 0.25 each.
    EXPECT_FLOAT_EQ(g_accumulated, 0.5f);

    LibraryEvent draw(kLibraryEventDrawFrame);
    EXPECT_EQ(PostLibraryEvent(draw), 2);
    // With its handler gone the event yields 0, the same as a code that never had one.
    EXPECT_EQ(PostLibraryEvent(draw), 0);
    EXPECT_EQ(g_drawn, 1);
    EXPECT_FALSE(HasLibraryEventHandler(kLibraryEventDrawFrame, &Draw));

    ResetLibraryEventTable();
    EXPECT_EQ(PostLibraryEvent(elapsed), 0);
    // Unchanged, since the reset removed Accumulate before the last post.
    EXPECT_FLOAT_EQ(g_accumulated, 0.5f);
}

TEST_F(LibraryEventTableTest, AsLibraryEventRejectsOtherEvents) {
    Event plain(5);
    EXPECT_EQ(AsLibraryEvent(&plain), nullptr);
    EXPECT_EQ(AsLibraryEvent(nullptr), nullptr);
    const LibraryEvent word = LibraryEvent::WithWord(kLibraryEventSystemMessage, 530);
    EXPECT_EQ(AsLibraryEvent(&word)->Word(0), 530u);
    // An index past the stored words reads as 0.
    EXPECT_EQ(word.Word(99), 0u);
}

}  // namespace
}  // namespace tessera::platform::objects
