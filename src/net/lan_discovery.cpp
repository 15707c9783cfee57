/*
 * Announces a game on the local network by datagrams and, on the other side, keeps a list of the
 * games heard. The advertiser sends its advert at an interval and soon after a change, and a
 * farewell when it stops. The browser turns what it receives into listener calls for games that
 * appear, change or go, and forgets those that fall silent. Both work between Start and Stop, are
 * driven by regular Update calls with the caller's clock, and have a negative fd_ while closed.
 */
#include "net/lan_discovery.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace tessera {
namespace {

int OpenDatagramSocket() {
    // Non-blocking, because the browser reads from inside Update until nothing is left and must
    // not wait there.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    int one = 1;
    // Set before bind, so that several browsers on one machine can share the discovery port.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Without this option the system refuses to send to the broadcast address.
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    return fd;
}

// Address and port are taken in host order, as the INADDR constants are, and are converted here.
sockaddr_in AddressOf(const std::uint32_t hostOrder, const std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(hostOrder);
    return address;
}

// This machine's own IPv4 addresses: its broadcasts come back from them.
std::vector<std::uint32_t> OwnAddresses() {
    std::vector<std::uint32_t> own;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return own;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        // Kept in network order, to be compared directly with the sender address of a datagram.
        own.push_back(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
    }
    freeifaddrs(list);
    return own;
}

// Address and port identify a game. The game id is left out, so Receive can notice that a host has
// changed it.
bool SameGame(const LanListedGame& game, const std::string& address, const std::uint16_t port) {
    return game.address == address && game.advert.port == port;
}

}  // namespace

LanGameAdvertiser::~LanGameAdvertiser() {
    Stop();
}

bool LanGameAdvertiser::Start(const std::uint16_t discoveryPort, const LanGameAdvert& advert) {
    // A game still being advertised gets its farewell before its advert is replaced.
    Stop();
    fd_ = OpenDatagramSocket();
    if (fd_ < 0) return false;
    port_ = discoveryPort;
    advert_ = advert;
    advert_.kind = LanAdvertKind::kOpen;
    // Nothing is sent here; the mark makes the next Update send without waiting for the interval.
    due_ = true;
    return true;
}

void LanGameAdvertiser::SetTaken(const std::uint32_t taken) {
    if (advert_.taken == taken) return;
    advert_.taken = taken;
    // A change is worth telling at once.
    due_ = true;
}

void LanGameAdvertiser::Send() {
    const std::vector<std::uint8_t> bytes = EncodeLanGameAdvert(advert_);
    // Other machines hear the broadcast; this machine's own browsers hear the loopback copy even
    // where no network is up.
    for (const std::uint32_t to : {INADDR_BROADCAST, INADDR_LOOPBACK}) {
        const sockaddr_in address = AddressOf(to, port_);
        ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                 sizeof address);
    }
}

void LanGameAdvertiser::Update(const std::uint32_t nowMs) {
    if (fd_ < 0) return;
    // The interval runs from the last sending, so an advert sent for a change also delays the next
    // regular one. The unsigned difference holds across a wrap of the clock.
    if (!due_ && nowMs - lastMs_ < kIntervalMs) return;
    due_ = false;
    lastMs_ = nowMs;
    Send();
}

void LanGameAdvertiser::Stop() {
    if (fd_ < 0) return;
    // The farewell has to go out while the socket is still open. It lets browsers drop the game at
    // once instead of waiting for it to expire. A second Stop finds fd_ negative and sends
    // nothing.
    advert_.kind = LanAdvertKind::kGone;
    Send();
    ::close(fd_);
    fd_ = -1;
}

LanGameBrowser::~LanGameBrowser() {
    Stop();
}

bool LanGameBrowser::Start(const std::uint16_t discoveryPort) {
    Stop();
    fd_ = OpenDatagramSocket();
    if (fd_ < 0) return false;
    const sockaddr_in address = AddressOf(INADDR_ANY, discoveryPort);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    ownAddresses_ = OwnAddresses();
    return true;
}

void LanGameBrowser::Stop() {
    // The list is emptied without calls to the listener, and even if the socket is already closed.
    games_.clear();
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

void LanGameBrowser::Update(const std::uint32_t nowMs) {
    if (fd_ < 0) return;
    // One byte more than an advert, so a longer datagram is seen to be longer.
    std::array<std::uint8_t, kLanAdvertBytes + 1> buffer{};
    // The limit keeps a busy port from holding up the caller; what is left waits in the socket for
    // the next update.
    for (std::uint32_t n = 0; n < kMaxReadsPerUpdate; ++n) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got =
            ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        // A negative result is the normal end here: the non-blocking socket has nothing more to
        // read.
        if (got < 0) break;
        if (from.sin_family != AF_INET) continue;
        // A game of this machine is heard once from the loopback and once by its broadcast: both
        // are the one game at the loopback address.
        if (std::find(ownAddresses_.begin(), ownAddresses_.end(), from.sin_addr.s_addr) !=
            ownAddresses_.end())
            from.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &from.sin_addr, text, sizeof text) == nullptr) continue;
        Receive(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(got)), text, nowMs);
    }
    // Done after reading, so a game whose advert was just waiting in the socket is not dropped.
    Expire(nowMs);
}

void LanGameBrowser::Receive(const std::span<const std::uint8_t> datagram, const std::string& address,
                             const std::uint32_t nowMs) {
    LanGameAdvert advert;
    if (!DecodeLanGameAdvert(datagram, advert)) return;
    const auto known = std::find_if(games_.begin(), games_.end(), [&](const LanListedGame& game) {
        return SameGame(game, address, advert.port);
    });
    if (advert.kind == LanAdvertKind::kGone) {
        if (known == games_.end()) return;
        // Copied because the listener is told after the erase, when known no longer refers to the
        // game.
        const LanListedGame gone = *known;
        games_.erase(known);
        listener_.OnGameGone(gone);
        return;
    }
    if (known != games_.end()) {
        // Refreshed before the comparison, so an unchanged advert keeps its game from expiring
        // without a call to the listener.
        known->heardMs = nowMs;
        if (known->advert == advert) return;
        // A host that changed its game id is another game to the lists.
        if (known->advert.gameId != advert.gameId) {
            // This branch does not return: after the farewell to the old id the advert goes on
            // below and is announced as a new game.
            const LanListedGame gone = *known;
            games_.erase(known);
            listener_.OnGameGone(gone);
        } else {
            known->advert = advert;
            listener_.OnGameChanged(*known);
            return;
        }
    }
    // A full list turns away new games alone; known ones were dealt with above and keep being
    // updated.
    if (games_.size() >= kMaxGames) return;
    games_.push_back({address, advert, nowMs});
    listener_.OnGameAnnounced(games_.back());
}

void LanGameBrowser::Expire(const std::uint32_t nowMs) {
    // Runs from the back, so an erase moves just the entries already looked at. A game silent for
    // exactly kForgetMs still stays.
    for (std::size_t i = games_.size(); i-- > 0;) {
        if (nowMs - games_[i].heardMs <= kForgetMs) continue;
        const LanListedGame gone = games_[i];
        games_.erase(games_.begin() + static_cast<std::ptrdiff_t>(i));
        listener_.OnGameGone(gone);
    }
}

}  // namespace tessera
