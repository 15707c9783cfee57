#pragma once
// For the online screens' tests: a provider that is the service's connection as the session holds
// it and does nothing else; a test's own connection answers the calls it needs.

#include <span>

#include "net/net_names.h"
#include "net/net_provider.h"
#include "net/online_connection.h"

namespace tessera::testing {

class OnlineTestConnection : public NetProvider, public NetOnlineConnection {
  public:
    TypeCode Code() const override { return net_names::kProviderOnline; }
    bool Start(const NetConnectData&) override { return true; }
    void Close(std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void BeginMessage(MessageBuffer&, NetMessageKind) override {}
    bool Send(MessageBuffer&) override { return false; }
    bool SendToSlots(std::span<const std::uint8_t>, MessageBuffer&) override { return false; }
    void Request(NetProviderRequest) override {}
    void Update(std::uint32_t) override {}
    NetOnlineConnection* OnlineConnection() override { return this; }
};

}  // namespace tessera::testing
