/*
 * Builds process-wide tables in a constructor and takes them down in the destructor, keeping no
 * members of its own, so a benchmark reaches the world through global functions while the fixture
 * lives, and two fixtures must not overlap.
 */
#pragma once
// A path map of the benchmarks' size with the unit classes registered and one building type given
// a footprint; everything is destroyed again with the fixture.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "object/classes/agent_class_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "pathing/world_engine.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/types/unit_classes.h"

namespace tessera::bench {

inline constexpr Real kFootprintWorldSize = 4096;

class FootprintWorld {
  public:
    FootprintWorld(const TypeCode building, const std::int32_t width, const std::int32_t height,
                   const std::uint8_t cell) {
        // The class bindings are in place before the registry is created and the classes are
        // registered.
        const ClassBindingList lists[] = {UnitClassBindings()};
        BindAgentClasses(lists);
        CreateTypeRegistry();
        RegisterAgentClasses();
        ReadPathMap({0, 0, kFootprintWorldSize, kFootprintWorldSize}, nullptr, 0.49f, 1);
        TypeUIRecord* const record = GetTypeUIRecord(building);
        // Each cell gets the same byte: a 4 by 3 footprint holds 12 copies of it.
        record->pathingFootprint = platform::objects::RefPtr<UnitFootprint>(new UnitFootprint(
            width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), cell)));
        record->forbiddenPathMask = 0x8;
    }
    ~FootprintWorld() {
        DestroyTypeRegistry();
        DestroyTypeUIRecords();
        platform::objects::DestroySubscriptionTable();
    }
    // A copy's destructor would take the same global tables down a second time.
    FootprintWorld(const FootprintWorld&) = delete;
    FootprintWorld& operator=(const FootprintWorld&) = delete;
};

}  // namespace tessera::bench
