#pragma once

#include <cstdarg>
#include <cstdint>

#include "base/port.h"

namespace tessera {

namespace platform::objects {
class LibraryMessage;
}

// Diagnostic lines for the on-screen console. Levels run 0..6; callers use 3 (information),
// 4 (warning) and 5 (error). Lines logged before the console frame exists wait in a queue.

// The console frame as the log sees it. The frame layer installs one when its console frame
// exists; while the port is at its defaults the console does not exist and lines are queued.
class ConsoleFrameSink {
  public:
    virtual ~ConsoleFrameSink() = default;
    // Adds one line to the console's text frame; the frame keeps its own copy and removes the
    // line after `displayTime` seconds when that is above zero.
    virtual void AddLine(const char* /*text*/, float /*displayTime*/, std::uint32_t /*color*/) {}
    virtual void ClearLines() {}
};
using ConsoleFramePort = Port<ConsoleFrameSink>;

// 0 when the log is disabled; otherwise queues or shows the line and returns 1.
int LogMessage(const char* text, int level);
// Formats into at most 255 characters, then LogMessage.
int LogMessageV(int level, const char* format, va_list args);
int LogMessageF(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Logs the text and level a message object of the object support library carries; an empty
// message logs nothing and returns 1.
int LogLibraryMessage(const platform::objects::LibraryMessage& message);

void SetMessageLogEnabled(int flag);
int IsMessageLogEnabled();
// A minimum level above 5 is stored as 6. With `exactLevel` set only that level shows.
void SetMessageLogFilter(int minimumLevel, int exactLevel);
// Enabled, minimum level 3, exact-level flag off. The queue is left as it is.
void ResetMessageLog();
// Disables the log and drops every queued line.
void FlushMessageLogQueue();
// Drops every queued line and clears the console's lines; the enabled flag stays.
void ClearMessageLog();
// Once the console exists: shows the queued lines that pass the filter, then drops the queue.
void ShowQueuedMessages();

// Opaque colour (alpha 255 in the top byte, then red, green, blue) and display time of a level.
std::uint32_t GetMessageLevelColor(int level);
float GetMessageLevelDisplayTime(int level);

}  // namespace tessera
