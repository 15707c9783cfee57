/*
 * Turns a hero's level and three attributes into bonuses on his unit, and keeps his experience,
 * skills and name. Each bonus field records what the unit has already been given, so the Apply
 * methods add only the difference and can be run again without adding twice. HeroSetup clears
 * those records, attaches the ability and applies the first bonuses. Later, experience raises
 * heroLevel, which counts from 0, and LevelledUp recomputes the bonuses and brings the hero's
 * images along. HeroExport and HeroImport carry this state from one hero ability to another.
 */
#include "sim/abilities/classes/heroes/ability_aher_hero.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/game_constants.h"
#include "base/message_log.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/player_requirements.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "sim/abilities/base/ability_catalogue.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/ability_aomi_decoy_images.h"
#include "sim/abilities/classes/heroes/hero_constants.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {

namespace {

namespace hc = hero_constants;

// Bit 0x80 of the flag word: mana regeneration is on.
constexpr std::uint32_t kFlagManaRegeneration = 0x80;
// The attack rate each point of the speed total adds.
constexpr Real kAttackRatePerPoint = 0.02f;
// A skill list entry's longest code text, its terminating zero included.
constexpr std::size_t kSkillTokenSize = 16;

// The gain is multiplied by the level index before the conversion to an integer, so fractions of a
// gain add up over the levels. Index 0 gives the bare base; base 20 with gain 2.5 at index 2 gives
// 25.
std::int32_t Total(const std::int32_t base, const std::int32_t levelIndex, const RealMember& gain) {
    return base + RealToInt32(static_cast<Real>(levelIndex) * gain.Value());
}

// Null when the unit has no attack, or when its handle no longer leads to an attack ability;
// callers must test for it.
AttackAbility* AttackOf(const Unit& unit) {
    return unit.attackAbility.IsEmpty()
               ? nullptr
               : dynamic_cast<AttackAbility*>(ResolveHandle(unit.attackAbility.Handle()));
}

AbilityAmov* MoveOf(const Unit& unit) {
    return unit.moveAbility.IsEmpty() ? nullptr
                                      : dynamic_cast<AbilityAmov*>(ResolveHandle(unit.moveAbility.Handle()));
}

// The mana pool's maximum grows by delta; mode 2 moves the current mana with it (lowered first
// when delta is negative), mode 1 keeps the fraction of the pool that was full.
void AdjustManaPool(Unit& unit, const Real delta, const std::int32_t mode) {
    // Only whole points reach the pool: a delta of 0.5 changes nothing. ApplyManaMax relies on
    // this when it records what was given.
    const Real whole = RealIntegerPart(delta);
    if (whole == kRealZero) return;
    const Real maximum = unit.mana.GetMaximum();
    const Real current = unit.mana.GetValue();
    if (mode == 2) {
        if (whole >= kRealZero) {
            unit.mana.SetMaximum(maximum + whole);
            unit.mana.SetValue(current + whole);
        } else {
            // The current mana stops at 0: with 30 left, a delta of -50 leaves 0, not -20.
            unit.mana.SetValue(std::max(current + whole, kRealZero));
            unit.mana.SetMaximum(maximum + whole);
        }
        return;
    }
    // The fraction is taken before the maximum moves. With 50 of 200 and a delta of 100 the pool
    // becomes 75 of 300; an empty maximum counts as fraction 0 to avoid dividing by it.
    const Real fraction = maximum == kRealZero ? kRealZero : current / maximum;
    unit.mana.SetMaximum(maximum + whole);
    unit.mana.SetValue(fraction * unit.mana.GetMaximum());
}

void RefreshUnitShown(Unit& unit) {
    NotifyUnitInterface(unit, UnitShownPart::kUnitState);
}

void UpdateHeroBar(Unit& unit) {
    NotifyUnitInterface(unit, UnitShownPart::kHeroBar, 0);
}

// Decides who takes part in the player's hero list, the death tasks and the hero events. A hero
// type alone is not enough: a unit with the second-record flag is left out, though its bonuses are
// still computed.
bool CountsAsHero(const Unit& unit) {
    return IsHeroTypeCode(static_cast<TypeCode>(unit.typeRecord)) &&
           (unit.unitFlags & kUnitFlagSecondRecord) == 0;
}

}  // namespace

