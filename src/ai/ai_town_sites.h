#pragma once
// AITownSite ("AIts"): the place of a town, a gold mine and a town hall or either alone, in one
// table that every computer player shares. From its mine and hall come its site point (where an
// attack captain is made) and its gather point between them (where a defense captain is made).

#include <cstdint>

#include "ai/ai_names.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"

namespace tessera {

class Unit;

class AITownSite : public AgentClass<AITownSite, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = ai_names::kTownSiteCode;
    static constexpr const char* kClassName = "AITownSite";
    // Far more than a map has gold mines; a loaded site beyond it fails the stream.
    static constexpr std::int32_t kMaxTownSites = 4096;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("index", self.index);
        v("siteX", self.siteX);
        v("siteY", self.siteY);
        v("gatherX", self.gatherX);
        v("gatherY", self.gatherY);
        v("townHall", self.townHall);
        v("mine1", self.mine1);
        v("mine2", self.mine2);
    }

    void SetTownHall(Unit* hall);
    void AddMine(Unit& mine);
    void UpdatePoints();
    Unit* TownHall() const;
    Unit* FirstMine() const;
    Unit* SecondMine() const;

    void DeliverEvent(platform::objects::Event& event) override;
    // A loaded site takes its place in the table again.
    void LoadFields(platform::objects::MemoryStream& stream) override;

    std::int32_t index = 0;
    RealMember siteX;
    RealMember siteY;
    RealMember gatherX;
    RealMember gatherY;
    AgentHandleField townHall;
    AgentHandleField mine1;
    AgentHandleField mine2;
};

// The table: an index of -1, one past the end or of an empty entry gives null.
AITownSite* GetAITownSite(std::int32_t index);
std::int32_t AITownSiteCount();
AITownSite* CreateTownSite(Real x, Real y);
AITownSite* CreateTownSiteFor(bool isMine, Unit& unit);
// A gold mine the computer players adopt joins the nearest site without a second mine whose first
// mine is gone, else makes a site of its own.
void RegisterGoldMine(Unit& mine);
// The nearest site within a way of 70 (with anySite false only those without a second mine); with
// the fallback, the nearest in a straight line when none is that near; -1 for none.
std::int32_t FindTownSiteNear(Unit& unit, bool anySite, bool withFallback);
// The site whose first mine is within a way of 80 of the unit, or of the point without a unit.
std::int32_t FindTownSiteByMine(Unit* unit, Real x, Real y);
// Empties the site table and the neutral camp table (every entry released).
void ClearAIGlobalTables();

}  // namespace tessera
