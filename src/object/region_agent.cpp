#include "object/region_agent.h"

#include "object/class_pool.h"

namespace tessera {

void RegisterRegionAgentClass() {
    RegisterPooledClass<RegionAgent, 1>(kAgentCode);
}

}  // namespace tessera
