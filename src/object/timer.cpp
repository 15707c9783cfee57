#include "object/timer.h"

#include "object/agent.h"
#include "object/agent_event.h"
#include "object/type_registry.h"

namespace tessera {

namespace po = platform::objects;

TimerMember::~TimerMember() {
    Cancel();
}

TimerQueue* TimerMember::PickQueue(bool secondQueue) {
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr) return nullptr;
    return secondQueue ? registry->SecondQueue() : registry->FirstQueue();
}

void TimerMember::KeepTarget(Agent* target) {
    // Every agent passes IsA(code, "+aga"); anything else is not kept.
    Agent* const kept = target != nullptr && IsA(target->GetTypeCode(), kAgentCode) ? target : nullptr;
    if (kept != target_.Get()) target_.Reset(kept);
}

void TimerMember::Start(Real delay, std::uint32_t argument, Agent* target, bool repeat, bool secondQueue) {
    // The temporary reference keeps a target alive that only this call names.
    const po::RefPtr<Agent> hold(target != nullptr ? target : target_.Get());
    Schedule(hold.Get(), delay, argument, repeat, secondQueue);
}

void TimerMember::Schedule(Agent* target, Real delay, std::uint32_t argument, bool repeat, bool secondQueue) {
    const po::RefPtr<Agent> hold(target);
    if (node_ != nullptr) Cancel();
    TimerQueue* const queue = PickQueue(secondQueue);
    if (queue == nullptr) return;
    if (secondQueue) flags_ |= kSecondQueue;
    node_ = queue->Schedule(this, queue->ClampDelay(delay), argument, repeat);
    if (repeat) flags_ |= kRepeating;
    KeepTarget(target);
}

void TimerMember::Cancel() {
    if (node_ != nullptr) {
        node_->flags |= TimerNode::kCancelled;
        node_ = nullptr;
    }
    flags_ &= ~(kRepeating | kSecondQueue);
    // Last: the target may be the agent this member lives in, and the release may destroy it.
    target_.Reset();
}

bool TimerMember::EndsWith(const TimerNode& node) const {
    return (flags_ & kRepeating) == 0 || !node.IsRepeating();
}

void TimerMember::Deliver(const TimerNode& node) {
    // A record per delivery: a handler that fires timers of its own gets its own records.
    TimerEvent event(node.argument, this);
    const po::RefPtr<Agent> hold = target_;
    if (EndsWith(node)) Cancel();
    if (hold != nullptr) hold->DeliverEvent(event);
}

void TimerMember::FireTimer(TimerNode& node) {
    Deliver(node);
}

void TimerMember::NodeDiscarded(TimerNode& node) {
    if (node_ != &node) return;
    node_ = nullptr;
    flags_ &= ~(kRepeating | kSecondQueue | kCountingSteps);
    // Last: the target may be the agent this member lives in, and the release may destroy it.
    target_.Reset();
}

Real TimerMember::GetPeriod() const {
    return node_ != nullptr ? node_->period : 0;
}

Real TimerMember::GetRemaining() const {
    return node_ != nullptr ? node_->due - node_->queue->CurrentTime() : 0;
}

std::unique_ptr<TimerMember> TimerMember::Create(Agent* owner, std::uint32_t argument, Real delay,
                                                 bool repeat) {
    auto member = std::make_unique<TimerMember>();
    member->Schedule(owner, delay, argument, repeat, false);
    return member;
}

// --- Long timers. ---

void LongTimerMember::ScheduleNode(Real period, bool repeating) {
    TimerQueue* const queue = PickQueue((flags_ & kSecondQueue) != 0);
    if (queue == nullptr) {
        node_ = nullptr;  // the node fired through is going: keeping it would leave a dangling pointer
        return;
    }
    const Real clamped = period < TimerQueue::kMinimumDelay ? TimerQueue::kMinimumDelay : period;
    node_ = queue->Schedule(this, clamped, argument_, repeating);
}

void LongTimerMember::Schedule(Agent* target, Real delay, std::uint32_t argument, bool repeat,
                               bool secondQueue) {
    const po::RefPtr<Agent> hold(target);
    if (node_ != nullptr) Cancel();
    if (secondQueue) flags_ |= kSecondQueue;
    if (repeat) flags_ |= kRepeating;
    argument_ = argument;
    const std::int32_t whole = static_cast<std::int32_t>(delay);
    const std::int32_t step = static_cast<std::int32_t>(kStepLength);
    const std::int32_t steps = whole / step;
    // Bounded so that the 16-bit step count cannot wrap to a wrong delay.
    stepCount_ = static_cast<std::int16_t>(steps > 0x7FFF ? 0x7FFF : (steps < 0 ? 0 : steps));
    remainder_ = delay - static_cast<Real>(stepCount_) * kStepLength;
    if (remainder_ < 0) remainder_ = 0;
    // Beyond the capped steps the rest still has to fit one node of the queue.
    constexpr Real kLongestRemainder = TimerQueue::kHorizon - 0.001f;
    if (remainder_ > kLongestRemainder) remainder_ = kLongestRemainder;
    stepsLeft_ = stepCount_;
    if (stepCount_ >= 1) {
        flags_ |= kCountingSteps;
        ScheduleNode(kStepLength, true);
    } else {
        flags_ &= ~kCountingSteps;
        ScheduleNode(remainder_, repeat);
    }
    KeepTarget(target);
}

void LongTimerMember::FireTimer(TimerNode& node) {
    if ((flags_ & kCountingSteps) != 0) {
        --stepsLeft_;
        // Only a repeating node comes back for the next step; a one-shot one ends the steps here.
        if (stepsLeft_ > 0 && node.IsRepeating()) return;
        if (remainder_ >= 0) {
            flags_ &= ~kCountingSteps;
            stepsLeft_ = 0;  // a loaded count of 0 went below it
            node.flags |= TimerNode::kCancelled;
            ScheduleNode(remainder_, false);
            return;
        }
    }
    TimerEvent event(node.argument, this);
    const po::RefPtr<Agent> hold = target_;
    if ((flags_ & kRepeating) != 0 && stepCount_ != 0) {
        flags_ |= kCountingSteps;
        stepsLeft_ = stepCount_;
        node.flags |= TimerNode::kCancelled;
        ScheduleNode(kStepLength, true);
    } else if (EndsWith(node)) {
        Cancel();
    }
    if (hold != nullptr) hold->DeliverEvent(event);
}

Real LongTimerMember::GetPeriod() const {
    if (node_ == nullptr) return 0;
    if (stepCount_ != 0) return static_cast<Real>(stepCount_) * kStepLength + remainder_;
    return node_->period;
}

Real LongTimerMember::GetRemaining() const {
    if (node_ == nullptr) return 0;
    if (stepCount_ == 0) return TimerMember::GetRemaining();
    Real remaining = node_->due - node_->queue->CurrentTime();
    if (stepsLeft_ > 1) remaining += static_cast<Real>(stepsLeft_ - 1) * kStepLength;
    if ((flags_ & kCountingSteps) != 0) remaining += remainder_;
    return remaining;
}

}  // namespace tessera
