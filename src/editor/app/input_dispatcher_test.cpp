/*
 * Drives an InputDispatcher with made-up mouse, key and wheel events and checks which commands
 * reach its clients and what ends up in the undo list. The fixture joins a dispatcher with a small
 * binding table, a clock moved by hand, an undo list and a client that records what it gets. An
 * event is matched against the table, the client answers with a counting action, and the test then
 * reads commands, records and undo steps. The last test leaves the fixture aside and checks the
 * editor's own binding table for clashing triggers.
 */
#include "editor/app/input_dispatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "editor/document/document_test_fixture.h"
#include "editor/document/undo_list.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr std::int32_t kDragCommand = 100;
constexpr std::int32_t kClickCommand = 7;
constexpr std::int32_t kShiftKeyCommand = 9;
constexpr std::int32_t kHeldKeyCommand = 11;
constexpr std::int32_t kWheelCommand = 12;
constexpr std::int32_t kKeyA = 'a';
constexpr std::int32_t kKeyB = 'b';

// The fields are command, kind, code, modifiers, flags and, for the drag, the milliseconds between
// reports. The wheel has a row for code 1 alone, so turning it the other way sends nothing.
constexpr InputBinding kTestBindings[] = {
    {kDragCommand, BindingKind::kMouseButton, kMouseLeft, 0, kBindingStartsDrag, 100},
    {kClickCommand, BindingKind::kMouseButton, kMouseRight, 0, 0, 0},
    {kShiftKeyCommand, BindingKind::kKey, kKeyA, kModShift, 0, 0},
    {kHeldKeyCommand, BindingKind::kKey, kKeyB, 0, kBindingHoldsKey, 0},
    {kWheelCommand, BindingKind::kWheel, 1, 0, 0, 0},
};

// Time stands still until a test adds to now, so the report interval can be checked exactly,
// without waiting.
class ManualClock final : public tk::DesktopServices {
  public:
    std::uint32_t NowMilliseconds() override { return now; }
    std::uint32_t now = 1000;
};

// Counts how often it was undone and redone.
class CountingAction final : public UndoAction {
  public:
    // The counter belongs to the client that made the action, so that client must still exist when
    // Undo or Redo runs. Destroying the action does not touch the counter, so an undo list may
    // outlive the client.
    explicit CountingAction(int* undone) : undone_(undone) {}
    bool Undo() override {
        ++*undone_;
        return true;
    }
    // Takes back what Undo added, so the counter holds undos minus redos.
    bool Redo() override {
        --*undone_;
        return true;
    }

  private:
    int* undone_;
};

// Records every command and hands back an undo action for each.
class RecordingClient final : public DispatcherClient {
  public:
    explicit RecordingClient(InputDispatcher* dispatcher) : dispatcher_(dispatcher) { Attach(dispatcher); }
    int HandleCommand(const std::int32_t command, void* const data,
                      std::unique_ptr<UndoAction>& action) override {
        commands.push_back(command);
        const InputRecord* const record = AsInputRecord(data);
        // A command sent without an input record gets a filler at (-1, -1) with flags 0xFF, which
        // keeps records and commands at the same length and index.
        records.push_back(record != nullptr ? *record : MakeInputRecord(-1, -1, 0, 0, 0xFF));
        if (makeActions) action = std::make_unique<CountingAction>(&undone);
        // The cancel is requested from inside the handling, while the dispatcher is still sending
        // this command.
        if (cancel) dispatcher_->SetCancelCommand();
        return 1;
    }
    void CommandHandled(const std::int32_t command) override { handledNotices.push_back(command); }

    InputDispatcher* dispatcher_;
    std::vector<std::int32_t> commands;
    std::vector<InputRecord> records;
    std::vector<std::int32_t> handledNotices;
    bool makeActions = true;
    bool cancel = false;
    int undone = 0;
};

