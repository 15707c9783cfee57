#include "protocol/tls_link.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessera::protocol {
namespace {

// A peer that went away while the link writes is the link's error, not the end of the process
// (the default of the broken-pipe signal a write then raises).
TEST(TlsLink, AWriteToAPeerThatWentAwayFailsTheLinkAndLeavesTheProcessRunning) {
    std::string error;
    const auto context = TlsContext::ForClient(std::string(64, 'a'), error);
    ASSERT_TRUE(context) << error;
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
    ::close(ends[1]);
    TlsLink link(*context, ends[0]);
    // The handshake's first flight goes out into the closed pair.
    EXPECT_EQ(link.Pump(), TlsLink::State::kClosed);
    EXPECT_FALSE(link.Error().empty());
}

}  // namespace
}  // namespace tessera::protocol
