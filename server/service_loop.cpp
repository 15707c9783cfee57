/*
 * Carries bytes between TCP clients and the OnlineService: it accepts connections, moves data
 * through TLS and cuts it into frames for the service. Each pass of Run polls, serves the links
 * that are ready, ticks the service and sends out what was queued. Send and Close never erase a
 * link; they put it in closing_ at most, and Run removes it at the end of the pass, so references
 * into links_ stay valid until then. Run needs a successful Listen and a service_ set beforehand.
 */
#include "service_loop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tessera::online {

namespace {

// The longest wait in poll, so the service is ticked even when no traffic comes in.
constexpr int kTickMs = 50;

bool MakeNonBlocking(const int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

ServiceLoop::ServiceLoop(const protocol::TlsContext& tls, OnlineService::Log log)
    : tls_(tls), log_(std::move(log)) {}

ServiceLoop::~ServiceLoop() {
    links_.clear();
    if (listener_ >= 0) ::close(listener_);
}

bool ServiceLoop::Listen(const std::string& address, const std::uint16_t port, std::string& error) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
        error = "not an IPv4 address: " + address;
        return false;
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    // SO_REUSEADDR lets a restarted service bind its port while old connections are still in
    // TIME_WAIT.
    if (listener_ < 0 || setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(listener_, 512) != 0 || !MakeNonBlocking(listener_)) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    // For port 0 the system picks the port, and only the bound socket can tell which.
    socklen_t length = sizeof where;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &length);
    port_ = ntohs(where.sin_port);
    return true;
}

void ServiceLoop::Send(const ConnectionId connection, std::vector<std::uint8_t> bytes) {
    const auto it = links_.find(connection);
    if (it == links_.end()) return;
    if (closing_.count(connection) != 0) return;
    // Counts what is already waiting plus the new bytes; reaching the limit exactly is allowed.
    // Once marked, the connection is turned away by the check above, so the drop is logged once.
    if (it->second.tls->QueuedBytes() + bytes.size() > kMaxQueuedOutput) {
        log_("dropped connection " + std::to_string(connection) + ": it reads too slowly");
        closing_.insert(connection);
        return;
    }
    it->second.tls->Queue(bytes);
}

void ServiceLoop::Close(const ConnectionId connection) {
    closing_.insert(connection);
}

void ServiceLoop::Accept() {
    for (;;) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int fd =
            ::accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The listener does not block, so the loop takes the waiting connections until accept4 has
        // no more or fails.
        if (fd < 0) return;
        const int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
        // The id exists before its link does: a Send to it from within Open would find no link and
        // be dropped.
        const ConnectionId id =
            service_->Open(std::string(text) + ":" + std::to_string(ntohs(peer.sin_port)));
        links_[id].tls = std::make_unique<protocol::TlsLink>(tls_, fd);
    }
}

void ServiceLoop::Serve(const ConnectionId id, Link& link) {
    link.tls->Pump();
    const std::vector<std::uint8_t> received = link.tls->TakeReceived();
    if (!received.empty()) {
        link.splitter.Append(received);
        while (auto frame = link.splitter.Next()) {
            service_->Receive(id, *frame);
            // Handling a frame can close this connection, and the frames after it are then not
            // delivered.
            if (closing_.count(id) != 0) return;
        }
        if (link.splitter.Broken()) {
            service_->RefuseStream(id, "frame length beyond the bound");
            return;
        }
    }
    // Checked last, so that frames which arrived together with the end of the connection are still
    // handled.
    if (link.tls->GetState() == protocol::TlsLink::State::kClosed) closing_.insert(id);
}

// Returns when stopDescriptor becomes ready or poll fails for a reason other than a signal.
void ServiceLoop::Run(const int stopDescriptor) {
    std::vector<pollfd> polled;
    std::vector<ConnectionId> ids;
    for (;;) {
        polled.clear();
        ids.clear();
        polled.push_back({stopDescriptor, POLLIN, 0});
        polled.push_back({listener_, POLLIN, 0});
        for (auto& [id, link] : links_) {
            short events = POLLIN;
            if (link.tls->WantsWrite()) events |= POLLOUT;
            polled.push_back({link.tls->Socket(), events, 0});
            ids.push_back(id);
        }
        if (::poll(polled.data(), polled.size(), kTickMs) < 0 && errno != EINTR) return;
        if (polled[0].revents != 0) return;
        if (polled[1].revents & POLLIN) Accept();
        // Entry i belongs to polled[i + 2], after the stop descriptor and the listener. Walking
        // ids and not links_ leaves out connections Accept has just added, which were not polled.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (polled[i + 2].revents == 0) continue;
            const auto it = links_.find(ids[i]);
            if (it != links_.end() && closing_.count(ids[i]) == 0) Serve(ids[i], it->second);
        }
        service_->Tick();
        // Send what the service answered; serving a link also takes what came in meanwhile, which
        // may answer again, so go round a few times before waiting.
        for (int round = 0; round < 4; ++round) {
            bool queued = false;
            for (auto& [id, link] : links_) {
                if (link.tls->QueuedBytes() == 0 || closing_.count(id) != 0) continue;
                queued = true;
                Serve(id, link);
            }
            if (!queued) break;
        }
        for (const ConnectionId id : closing_) {
            // Known to the service still when the loop closed it; Closed ignores one it let go.
            service_->Closed(id);
            links_.erase(id);
        }
        closing_.clear();
    }
}

}  // namespace tessera::online
