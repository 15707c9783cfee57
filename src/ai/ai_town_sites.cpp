/*
 * Keeps one shared table of town sites and ties each site to its mine and hall units. A new site
 * takes the next index, is entered in the table by handle, and is then given its unit, which it
 * listens to so that it can let go of it when the unit leaves play. The finders walk the indexes
 * and measure the way between a site's units and a given unit or point. The table is a
 * function-local static, so it lasts until ClearAIGlobalTables empties it and removes the sites.
 */
#include "ai/ai_town_sites.h"

#include <limits>
#include <vector>

#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_neutral_camps.h"
#include "ai/ai_work_clock.h"
#include "base/real_math.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {

TESSERA_BIND_CLASS(AITownSite, "AIts")

namespace {

constexpr std::int32_t kNearSiteWay = 70;
constexpr std::int32_t kMineSiteWay = 80;
// The limits are what WayLength is given to search with; a way it finds must still be under 70 or
// 80 to be accepted.
constexpr std::int32_t kNearSiteLimit = 5000;
constexpr std::int32_t kMineSiteLimit = 150;
constexpr Real kSitePastHall = 300.0f;

struct SiteTable {
    std::vector<ObjectHandle> entries;
    // Stays one past the highest index stored, in step with the size of entries.
    std::int32_t siteCount = 0;  // the next index
};

SiteTable& Sites() {
    static SiteTable table;
    return table;
}

void StoreSite(const std::int32_t index, const AITownSite& site) {
    SiteTable& table = Sites();
    if (index < 0) return;
    // Sites may be stored in any index order, so a gap is filled with handles of -1. Storing index
    // 5 in an empty table makes six entries, the first five empty, and siteCount 6.
    if (table.entries.size() <= static_cast<std::size_t>(index))
        table.entries.resize(static_cast<std::size_t>(index) + 1, ObjectHandle{-1, -1});
    table.entries[static_cast<std::size_t>(index)] = site.Handle();
    if (table.siteCount <= index) table.siteCount = index + 1;
}

void Watch(Unit& unit, Agent* const site, const bool on) {
    ListenForUnitLeavesPlay(unit, site, on);
}

}  // namespace

Unit* AITownSite::TownHall() const {
    return ResolveAs<Unit>(townHall);
}

Unit* AITownSite::FirstMine() const {
    return ResolveAs<Unit>(mine1);
}

Unit* AITownSite::SecondMine() const {
    return ResolveAs<Unit>(mine2);
}

void AITownSite::SetTownHall(Unit* const hall) {
    // The old hall can be reached only through the field, so listening to it must end before the
    // field is overwritten.
    if (Unit* const old = TownHall()) Watch(*old, this, false);
    SetToLiveAgent(townHall, hall);
    // Read back through the handle, so a hall that does not resolve is not listened to.
    if (Unit* const now = TownHall()) Watch(*now, this, true);
    UpdatePoints();
}

void AITownSite::AddMine(Unit& mine) {
    Watch(mine, this, true);
    ListenForWidgetGone(mine, this, true);
    // A mine added while the first still resolves becomes the second. The points depend on the
    // first mine and the hall alone, so they need no update then.
    if (FirstMine() != nullptr) {
        SetToLiveAgent(mine2, &mine);
        return;
    }
    SetToLiveAgent(mine1, &mine);
    UpdatePoints();
}

void AITownSite::UpdatePoints() {
    const Unit* const mine = FirstMine();
    const Unit* const hall = TownHall();
    if (mine != nullptr && hall != nullptr) {
        const Vector2 m = UnitPoint(*mine);
        const Vector2 h = UnitPoint(*hall);
        // d runs from the mine to the hall. With the mine at (0, 0) and the hall at (600, 0), the
        // gather point is (300, 0), away is 300 / 600 = 0.5, and the site point is (900, 0), 300
        // past the hall on the side turned from the mine.
        const Vector2 d = Vector2::Subtract(h, m);
        const Real length = RealSqrt(d.LengthSquared());
        gatherX.SetValue(m.x + 0.5f * d.x);
        gatherY.SetValue(m.y + 0.5f * d.y);
        // A hall on its mine has no direction away from it: its point is the hall's.
        const Real away = length > 0.001f ? kSitePastHall / length : kRealZero;
        siteX.SetValue(h.x + away * d.x);
        siteY.SetValue(h.y + away * d.y);
        return;
    }
    // With only one of the two, both points fall on it; with neither, the points keep their last
    // values.
    const Unit* const alone = mine != nullptr ? mine : hall;
    if (alone == nullptr) return;
    const Vector2 p = UnitPoint(*alone);
    siteX.SetValue(p.x);
    siteY.SetValue(p.y);
    gatherX.SetValue(p.x);
    gatherY.SetValue(p.y);
}

void AITownSite::DeliverEvent(platform::objects::Event& event) {
    const AIWorkSpan work;
    if (event.code != ai_names::kEventUnitLeftPlay && event.code != ai_names::kEventUnitGone) return;
    const auto* const about = dynamic_cast<const AgentEvent*>(&event);
    if (about == nullptr || about->subject == nullptr || !IsA(about->subject->GetTypeCode(), kUnitCode))
        return;
    Unit& unit = *static_cast<Unit*>(about->subject);
    // Both listeners are taken off whichever unit it was, mine or hall.
    Watch(unit, this, false);
    ListenForWidgetGone(unit, this, false);
    // The second mine moves up, so the first place is refilled before the second empties. With
    // mines A and B, losing A leaves B as first and no second. The points are not worked out again
    // here.
    if (FirstMine() == &unit) {
        mine1 = SecondMine() != nullptr ? mine2 : AgentHandleField{};
        mine2.Clear();
    } else if (SecondMine() == &unit) {
        mine2.Clear();
    } else {
        townHall.Clear();
    }
}