// --- Set-up. ---

void AbilityAHer::HeroSetup(Unit& unit, const HeroInitRecord& record) {
    lifeBase = record.base[0];
    speedBase = record.base[1];
    manaBase = record.base[2];
    lifePerLevel.SetValue(record.gain[0]);
    speedPerLevel.SetValue(record.gain[1]);
    manaPerLevel.SetValue(record.gain[2]);
    // Nothing has been given to the unit yet, so the records start at zero and the first recompute
    // hands out each bonus in full.
    for (RealMember* const bonus : {&damageBonus, &lifeBonus, &armorBonus, &moveSpeedBonus, &attackRateBonus,
                                    &manaBonus, &lifeRegenBonus, &manaRegenBonus})
        bonus->SetValue(kRealZero);
    primaryAttribute = record.primaryAttribute;
    properName = static_cast<std::uint32_t>(record.properNameChoice);
    flags |= kFlagManaRegeneration;

    const char* text = record.skillListText != nullptr ? record.skillListText : "";
    for (std::int32_t i = 0; i < kSkillSlots; ++i) {
        char token[kSkillTokenSize] = {};
        const char* const end = std::strchr(text, ',');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - text) : std::strlen(text);
        // At most 15 characters are copied into a zeroed buffer, so the token always ends in a
        // zero, however long the entry is.
        std::memcpy(token, text, std::min(length, kSkillTokenSize - 1));
        // After the last entry the text stays on its terminating zero, so the remaining rounds
        // read empty tokens and never run past the end.
        text = end != nullptr ? end + 1 : text + length;
        const TypeCode code = CodeFromString(token);
        // A skipped entry still uses up its slot number, so the skills after it keep their place
        // in the list.
        if (code == 0) continue;
        const AbilityDataRow row(code);
        skillCodes[i] = static_cast<std::int32_t>(code);
        skillMaxLevels[i] = ClampLevel(row.GetInt(hc::kSkillMaxLevelColumn));
        skillRequiredLevels[i] = row.GetInt(hc::kSkillRequiredLevelColumn);
    }

    // The ability must be attached before the recompute below, which does nothing when it finds no
    // owner.
    AttachAbilityToOwner(unit);
    skillPoints = 1;
    experience = 0;
    RecomputeHeroBonuses();
    // Starts the owner-change events that DeliverEvent handles; OnRemoval ends them.
    ListenForOwnerChange(unit, *this, true);
}

void AbilityAHer::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kOwnerChangeEvent) {
        AbilityAAin::DeliverEvent(event);
        return;
    }
    const auto* const change = dynamic_cast<const OwnerChangeEvent*>(&event);
    Unit* const unit = OwnerUnit(*this);
    Game* const game = GetGame();
    if (change == nullptr || unit == nullptr || game == nullptr || !CountsAsHero(*unit)) return;
    Player* const from = game->GetPlayer(change->oldOwner);
    Player* const to = game->GetPlayer(change->newOwner);
    // The hero's list entry moves only when both players exist; otherwise neither list is touched.
    if (from != nullptr && to != nullptr) from->MoveHeroTo(HeroListEntry(*unit), *to);
}

void AbilityAHer::OnRemoval() {
    if (Unit* const unit = OwnerUnit(*this)) ListenForOwnerChange(*unit, *this, false);
}

void AbilityAHer::RunPhase() {
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr || !CountsAsHero(*unit)) return;
    PlayUnitAnimTaskNow(*unit);
    // The stack runs the last pushed first: fallen, dissolve, gone.
    CreateUnitTask(*unit, kTaskReportHeroB);
    CreateUnitTask(*unit, kTaskStartDissolve);
    CreateUnitTask(*unit, kTaskReportHeroA);
}

// --- Attributes. ---

std::int32_t AbilityAHer::LifeTotal() const {
    return Total(lifeBase, heroLevel, lifePerLevel);
}

std::int32_t AbilityAHer::SpeedTotal() const {
    return Total(speedBase, heroLevel, speedPerLevel);
}

std::int32_t AbilityAHer::ManaTotal() const {
    return Total(manaBase, heroLevel, manaPerLevel);
}

// 1 selects life and 2 selects mana; any other value falls to speed.
std::int32_t AbilityAHer::PrimaryTotal() const {
    if (primaryAttribute == 1) return LifeTotal();
    if (primaryAttribute == 2) return ManaTotal();
    return SpeedTotal();
}

