#pragma once
// Millisecond profiling counters: a numbered set of stopwatches that add up the time between
// their starts and stops, with a report line each. Main thread only.

#include <cstdint>

namespace tessera {

// Where ReportCounter writes for destination kReportToFile (relative to the working folder), unless
// SetCounterReportFile chose another file.
inline constexpr const char kCounterReportFile[] = "profile_counters.txt";
// Null or "": kCounterReportFile.
void SetCounterReportFile(const char* path);

// Makes room for n counters and zeroes all n (n below 1: none).
void SetCounterCount(int n);
void FreeCounters();
int GetCounterCount();
// When not running: takes the start time, runs, counts one start.
void StartCounter(int i);
// When running: adds the time since the start to the total, stops.
void StopCounter(int i);
// Milliseconds; 0 for a counter that does not exist.
std::uint32_t GetCounterTotal(int i);
std::uint32_t GetCounterStarts(int i);
// Writes "<label>: <total> ms total, <average> ms average" (WriteReportLine: 0 the log, 1
// nowhere, 2 the report file). The average is total / starts, 0 before the first start. For
// i = -1 the total of all counters and the sum of their averages. Nothing for another counter
// that does not exist.
void ReportCounter(int i, int destination, const char* label);

// Tests: the clock the counters read (null: the application clock).
using CounterClock = std::uint32_t (*)();
void SetCounterClock(CounterClock clock);

}  // namespace tessera
