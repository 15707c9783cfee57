#pragma once
// The toolkit's process-wide side: the live windows (front last), the input that waits to be
// handled, the modifier keys, the busy cursor, repeating timers, the clipboard, the standard
// texts, and the desktop services (message boxes, file dialogs, clock, random numbers) through
// which every caller asks, so tests answer in place of a person. One thread; ResetToolkit brings
// a fresh state back for tests.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessera::platform::toolkit {

class WidgetWindow;

// The modifier keys of IsModifierDown.
enum ModifierKey : int { kModifierControl = 0, kModifierShift = 1, kModifierAlt = 2 };

inline constexpr int kStandardTextCount = 18;
// Standard texts keep at most this many characters.
inline constexpr std::size_t kStandardTextLength = 19;

struct FileDialogAsk {
    bool save = false;
    std::string title;
    std::string startFolder;
    // Pairs of description and pattern ("*.map").
    std::vector<std::pair<std::string, std::string>> filters;
    std::string defaultExtension;
};

// What the toolkit asks of the desktop and of time. The defaults: a message box on standard error
// answering its first button, every file dialog cancelled, the steady clock, the C library's kind
// of generator seeded once. The editor's host installs the real dialogs; tests install answers.
class DesktopServices {
  public:
    virtual ~DesktopServices() = default;
    // Buttons are numbered from 0 in the order shown; style 0 one button, 1 and 2 two, 3 three.
    virtual int ShowMessageBox(int style, std::string_view text, std::string_view caption);
    // True and the chosen path when the person chose a file.
    virtual bool ShowFileDialog(const FileDialogAsk& ask, std::string* chosenPath);
    // Milliseconds since an arbitrary start; never goes back.
    virtual std::uint32_t NowMilliseconds();
    // 0 to 32767.
    virtual std::int32_t NextRandom();

  private:
    std::uint32_t randomState_ = 1;
    std::int64_t clockStart_ = -1;
};

class Toolkit {
  public:
    Toolkit();
    ~Toolkit();

    // --- Windows. ---
    // Shown and hidden alike, the frontmost last.
    const std::vector<WidgetWindow*>& Windows() const { return windows_; }
    WidgetWindow* FindWindow(std::uint64_t serial) const;
    // The frontmost shown window, or null.
    WidgetWindow* ActiveWindow() const;
    void SetMainWindow(WidgetWindow* window) { mainWindow_ = window; }
    WidgetWindow* MainWindow() const { return mainWindow_; }
    // The window under the pointer (the drawing tells it each frame; 0 for none).
    void SetWindowUnderCursor(std::uint64_t serial) { underCursor_ = serial; }
    // Whether the window under the pointer is the active one.
    bool IsActiveWindowUnderCursor() const;

    // --- Input. ---
    // Input waiting to be handled: drawing and scripts queue what a person did; ProcessEvents
    // carries it out in order, outside any drawing.
    void QueueInput(std::function<void()> action);
    std::size_t PendingInputCount() const { return input_.size(); }
    // Runs the due timers and the first queued input; without queued input, one frame of the
    // installed pump (the host's loop: poll, draw, queue what was done) and what it queued. False
    // when nothing was queued and no pump can bring more.
    bool ProcessEvents();
    // Runs every queued input (and what those queue in turn, up to a bound).
    void RunQueuedInput();
    using FramePump = std::function<bool()>;
    void SetFramePump(FramePump pump) { pump_ = std::move(pump); }

    void SetModifierDown(int key, bool down);
    bool IsModifierDown(int key) const;
    // The busy cursor.
    void SetWaitCursor(bool on) { waitCursor_ = on; }
    bool IsWaitCursorOn() const { return waitCursor_; }

    // --- Repeating timers: the code (four characters, first in the low byte) goes to the target
    // every period, on the toolkit's clock. ---
    using TimerTarget = std::function<void(std::uint32_t code)>;
    int StartTimer(std::uint32_t code, std::uint32_t periodMs, TimerTarget target);
    void StopTimer(int timer);
    // Delivers every timer that is due now, once each however late.
    void RunDueTimers();

    // --- Texts. ---
    void SetStandardText(int index, std::string_view text);
    const std::string& StandardText(int index) const;
    void SetClipboardText(std::string_view text) { clipboard_ = text; }
    const std::string& ClipboardText() const { return clipboard_; }

    // --- Desktop services. ---
    // The caller keeps the services alive while installed; null restores the defaults.
    void SetDesktopServices(DesktopServices* services) { desktop_ = services; }
    DesktopServices& Desktop() { return desktop_ != nullptr ? *desktop_ : defaults_; }
    int ShowMessageBox(int style, std::string_view text, std::string_view caption) {
        return Desktop().ShowMessageBox(style, text, caption);
    }
    bool ShowFileDialog(const FileDialogAsk& ask, std::string* chosenPath) {
        return Desktop().ShowFileDialog(ask, chosenPath);
    }
    std::uint32_t NowMilliseconds() { return Desktop().NowMilliseconds(); }
    // lo when hi - lo < 1, else lo + draw mod (hi - lo).
    std::int32_t RandomInRange(std::int32_t lo, std::int32_t hi);

  private:
    friend class WidgetWindow;
    void AddWindow(WidgetWindow* window);
    void RemoveWindow(WidgetWindow* window);
    void BringToFront(WidgetWindow* window);

    struct Timer {
        int id = 0;
        std::uint32_t code = 0;
        std::uint32_t period = 0;
        std::uint32_t due = 0;
        TimerTarget target;
    };

    std::vector<WidgetWindow*> windows_;
    WidgetWindow* mainWindow_ = nullptr;
    std::uint64_t underCursor_ = 0;
    std::deque<std::function<void()>> input_;
    FramePump pump_;
    std::array<bool, 3> modifiers_{};
    bool waitCursor_ = false;
    std::vector<Timer> timers_;
    int nextTimer_ = 1;
    std::array<std::string, kStandardTextCount> standardTexts_;
    std::string clipboard_;
    DesktopServices defaults_;
    DesktopServices* desktop_ = nullptr;
};

// The process's toolkit, made on first use.
Toolkit& GetToolkit();
// Forgets the toolkit (tests and shut-down); windows still alive must be gone first.
void ResetToolkit();

// A four-character code with the first character in the low byte ("Tqvo").
constexpr std::uint32_t FourCharCode(const char (&text)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

}  // namespace tessera::platform::toolkit
