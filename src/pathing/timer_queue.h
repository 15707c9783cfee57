#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/real.h"

namespace tessera {

class TimerQueue;
struct TimerNode;

// Whoever schedules a node is told through this interface when the node comes due. A node
// whose queue is torn down before it fired is handed back through NodeDiscarded, so that the
// owner never keeps a pointer into a dead queue.
class TimerClient {
  public:
    virtual void FireTimer(TimerNode& node) = 0;
    virtual void NodeDiscarded(TimerNode& node) = 0;

  protected:
    ~TimerClient() = default;
};

struct TimerNode {
    static constexpr std::uint32_t kRepeating = 0x1;
    static constexpr std::uint32_t kCancelled = 0x10000;
    static constexpr std::uint32_t kInHeap = 0x20000;

    TimerNode* nextFree = nullptr;
    Real due = 0;
    Real period = 0;
    TimerQueue* queue = nullptr;
    std::uint32_t flags = 0;
    std::uint32_t sequence = 0;
    TimerClient* timer = nullptr;
    std::uint32_t argument = 0;

    bool IsCancelled() const { return (flags & kCancelled) != 0; }
    bool IsRepeating() const { return (flags & kRepeating) != 0; }
};

// A time-ordered queue of timer nodes on one clock: a binary min-heap (entry 0 unused) ordered by
// due time, ties by scheduling sequence, with nodes recycled through a free list. Times are kept
// below a horizon of 300: when the queue's time reaches it, the horizon is subtracted from the
// time and from every due time.
class TimerQueue {
  public:
    static constexpr Real kHorizon = 300.0f;
    static constexpr Real kMinimumDelay = 0.0001f;
    static constexpr std::uint32_t kPaused = 0x1;
    static constexpr std::uint32_t kFirstQueue = 0x1000;

    explicit TimerQueue(std::uint32_t flags = 0);
    ~TimerQueue();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // Clamps a requested delay into [kMinimumDelay, horizon - 0.001].
    Real ClampDelay(Real delay) const;

    // Takes a node from the free list (or a new one), fills it, gives it the next sequence number
    // and a due time of now + delay, and pushes it. The delay is used as given: callers clamp.
    TimerNode* Schedule(TimerClient* timer, Real delay, std::uint32_t argument, bool repeating);

    void Push(TimerNode* node);
    TimerNode* PopFirst();

    // Advances the queue's time (nothing while paused), firing every node that comes due in order.
    void Advance(Real elapsed);
    // Runs every node due at or before the current time; the current time is restored after.
    void RunDue();

    // World reset: runs what is due now, then takes every remaining node out without running it
    // (its client is told through NodeDiscarded).
    void RunDueThenDiscardAll();

    // Restoring a saved game: a node from the free list (or a new one), not in the heap; and the
    // queue's own state.
    TimerNode* TakeNode();
    // Whether a saved node may go back into this queue: a due time from 0 to one horizon past
    // the queue's time (the farthest a schedule reaches) and a period from 0 to the horizon, at
    // least the minimum delay when it repeats (a period of 0 would fire forever in one advance).
    bool AcceptsSavedNode(Real due, Real period, bool repeating) const;
    void RestoreState(Real currentTime, std::int32_t wrapCount, Real horizon, std::uint32_t flags,
                      std::uint32_t sequence);

    void SetPaused(bool paused);
    bool IsPaused() const { return (flags_ & kPaused) != 0; }
    std::uint32_t Flags() const { return flags_; }

    Real CurrentTime() const { return currentTime_; }
    std::int32_t WrapCount() const { return wrapCount_; }
    Real Horizon() const { return horizon_; }
    std::uint32_t SequenceCounter() const { return sequence_; }
    // Nodes in the heap, cancelled ones included.
    std::size_t QueuedCount() const { return heap_.size() - 1; }
    const TimerNode* First() const { return heap_.size() > 1 ? heap_[1] : nullptr; }
    // Visits the queued nodes in heap order (which depends on the queue's history).
    template <typename Visitor>
    void ForEachQueued(Visitor&& visitor) const {
        for (std::size_t i = 1; i < heap_.size(); ++i) visitor(static_cast<const TimerNode&>(*heap_[i]));
    }

  private:
    static bool ComesBefore(const TimerNode& a, const TimerNode& b);
    void RunNode(TimerNode* node);
    void RunUpTo(Real time);
    void ReleaseNode(TimerNode* node);
    void DiscardQueued();

    std::vector<TimerNode*> heap_;
    TimerNode* freeList_ = nullptr;
    std::vector<std::unique_ptr<TimerNode>> storage_;
    Real currentTime_ = 0;
    std::int32_t wrapCount_ = 0;
    Real horizon_ = kHorizon;
    std::uint32_t flags_ = 0;
    std::uint32_t sequence_ = 0;
};

}  // namespace tessera
