#pragma once
// For the search tests: the unit creation tests' world (their unit tables, a running game) on a
// path grid of 64 x 64 cells from (-1024, -1024), so that world 0 is grid 32 and one grid unit is
// 32 world units. Units are made by CreateUnit and stand on bodies of the path grid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/search/widget_search.h"

namespace tessera::testing {

class SearchTest : public UnitCreationTest {
  public:
    void SetUp() override {
        UnitCreationTest::SetUp();
        ASSERT_TRUE(ReadPathMap({-1024, -1024, 1024, 1024}, nullptr, 0.49f, 1));
        UnitServicesPort::TakeBack();
    }
    void TearDown() override {
        EXPECT_EQ(UnitSearchPoolDepth(), 0u);
        EXPECT_EQ(WidgetSearchPoolDepth(), 0u);
        UnitCreationTest::TearDown();
    }

    // Takes the world down and makes it again, empty.
    void Restart() {
        TearDown();
        made.clear();
        names.clear();
        SetUp();
    }

    // A body for the agent at the world point, when its position names none yet.
    static void Stand(Agent& agent, MovingPointRef& position, Real x, Real y, Real radius) {
        if (position.ResolveBody() == nullptr) {
            position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(&agent), true));
        }
        position.SetRadius(radius);
        position.SetPosition({x, y});
    }

    // A unit of the type for the player at (x, y), named for the results.
    Unit* Spawn(const std::string& name, const char* type, std::int32_t player, Real x, Real y,
                Real radius = kRealZero) {
        Real atX = x;
        Real atY = y;
        Real facing = kRealZero;
        Unit* const unit = CreateUnit(player, CodeFromString(type), atX, atY, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr) << type;
        if (unit == nullptr) return nullptr;
        made.push_back(unit);
        Stand(*unit, unit->position, x, y, radius);
        names.push_back({unit->Handle(), name});
        return unit;
    }

    // A widget of the class (an item, a destructable) standing at (x, y).
    Widget* Place(const std::string& name, TypeCode code, Real x, Real y) {
        auto* const widget = dynamic_cast<Widget*>(CreateAgent(code));
        EXPECT_NE(widget, nullptr);
        if (widget == nullptr) return nullptr;
        made.push_back(widget);
        Stand(*widget, *widget->PositionPoint(), x, y, kRealZero);
        names.push_back({widget->Handle(), name});
        return widget;
    }
    // Marks the body of the widget's position (GridOccupant::kLeftOut, kLayerBit).
    static void MarkBody(Widget& widget, std::uint32_t mark) {
        widget.PositionPoint()->ResolveBody()->occupant->flags |= mark;
    }

    // The name given to an agent, or "?".
    std::string NameOf(const Agent* agent) const {
        if (agent == nullptr) return "none";
        for (const auto& [handle, name] : names) {
            if (handle == agent->Handle()) return name;
        }
        return "?";
    }

    // Records the names of what a callback is offered; answers `answer` (0 after stopAfter).
    struct Seen {
        const SearchTest* test = nullptr;
        std::vector<std::string> names;
        std::size_t stopAfter = static_cast<std::size_t>(-1);
        template <typename T>
        static std::int32_t Record(T& found, void* context) {
            Seen& seen = *static_cast<Seen*>(context);
            seen.names.push_back(seen.test->NameOf(&found));
            return seen.names.size() >= seen.stopAfter ? 0 : 1;
        }
    };

    // The names the unit search offers, in order.
    std::vector<std::string> Units(std::vector<SearchWord> options, Unit** best = nullptr) {
        Seen seen{this, {}, static_cast<std::size_t>(-1)};
        options.push_back(kSearchEndOfOptions);
        Unit* const winner = FindUnits(&Seen::Record<Unit>, &seen, options);
        if (best != nullptr) *best = winner;
        return seen.names;
    }
    std::vector<std::string> Widgets(std::vector<SearchWord> options, std::size_t stopAfter = -1) {
        Seen seen{this, {}, stopAfter};
        options.push_back(kWidgetEndOfOptions);
        FindWidgets(&Seen::Record<Widget>, &seen, options);
        return seen.names;
    }

    std::vector<std::pair<ObjectHandle, std::string>> names;
};

using Names = std::vector<std::string>;

}  // namespace tessera::testing
