#pragma once
// For the tests of sight and visibility: a running game whose fog grid is 32 x 32 cells of 128
// (cell (c, r) centred on (128c, 128r)), and units placed at cell centres with a sight of their own.

#include "game/game.h"
#include "object/agent_link.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "sim/units/orders/order_road_fixture.h"
#include "sim/units/core/unit.h"

namespace tessera::testing {

struct SightTest : OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        GetGame()->Vision().SizeToMap(0, 0, 32, 32);
    }
    static Real At(int cell) { return static_cast<Real>(128 * cell); }
    // A unit of the owner at the centre of cell (column, row) that sees sight world units.
    Unit* Place(std::int32_t owner, int column, int row, Real sight) {
        Unit* const unit = NewUnit(owner);
        if (unit == nullptr) return nullptr;
        unit->position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(unit), true));
        unit->position.SetPosition({At(column), At(row)});
        unit->sightValue.Create(unit, sight, 0, -1e30f, 1e30f);
        return unit;
    }
};

}  // namespace tessera::testing
