#pragma once
// The service's network side: it listens on TCP, speaks TLS to every connection, cuts what arrives
// into frames for the service and sends what the service answers. One thread polls every socket;
// a connection that leaves too much unread output is dropped rather than buffered without end.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "online_service.h"
#include "protocol/online_frame.h"
#include "protocol/tls_link.h"

namespace tessera::online {

class ServiceLoop {
  public:
    static constexpr std::size_t kMaxQueuedOutput = 4u * 1024 * 1024;

    ServiceLoop(const protocol::TlsContext& tls, OnlineService::Log log);
    ~ServiceLoop();

    // Listens on the address and port (0: the system chooses); false with the reason.
    bool Listen(const std::string& address, std::uint16_t port, std::string& error);
    std::uint16_t Port() const { return port_; }
    void SetService(OnlineService* service) { service_ = service; }
    // Runs until the stop descriptor (a signal descriptor or a pipe) becomes readable.
    void Run(int stopDescriptor);

    // The service's outlet and closer. Neither calls back into the service: a connection that
    // reads too slowly is only marked, and closed (and told to the service) after the round, since
    // the service may be sending to many connections at once.
    void Send(ConnectionId connection, std::vector<std::uint8_t> bytes);
    void Close(ConnectionId connection);

  private:
    struct Link {
        std::unique_ptr<protocol::TlsLink> tls;
        protocol::FrameSplitter splitter;
    };
    void Accept();
    void Serve(ConnectionId id, Link& link);

    const protocol::TlsContext& tls_;
    OnlineService::Log log_;
    OnlineService* service_ = nullptr;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::map<ConnectionId, Link> links_;
    std::set<ConnectionId> closing_;
};

}  // namespace tessera::online
