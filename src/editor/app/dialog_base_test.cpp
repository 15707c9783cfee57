/*
 * Drives dialogs with scripted clicks, keys and direct events, then checks who was asked, in which
 * order, and whether the dialog is gone. LoggedDialog writes to a DialogLog on the test's stack
 * and takes its answers from it, so the log must outlive the dialog. The two table tests make a
 * new dialog for each case and, after the action, look at the log before using the dialog pointer
 * again.
 */
#include "editor/app/dialog_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/app/editor_test_fixture.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

using platform::toolkit::GetToolkit;
using platform::toolkit::ScriptedInput;
using platform::toolkit::WidgetEvent;

// What happened to a dialog, kept outside it since it deletes itself.
struct DialogLog {
    // The order matters: "ok" and "cancel" are added by the dialog, "commit" by the edit field's
    // handler in the focus test.
    std::vector<std::string> calls;
    bool deleted = false;
    // What OnOk answers; 0 refuses the close. It is read at each press, so a script can change it
    // between two clicks.
    int okAnswer = 1;
    int cancelAnswer = 1;
    // When unset, OnModalIdle answers 1 and the modal loop goes on.
    std::function<int()> idle;
};

class LoggedDialog final : public DialogBase {
  public:
    // The number of buttons chooses the layout: 0 makes none, 1 makes OK alone, 2 makes OK and
    // Cancel.
    LoggedDialog(DialogLog& log, const int buttons) : DialogBase(Owner::kNone), log_(log) {
        Window().Resize(400, 300, 1);
        if (buttons > 0) CreateButtons(buttons == 2);
        Window().Show(true);
    }
    // Runs before the base destructor, so the flag is set before the window is destroyed and the
    // aux callback called.
    ~LoggedDialog() override { log_.deleted = true; }
    // Goes through the window's handler, the same way a real control's event reaches the protected
    // OnControlEvent.
    void SendEvent(const WidgetEvent& event) { Window().SendEvent(event); }

  protected:
    int OnOk() override {
        log_.calls.push_back("ok");
        return log_.okAnswer;
    }
    int OnCancel() override {
        log_.calls.push_back("cancel");
        return log_.cancelAnswer;
    }
    int OnModalIdle() override { return log_.idle ? log_.idle() : 1; }

  private:
    DialogLog& log_;
};

using DialogTest = testing_support::EditorTest;

// One action on a fresh dialog and what it must leave behind. okAnswer and closeAnswer are the two
// votes: with 1 and 0 the callback is asked and the dialog stays, with 0 and 1 the callback is not
// asked at all.
struct CloseCase {
    const char* name;
    int buttons;
    int okAnswer;
    int closeAnswer;
    std::function<void(LoggedDialog&)> act;
    std::vector<std::string> calls;
    // The close callback's accepted values.
    std::vector<int> accepted;
    bool deleted;
};

TEST_F(DialogTest, TheButtonsAndTheCloseBoxAskTheDialogAndThenTheCloseCallback) {
    // Builds an action that ignores the dialog it is given, since the scripted click finds its
    // control by id.
    const auto press = [](const int id) { return [id](LoggedDialog&) { ScriptedInput().Click(id); }; };
    const std::vector<CloseCase> cases = {
        {"no button matches before the buttons exist",
         0,
         1,
         1,
         [](LoggedDialog& d) {
             // Without buttons both ids are still -10, so an event from id 10 matches neither and
             // nobody is asked.
             d.SendEvent({kOkButtonId, 0, 0});
         },
         {},
         {},
         false},
        {"a lone button is OK", 1, 1, 1, press(kOkButtonId), {"ok"}, {1}, true},
        {"Escape on a lone button is OK as well",
         1,
         1,
         1,
         [](LoggedDialog&) { ScriptedInput().PressEscape(); },
         {"ok"},
         {1},
         true},
        {"the close box is Cancel",
         1,
         1,
         1,
         [](LoggedDialog&) { ScriptedInput().CloseBox(); },
         {"cancel"},
         {0},
         true},
        {"OnOk refusing keeps the dialog and asks no callback",
         2,
         0,
         1,
         press(kOkButtonId),
         {"ok"},
         {},
         false},
        {"a close callback answering 0 keeps the dialog", 2, 1, 0, press(kOkButtonId), {"ok"}, {1}, false},
        {"Cancel", 2, 1, 1, press(kCancelButtonId), {"cancel"}, {0}, true},
        {"Enter presses OK", 2, 1, 1, [](LoggedDialog&) { ScriptedInput().PressEnter(); }, {"ok"}, {1}, true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        DialogLog log;
        log.okAnswer = c.okAnswer;
        auto* dialog = new LoggedDialog(log, c.buttons);
        std::vector<int> accepted;
        dialog->SetCloseCallback([&](const int value) {
            accepted.push_back(value);
            return c.closeAnswer;
        });
        // The pointer may dangle from here on; only the log tells whether the dialog still exists.
        c.act(*dialog);
        EXPECT_EQ(log.calls, c.calls);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(log.deleted, c.deleted);
        // The cases that refuse to close leave the dialog alive. Deleting it directly asks neither
        // OnCancel nor the close callback.
        if (!log.deleted) delete dialog;
    }
}

TEST_F(DialogTest, EndDialogAlwaysDeletesAndTheAuxCallbackRunsOnceAfterTheWindowIsGone) {
    DialogLog log;
    // Both OnCancel and the close callback below answer 0, so the deletion proves that EndDialog
    // ignores them.
    log.cancelAnswer = 0;
    auto* dialog = new LoggedDialog(log, 2);
    // The serial is taken while the window lives, so that the aux callback can look it up without
    // a pointer to a destroyed window.
    const std::uint64_t window = dialog->Window().Serial();
    int closes = 0;
    dialog->SetCloseCallback([&](int) {
        ++closes;
        return 0;
    });
    int auxRuns = 0;
    dialog->SetAuxCallback([&] {
        ++auxRuns;
        EXPECT_EQ(GetToolkit().FindWindow(window), nullptr);
    });
    dialog->EndDialog();
    EXPECT_TRUE(log.deleted);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(auxRuns, 1);
}

TEST_F(DialogTest, OkTakesTheFocusSoTheEditedFieldCommitsFirst) {
    DialogLog log;
    auto* dialog = new LoggedDialog(log, 2);
    auto* edit = dialog->Window().Create<platform::toolkit::WidgetEdit>(kFirstDialogControlId, 0u);
    edit->SetNotifyHandler([&](const WidgetEvent& event) {
        // Only the loss of focus is logged. The click makes OnControlEvent move the focus to the
        // OK button before it calls OnOk, which puts "commit" ahead of "ok".
        if (event.kind == platform::toolkit::kEventFocusLost) log.calls.push_back("commit");
        return 0;
    });
    ScriptedInput input;
    input.Type(kFirstDialogControlId, "12");
    input.Click(kOkButtonId);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"commit", "ok"}));
}

