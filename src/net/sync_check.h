#pragma once
// The comparison of sync checksums between participants. Each participant reports its checksum
// after every turn that carried time; a report can come before or after this machine reaches the
// same turn, so both sides are kept for a window of turns and compared when both are known.

#include <cstdint>
#include <deque>
#include <vector>

namespace tessera {

class SyncCheck {
  public:
    struct Mismatch {
        std::uint32_t turn;
        std::uint32_t ours;
        std::uint32_t theirs;
        std::uint8_t slot;
    };

    // This machine's checksum of a turn; the reports already waiting for it are compared.
    void RecordOwn(std::uint32_t turn, std::uint32_t checksum, std::vector<Mismatch>& out);
    // A participant's report. Compared at once when this machine knows the turn; kept when the turn
    // is ahead (within the window); forgotten when it is older than the window.
    void Receive(std::uint8_t slot, std::uint32_t turn, std::uint32_t checksum, std::vector<Mismatch>& out);
    void Clear();

    std::size_t WaitingReports() const { return waiting_.size(); }
    // Reports compared with this machine's own checksum since the last Clear.
    std::uint32_t Compared() const { return compared_; }

  private:
    struct Own {
        std::uint32_t turn;
        std::uint32_t checksum;
    };
    struct Report {
        std::uint32_t turn;
        std::uint32_t checksum;
        std::uint8_t slot;
    };

    std::deque<Own> own_;  // ascending turns
    std::vector<Report> waiting_;
    std::uint32_t compared_ = 0;
};

}  // namespace tessera
