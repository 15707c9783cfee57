/*
 * Implements the numbered stopwatches over one shared state: the records, an optional replacement
 * clock and the report file name. Starting and stopping look a record up by number and ignore
 * numbers out of range, so callers need no checks of their own. SetCounterCount has to run first,
 * since until then no counter exists.
 */
#include "base/profiling_counters.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/desktop_files.h"
#include "platform/app/application.h"

namespace tessera {
namespace {

struct CounterRecord {
    std::uint32_t start = 0;
    std::uint32_t running = 0;
    std::uint32_t total = 0;
    std::uint32_t count = 0;
};

struct Counters {
    std::vector<CounterRecord> records;
    CounterClock clock = nullptr;
    std::string reportFile = kCounterReportFile;
};

Counters& State() {
    static Counters counters;
    return counters;
}

std::uint32_t Now() {
    const CounterClock clock = State().clock;
    return clock != nullptr ? clock() : platform::app::GetTimeMs();
}

// The pointer leads into the vector, so it holds only until the counters are resized or freed.
// Negative numbers are turned away before the cast could make them huge.
CounterRecord* Find(const int i) {
    std::vector<CounterRecord>& records = State().records;
    if (i < 0 || static_cast<std::size_t>(i) >= records.size()) return nullptr;
    return &records[static_cast<std::size_t>(i)];
}

// Whole division drops the fraction: 35 ms over 2 starts gives 17.
std::uint32_t Average(const CounterRecord& record) {
    return record.count != 0 ? record.total / record.count : 0;
}

constexpr std::size_t kLineSize = 260;

}  // namespace

void SetCounterCount(const int n) {
    std::vector<CounterRecord>& records = State().records;
    records.assign(n > 0 ? static_cast<std::size_t>(n) : 0, CounterRecord{});
}

void FreeCounters() {
    // Swapping with an empty vector releases the memory, which clear() would not. The clock and
    // report file stay as set.
    std::vector<CounterRecord>().swap(State().records);
}

int GetCounterCount() {
    return static_cast<int>(State().records.size());
}

void StartCounter(const int i) {
    CounterRecord* const record = Find(i);
    if (record == nullptr || record->running != 0) return;
    record->start = Now();
    record->running = 1;
    // Counted at the start, so a report made while the counter runs includes a start whose time is
    // not yet in the total.
    ++record->count;
}

void StopCounter(const int i) {
    CounterRecord* const record = Find(i);
    if (record == nullptr || record->running == 0) return;
    // Unsigned difference: the clock wraps.
    record->total += Now() - record->start;
    record->running = 0;
}

std::uint32_t GetCounterTotal(const int i) {
    const CounterRecord* const record = Find(i);
    return record != nullptr ? record->total : 0;
}

std::uint32_t GetCounterStarts(const int i) {
    const CounterRecord* const record = Find(i);
    return record != nullptr ? record->count : 0;
}

void ReportCounter(const int i, const int destination, const char* const label) {
    std::uint32_t total = 0;
    std::uint32_t average = 0;
    if (i == -1) {
        for (const CounterRecord& record : State().records) {
            total += record.total;
            average += Average(record);
        }
    } else {
        const CounterRecord* const record = Find(i);
        if (record == nullptr) return;
        total = record->total;
        average = Average(*record);
    }
    // Longer labels are cut by snprintf, which still terminates the line.
    char line[kLineSize];
    std::snprintf(line, sizeof line, "%s: %u ms total, %u ms average", label != nullptr ? label : "", total,
                  average);
    WriteReportLine(line, destination, State().reportFile.c_str());
}

void SetCounterReportFile(const char* const path) {
    State().reportFile = path != nullptr && path[0] != '\0' ? path : kCounterReportFile;
}

void SetCounterClock(const CounterClock clock) {
    State().clock = clock;
}

}  // namespace tessera
