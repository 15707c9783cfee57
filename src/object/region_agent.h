#pragma once

#include <cstdint>

#include "object/agent.h"

namespace tessera {

// The small pooled class "+agr": an agent plus one word. Regions build on it.
class RegionAgent : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+agr");
    static constexpr const char* kClassName = "RegionAgent";

    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }

    std::int32_t word = 0;
};

void RegisterRegionAgentClass();

}  // namespace tessera