void AbilityAHer::ApplyDamage() {
    Unit* const unit = OwnerUnit(*this);
    AttackAbility* const attack = unit != nullptr ? AttackOf(*unit) : nullptr;
    if (attack == nullptr) return;
    const std::int32_t wanted =
        RealToInt32(hc::Get(hc::kDamagePerPrimaryKey) * static_cast<Real>(PrimaryTotal()));
    const std::int32_t old = RealToInt32(damageBonus.Value());
    // Weapons take the difference between whole numbers, which leaves damage from other sources
    // alone. If the wanted bonus goes from 18 to 21, every weapon gains 3, and a second call adds
    // 0.
    for (std::int32_t w = 0; w < AttackAbility::kWeapons; ++w) attack->damageBonus[w] += wanted - old;
    damageBonus.SetValue(damageBonus.Value() + static_cast<Real>(wanted - old));
}

void AbilityAHer::ApplyLifeMax(const bool changeCurrent) {
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    const Real delta = hc::Get(hc::kLifePerPointKey) * static_cast<Real>(LifeTotal()) - lifeBonus.Value();
    // Mode 2 moves the current life with the maximum, mode 1 does not; the mana pool uses the same
    // two numbers.
    GetUnitServices().AdjustUnitMaxLife(*unit, delta, changeCurrent ? 2 : 1);
    lifeBonus.SetValue(lifeBonus.Value() + delta);
}

void AbilityAHer::ApplyLifeRegen() {
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    const Real wanted = hc::Get(hc::kLifeRegenPerPointKey) * static_cast<Real>(LifeTotal());
    // The rate is shared with other sources, so only this ability's own part is exchanged. The
    // update below runs even when the difference is 0, which is what Activate uses.
    unit->lifeRegenRate.SetValue(unit->lifeRegenRate.Value() + (wanted - lifeRegenBonus.Value()));
    lifeRegenBonus.SetValue(wanted);
    UpdateLifeRegeneration(*unit);
}

void AbilityAHer::ApplyArmor() {
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    // The constant base is part of the wanted value, so a speed total of 0 still gives armor, and
    // later calls do not add the base again.
    const Real wanted =
        hc::Get(hc::kArmorBaseKey) + hc::Get(hc::kArmorPerPointKey) * static_cast<Real>(SpeedTotal());
    const Real delta = wanted - armorBonus.Value();
    AddUnitArmor(*unit, delta);
    armorBonus.SetValue(armorBonus.Value() + delta);
}

void AbilityAHer::ApplyMoveSpeed() {
    Unit* const unit = OwnerUnit(*this);
    AbilityAmov* const move = unit != nullptr ? MoveOf(*unit) : nullptr;
    // Without a move ability the record stays untouched, so the bonus is not counted as given and
    // a later call can still add it.
    if (move == nullptr) return;
    const Real wanted = hc::Get(hc::kMoveSpeedPerPointKey) * static_cast<Real>(SpeedTotal());
    const Real old = moveSpeedBonus.Value();
    moveSpeedBonus.SetValue(wanted);
    move->AddMoveSpeedBase(wanted - old);
}

void AbilityAHer::ApplyAttackRate() {
    Unit* const unit = OwnerUnit(*this);
    AttackAbility* const attack = unit != nullptr ? AttackOf(*unit) : nullptr;
    if (attack == nullptr) return;
    const Real wanted = kAttackRatePerPoint * static_cast<Real>(SpeedTotal());
    const Real old = attackRateBonus.Value();
    attackRateBonus.SetValue(wanted);
    attack->AttackAddRateDelta(wanted - old);
}

void AbilityAHer::ApplyManaMax(const bool changeCurrent) {
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    // The difference is measured against the whole points given so far. If 37.5 is wanted and
    // nothing was given, the pool grows by 37 and 37 is recorded; the next call sees 0.5 left and
    // adds nothing until the rest reaches a full point.
    const Real delta = hc::Get(hc::kManaPerPointKey) * static_cast<Real>(ManaTotal()) - manaBonus.Value();
    AdjustManaPool(*unit, delta, changeCurrent ? 2 : 1);
    manaBonus.SetValue(manaBonus.Value() + RealIntegerPart(delta));
}