class InputDispatcherTest : public testing_support::DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // The toolkit gets the address of a fixture member; TearDown resets the toolkit before the
        // members are destroyed.
        tk::GetToolkit().SetDesktopServices(&clock_);
        dispatcher_.SetEnabled(true);
        dispatcher_.SetUndoList(&undo_);
    }
    void TearDown() override {
        tk::ResetToolkit();
        DocumentTest::TearDown();
    }

    // The order matters: client_ attaches to dispatcher_ in its constructor, so the dispatcher
    // must be built first, and reverse destruction ends the client before the dispatcher and the
    // undo list.
    ManualClock clock_;
    UndoList undo_;
    InputDispatcher dispatcher_{kTestBindings};
    RecordingClient client_{&dispatcher_};
};

TEST_F(InputDispatcherTest, ADragReportsThePressThenThrottledMovesThenTheEndAsOneUndoStep) {
    dispatcher_.OnMouseDown(kMouseLeft, 10, 10);
    // Within the threshold: no drag yet.
    dispatcher_.OnMouseMove(11, 11);
    EXPECT_TRUE(client_.commands.empty());
    // Ten pixels from the press is past the threshold. The drag starts here with its first report,
    // at clock 1000, and that report carries the press position (10, 10), not (20, 10).
    dispatcher_.OnMouseMove(20, 10);
    clock_.now += 40;
    dispatcher_.OnMouseMove(30, 10);  // too soon after the first report
    clock_.now += 70;
    // The clock is now at 1110, 110 ms after the first report and past the 100 ms of the binding,
    // so this move is reported.
    dispatcher_.OnMouseMove(40, 12);
    dispatcher_.OnMouseUp(kMouseLeft, 45, 12);

    ASSERT_EQ(client_.commands, (std::vector<std::int32_t>{kDragCommand, kDragCommand, kDragCommand}));
    EXPECT_EQ(client_.records[0].flags, kInputAtPressPosition | kInputDragReport);
    EXPECT_EQ(client_.records[0].x, 10.0f);
    EXPECT_EQ(client_.records[1].flags, kInputDragReport);
    EXPECT_EQ(client_.records[1].x, 40.0f);
    // Counted from the last move at x 30, though that move was not reported: 40 - 30 = 10.
    // Counting from the move that was reported before it would give 20.
    EXPECT_EQ(client_.records[1].dx, 10.0f);
    EXPECT_EQ(client_.records[2].flags, kInputDragEnd);
    EXPECT_EQ(undo_.Count(), 1u);
    EXPECT_EQ(dispatcher_.OperationCount(), 0u);
    EXPECT_FALSE(dispatcher_.IsDragging());
    // One undo step holds the three actions, one for each report, so a single Undo runs them all.
    undo_.Undo();
    EXPECT_EQ(client_.undone, 3);
}

TEST_F(InputDispatcherTest, AClickWithinTheThresholdFiresAtReleaseAndADragFiresNoClick) {
    dispatcher_.OnMouseDown(kMouseRight, 5, 5);
    dispatcher_.OnMouseMove(6, 6);
    EXPECT_TRUE(client_.commands.empty());
    // The right button's binding has no drag flag; its command waits for the release.
    dispatcher_.OnMouseUp(kMouseRight, 6, 6);
    EXPECT_EQ(client_.commands, std::vector<std::int32_t>{kClickCommand});
    EXPECT_EQ(undo_.Count(), 1u);

    // A drag binding clicked without a move is one plain report, and no operation.
    client_.commands.clear();
    dispatcher_.OnMouseDown(kMouseLeft, 5, 5);
    dispatcher_.OnMouseUp(kMouseLeft, 5, 5);
    EXPECT_EQ(client_.commands, std::vector<std::int32_t>{kDragCommand});
    EXPECT_EQ(client_.records.back().flags, 0u);
    EXPECT_EQ(dispatcher_.OperationCount(), 0u);
    // A press of a button without bindings changes nothing.
    client_.commands.clear();
    dispatcher_.OnMouseDown(kMouseMiddle, 5, 5);
    dispatcher_.OnMouseUp(kMouseMiddle, 5, 5);
    EXPECT_TRUE(client_.commands.empty());
}

