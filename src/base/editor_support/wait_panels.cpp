#include "base/editor_support/wait_panels.h"

#include <algorithm>
#include <memory>

#include "base/editor_support/dialog_services.h"
#include "base/game_text.h"
#include "base/step_trace.h"

namespace tessera {
namespace {

constexpr std::size_t kPanelTextSize = 260;

struct WaitPanels {
    bool enabled = true;
    std::unique_ptr<DialogPanelBase> panel;
    int depth = 0;
};

WaitPanels& State() {
    static WaitPanels state;
    return state;
}

// The panel while panels are enabled, else null.
DialogPanelBase* ActivePanel() {
    return State().enabled ? State().panel.get() : nullptr;
}

struct ResolvedText {
    explicit ResolvedText(const char* text) {
        ResolveStringReference(text != nullptr ? text : "", buffer, sizeof buffer);
    }
    char buffer[kPanelTextSize];
};

}  // namespace

void EnableWaitPanels(const int flag) {
    TraceStep(flag != 0 ? "EnableWaitPanels(1)" : "EnableWaitPanels(0)");
    State().enabled = flag != 0;
}

bool AreWaitPanelsEnabled() {
    return State().enabled;
}

void BeginWaitPanel(const int style) {
    WaitPanels& state = State();
    if (!state.enabled) return;
    if (!state.panel) state.panel = CreateDialogPanel(style);
    SetWaitCursor(true);
    ++state.depth;
}

void EndWaitPanel() {
    // A panel shown before panels were disabled still closes with its last EndWaitPanel, so a
    // switch in between never leaves it on screen for good.
    WaitPanels& state = State();
    if (state.depth == 0) return;
    if (--state.depth > 0) return;
    state.panel.reset();
    SetWaitCursor(false);
}

void SetWaitPanelText(const char* text) {
    if (DialogPanelBase* panel = ActivePanel()) panel->SetLine1(ResolvedText(text).buffer);
}

void SetWaitPanelDetail(const char* text) {
    if (DialogPanelBase* panel = ActivePanel()) panel->SetLine2(ResolvedText(text).buffer);
}

void LoadingProgress(const char* title, const int percent, const char* detail) {
    DialogPanelBase* panel = ActivePanel();
    if (panel == nullptr) return;
    panel->SetProgressMode(true);
    // Steps that report only their fraction keep the title of the work they are part of.
    if (title != nullptr) panel->SetTitle(ResolvedText(title).buffer);
    panel->SetProgressPercent(std::clamp(percent, 0, 100));
    if (detail == nullptr) {
        panel->SetLine2("");
    } else if (detail[0] != '\0') {
        panel->SetLine2(ResolvedText(detail).buffer);
    }
}

bool IsWaitPanelAborted() {
    const DialogPanelBase* const panel = ActivePanel();
    return panel != nullptr && panel->IsAbortRequested();
}

int GetWaitPanelDepth() {
    return State().depth;
}

void ResetWaitPanels() {
    const bool cursorWasOn = State().panel != nullptr;
    State() = WaitPanels{};
    if (cursorWasOn) SetWaitCursor(false);
}

}  // namespace tessera