void AbilityAHer::ApplyManaRegen() {
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    // With the flag off the wanted value is 0, so the same subtraction takes back whatever was
    // given before.
    const Real wanted = (flags & kFlagManaRegeneration) != 0
                            ? hc::Get(hc::kManaRegenPerPointKey) * static_cast<Real>(ManaTotal())
                            : kRealZero;
    unit->manaRegenRate.SetValue(unit->manaRegenRate.Value() + (wanted - manaRegenBonus.Value()));
    manaRegenBonus.SetValue(wanted);
    GetUnitServices().UpdateManaRegeneration(*unit);
}

void AbilityAHer::RecomputeHeroBonuses() {
    const Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    if (AttackOf(*unit) != nullptr) {
        ApplyDamage();
        ApplyAttackRate();
    }
    if (MoveOf(*unit) != nullptr) ApplyMoveSpeed();
    // Passing true raises current life and mana together with their maximums, so a hero who gains
    // a level also gains those points at once.
    ApplyLifeMax(true);
    ApplyLifeRegen();
    ApplyArmor();
    ApplyManaMax(true);
    ApplyManaRegen();
}

void AbilityAHer::AddHeroLifeAttribute(const std::int32_t delta, const bool changeCurrent) {
    Unit* const unit = OwnerUnit(*this);
    // The base changes even without an owner; the bonuses then wait for the next recompute.
    lifeBase += delta;
    if (unit == nullptr) return;
    RefreshUnitShown(*unit);
    // Called whichever attribute is primary: when life is not, PrimaryTotal has not moved and the
    // difference is 0.
    ApplyDamage();
    ApplyLifeMax(changeCurrent);
    ApplyLifeRegen();
}

// Speed feeds no pool of current points, so the flag has no use here.
void AbilityAHer::AddHeroSpeedAttribute(const std::int32_t delta, bool /*changeCurrent*/) {
    Unit* const unit = OwnerUnit(*this);
    speedBase += delta;
    if (unit == nullptr) return;
    RefreshUnitShown(*unit);
    ApplyDamage();
    ApplyAttackRate();
    ApplyMoveSpeed();
    ApplyArmor();
}

void AbilityAHer::AddHeroManaAttribute(const std::int32_t delta, const bool changeCurrent) {
    Unit* const unit = OwnerUnit(*this);
    manaBase += delta;
    if (unit == nullptr) return;
    RefreshUnitShown(*unit);
    ApplyDamage();
    ApplyManaMax(changeCurrent);
    ApplyManaRegen();
}

// --- Experience and levels. ---

std::int32_t AbilityAHer::GetHeroXpForLevel(const std::int32_t n) {
    return GetHeroXpThreshold(n);
}

void AbilityAHer::AddHeroExperience(std::int32_t amount, const bool showEffect, bool /*skipAutoLearn*/,
                                    const bool scaleByPlayer) {
    const std::int32_t maxLevel = hc::MaxLevel();
    // heroLevel counts from 0, so heroLevel + 1 is the level as players know it. With a maximum of
    // 10, index 9 is the top and takes no more experience.
    if (amount == 0 || heroLevel + 1 >= maxLevel || experienceLocked != 0) return;
    if (scaleByPlayer) {
        const Unit* const unit = OwnerUnit(*this);
        const Player* const player = unit != nullptr ? GetOwnerPlayer(*unit) : nullptr;
        // The player's rate applies only to fresh gains. HeroImport passes false, as a stored
        // total must arrive unchanged.
        if (player != nullptr) amount = RealToInt32(player->ExperienceRate() * static_cast<Real>(amount));
    }
    experience += amount;
    bool levelled = false;
    // One gain can cross several levels. If the thresholds for 1, 2 and 3 were 200, 500 and 900, a
    // hero at index 0 with 600 experience would end at index 2. A negative amount lowers
    // experience but never the level.
    while (experience >= GetHeroXpForLevel(heroLevel + 1) && heroLevel + 1 < maxLevel) {
        ++heroLevel;
        // The test uses the index after the increase, so from kLastLevelWithPoint on levels bring
        // no further point.
        if (heroLevel < kLastLevelWithPoint) ++skillPoints;
        levelled = true;
    }
    // At the top level experience is set to that level's threshold and any surplus is dropped.
    if (heroLevel + 1 >= maxLevel) experience = GetHeroXpForLevel(heroLevel + 1);
    if (levelled) LevelledUp(showEffect);
}

