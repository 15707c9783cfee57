/*
 * Answers what a player may use by comparing the codes the installed TypeRequirements lists with
 * the player's own counts, and counts its heroes. Finished units are read from the first type
 * counts, heroes in training from the second.
 */
#include "game/player_requirements.h"

#include <algorithm>

#include "game/player.h"

namespace tessera {
namespace {

// A type code whose first character is an upper-case letter names a hero.
bool NamesHero(const TypeCode code) {
    // The first character sits in the top byte: "Hpal" gives 'H'. An upgrade such as "Rhme" passes
    // too, so PlayerHeroCount also asks NamesUnitType.
    const auto first = static_cast<char>(code >> 24);
    return first >= 'A' && first <= 'Z';
}

std::int32_t HeldOf(const Player& player, const RequiredCode& required) {
    return required.upgrade ? player.UpgradeLevel(required.code) : player.TypeCount1().Get(required.code);
}

}  // namespace

bool PlayerAllowsCode(const Player& /*player*/, TypeCode /*code*/) {
    return true;
}

RequirementsAnswer PlayerRequirementsMet(const Player& player, const TypeCode code,
                                         const std::int32_t level) {
    const std::vector<RequiredCode> required = TypeRequirementsPort::Get().RequiredAt(code, level);
    // An empty list counts as met.
    const bool met = std::all_of(required.begin(), required.end(), [&](const RequiredCode& each) {
        // A needed count of 0 or less still asks for one.
        return HeldOf(player, each) >= std::max(each.needed, 1);
    });
    return RequirementsAnswer{met, !met};
}

std::int32_t PlayerHeroCount(const Player& player) {
    auto count = static_cast<std::int32_t>(player.Heroes().size());
    const TypeRequirements& types = TypeRequirementsPort::Get();
    for (const auto& [code, inTraining] : player.TypeCount2().Entries())
        if (NamesHero(code) && types.NamesUnitType(code)) count += inTraining;
    return count;
}

// Unlike PlayerHeroCount, this applies no hero filter, so the caller must pass a hero's type.
std::int32_t PlayerHeroesOfType(const Player& player, const TypeCode type) {
    const auto listed = std::count_if(player.Heroes().begin(), player.Heroes().end(),
                                      [&](const Player::HeroEntry& hero) { return hero[0] == type; });
    return static_cast<std::int32_t>(listed) + player.TypeCount2().Get(type);
}

}  // namespace tessera
