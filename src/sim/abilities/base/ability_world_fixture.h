#pragma once
// The fixture of the ability tests that need a small world: the order road's game with a 2048 by
// 2048 map and its path grid, units with bodies placed on it, the first clock run in 0.05 s
// steps, and every unit's orders and abilities cleared at the end.

#include <vector>

#include "base/real.h"
#include "object/agent_link.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera::testing {

struct AbilityWorldTest : OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        TypeRegistry* const registry = GetTypeRegistry();
        registry->mapMinX = 0;
        registry->mapMinY = 0;
        registry->mapMaxX = 2048;
        registry->mapMaxY = 2048;
        registry->derivedPathScale = 10000;
        GetPathGrid()->Resize(64, 64, 0x11223344);
    }
    void TearDown() override {
        for (Unit* const unit : units) {
            ClearUnitOrders(*unit);
            RemoveAllAbilities(*unit);
        }
        OrderRoadTest::TearDown();
    }

    // A unit of the player with a body of radius 8 at the point; the test's to clear at the end.
    Unit* PlacedUnit(Vector2 at, std::int32_t owner) {
        Unit* const unit = NewUnit(owner);
        unit->position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(unit), true));
        unit->position.SetPosition(at);
        unit->position.SetRadius(8);
        units.push_back(unit);
        return unit;
    }
    // An ability of the class made for the unit and on its list, as the unit's type would give it.
    template <typename Class>
    Class& Give(Unit& unit) {
        auto* const ability = Make<Class>(Class::kTypeCode);
        ability->AttachAbilityToOwner(unit);
        AddAbility(unit, *ability);
        return *ability;
    }
    static void Seconds(Real seconds) {
        for (Real t = 0; t < seconds; t += 0.05f) AdvanceFirstClock(0.05f);
    }

    std::vector<Unit*> units;
};

}  // namespace tessera::testing
