#pragma once
// The wall clock the session's clock spends (NetTimeNow): the defaults read the application
// framework's clock; drivers that step time themselves install their own.

#include <cstdint>

#include "base/port.h"

namespace tessera {

class NetClock {
  public:
    virtual ~NetClock() = default;
    virtual std::uint32_t NowMs();
};
using NetClockPort = Port<NetClock>;

// A clock that answers the time its owner keeps in the given variable, for tests, benchmarks and
// fuzz targets that step the time by hand.
class ManualNetClock final : public NetClock {
  public:
    explicit ManualNetClock(const std::uint32_t& nowMs) : nowMs_(nowMs) {}
    std::uint32_t NowMs() override { return nowMs_; }

  private:
    const std::uint32_t& nowMs_;
};

}  // namespace tessera
