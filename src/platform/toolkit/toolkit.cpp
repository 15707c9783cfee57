/*
 * Keeps the state that windows, input and timers share across the process, in one object made on
 * first use. ProcessEvents is the heart: it runs the due timers, then either one queued action or,
 * when the queue is empty, a frame of the pump and what that frame queued. The window list doubles
 * as the stacking order, and the active window is worked out from it on demand. Time and random
 * numbers go through the installed desktop services, so replacing those also changes the timers'
 * clock.
 */
#include "platform/toolkit/toolkit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/toolkit/widget_window.h"

namespace tessera::platform::toolkit {
namespace {

std::unique_ptr<Toolkit>& Instance() {
    static std::unique_ptr<Toolkit> toolkit;
    return toolkit;
}

// Queued input may queue more (a click that opens a dialog whose constructor queues nothing
// should end quickly); this bounds a chain that keeps queuing.
constexpr int kMaxInputChain = 10000;

}  // namespace

int DesktopServices::ShowMessageBox(const int /*style*/, const std::string_view text,
                                    const std::string_view caption) {
    // The views need not end in a zero, so their lengths are passed along with the characters.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return 0;
}

bool DesktopServices::ShowFileDialog(const FileDialogAsk& /*ask*/, std::string* /*chosenPath*/) {
    return false;
}

std::uint32_t DesktopServices::NowMilliseconds() {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    // The first call sets the start and returns 0; later calls count from there.
    if (clockStart_ < 0) clockStart_ = now;
    return static_cast<std::uint32_t>(now - clockStart_);
}

std::int32_t DesktopServices::NextRandom() {
    // The C library's kind of generator; the editor's casual choices need nothing better.
    randomState_ = randomState_ * 1103515245u + 12345u;
    // Bits 16 to 30 give the promised 0 to 32767; the low bits of such a generator repeat in short
    // cycles.
    return static_cast<std::int32_t>((randomState_ >> 16) & 0x7FFFu);
}

Toolkit::Toolkit() = default;
Toolkit::~Toolkit() = default;

WidgetWindow* Toolkit::FindWindow(const std::uint64_t serial) const {
    for (WidgetWindow* const window : windows_) {
        if (window->Serial() == serial) return window;
    }
    return nullptr;
}

WidgetWindow* Toolkit::ActiveWindow() const {
    // Searched from the back, where the frontmost window stands; hiding it makes the next shown
    // one active without further bookkeeping.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if ((*it)->IsShown()) return *it;
    }
    return nullptr;
}

bool Toolkit::IsActiveWindowUnderCursor() const {
    const WidgetWindow* const active = ActiveWindow();
    return active != nullptr && underCursor_ != 0 && active->Serial() == underCursor_;
}

void Toolkit::AddWindow(WidgetWindow* const window) {
    windows_.push_back(window);
}

void Toolkit::RemoveWindow(WidgetWindow* const window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    if (mainWindow_ == window) mainWindow_ = nullptr;
}

void Toolkit::BringToFront(WidgetWindow* const window) {
    const auto found = std::find(windows_.begin(), windows_.end(), window);
    if (found == windows_.end()) return;
    // Moves the window to the end and keeps the others in order: with a, b, c and a found, the
    // list becomes b, c, a.
    std::rotate(found, found + 1, windows_.end());
}

void Toolkit::QueueInput(std::function<void()> action) {
    if (action) input_.push_back(std::move(action));
}

bool Toolkit::ProcessEvents() {
    RunDueTimers();
    if (input_.empty()) {
        if (!pump_) return false;
        // A copy: a frame may install another pump.
        const FramePump pump = pump_;
        if (!pump()) return false;
        RunQueuedInput();
        return true;
    }
    // Taken off the queue before it runs, so an action that itself calls ProcessEvents is not
    // started a second time.
    std::function<void()> action = std::move(input_.front());
    input_.pop_front();
    action();
    return true;
}

void Toolkit::RunQueuedInput() {
    for (int i = 0; i < kMaxInputChain && !input_.empty(); ++i) {
        std::function<void()> action = std::move(input_.front());
        input_.pop_front();
        action();
    }
}

void Toolkit::SetModifierDown(const int key, const bool down) {
    if (key >= 0 && key < static_cast<int>(modifiers_.size()))
        modifiers_[static_cast<std::size_t>(key)] = down;
}

bool Toolkit::IsModifierDown(const int key) const {
    return key >= 0 && key < static_cast<int>(modifiers_.size()) && modifiers_[static_cast<std::size_t>(key)];
}

int Toolkit::StartTimer(const std::uint32_t code, const std::uint32_t periodMs, TimerTarget target) {
    Timer timer;
    timer.id = nextTimer_++;
    timer.code = code;
    // A period of 0 would be due on every call; one millisecond keeps the timer a timer.
    timer.period = std::max<std::uint32_t>(periodMs, 1);
    timer.due = NowMilliseconds() + timer.period;
    timer.target = std::move(target);
    timers_.push_back(std::move(timer));
    return timers_.back().id;
}

void Toolkit::StopTimer(const int timer) {
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [timer](const Timer& t) { return t.id == timer; }),
        timers_.end());
}

void Toolkit::RunDueTimers() {
    const std::uint32_t now = NowMilliseconds();
    // By id, since a target may start or stop timers.
    std::vector<int> due;
    for (const Timer& timer : timers_) {
        // The signed difference stays right when the 32-bit clock wraps: now 5 and due 4294967291
        // differ by 10, so the timer is due.
        if (static_cast<std::int32_t>(now - timer.due) >= 0) due.push_back(timer.id);
    }
    for (const int id : due) {
        const auto found =
            std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
        // An earlier target in this round may have stopped it.
        if (found == timers_.end()) continue;
        // Late timers fire once and take up their rhythm from now.
        found->due = now + found->period;
        // Copied, since the target may start or stop timers and so move or remove the entry while
        // it is running.
        const TimerTarget target = found->target;
        const std::uint32_t code = found->code;
        if (target) target(code);
    }
}

void Toolkit::SetStandardText(const int index, const std::string_view text) {
    if (index < 0 || index >= kStandardTextCount) return;
    standardTexts_[static_cast<std::size_t>(index)] = std::string(text.substr(0, kStandardTextLength));
}

const std::string& Toolkit::StandardText(const int index) const {
    static const std::string kEmpty;
    if (index < 0 || index >= kStandardTextCount) return kEmpty;
    return standardTexts_[static_cast<std::size_t>(index)];
}

std::int32_t Toolkit::RandomInRange(const std::int32_t lo, const std::int32_t hi) {
    // Computed in 64 bits, since hi - lo can overflow 32. For 10 and 15 the span is 5 and a draw
    // of 7 gives 10 + 2; hi itself does not come out.
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo;
    if (span < 1) return lo;
    return static_cast<std::int32_t>(lo + Desktop().NextRandom() % span);
}

Toolkit& GetToolkit() {
    std::unique_ptr<Toolkit>& toolkit = Instance();
    if (!toolkit) toolkit = std::make_unique<Toolkit>();
    return *toolkit;
}

void ResetToolkit() {
    Instance().reset();
}

}  // namespace tessera::platform::toolkit
