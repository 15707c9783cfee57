/*
 * Pairs this machine's checksum of a turn with the participants' reports, whichever comes first.
 * Receive compares against recorded turns or parks the report, and RecordOwn settles the parked
 * ones. Both append mismatches to out without clearing it.
 */
#include "net/sync_check.h"

#include <algorithm>

#include "net/net_limits.h"

namespace tessera {

namespace {
constexpr std::size_t kMaxWaitingReports = net_limits::kChecksumWindowTurns * 16;
}

void SyncCheck::RecordOwn(std::uint32_t turn, std::uint32_t checksum, std::vector<Mismatch>& out) {
    // A turn computed again replaces its earlier checksum.
    while (!own_.empty() && own_.back().turn >= turn) own_.pop_back();
    own_.push_back({turn, checksum});
    while (own_.size() > net_limits::kChecksumWindowTurns) own_.pop_front();
    // Reports for this turn are compared and removed, older ones are removed uncompared, and later
    // ones stay.
    std::erase_if(waiting_, [&](const Report& report) {
        if (report.turn != turn) return report.turn < turn;  // a turn skipped without a checksum
        ++compared_;
        if (report.checksum != checksum) out.push_back({turn, checksum, report.checksum, report.slot});
        return true;
    });
}

void SyncCheck::Receive(std::uint8_t slot, std::uint32_t turn, std::uint32_t checksum,
                        std::vector<Mismatch>& out) {
    const std::uint32_t latest = own_.empty() ? 0 : own_.back().turn;
    if (!own_.empty() && turn <= latest) {
        const auto found =
            std::find_if(own_.begin(), own_.end(), [&](const Own& own) { return own.turn == turn; });
        // The turn has left the window or was never recorded here, so nothing can be compared.
        if (found == own_.end()) return;
        ++compared_;
        if (found->checksum != checksum)
            out.push_back({turn, found->checksum, checksum, slot});
        return;
    }
    // The subtraction cannot wrap: turn is above latest, or latest is 0 because nothing is
    // recorded yet.
    if (turn - latest > net_limits::kChecksumWindowTurns || waiting_.size() >= kMaxWaitingReports) return;
    waiting_.push_back({turn, checksum, slot});
}

void SyncCheck::Clear() {
    own_.clear();
    waiting_.clear();
    compared_ = 0;
}

}  // namespace tessera