TEST_F(InputDispatcherTest, ACancelledDragIsUndoneAndLeavesNoStep) {
    dispatcher_.OnMouseDown(kMouseLeft, 0, 0);
    dispatcher_.OnMouseMove(30, 0);
    // Two actions exist by the end, one from the report that starts the drag and one from its end.
    // After the release both have been undone and no step is pushed.
    dispatcher_.SetCancelOperation();
    dispatcher_.OnMouseUp(kMouseLeft, 30, 0);
    EXPECT_EQ(client_.undone, 2);
    EXPECT_EQ(undo_.Count(), 0u);
}

TEST_F(InputDispatcherTest, AModifierMaskMustMatchExactly) {
    struct Case {
        bool shift;
        bool control;
        bool fires;
    };
    // Shift with Control does not fire the Shift binding: an extra modifier counts as a mismatch,
    // just as a missing one does.
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        client_.commands.clear();
        // Both modifiers are set in each round, so nothing carries over from the case before.
        tk::GetToolkit().SetModifierDown(tk::kModifierShift, c.shift);
        tk::GetToolkit().SetModifierDown(tk::kModifierControl, c.control);
        dispatcher_.OnKeyDown(kKeyA, false);
        EXPECT_EQ(!client_.commands.empty(), c.fires) << "shift " << c.shift << " control " << c.control;
    }
}

TEST_F(InputDispatcherTest, AHeldKeyRepeatsAndRecordsOneStepAtRelease) {
    dispatcher_.OnKeyDown(kKeyB, false);
    dispatcher_.OnKeyDown(kKeyB, true);
    dispatcher_.OnKeyDown(kKeyB, true);
    EXPECT_EQ(client_.commands.size(), 3u);
    // The operation stays open while the key is held, so the three actions wait and reach the list
    // together at OnKeyUp.
    EXPECT_EQ(undo_.Count(), 0u);
    dispatcher_.OnKeyUp(kKeyB);
    EXPECT_EQ(undo_.Count(), 1u);
    EXPECT_EQ(dispatcher_.OperationCount(), 0u);
    // An auto-repeat without a first press starts nothing.
    dispatcher_.OnKeyDown(kKeyB, true);
    EXPECT_EQ(client_.commands.size(), 3u);
}

TEST_F(InputDispatcherTest, CommandsOfOneSendFormOneStepAndACancelledCommandIsUndone) {
    // A second client on the same dispatcher: one send now asks both, and their two actions become
    // a single step.
    RecordingClient second(&dispatcher_);
    EXPECT_TRUE(dispatcher_.SendCommand(kClickCommand));
    EXPECT_EQ(undo_.Count(), 1u);
    EXPECT_EQ(client_.handledNotices, std::vector<std::int32_t>{kClickCommand});
    EXPECT_EQ(second.handledNotices, std::vector<std::int32_t>{kClickCommand});

    // One client asking for the cancel is enough to undo the whole send. The count stays 1 from
    // the first send, and the sum is 2 because both clients' actions are undone.
    client_.cancel = true;
    dispatcher_.SendCommand(kClickCommand);
    EXPECT_EQ(undo_.Count(), 1u);
    EXPECT_EQ(client_.undone + second.undone, 2);
}

TEST_F(InputDispatcherTest, ADisabledDispatcherReachesNobodyNotEvenTheUndoList) {
    dispatcher_.SendCommand(kClickCommand);
    ASSERT_TRUE(undo_.CanUndo());
    dispatcher_.SetEnabled(false);
    // Command 38 is undo, found under Ctrl+Z in the last test. A disabled dispatcher refuses it
    // before it gets to the list, so the step from the first send is still there.
    EXPECT_FALSE(dispatcher_.SendCommand(38));
    EXPECT_TRUE(undo_.CanUndo());
    EXPECT_EQ(client_.commands.size(), 1u);
}