TEST_F(DialogTest, TheActivateCallbackAnswersTheWindowsActivation) {
    DialogLog log;
    auto* dialog = new LoggedDialog(log, 2);
    int activations = 0;
    // The first activation gives 40 + 1 = 41, a value that the default results 0 and 1 cannot be
    // mistaken for.
    dialog->SetActivateCallback([&] { return 40 + ++activations; });
    EXPECT_EQ(dialog->Window().SendEvent(
                  {platform::toolkit::kWindowEventId, platform::toolkit::kEventWindowActivated, 0}),
              41);
    EXPECT_FALSE(log.deleted);
    // An activation closes nothing, so the dialog has to be ended here.
    dialog->EndDialog();
}

// The script runs before the modal loop starts: it queues input or sets the idle hook, and result
// is what RunModalDialog must answer.
struct ModalCase {
    const char* name;
    std::function<void(DialogLog&, LoggedDialog*)> script;
    int result;
};

TEST_F(DialogTest, AModalRunAnswersOneOnlyForOkAndNeverLeavesItsDialogBehind) {
    const std::vector<ModalCase> cases = {
        {"OK",
         [](DialogLog&, LoggedDialog*) {
             // Queued, not clicked at once: an immediate click would delete the dialog before
             // RunModalDialog receives it.
             ScriptedInput().Later([](ScriptedInput& in) { in.Click(kOkButtonId); });
         },
         1},
        {"Cancel",
         [](DialogLog&, LoggedDialog*) {
             ScriptedInput().Later([](ScriptedInput& in) { in.Click(kCancelButtonId); });
         },
         0},
        {"close box",
         [](DialogLog&, LoggedDialog*) { ScriptedInput().Later([](ScriptedInput& in) { in.CloseBox(); }); },
         0},
        {"a refused OK, then OK",
         [](DialogLog& log, LoggedDialog*) {
             log.okAnswer = 0;
             ScriptedInput().Later([&log](ScriptedInput& in) {
                 // This click meets okAnswer 0 and is refused. The answer turns to 1 only
                 // afterwards, so the second queued click closes the dialog and the run answers 1.
                 in.Click(kOkButtonId);
                 log.okAnswer = 1;
             });
             ScriptedInput().Later([](ScriptedInput& in) { in.Click(kOkButtonId); });
         },
         1},
        {"the dialog ends itself while idle",
         [](DialogLog& log, LoggedDialog* dialog) {
             // The hook lives in the log, not in the dialog, so it survives the deletion it
             // causes. Its 0 then keeps RunModalStep away from the deleted window.
             log.idle = [dialog] {
                 dialog->EndDialog();
                 return 0;
             };
         },
         0},
        {"no input ever comes", [](DialogLog&, LoggedDialog*) {}, 0},
    };
    for (const ModalCase& c : cases) {
        SCOPED_TRACE(c.name);
        DialogLog log;
        auto* dialog = new LoggedDialog(log, 2);
        c.script(log, dialog);
        EXPECT_EQ(RunModalDialog(*dialog), c.result);
        EXPECT_TRUE(log.deleted);
        // Input left in the queue would reach the next case's dialog.
        EXPECT_EQ(GetToolkit().PendingInputCount(), 0u);
    }
}

}  // namespace
}  // namespace tessera
