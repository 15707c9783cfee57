/*
 * Keeps a connection record's state within its transition table and empties the record between
 * games. SetState is the checked way to change the state, while ResetFields goes to idle directly
 * and is also what the constructor runs.
 */
#include "net/connection_record.h"

#include <iterator>

#include "base/message_log.h"
#include "net/net_names.h"

namespace tessera {

bool IsStateTransitionAccepted(std::uint8_t from, std::uint8_t to) {
    // Equality is tested first, so even a value outside the enum may be set again, and idle can be
    // reached from anywhere.
    if (from == to || to == kRecordIdle) return true;
    switch (to) {
        case kRecordJoined:
        case kRecordHosting:
            return from == kRecordIdle;
        case kRecordLoading:
            return from == kRecordJoined;
        case kRecordRunning:
            return from == kRecordLoading || from == kRecordPauseRequested || from == kRecordPaused;
        case kRecordPauseRequested:
            return from == kRecordRunning;
        case kRecordPaused:
            return from == kRecordPauseRequested;
        default:
            return false;
    }
}

const char* RecordStateName(std::uint8_t state) {
    return state < std::size(net_names::kStateNames) ? net_names::kStateNames[state]
                                                     : net_names::kUnknownStateName;
}

bool ConnectionRecord::SetState(std::uint8_t state) {
    if (!IsStateTransitionAccepted(state_, state)) {
        LogMessageF(5, "network session: record %d refuses the change from %s to %s", index_,
                    RecordStateName(state_), RecordStateName(state));
        return false;
    }
    state_ = state;
    return true;
}

void ConnectionRecord::ResetFields() {
    description = GameDescription{};
    blobLength = 0;
    blob.fill(0);
    // This must come before the state is cleared. A second reset in a row would record idle as the
    // previous state. The leave code and the left-game flag are not touched here; ClearLeaveState
    // resets them.
    previousState_ = state_;
    state_ = kRecordIdle;
    turnCredit = 0;
    joined = false;
    mayEditSetup = false;
    slots.Clear();
    localPlayer = kNoPlayerRef;
    pausingPlayer = kNoPlayerRef;
    timedPauseMs = 0;
    resumeWhenPauseEnds = false;
    ackList.clear();
    ackList.shrink_to_fit();
    waitFlag = false;
    results.clear();
    results.shrink_to_fit();
    ackHeldMs = 0;
    waitHeldMs = 0;
}

}  // namespace tessera