TEST_F(InputDispatcherTest, UndoWithoutAListIsStillOfferedToTheClients) {
    dispatcher_.SetUndoList(nullptr);
    client_.makeActions = false;
    // With no list to take it, command 38 goes to the clients like any other, and the send still
    // counts as handled.
    EXPECT_TRUE(dispatcher_.SendCommand(38));
    EXPECT_EQ(client_.commands, std::vector<std::int32_t>{38});
}

TEST_F(InputDispatcherTest, TheWheelSendsByDirectionAndAClientThatLeavesIsNotAsked) {
    dispatcher_.OnMouseWheel(120);
    // This direction looks for code -1, which the test table lacks.
    dispatcher_.OnMouseWheel(-120);
    EXPECT_EQ(client_.commands, std::vector<std::int32_t>{kWheelCommand});
    { RecordingClient gone(&dispatcher_); }
    // The client made in the braces attached itself and is already destroyed, so this send must
    // not reach it.
    EXPECT_TRUE(dispatcher_.SendCommand(kWheelCommand));
}

TEST_F(InputDispatcherTest, FindsTheFirstKeyOfACommand) {
    std::int32_t code = 0;
    std::uint32_t modifiers = 0;
    ASSERT_TRUE(dispatcher_.FindKeyForCommand(kShiftKeyCommand, &code, &modifiers));
    EXPECT_EQ(code, kKeyA);
    EXPECT_EQ(modifiers, kModShift);
    // This command is bound to a mouse button, which does not count as a key.
    EXPECT_FALSE(dispatcher_.FindKeyForCommand(kClickCommand, &code, &modifiers));
}

// The clients that share the dispatcher: a key may reach two of them (Ctrl+C copies in the map and
// in the active module window), never two commands of one.
int ClientOf(const std::int32_t command) {
    // The ranges do not overlap, so the order of the tests does not matter. Numbers between them
    // fall to the main window, such as 69 to 78 or 180 to 213.
    if (command >= 214) return 1;                    // the module windows
    if (command >= 161 && command <= 179) return 2;  // the brush
    if (command >= 45 && command <= 68) return 3;    // the layers' selections
    if ((command >= 79 && command <= 99) || command == 121 || command == 124) return 4;  // the view camera
    return 0;                                                                            // the main window
}

TEST(EditorInputBindings, EveryTriggerSendsOneCommandPerClientAndTheFlagsSuitTheirKinds) {
    const std::span<const InputBinding> bindings = EditorInputBindings();
    ASSERT_EQ(bindings.size(), kInputBindingCount);
    // The client is part of the key, so the same trigger in two groups makes two entries and no
    // clash.
    std::map<std::tuple<BindingKind, std::int32_t, std::uint32_t, int>, std::int32_t> seen;
    for (const InputBinding& row : bindings) {
        SCOPED_TRACE(row.command);
        EXPECT_GE(row.command, 1);
        EXPECT_LE(row.command, 278);
        const auto key = std::make_tuple(row.kind, row.code, row.modifiers, ClientOf(row.command));
        // A duplicate leaves the first entry in place, so the failure text can name the earlier
        // command through at.
        const auto [at, added] = seen.emplace(key, row.command);
        EXPECT_TRUE(added) << "the trigger of " << row.command << " also sends " << at->second;
        if ((row.flags & kBindingStartsDrag) != 0) {
            EXPECT_EQ(row.kind, BindingKind::kMouseButton);
        }
        if ((row.flags & kBindingHoldsKey) != 0) {
            EXPECT_EQ(row.kind, BindingKind::kKey);
        }
        if (row.kind == BindingKind::kWheel) {
            EXPECT_TRUE(row.code == 1 || row.code == -1);
        }
    }
    // A menu shows the first key of a command.
    InputDispatcher dispatcher;
    std::int32_t code = 0;
    std::uint32_t modifiers = 0;
    // The dispatcher was made without a table, so this finds the key in its default bindings.
    ASSERT_TRUE(dispatcher.FindKeyForCommand(38, &code, &modifiers));
    EXPECT_EQ(code, 'z');
    EXPECT_EQ(modifiers, kModControl);
}

}  // namespace
}  // namespace tessera
