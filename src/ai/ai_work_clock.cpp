// The computer players' work clock: only the outermost span is told, so work that hands an event
// on to another of the computer's objects is not counted twice.

#include "ai/ai_work_clock.h"

namespace tessera {
namespace {

struct WorkClockState {
    AIWorkClock* clock = nullptr;
    int depth = 0;
};

WorkClockState& State() {
    static WorkClockState state;
    return state;
}

}  // namespace

AIWorkClock* SetAIWorkClock(AIWorkClock* const clock) {
    WorkClockState& state = State();
    AIWorkClock* const previous = state.clock;
    state.clock = clock;
    state.depth = 0;
    return previous;
}

AIWorkSpan::AIWorkSpan() : clock_(State().clock) {
    if (clock_ != nullptr && State().depth++ == 0) clock_->Began();
}

AIWorkSpan::~AIWorkSpan() {
    WorkClockState& state = State();
    // A clock changed within the span: neither the old nor the new one is told of its end.
    if (clock_ == nullptr || clock_ != state.clock) return;
    if (--state.depth == 0) clock_->Ended();
}

}  // namespace tessera
