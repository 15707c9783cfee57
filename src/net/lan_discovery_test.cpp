// The local network's game announcements: the datagram's codec and what it refuses, the browser's
// view of games that appear, change, go and fall silent, and one announcement over real sockets.
#include "net/lan_discovery.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

// The one non-zero entry byte makes a round trip cover the entry as well as the numbers.
LanGameAdvert Advert(std::uint32_t id, std::uint16_t port, std::uint32_t taken = 1, std::uint32_t total = 4) {
    LanGameAdvert advert;
    advert.gameId = id;
    advert.port = port;
    advert.taken = taken;
    advert.total = total;
    advert.entry.bytes[0] = 'G';
    return advert;
}

TEST(LanGameAdvert, ReadsWhatItWritesAndRefusesEveryOtherShape) {
    // The id's four bytes all differ, so a byte lost or out of place between writing and reading
    // shows in the comparison.
    const LanGameAdvert sent = Advert(0x01020304, 6200, 2, 8);
    const std::vector<std::uint8_t> bytes = EncodeLanGameAdvert(sent);
    ASSERT_EQ(bytes.size(), kLanAdvertBytes);
    LanGameAdvert read;
    ASSERT_TRUE(DecodeLanGameAdvert(bytes, read));
    EXPECT_EQ(read, sent);

    struct Case {
        const char* what;
        std::size_t at;  // byte changed (or, past the end, the size)
        std::uint8_t value;
    };
    // Offsets follow the layout: the magic at 0 to 3, version at 4, kind at 5, game id at 6 to 9
    // and port at 10 and 11.
    const Case cases[] = {
        {"another magic", 0, 'X'},
        {"another version", 4, 2},
        {"an unknown kind", 5, 3},
        {"port 0", 10, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = bytes;
        bad[c.at] = c.value;
        // Port 6200 is 0x1838, stored as 0x38 then 0x18. Clearing byte 10 alone would leave
        // 0x1800, the valid port 6144, so its high byte must go too.
        if (c.at == 10) bad[11] = 0;
        EXPECT_FALSE(DecodeLanGameAdvert(bad, read)) << c.what;
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(DecodeLanGameAdvert(longer, read)) << "a byte too many";
    EXPECT_FALSE(DecodeLanGameAdvert(std::span(bytes).first(bytes.size() - 1), read)) << "a byte too few";
    EXPECT_FALSE(DecodeLanGameAdvert({}, read));

    // The entry's texts end within their fields whatever the peer sent.
    std::vector<std::uint8_t> unterminated = bytes;
    // The entry is the datagram's last field, so this overwrites all of it and leaves no zero byte
    // that could end a text.
    std::fill(unterminated.end() - kGameDescriptionBytes, unterminated.end(), 'A');
    ASSERT_TRUE(DecodeLanGameAdvert(unterminated, read));
    EXPECT_EQ(read.entry.bytes[kDescriptionTextOffsets[1] - 1], 0);
    EXPECT_EQ(read.entry.bytes[kGameDescriptionBytes - 1], 0);
}

// Writes each call down as one string, so a single comparison checks the kind of the calls, their
// game and their order. The taken count is not in the string: a change of it shows only as the "~"
// entry.
class Heard final : public LanGameBrowser::Listener {
  public:
    void OnGameAnnounced(const LanListedGame& game) override { log.push_back("+" + Name(game)); }
    void OnGameChanged(const LanListedGame& game) override { log.push_back("~" + Name(game)); }
    void OnGameGone(const LanListedGame& game) override { log.push_back("-" + Name(game)); }
    static std::string Name(const LanListedGame& game) {
        return game.address + ":" + std::to_string(game.advert.port) + "#" +
               std::to_string(game.advert.gameId);
    }
    std::vector<std::string> log;
};

TEST(LanGameBrowser, TellsOfGamesAsTheyAppearChangeGoAndFallSilent) {
    Heard heard;
    LanGameBrowser browser(heard);
    // Feeds Receive directly, without Start or a socket, so the test sets both the sender's
    // address and the clock.
    const auto send = [&](const LanGameAdvert& a, const char* from, std::uint32_t now) {
        browser.Receive(EncodeLanGameAdvert(a), from, now);
    };
    send(Advert(5, 6200), "10.0.0.1", 0);
    send(Advert(5, 6200), "10.0.0.1", 500);  // the same again: nothing new
    // Another host that chose the same id is another game.
    send(Advert(5, 6200), "10.0.0.2", 600);
    // Taken goes from 1 to 2, which is the change told; it also makes 1000 the time this host was
    // last heard.
    send(Advert(5, 6200, 2), "10.0.0.1", 1000);
    // A host that hosts a new game on the same port: the old one went.
    send(Advert(6, 6200), "10.0.0.2", 1100);
    LanGameAdvert gone = Advert(6, 6200);
    gone.kind = LanAdvertKind::kGone;
    send(gone, "10.0.0.2", 1200);
    send(gone, "10.0.0.2", 1300);  // gone twice: told once
    // Nothing heard of the first host for longer than the browser waits.
    browser.Expire(1000 + LanGameBrowser::kForgetMs);
    EXPECT_EQ(browser.games().size(), 1u);
    browser.Expire(1001 + LanGameBrowser::kForgetMs);
    // The repeat at 500 and the second goodbye leave no entry, while the new id at 1100 leaves
    // two: the old game's end comes before the new game's start.
    const std::vector<std::string> expected = {
        "+10.0.0.1:6200#5", "+10.0.0.2:6200#5", "~10.0.0.1:6200#5", "-10.0.0.2:6200#5",
        "+10.0.0.2:6200#6", "-10.0.0.2:6200#6", "-10.0.0.1:6200#5",
    };
    EXPECT_EQ(heard.log, expected);
    EXPECT_TRUE(browser.games().empty());
}

TEST(LanGameBrowser, KeepsNoMoreGamesThanItsBound) {
    Heard heard;
    LanGameBrowser browser(heard);
    // Sends 74 adverts from one address, each with its own port (1000 to 1073). With a shared
    // port, each new id would replace the game before it and the bound would never be reached.
    for (std::uint32_t n = 0; n < LanGameBrowser::kMaxGames + 10; ++n)
        browser.Receive(EncodeLanGameAdvert(Advert(n, static_cast<std::uint16_t>(1000 + n))), "10.0.0.1", 0);
    EXPECT_EQ(browser.games().size(), LanGameBrowser::kMaxGames);
}

// Binding to port 0 lets the system choose a free port, and getsockname reads back which one. The
// socket is closed again so that the browser can bind the port itself.
std::uint16_t FreeUdpPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST(LanGameBrowser, HearsAnAdvertiserOfThisMachineAndItsGoodbye) {
    const std::uint16_t port = FreeUdpPort();
    Heard heard;
    LanGameBrowser browser(heard);
    ASSERT_TRUE(browser.Start(port));
    LanGameAdvertiser advertiser;
    ASSERT_TRUE(advertiser.Start(port, Advert(9, 6300)));
    // Waits up to 200 rounds of 2 ms, leaving as soon as the game is listed. The clock handed over
    // is the round number, so it stays below 200 however long the rounds take.
    for (int n = 0; n < 200 && browser.games().empty(); ++n) {
        advertiser.Update(static_cast<std::uint32_t>(n));
        ::usleep(2000);
        browser.Update(static_cast<std::uint32_t>(n));
    }
    // Must be an ASSERT: the checks below index the first game, which does not exist if nothing
    // arrived.
    ASSERT_EQ(browser.games().size(), 1u);
    EXPECT_EQ(browser.games()[0].address, "127.0.0.1") << "the sender's address, not a field of the datagram";
    EXPECT_EQ(browser.games()[0].advert.port, 6300);
    advertiser.SetTaken(3);
    advertiser.Update(1);
    advertiser.Stop();
    for (int n = 0; n < 200 && !browser.games().empty(); ++n) {
        ::usleep(2000);
        // The game was last heard at 199 or earlier, so at 300 it is far from the 4000 ms limit.
        // Only the goodbye can empty the list here, not silence.
        browser.Update(300);
    }
    EXPECT_TRUE(browser.games().empty()) << "the advertiser said goodbye";
    // At least the announcement and the end are logged. A change may stand between them, so only
    // the last entry is compared.
    ASSERT_GE(heard.log.size(), 2u);
    EXPECT_EQ(heard.log.back(), "-127.0.0.1:6300#9");
}

}  // namespace
}  // namespace tessera