void AITownSite::LoadFields(platform::objects::MemoryStream& stream) {
    AgentClass<AITownSite, GameAgent>::LoadFields(stream);
    // The table grows to the index: a damaged file's index must not make it huge.
    if (index < 0 || index >= kMaxTownSites) stream.MarkFailed();
    if (!stream.Failed()) StoreSite(index, *this);
}

AITownSite* GetAITownSite(const std::int32_t index) {
    const SiteTable& table = Sites();
    // Guards the lookup for callers that pass on a finder's -1 unchecked, as RegisterGoldMine
    // does.
    if (index < 0 || static_cast<std::size_t>(index) >= table.entries.size()) return nullptr;
    return ResolveAs<AITownSite>(table.entries[static_cast<std::size_t>(index)]);
}

std::int32_t AITownSiteCount() {
    // Counts indexes, not living sites: an entry may be empty or its site gone, so a loop up to
    // this count must check each GetAITownSite for null.
    return Sites().siteCount;
}

AITownSite* CreateTownSite(const Real x, const Real y) {
    // The index is only claimed by StoreSite below, so a failed creation leaves no gap and the
    // next call gets the same number.
    const std::int32_t index = Sites().siteCount;
    Agent* const made = CreateAgent(AITownSite::kTypeCode);
    if (made == nullptr) return nullptr;
    AITownSite* const site = static_cast<AITownSite*>(made);
    site->index = index;
    site->siteX.SetValue(x);
    site->siteY.SetValue(y);
    site->gatherX.SetValue(x);
    site->gatherY.SetValue(y);
    site->mine1.Clear();
    site->mine2.Clear();
    StoreSite(index, *site);
    return site;
}

AITownSite* CreateTownSiteFor(const bool isMine, Unit& unit) {
    const Vector2 point = UnitPoint(unit);
    AITownSite* const site = CreateTownSite(point.x, point.y);
    if (site == nullptr) return nullptr;
    if (isMine) {
        site->AddMine(unit);
    } else {
        site->SetTownHall(&unit);
    }
    return site;
}

void RegisterGoldMine(Unit& mine) {
    AITownSite* const near = GetAITownSite(FindTownSiteNear(mine, false, false));
    // Only the one site found is asked. If it already has a first mine, the new mine gets a site
    // of its own and does not become a second mine.
    if (near != nullptr && near->FirstMine() == nullptr) {
        near->AddMine(mine);
        return;
    }
    CreateTownSiteFor(true, mine);
}

std::int32_t FindTownSiteNear(Unit& unit, const bool anySite, const bool withFallback) {
    const Vector2 at = UnitPoint(unit);
    // Starting at the threshold makes it a strict bound: a way of 69 is accepted, one of 70 is
    // not. On equal ways the lower index stays.
    std::int32_t best = kNearSiteWay;
    std::int32_t answer = -1;
    std::int32_t fallback = -1;
    Real fallbackDistance = std::numeric_limits<Real>::max();
    for (std::int32_t i = 0; i < AITownSiteCount(); ++i) {
        const AITownSite* const site = GetAITownSite(i);
        if (site == nullptr || (!anySite && site->SecondMine() != nullptr)) continue;
        // Measured from the first mine, else the hall, else the stored gather point, so a site
        // that has lost its units can still be found.
        const Unit* reference = site->FirstMine();
        if (reference == nullptr) reference = site->TownHall();
        const Vector2 from = reference != nullptr ? UnitPoint(*reference)
                                                  : Vector2{site->gatherX.Value(), site->gatherY.Value()};
        const std::int32_t way = WayLength(from, at, kNearSiteLimit);
        // The fallback ignores whether a way exists, but it still passes over sites the anySite
        // test has skipped.
        if (withFallback) {
            const Real distance = SquaredDistance(from, at);
            if (distance < fallbackDistance) {
                fallbackDistance = distance;
                fallback = i;
            }
        }
        // Compared unsigned: no way (-1) never wins.
        if (static_cast<std::uint32_t>(way) < static_cast<std::uint32_t>(best)) {
            best = way;
            answer = i;
        }
    }
    if (answer >= 0) return answer;
    return withFallback ? fallback : -1;
}

std::int32_t FindTownSiteByMine(Unit* const unit, const Real x, const Real y) {
    const Vector2 to = unit != nullptr ? UnitPoint(*unit) : Vector2{x, y};
    // The same strict bound as in FindTownSiteNear: a way must be below 80, and -1 read as
    // unsigned is far above it.
    std::int32_t best = kMineSiteWay;
    std::int32_t answer = -1;
    for (std::int32_t i = 0; i < AITownSiteCount(); ++i) {
        const AITownSite* const site = GetAITownSite(i);
        const Unit* const mine = site != nullptr ? site->FirstMine() : nullptr;
        // No hall or gather point stands in for the mine here; a site without a first mine is
        // skipped.
        if (mine == nullptr) continue;
        const std::int32_t way = WayLength(UnitPoint(*mine), to, kMineSiteLimit);
        if (static_cast<std::uint32_t>(way) < static_cast<std::uint32_t>(best)) {
            best = way;
            answer = i;
        }
    }
    return answer;
}

void ClearAIGlobalTables() {
    SiteTable& table = Sites();
    // The handles are moved out and the table reset before any site is removed, so whatever looks
    // at the table during the removals finds it empty. The next site made gets index 0.
    const std::vector<ObjectHandle> entries = std::move(table.entries);
    table = SiteTable{};
    for (const ObjectHandle handle : entries)
        if (AITownSite* const site = ResolveAs<AITownSite>(handle)) RemoveAgent(site);
    ClearNeutralCamps();
}

}  // namespace tessera
