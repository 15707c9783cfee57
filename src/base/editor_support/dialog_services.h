#pragma once
// The editor's dialog services as base code sees them: the dialog panel the wait panel is built
// on, the event loop of a modal dialog, and the wait cursor. The editor registers its widget
// toolkit's versions at start-up; until then a headless panel keeps its texts (so tests can read
// them) and the wait cursor is only remembered.

#include <functional>
#include <memory>
#include <string>

#include "base/port.h"

namespace tessera {

class DialogPanelBase {
  public:
    virtual ~DialogPanelBase() = default;
    virtual void SetLine1(const char* text) = 0;
    virtual void SetLine2(const char* text) = 0;
    virtual void SetTitle(const char* text) = 0;
    // Shows the progress display (a bar and its percent) in place of the text lines' layout.
    virtual void SetProgressMode(bool on) = 0;
    virtual void SetProgressPercent(int percent) = 0;
    // Whether the person asked the long operation to stop (a panel with an abort button).
    virtual bool IsAbortRequested() const { return false; }
};

// The panel without a toolkit: it only keeps what it was given.
class HeadlessDialogPanel final : public DialogPanelBase {
  public:
    explicit HeadlessDialogPanel(const int style) : style_(style) {}
    void SetLine1(const char* text) override { line1_ = text != nullptr ? text : ""; }
    void SetLine2(const char* text) override { line2_ = text != nullptr ? text : ""; }
    void SetTitle(const char* text) override { title_ = text != nullptr ? text : ""; }
    void SetProgressMode(const bool on) override { progressMode_ = on; }
    void SetProgressPercent(const int percent) override { percent_ = percent; }

    int style() const { return style_; }
    const std::string& line1() const { return line1_; }
    const std::string& line2() const { return line2_; }
    const std::string& title() const { return title_; }
    bool progressMode() const { return progressMode_; }
    int percent() const { return percent_; }

  private:
    int style_ = 0;
    std::string line1_;
    std::string line2_;
    std::string title_;
    bool progressMode_ = false;
    int percent_ = 0;
};

// A dialog run modally: the close callback gets the dialog's result; ProcessEvents handles what
// is pending (waiting for the next event) and answers false when no further event can come (the
// toolkit went away), which ends the loop.
class DialogEventLoop {
  public:
    using CloseCallback = std::function<void(int result)>;
    virtual ~DialogEventLoop() = default;
    virtual void SetCloseCallback(CloseCallback onClose) = 0;
    virtual bool ProcessEvents() = 0;
};

class DialogServiceHooks {
  public:
    virtual ~DialogServiceHooks() = default;
    // A new panel of the style; null: the headless panel.
    virtual std::unique_ptr<DialogPanelBase> CreatePanel(int /*style*/) const { return nullptr; }
    // Switches the toolkit's wait cursor on or off.
    virtual void SetWaitCursor(bool /*on*/) const {}
};
// The editor's toolkit, installed where the editor starts.
using DialogServicePort = Port<const DialogServiceHooks>;
// Takes the port back to the headless defaults; the wait cursor is off again.
void ResetDialogServiceHooks();

std::unique_ptr<DialogPanelBase> CreateDialogPanel(int style);
void SetWaitCursor(bool on);
bool IsWaitCursorOn();

}  // namespace tessera