void AbilityAHer::LevelledUp(const bool showEffect) {
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    RefreshUnitShown(*unit);
    UpdateHeroBar(*unit);
    RecomputeHeroBonuses();
    RefreshOwnerCommandCard();
    // The hero ability's own effect art shows the level gained.
    if (showEffect) GetAbilityServices().AttachAbilityEffectToUnit(*this, *unit);
    // Units that do not count as heroes have their bonuses refreshed above, but post no event and
    // pass no level on to images.
    if (!CountsAsHero(*unit)) return;
    PostHeroLevelEvent(*unit);
    // The hero's mirror images keep his level.
    if (auto* const images =
            dynamic_cast<AbilityAOmi*>(FindAbility(*unit, AbilityAOmi::kTypeCode, false, true, true, true)))
        BringImagesToLevel(*images);
}

void AbilityAHer::BringImagesToLevel(const AbilityAOmi& images) const {
    for (std::int32_t n = 0; n < images.images.count; ++n) {
        const Unit* const image = dynamic_cast<Unit*>(ResolveHandle(images.images[n].Handle()));
        auto* const hero = image != nullptr
                               ? dynamic_cast<AbilityAHer*>(ResolveHandle(image->heroAbility.Handle()))
                               : nullptr;
        // Images that are gone or already at this level are passed over, and the test against this
        // keeps the hero from handling himself.
        if (hero == nullptr || hero == this || hero->heroLevel == heroLevel) continue;
        // Level and experience must be set before LevelledUp, which computes the image's bonuses
        // from them. No skill points are added on this path.
        hero->heroLevel = heroLevel;
        hero->experience = experience;
        hero->LevelledUp(false);
    }
}

// --- Skills. ---

std::int32_t AbilityAHer::SkillPosition(const TypeCode code) const {
    // 0 marks an empty slot, so it must not be searched for, or the first free slot would pass as
    // a skill.
    if (code == 0) return -1;
    for (std::int32_t i = 0; i < kSkillSlots; ++i) {
        if (static_cast<TypeCode>(skillCodes[i]) == code) return i;
    }
    return -1;
}

std::int32_t AbilityAHer::LearnedLevel(const std::int32_t position) const {
    const Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr || position < 0 || position >= kSkillSlots || skillCodes[position] == 0) return 0;
    const UnitOwnedAgent* const skill =
        FindAbility(*unit, static_cast<TypeCode>(skillCodes[position]), false, true, true, false);
    const auto* const ability = dynamic_cast<const Ability*>(skill);
    // Ability levels count from 0 and learned levels from 1, which leaves 0 free to mean not
    // learned.
    return ability != nullptr ? ability->level + 1 : 0;
}

std::int32_t AbilityAHer::SkillRequiredLevel(const std::int32_t position, const std::int32_t learned) const {
    if (position < 0 || position >= kSkillSlots) return 0;
    // Each level already learned puts the next one two hero levels later: a skill first open at 1
    // needs hero level 1, then 3, then 5.
    return skillRequiredLevels[position] + 2 * learned;
}

std::int32_t AbilityAHer::GetSkillMaxLevel(const TypeCode code) const {
    const std::int32_t position = SkillPosition(code);
    return position < 0 ? -1 : skillMaxLevels[position];
}

bool AbilityAHer::CanLearnSkill(const std::int32_t position, bool* const shown) const {
    // Cleared before the first return, so the caller gets a definite answer on every path.
    if (shown != nullptr) *shown = false;
    if (position < 0 || position >= kSkillSlots || skillCodes[position] == 0) return false;
    const Unit* const unit = OwnerUnit(*this);
    const Player* const player = unit != nullptr ? GetOwnerPlayer(*unit) : nullptr;
    if (player == nullptr) return false;
    const auto code = static_cast<TypeCode>(skillCodes[position]);
    const std::int32_t learned = LearnedLevel(position);
    const bool open = learned < skillMaxLevels[position] && PlayerAllowsCode(*player, code);
    const RequirementsAnswer requirements = PlayerRequirementsMet(*player, code, learned);
    // With heroLevel 4 the hero is level 5, so a skill first open at 1 and learned twice, which
    // needs 1 + 2 * 2 = 5, is just within reach.
    const bool met = requirements.met && heroLevel + 1 >= SkillRequiredLevel(position, learned);
    // The button of a skill that may still be learned is shown, greyed out while it cannot be.
    if (shown != nullptr) *shown = open;
    if (!open) return false;
    if (met) return true;
    // The game setting can waive the player's requirements, but never the hero level.
    return requirements.waivable && heroLevel + 1 >= SkillRequiredLevel(position, learned) &&
           IsGameSettingSet(kSettingWaiveRequirements);
}

