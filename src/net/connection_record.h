#pragma once
// One game seen through one connection. Record 0 runs the simulation; record 1 is the second
// connection of a watched game. A record's state says how far into a game it is:
//
// | state | meaning          | set from      |
// |-------|------------------|---------------|
// | 0     | idle             | any state     |
// | 1     | joined           | 0             |
// | 2     | hosting          | 0             |
// | 3     | in game, loading | 1             |
// | 4     | running          | 3, 5, 6       |
// | 5     | pause requested  | 4             |
// | 6     | paused           | 5             |
//
// Setting the current state again is always accepted; anything else is refused and logged.

#include <array>
#include <cstdint>
#include <vector>

#include "net/net_event_dispatcher.h"
#include "net/session_message.h"
#include "net/slot_table.h"

namespace tessera {

enum RecordState : std::uint8_t {
    kRecordIdle = 0,
    kRecordJoined = 1,
    kRecordHosting = 2,
    kRecordLoading = 3,
    kRecordRunning = 4,
    kRecordPauseRequested = 5,
    kRecordPaused = 6,
};

// Whether a record may go from one state to another.
bool IsStateTransitionAccepted(std::uint8_t from, std::uint8_t to);
const char* RecordStateName(std::uint8_t state);

struct PlayerResult {
    std::uint8_t slot = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    // The player's race bits as the game had them, filled as the report leaves (0 unknown).
    std::uint8_t race = 0;
};

class ConnectionRecord {
  public:
    explicit ConnectionRecord(int index) : index_(index) { ResetFields(); }

    int Index() const { return index_; }
    NetEventDispatcher& Dispatcher() { return dispatcher_; }

    std::uint8_t State() const { return state_; }
    std::uint8_t PreviousState() const { return previousState_; }
    // Applies the transition table; false (and a log line) when refused.
    bool SetState(std::uint8_t state);
    bool IsRunning() const { return state_ >= kRecordRunning; }
    // Running, pause requested or paused.
    bool IsPaused() const { return state_ == kRecordPauseRequested || state_ == kRecordPaused; }

    // Empties the record for the next game: description, blob, slots, lists, pause; state 0
    // (the state before is kept as the previous state).
    void ResetFields();
    // After both records are idle: forget what the last game left.
    void ClearLeaveState() {
        previousState_ = kRecordIdle;
        leftGame = false;
        leaveCode = 1;
    }

    GameDescription description;
    std::uint16_t blobLength = 0;
    std::array<std::uint8_t, net_limits::kSetupBlobBytes> blob{};
    std::uint32_t leaveCode = 1;
    bool leftGame = false;
    std::uint32_t turnCredit = 0;
    bool joined = false;        // first join flag
    bool mayEditSetup = false;  // second join flag
    SlotTable slots;
    std::uint8_t localPlayer = kNoPlayerRef;
    std::uint8_t pausingPlayer = kNoPlayerRef;
    std::uint32_t timedPauseMs = 0;
    bool resumeWhenPauseEnds = false;
    std::vector<SlotValue> ackList;
    bool waitFlag = false;
    bool deepCheck = false;
    std::vector<PlayerResult> results;
    // Wall-clock time the clock has held on the acknowledgement list and on the wait flag.
    std::uint32_t ackHeldMs = 0;
    std::uint32_t waitHeldMs = 0;

  private:
    int index_;
    NetEventDispatcher dispatcher_;
    std::uint8_t state_ = kRecordIdle;
    std::uint8_t previousState_ = kRecordIdle;
};

}  // namespace tessera
