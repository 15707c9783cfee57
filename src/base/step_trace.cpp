/*
 * Keeps the step names in one process-wide list guarded by a mutex.
 */
#include "base/step_trace.h"

#include <mutex>

#include "platform/support/debug_log.h"

namespace tessera {
namespace {

struct StepTrace {
    std::mutex mutex;
    std::vector<std::string> steps;
};

StepTrace& Trace() {
    static StepTrace trace;
    return trace;
}

}  // namespace

void TraceStep(std::string_view name) {
    // A string_view need not end in a zero, so the length is passed along.
    platform::support::DebugLog(platform::support::LogLevel::kDebug, "step: %.*s",
                                static_cast<int>(name.size()), name.data());
    StepTrace& trace = Trace();
    const std::lock_guard lock(trace.mutex);
    trace.steps.emplace_back(name);
}

std::vector<std::string> GetStepTrace() {
    StepTrace& trace = Trace();
    const std::lock_guard lock(trace.mutex);
    // The copy is made under the lock, so a caller can walk it while other threads append.
    return trace.steps;
}

void ClearStepTrace() {
    StepTrace& trace = Trace();
    const std::lock_guard lock(trace.mutex);
    trace.steps.clear();
}

}  // namespace tessera
