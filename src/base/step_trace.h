#pragma once
// The recorder of life-cycle steps: every start, stop and seam step logs its name at debug level
// and appends it here, so the fixed start and stop orders can be checked as a whole.

#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// Logs "step: <name>" at debug level and appends the name to the trace.
void TraceStep(std::string_view name);
// The names recorded since the last ClearStepTrace, oldest first.
std::vector<std::string> GetStepTrace();
void ClearStepTrace();

}  // namespace tessera
