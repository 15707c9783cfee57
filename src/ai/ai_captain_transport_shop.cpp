// The transport shop: an allied building near the group that sells the flying transport. The
// group takes it as its target, to buy its way across.

#include <algorithm>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_found_units.h"
#include "ai/ai_handles.h"
#include "base/type_code.h"
#include "sim/abilities/classes/shops/ability_asel_sell_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/search_options.h"

namespace tessera {
namespace {

constexpr TypeCode kTransportShopType = CodeFromString("ngad");
constexpr TypeCode kFlyingTransportType = CodeFromString("nzep");
// How far from the captain's body the search looks for a shop; the radius a caller passes to
// UseTransportShop is a separate value and goes to AttackTarget.
constexpr Real kShopReach = 5000.0f;

bool SellsFlyingTransport(const Unit& shop) {
    const auto* const sells =
        dynamic_cast<const AbilityAsel*>(FindAbility(shop, AbilityAsel::kTypeCode, true, false, true, false));
    // Also taken when FindAbility answers null, since dynamic_cast of a null pointer gives null.
    if (sells == nullptr) return false;
    const std::vector<TypeCode> sold = sells->SoldTypes();
    return std::find(sold.begin(), sold.end(), kFlyingTransportType) != sold.end();
}

}  // namespace

// The shop found is remembered in transportShop, so the search runs again only once that handle is
// no longer live. False means the group got no target from this call.
bool AICaptain::UseTransportShop(const Real radius) {
    if (!IsLive(transportShop)) {
        const SearchWord options[] = {kSearchRelationA,
                                      SearchInt(playerIndex),
                                      kSearchWithinRadiusOfRef,
                                      SearchReal(kShopReach),
                                      SearchPointer(&body),
                                      kSearchTypeIs,
                                      SearchInt(static_cast<std::int32_t>(kTransportShopType)),
                                      kSearchEndOfOptions};
        const std::vector<Unit*> found = FoundUnits(options);
        if (found.empty()) return false;
        SetToLiveAgent(transportShop, found.front());
    }
    Unit* const shop = ResolveAs<Unit>(transportShop);
    // Asked for a remembered shop as well as a new one, because the search matches the building's
    // type only and not what it sells. A refusal leaves transportShop set.
    if (shop == nullptr || !SellsFlyingTransport(*shop)) return false;
    AttackTarget(shop, true, radius);
    return true;
}

}  // namespace tessera