bool AbilityAHer::LearnSkill(const TypeCode code) {
    char text[5] = {};
    CodeToString(code, text);
    if (skillPoints <= 0) {
        LogMessageF(4, "hero skill %s: no skill points left", text);
        return false;
    }
    if (code == 0) {
        LogMessageF(4, "hero skill: no skill named");
        return false;
    }
    const std::int32_t position = SkillPosition(code);
    if (position < 0) {
        LogMessageF(4, "hero skill %s: not one of the hero's skills", text);
        return false;
    }
    if (!CanLearnSkill(position, nullptr)) return false;
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return false;
    // A skill already carried is raised; otherwise its ability is made. After the raise
    // known->level + 1 is the level now learned, so a second lesson reports 2.
    if (auto* const known = dynamic_cast<Ability*>(FindAbility(*unit, code, false, true, true, false))) {
        known->AbilityLevelUp();
        PostHeroSkillEvent(*unit, code, known->level + 1);
    } else {
        CreateAbilityById(*unit, code);
        // An id whose ability cannot be made keeps the point for another skill.
        if (FindAbility(*unit, code, false, true, true, false) == nullptr) {
            LogMessageF(4, "hero skill %s: its ability could not be made", text);
            return false;
        }
        PostHeroSkillEvent(*unit, code, 1);
    }
    // The point is paid last, so every refusal above leaves it unspent.
    --skillPoints;
    RefreshOwnerCommandCard();
    UpdateHeroBar(*unit);
    return true;
}

// --- Proper name. ---

bool AbilityAHer::HeroProperNameText(char* const buffer, const std::size_t size) const {
    if (buffer == nullptr || size == 0) return false;
    // Emptied first, so a failed call leaves an empty text and not the caller's old contents.
    buffer[0] = '\0';
    const Unit* const unit = OwnerUnit(*this);
    const UnitDataTable* const table = GetUnitDataTable();
    const auto type = unit != nullptr ? static_cast<TypeCode>(unit->typeRecord) : 0;
    // The low 16 bits choose the name and the high 16 bits number its repeats: 0x00020003 is name
    // 3 followed by " 2". Numbers 0 and 1 add nothing.
    const auto index = static_cast<int>(properName & 0xFFFFu);
    if (table == nullptr || type == 0 || index >= table->CountNameListEntries(type)) return false;
    table->GetNameListEntry(type, index, buffer, size);
    const std::uint32_t number = properName >> 16;
    if (number > 1) {
        char suffix[10];
        std::snprintf(suffix, sizeof suffix, " %u", number);
        // The room left is worked out from the text already there, less its terminating zero, so a
        // long name cuts the number short and does not overrun the buffer.
        std::strncat(buffer, suffix, size - std::strlen(buffer) - 1);
    }
    return true;
}

// --- Carried across a change of type. ---

void AbilityAHer::HeroExport(HeroSnapshot& snapshot) const {
    const Unit* const unit = OwnerUnit(*this);
    snapshot = HeroSnapshot{};
    snapshot.experience = experience;
    snapshot.level = heroLevel;
    snapshot.skillPoints = skillPoints;
    snapshot.properName = properName;
    snapshot.lifeBase = lifeBase;
    snapshot.lifePerLevel = lifePerLevel.Value();
    snapshot.speedBase = speedBase;
    snapshot.moveSpeedBonus = moveSpeedBonus.Value();
    snapshot.attackRateBonus = attackRateBonus.Value();
    snapshot.speedPerLevel = speedPerLevel.Value();
    snapshot.manaBase = manaBase;
    snapshot.manaPerLevel = manaPerLevel.Value();
    if (unit != nullptr) {
        snapshot.maxLife = unit->GetLifeMaximum();
        snapshot.maxMana = unit->mana.GetMaximum();
    }
    for (std::int32_t i = 0; i < kSkillSlots; ++i) {
        const std::int32_t learned = LearnedLevel(i);
        // Skills not learned are left out, so the snapshot's list has no gaps and its positions
        // are not slot numbers.
        if (learned == 0) continue;
        snapshot.skills[snapshot.skillCount++] = {static_cast<TypeCode>(skillCodes[i]), learned};
    }
}

