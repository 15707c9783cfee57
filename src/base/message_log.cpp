/*
 * Holds diagnostic lines until a console frame can take them, and shows those the level filter
 * lets through. The public functions share one state object with the enabled flag, the filter and
 * the queue. The formatting and library-message variants end in LogMessage, which queues while the
 * console port is at its default and otherwise drains the queue and passes the line on. Filtering
 * happens on display, so a filter change also affects lines already waiting.
 */
#include "base/message_log.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/objects/library_message.h"
#include "platform/support/text.h"

namespace tessera {

namespace {

constexpr int kLevelCount = 7;
constexpr int kMaxMinimumLevel = 6;
constexpr std::size_t kFormattedLineSize = 256;

struct LevelStyle {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    float displayTime;  // seconds
};

// Quiet levels fade fast; warnings and errors stay long enough to be read.
constexpr LevelStyle kLevelStyles[kLevelCount] = {
    {128, 128, 128, 3.0f},   // 0 trace
    {160, 160, 160, 4.0f},   // 1 debug
    {200, 200, 200, 6.0f},   // 2 detail
    {255, 255, 255, 10.0f},  // 3 information
    {255, 220, 0, 15.0f},    // 4 warning
    {255, 64, 64, 20.0f},    // 5 error
    {255, 0, 255, 30.0f},    // 6 critical
};

struct QueuedLine {
    // An owned copy, because the caller's text may be gone by the time the line is shown, as with
    // the local buffer in LogMessageV.
    std::string text;
    int level = 3;
};

struct MessageLogState {
    int enabled = 1;
    int minimumLevel = 3;
    // A flag, not a level: when non-zero, only lines at minimumLevel itself pass.
    int exactLevel = 0;
    std::vector<QueuedLine> queue;  // oldest first
};

MessageLogState& State() {
    static MessageLogState state;
    return state;
}

// Clamps out-of-range levels to the nearest table row: -2 is styled as trace, 9 as critical.
const LevelStyle& StyleOf(int level) {
    if (level < 0) level = 0;
    if (level >= kLevelCount) level = kLevelCount - 1;
    return kLevelStyles[level];
}

bool PassesFilter(const MessageLogState& state, int level) {
    if (level < state.minimumLevel) return false;
    return state.exactLevel == 0 || level == state.minimumLevel;
}

void ShowLine(const MessageLogState& state, const char* text, int level) {
    if (!PassesFilter(state, level)) return;
    ConsoleFramePort::Get().AddLine(text, GetMessageLevelDisplayTime(level), GetMessageLevelColor(level));
}

// Shows the queued lines that pass the filter, oldest first, then drops them all.
void DrainQueue(MessageLogState& state) {
    // Emptying the queue before showing anything means that a sink which logs from AddLine finds
    // nothing to drain, so no line shows twice and this loop's vector stays unchanged.
    std::vector<QueuedLine> lines = std::move(state.queue);
    state.queue.clear();
    for (const QueuedLine& line : lines) ShowLine(state, line.text.c_str(), line.level);
}

}  // namespace

// Level 4 (255, 220, 0) gives 0xFFFFDC00.
std::uint32_t GetMessageLevelColor(int level) {
    const LevelStyle& style = StyleOf(level);
    return 0xFF000000u | (static_cast<std::uint32_t>(style.red) << 16) |
           (static_cast<std::uint32_t>(style.green) << 8) | style.blue;
}

float GetMessageLevelDisplayTime(int level) {
    return StyleOf(level).displayTime;
}

// A result of 1 means accepted, not shown: the filter may still discard the line.
int LogMessage(const char* text, int level) {
    MessageLogState& state = State();
    if (state.enabled == 0) return 0;
    if (text == nullptr) text = "";
    if (ConsoleFramePort::IsDefault()) {
        // The filter is applied when the console shows the line, not now.
        state.queue.push_back(QueuedLine{text, level});
        return 1;
    }
    // Older lines go first, so order holds even if ShowQueuedMessages was not called.
    DrainQueue(state);
    ShowLine(state, text, level);
    return 1;
}

int LogMessageV(int level, const char* format, va_list args) {
    char line[kFormattedLineSize];
    platform::support::StrPrintFV(line, sizeof line, format != nullptr ? format : "", args);
    return LogMessage(line, level);
}

int LogMessageF(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int result = LogMessageV(level, format, args);
    va_end(args);
    return result;
}

int LogLibraryMessage(const platform::objects::LibraryMessage& message) {
    // Tested before the enabled flag, so an empty message returns 1 even when the log is off.
    if (message.IsEmpty()) return 1;
    const std::string text = message.CopyText();
    return LogMessage(text.c_str(), message.Level());
}

void SetMessageLogEnabled(int flag) {
    MessageLogState& state = State();
    state.enabled = flag;
    if (flag != 0) return;
    state.queue.clear();
    if (!ConsoleFramePort::IsDefault()) ConsoleFramePort::Get().ClearLines();
}

int IsMessageLogEnabled() {
    return State().enabled;
}

void SetMessageLogFilter(int minimumLevel, int exactLevel) {
    MessageLogState& state = State();
    // The cap keeps level 6 visible: a stored 9 would hide levels 0 to 6 alike.
    state.minimumLevel = minimumLevel > kMaxMinimumLevel - 1 ? kMaxMinimumLevel : minimumLevel;
    state.exactLevel = exactLevel;
}

void ResetMessageLog() {
    MessageLogState& state = State();
    state.enabled = 1;
    state.minimumLevel = 3;
    state.exactLevel = 0;
}

// Unlike SetMessageLogEnabled(0), this leaves lines already on the console.
void FlushMessageLogQueue() {
    MessageLogState& state = State();
    state.enabled = 0;
    state.queue.clear();
}

void ClearMessageLog() {
    MessageLogState& state = State();
    state.queue.clear();
    if (!ConsoleFramePort::IsDefault()) ConsoleFramePort::Get().ClearLines();
}

// Needs no enabled check: whatever stores 0 in the flag also empties the queue, and LogMessage
// adds nothing while it is 0.
void ShowQueuedMessages() {
    MessageLogState& state = State();
    if (ConsoleFramePort::IsDefault()) return;
    DrainQueue(state);
}

}  // namespace tessera
