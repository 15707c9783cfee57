// Unit and widget searches as abilities, orders and the computer players ask them: 200 and 2,000
// units of two players scattered over a 128 x 128 cell map (4,096 world units a side), with an
// item and a destructable for every ten units. Around a point (a circle of 512 world units), the
// nearest unit by path from a unit, a search in every found unit's callback (nested, 128 around
// each unit of a 512 circle), the owner's units on the whole map, and the widget search around a
// point and over every widget. Reports searches per second and the units offered per search.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "object/agent_link.h"
#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/types/unit_classes.h"

namespace tessera {
namespace {

constexpr Real kMapSize = 4096;

class World {
  public:
    explicit World(const int units) {
        const ClassBindingList lists[] = {UnitClassBindings()};
        BindAgentClasses(lists);
        CreateTypeRegistry();
        RegisterAgentClasses();
        ReadPathMap({0, 0, kMapSize, kMapSize}, nullptr, 0.49f, 1);
        std::mt19937 random(4242);
        std::uniform_real_distribution<float> where(64, kMapSize - 64);
        for (int i = 0; i < units; ++i) {
            auto* const unit = static_cast<Unit*>(CreateAgent(kUnitCode));
            unit->ownerIndex = i % 2;
            Stand(*unit, unit->position, where(random), where(random));
            units_.push_back(unit);
            if (i % 10 != 0) continue;
            for (const TypeCode code : {kItemCode, kDestructableCode}) {
                auto* const widget = static_cast<Widget*>(CreateAgent(code));
                Stand(*widget, *widget->PositionPoint(), where(random), where(random));
            }
        }
        for (int i = 0; i < 64; ++i) points_.push_back({where(random), where(random)});
    }
    ~World() {
        ReleaseUnitSearchPool();
        ReleaseWidgetSearchPool();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Vector2& Point(const std::size_t i) const { return points_[i % points_.size()]; }
    Unit& UnitAt(const std::size_t i) const { return *units_[i % units_.size()]; }

  private:
    static void Stand(Agent& agent, MovingPointRef& position, const Real x, const Real y) {
        position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(&agent), true));
        position.SetRadius(16);
        position.SetPosition({x, y});
    }

    std::vector<Unit*> units_;
    std::vector<Vector2> points_;
};

template <typename T>
std::int32_t Count(T& /*found*/, void* context) {
    ++*static_cast<std::int64_t*>(context);
    return 1;
}

void Report(benchmark::State& state, const std::int64_t found) {
    state.counters["searches_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["found_per_search"] =
        static_cast<double>(found) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

// One search a turn over a world of state.range(0) units, then the report. The search gets the
// world, the turn's number (for its point or unit) and the count it adds what it finds to.
template <typename Search>
void RunSearches(benchmark::State& state, Search search) {
    const World world(static_cast<int>(state.range(0)));
    std::int64_t found = 0;
    std::size_t turn = 0;
    for (auto _ : state) search(world, turn++, found);
    Report(state, found);
}

void BM_FindUnitsAroundPoint(benchmark::State& state) {
    RunSearches(state, [](const World& world, const std::size_t turn, std::int64_t& found) {
        const Vector2& at = world.Point(turn);
        const SearchWord options[] = {kSearchWithinRadiusOfPoint, SearchReal(512), SearchReal(at.x),
                                      SearchReal(at.y),           kSearchOwnedBy,  1,
                                      kSearchEndOfOptions};
        FindUnits(&Count<Unit>, &found, options);
    });
}
BENCHMARK(BM_FindUnitsAroundPoint)->Arg(200)->Arg(2000);

void BM_FindUnitsNearestByPath(benchmark::State& state) {
    RunSearches(state, [](const World& world, const std::size_t turn, std::int64_t& found) {
        Unit& from = world.UnitAt(turn);
        const SearchWord options[] = {kSearchWithinRadiusOfRef,
                                      SearchReal(1024),
                                      SearchPointer(from.GetPositionRef()),
                                      kSearchExcludeUnit,
                                      SearchPointer(&from),
                                      kSearchNearestByPath,
                                      SearchPointer(from.GetPositionRef()),
                                      0,
                                      kSearchEndOfOptions};
        if (FindUnits(nullptr, nullptr, options) != nullptr) ++found;
    });
}
BENCHMARK(BM_FindUnitsNearestByPath)->Arg(200)->Arg(2000);

void BM_FindUnitsNested(benchmark::State& state) {
    RunSearches(state, [](const World& world, const std::size_t turn, std::int64_t& found) {
        const Vector2& at = world.Point(turn);
        const SearchWord options[] = {kSearchWithinRadiusOfPoint, SearchReal(512), SearchReal(at.x),
                                      SearchReal(at.y), kSearchEndOfOptions};
        FindUnits(
            [](Unit& outer, void* context) -> std::int32_t {
                const SearchWord inner[] = {kSearchWithinRadiusOfRef, SearchReal(128),
                                            SearchPointer(outer.GetPositionRef()), kSearchEndOfOptions};
                FindUnits(&Count<Unit>, context, inner);
                return 1;
            },
            &found, options);
    });
}
BENCHMARK(BM_FindUnitsNested)->Arg(200)->Arg(2000);

void BM_FindUnitsOfOwner(benchmark::State& state) {
    RunSearches(state, [](const World& /*world*/, std::size_t /*turn*/, std::int64_t& found) {
        const SearchWord options[] = {kSearchOwnedBy, 0, kSearchNonHeroesOnly, kSearchEndOfOptions};
        FindUnits(&Count<Unit>, &found, options);
    });
}
BENCHMARK(BM_FindUnitsOfOwner)->Arg(200)->Arg(2000);

void BM_FindWidgetsAroundPoint(benchmark::State& state) {
    RunSearches(state, [](const World& world, const std::size_t turn, std::int64_t& found) {
        const Vector2& at = world.Point(turn);
        const SearchWord options[] = {kWidgetWithinRadiusOfPoint, SearchReal(512), SearchReal(at.x),
                                      SearchReal(at.y), kWidgetEndOfOptions};
        FindWidgets(&Count<Widget>, &found, options);
    });
}
BENCHMARK(BM_FindWidgetsAroundPoint)->Arg(200)->Arg(2000);

void BM_FindWidgetsEverywhere(benchmark::State& state) {
    RunSearches(state, [](const World& /*world*/, std::size_t /*turn*/, std::int64_t& found) {
        const SearchWord options[] = {kWidgetEndOfOptions};
        FindWidgets(&Count<Widget>, &found, options);
    });
}
BENCHMARK(BM_FindWidgetsEverywhere)->Arg(200)->Arg(2000);

}  // namespace
}  // namespace tessera