void AbilityAHer::HeroImport(const HeroSnapshot& snapshot) {
    // Experience comes first because it raises the level and hands out the points that the
    // LearnSkill calls below check and spend.
    AddHeroExperience(snapshot.experience - experience, false, false, false);
    lifeBase = snapshot.lifeBase;
    lifePerLevel.SetValue(snapshot.lifePerLevel);
    speedBase = snapshot.speedBase;
    speedPerLevel.SetValue(snapshot.speedPerLevel);
    // These two are taken over as already given, so the recompute below changes move speed and
    // attack rate only by the difference from them.
    moveSpeedBonus.SetValue(snapshot.moveSpeedBonus);
    attackRateBonus.SetValue(snapshot.attackRateBonus);
    manaBase = snapshot.manaBase;
    manaPerLevel.SetValue(snapshot.manaPerLevel);
    properName = snapshot.properName;
    RecomputeHeroBonuses();
    const std::int32_t count = std::clamp(snapshot.skillCount, 0, HeroSnapshot::kMaxSkills);
    for (std::int32_t n = 0; n < count; ++n) {
        const HeroSnapshot::LearnedSkill& skill = snapshot.skills[n];
        // A skill this hero does not have in his list is dropped.
        if (SkillPosition(skill.code) < 0) continue;
        // Learned one level at a time through the normal path, so points, requirements and events
        // apply to every step.
        for (std::int32_t level = 0; level < skill.level; ++level) LearnSkill(skill.code);
    }
    // Must follow the learning, which has used up points; the snapshot's unspent count then
    // replaces what is left.
    skillPoints = snapshot.skillPoints;
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    // Maximums are only ever raised to the old unit's: 700 against a stored 900 gains 200, while
    // 1000 stays. Mode 2 raises the current value along with it.
    if (unit->GetLifeMaximum() < snapshot.maxLife)
        GetUnitServices().AdjustUnitMaxLife(*unit, snapshot.maxLife - unit->GetLifeMaximum(), 2);
    if (unit->mana.GetMaximum() < snapshot.maxMana)
        AdjustManaPool(*unit, snapshot.maxMana - unit->mana.GetMaximum(), 2);
}

// --- Overrides. ---

void AbilityAHer::Activate() {
    ApplyLifeRegen();
    ApplyManaRegen();
}

bool AbilityAHer::UsesOrder(const OrderId orderId) const {
    // An order to learn a skill uses the skill's own type code as its order id, hence the search
    // among the skill codes.
    return orderId == kOpenSkillMenuOrder || orderId == kCloseSkillMenuOrder ||
           SkillPosition(static_cast<TypeCode>(orderId)) >= 0;
}

OrderCheckStatus AbilityAHer::CanDoOrder(const OrderId orderId, std::int32_t /*player*/) {
    // The menu orders are accepted even with no points left; only learning needs one.
    if (orderId == kOpenSkillMenuOrder || orderId == kCloseSkillMenuOrder) return order_status::kAccepted;
    if (skillPoints <= 0) return order_status::kNobody;
    const std::int32_t position = SkillPosition(static_cast<TypeCode>(orderId));
    if (position < 0) return order_status::kNobody;
    return CanLearnSkill(position, nullptr) ? order_status::kAccepted : order_status::kNobody;
}

void AbilityAHer::DeliverOrder(const OrderId orderId, Order& /*order*/) {
    // The menu orders change nothing here. LearnSkill checks everything again, so an order that
    // became impossible since CanDoOrder has no effect.
    if (SkillPosition(static_cast<TypeCode>(orderId)) >= 0) LearnSkill(static_cast<TypeCode>(orderId));
}

TESSERA_BIND_CLASS(AbilityAHer, "AHer")

}  // namespace tessera
