#pragma once

#include <cstdint>
#include <memory>

#include "base/real.h"
#include "object/object_handle.h"
#include "pathing/timer_queue.h"
#include "platform/objects/ref_object.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class Agent;

// A timer member's saved record, read whole before a member takes it.
struct SavedTimerRecord {
    // The target, the flags and whether a node follows were read.
    bool headerRead = false;
    ObjectHandle target;
    std::uint32_t flags = 0;
    bool pending = false;
    Real due = 0;
    Real period = 0;
    std::uint32_t sequence = 0;
    std::uint32_t argument = 0;
    bool repeat = false;
};

// A timer embedded in an agent (or made on the heap): schedules a node in one of the registry's
// two queues and, when it comes due, delivers a timer event with its argument as event code to
// the target agent. The target is held by a reference while scheduled.
class TimerMember : public TimerClient {
  public:
    static constexpr std::uint32_t kRepeating = 0x2;
    static constexpr std::uint32_t kSecondQueue = 0x4;
    static constexpr std::uint32_t kCountingSteps = 0x10;

    TimerMember() = default;
    virtual ~TimerMember();
    TimerMember(const TimerMember&) = delete;
    TimerMember& operator=(const TimerMember&) = delete;

    // Keeps `target` when given (else the current one) and schedules.
    void Start(Real delay, std::uint32_t argument, Agent* target, bool repeat, bool secondQueue);
    virtual void Schedule(Agent* target, Real delay, std::uint32_t argument, bool repeat, bool secondQueue);
    // Marks the pending node cancelled (it never fires), releases the target.
    void Cancel();
    virtual Real GetPeriod() const;
    virtual Real GetRemaining() const;

    // A member on the heap, scheduled on the first queue with the owner as target.
    static std::unique_ptr<TimerMember> Create(Agent* owner, std::uint32_t argument, Real delay, bool repeat);

    // The timer member record of a saved game (object/object_save.h).
    virtual void Save(platform::objects::MemoryStream& stream) const;
    virtual void Load(platform::objects::MemoryStream& stream);
    // Load in two steps, for a loader that takes nothing until its whole record is read: the
    // record (the member unchanged; one its queue would refuse fails the stream), then the member
    // takes it.
    SavedTimerRecord ReadRecord(platform::objects::MemoryStream& stream);
    void Restore(const SavedTimerRecord& record);

    bool IsScheduled() const { return node_ != nullptr; }
    std::uint32_t Flags() const { return flags_; }
    Agent* Target() const { return target_.Get(); }
    const TimerNode* Node() const { return node_; }

    void FireTimer(TimerNode& node) override;
    void NodeDiscarded(TimerNode& node) override;

  protected:
    TimerQueue* PickQueue(bool secondQueue);
    void KeepTarget(Agent* target);
    // Whether the member is done with `node` once it has fired: the queue drops a node that does
    // not repeat, so the member must then drop it too, whatever its own flags say (a loaded record
    // may disagree with its node).
    bool EndsWith(const TimerNode& node) const;
    void Deliver(const TimerNode& node);

    platform::objects::RefPtr<Agent> target_;
    TimerNode* node_ = nullptr;
    std::uint32_t flags_ = 0;
};

// Runs delays beyond the queue horizon as whole steps of 120 followed by the remainder.
class LongTimerMember : public TimerMember {
  public:
    static constexpr Real kStepLength = 120.0f;

    void Schedule(Agent* target, Real delay, std::uint32_t argument, bool repeat, bool secondQueue) override;
    Real GetPeriod() const override;
    Real GetRemaining() const override;
    void FireTimer(TimerNode& node) override;

    void Save(platform::objects::MemoryStream& stream) const override;
    void Load(platform::objects::MemoryStream& stream) override;

    std::int16_t StepCount() const { return stepCount_; }
    std::int16_t StepsLeft() const { return stepsLeft_; }

  private:
    void ScheduleNode(Real period, bool repeating);

    std::int16_t stepCount_ = 0;
    std::int16_t stepsLeft_ = 0;
    Real remainder_ = 0;
    std::uint32_t argument_ = 0;
};

}  // namespace tessera
