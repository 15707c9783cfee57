#include "pathing/timer_queue.h"

#include <utility>

namespace tessera {

namespace {

constexpr std::size_t kInitialHeapRoom = 64;
// Time left over after a wrap that is this close to 0 counts as 0.
constexpr Real kWrapEpsilon = 8e-7f;
constexpr Real kHorizonMargin = 0.001f;

}  // namespace

TimerQueue::TimerQueue(std::uint32_t flags) : flags_(flags) {
    heap_.reserve(kInitialHeapRoom);
    heap_.push_back(nullptr);  // entry 0 is never used: children of c are 2c and 2c + 1
}

TimerQueue::~TimerQueue() {
    DiscardQueued();
}

Real TimerQueue::ClampDelay(Real delay) const {
    if (delay >= horizon_) delay = horizon_ - kHorizonMargin;
    if (delay < kMinimumDelay) delay = kMinimumDelay;  // also catches NaN-free negatives
    return delay;
}

bool TimerQueue::ComesBefore(const TimerNode& a, const TimerNode& b) {
    if (a.due != b.due) return a.due < b.due;
    return a.sequence < b.sequence;
}

TimerNode* TimerQueue::Schedule(TimerClient* timer, Real delay, std::uint32_t argument, bool repeating) {
    ++sequence_;
    TimerNode* node = freeList_;
    if (node != nullptr) {
        freeList_ = node->nextFree;
    } else {
        storage_.push_back(std::make_unique<TimerNode>());
        node = storage_.back().get();
    }
    node->nextFree = nullptr;
    node->period = delay;
    node->queue = this;
    node->flags = repeating ? TimerNode::kRepeating : 0;
    node->sequence = sequence_;
    node->timer = timer;
    node->argument = argument;
    node->due = currentTime_ + delay;
    Push(node);
    return node;
}

void TimerQueue::Push(TimerNode* node) {
    node->flags = (node->flags & ~TimerNode::kCancelled) | TimerNode::kInHeap;
    // The heap grows by doubling: a queue holding many waiting (or cancelled, not yet due) nodes
    // must not copy all of them every few pushes.
    std::size_t c = heap_.size();
    heap_.push_back(nullptr);
    while (c > 1 && ComesBefore(*node, *heap_[c / 2])) {
        heap_[c] = heap_[c / 2];
        c /= 2;
    }
    heap_[c] = node;
}

TimerNode* TimerQueue::PopFirst() {
    if (heap_.size() <= 1) return nullptr;
    TimerNode* const first = heap_[1];
    TimerNode* const moved = heap_.back();
    heap_.pop_back();
    const std::size_t count = heap_.size();
    if (count > 1) {
        std::size_t a = 1;
        while (2 * a < count) {
            std::size_t child = 2 * a;
            if (child + 1 < count && ComesBefore(*heap_[child + 1], *heap_[child])) ++child;
            if (!ComesBefore(*heap_[child], *moved)) break;
            heap_[a] = heap_[child];
            a = child;
        }
        heap_[a] = moved;
    }
    first->flags &= ~TimerNode::kInHeap;
    return first;
}

void TimerQueue::ReleaseNode(TimerNode* node) {
    node->timer = nullptr;
    node->nextFree = freeList_;
    freeList_ = node;
}

void TimerQueue::RunNode(TimerNode* node) {
    if (node->IsCancelled()) {
        ReleaseNode(node);
        return;
    }
    // The client may cancel, restart or destroy itself while firing; a cancelled node is not
    // touched through its client again.
    node->timer->FireTimer(*node);
    if (node->IsRepeating() && !node->IsCancelled()) {
        node->due = currentTime_ + node->period;
        Push(node);
    } else {
        ReleaseNode(node);
    }
}

void TimerQueue::RunUpTo(Real time) {
    while (heap_.size() > 1 && heap_[1]->due <= time) {
        TimerNode* const node = PopFirst();
        currentTime_ = node->due;
        RunNode(node);
    }
}

void TimerQueue::RunDue() {
    const Real now = currentTime_;
    RunUpTo(now);
    currentTime_ = now;
}

void TimerQueue::Advance(Real elapsed) {
    if (IsPaused()) return;
    Real t = currentTime_ + elapsed;
    // Normally at most one wrap. An advance longer than the horizon wraps as often as it needs
    // (rather than once per advance): the firing times are the same either way, but only this
    // keeps the queue's time below the horizon, which saved games rely on and which keeps the
    // times small when such advances repeat.
    while (t >= horizon_) {
        Real rest = t - horizon_;
        if (rest < kWrapEpsilon && rest > -kWrapEpsilon) rest = 0;
        currentTime_ = horizon_;
        RunUpTo(horizon_);
        currentTime_ = horizon_;
        // Subtracting a constant from every key keeps the heap ordered.
        for (std::size_t i = 1; i < heap_.size(); ++i) heap_[i]->due -= horizon_;
        ++wrapCount_;
        t = rest;
    }
    currentTime_ = t;
    RunUpTo(t);
    currentTime_ = t;
}

void TimerQueue::DiscardQueued() {
    while (heap_.size() > 1) {
        TimerNode* const node = PopFirst();
        TimerClient* const client = node->IsCancelled() ? nullptr : node->timer;
        node->flags |= TimerNode::kCancelled;
        ReleaseNode(node);
        if (client != nullptr) client->NodeDiscarded(*node);
    }
}

void TimerQueue::RunDueThenDiscardAll() {
    RunDue();
    DiscardQueued();
}

TimerNode* TimerQueue::TakeNode() {
    TimerNode* node = freeList_;
    if (node != nullptr) {
        freeList_ = node->nextFree;
    } else {
        storage_.push_back(std::make_unique<TimerNode>());
        node = storage_.back().get();
    }
    *node = TimerNode{};
    return node;
}

bool TimerQueue::AcceptsSavedNode(Real due, Real period, bool repeating) const {
    // Written so that NaN fails every test.
    if (!(due >= 0 && due <= currentTime_ + horizon_)) return false;
    if (!(period >= 0 && period <= horizon_)) return false;
    return !repeating || period >= kMinimumDelay;
}

void TimerQueue::RestoreState(Real currentTime, std::int32_t wrapCount, Real horizon, std::uint32_t flags,
                              std::uint32_t sequence) {
    currentTime_ = currentTime;
    wrapCount_ = wrapCount;
    horizon_ = horizon;
    flags_ = flags;
    sequence_ = sequence;
}

void TimerQueue::SetPaused(bool paused) {
    flags_ = paused ? (flags_ | kPaused) : (flags_ & ~kPaused);
}

}  // namespace tessera
