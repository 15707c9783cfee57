#pragma once
// The online road of the lock-step peer: through the online service and its "ZLNK" provider to a
// game of two played over the service's relay.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/online_connection.h"

namespace tessera {
class OnlineProvider;
class TcpProvider;
}  // namespace tessera

namespace tessera::testing {

class OnlinePeer {
  public:
    // frame runs one frame of the peer (the session's update among it).
    // arranged: the two meet by an arranged search instead of the listing.
    OnlinePeer(bool host, bool arranged, std::function<void()> frame);
    ~OnlinePeer();

    // Connects to the service on 127.0.0.1:port, pinning the fingerprint in a settings folder of its
    // own; makes the account and logs in; meets the other peer in the channel "Lobby"; the host
    // creates the game (then says "session_peer: listening"), the guest finds it and joins; or both
    // search (the host first, then it says "session_peer: listening") and the service matches them.
    // 0 when the game is joined, else the step that failed (20 and up).
    int MeetAndJoin(std::uint16_t port, const std::string& fingerprint);
    TcpProvider* GameTransport() const;
    // Asks for the ladder until the game's result is on it: "name:wins:losses:points,...".
    std::string LadderOnceDecided();

  private:
    bool WaitFor(const std::function<bool()>& done, int seconds);
    const OnlineEvent* Find(const std::function<bool(const OnlineEvent&)>& match) const;

    // Fetches the service's map pool and searches on its version, offering the duel's map.
    std::uint32_t Search(NetOnlineConnection& connection);

    bool host_;
    bool arranged_;
    std::function<void()> frame_;
    std::string settingsFolder_;
    std::vector<OnlineEvent> events_;
    OnlineProvider* provider_ = nullptr;
};

}  // namespace tessera::testing
