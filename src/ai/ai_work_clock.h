#pragma once
// The time the computer players spend on their own work (their timers, their threads' runs, the
// events of their captains, towns and camps), told to a clock a benchmark sets so it can weigh that
// work against the whole step. The simulation never reads the clock; with none set a span costs a
// test of a pointer.

namespace tessera {

class AIWorkClock {
  public:
    virtual ~AIWorkClock() = default;
    // The outermost span of work begins or ends (spans within it are not told).
    virtual void Began() = 0;
    virtual void Ended() = 0;
};

// Sets the clock told (null: none) and answers the one it replaces.
AIWorkClock* SetAIWorkClock(AIWorkClock* clock);

// A span of a computer player's work, from its making to its end.
class AIWorkSpan {
  public:
    AIWorkSpan();
    ~AIWorkSpan();
    AIWorkSpan(const AIWorkSpan&) = delete;
    AIWorkSpan& operator=(const AIWorkSpan&) = delete;

  private:
    AIWorkClock* clock_;
};

}  // namespace tessera
