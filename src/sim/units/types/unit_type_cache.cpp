/*
 * Builds one record per unit type out of the object data tables and keeps it, so that later
 * questions about the same type do not read the tables again. A question that reaches
 * FindOrAddRecord goes to the one UnitTypeCache, which opens the columns if needed, makes room in
 * its index, reads the type's rows through a RecordReader and then enters the finished record in
 * the index. The records live in a hash table, while gIndex shows lookups a flat array of codes
 * and record addresses. That view has to be set again whenever the array is replaced or emptied.
 * ClearUnitTypeCache ends the life of the records, the columns and the index together.
 */
#include "sim/units/types/unit_type_cache.h"

#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "base/hash_table.h"
#include "base/message_log.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/data_field_index.h"
#include "objectdata/object_data_names.h"
#include "platform/support/text.h"
#include "sim/units/placement/movement_flags.h"
#include "sim/units/types/flag_words.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/upgrades/upgrade_table.h"

namespace tessera {
namespace {

namespace names = unit_names;
using Slot = DataFieldIndex::FieldSlot;
using Row = DataFieldIndex::RowRef;

// These numbers select a table of the field index and also subscript RecordReader::rows_, so they
// have to agree with the index's own table order.
constexpr int kBaseTable = 0;
constexpr int kInterfaceTable = 1;
constexpr int kAbilityTable = 2;
constexpr int kWeaponTable = 3;
constexpr int kBalanceTable = 4;
// Weapon fields by their place among the field index's 23 (object_data_names::kWeaponFieldNames).
enum WeaponField : int {
    // The values go straight into DataFieldIndex::WeaponSlot, so they have to follow the index's
    // field order. Fields 1 to 4 have no name here because the weapon's attack type, kind bits and
    // kind come from the index's own GetWeaponText calls.
    kTargets = 0,
    kCooldown = 5,
    kDamagePoint = 6,
    kRange = 7,
    kMissileSpeed = 8,
    kBackswing = 9,
    kDamageBase = 10,
    kDamageDice = 11,
    kDamageSides = 12,
    kAreaTargets = 13,
    kAreaFull = 14,
    kAreaMedium = 15,
    kAreaSmall = 16,
    kFactorMedium = 17,
    kFactorSmall = 18,
    kSpillCount = 19,
    kSpillDistance = 20,
    kSpillRadius = 21,
    kDamageLoss = 22,
};
// Only these type flag bits are kept; others are reported.
constexpr std::int32_t kKeptTypeFlags = 0x1E;
// The upgrade classes that have a field of their own.
constexpr std::int32_t kUpgradeKinds = 5;
// Codes of the upgrade and ability lists are cut to this many characters.
constexpr std::size_t kListTokenSize = 16;

// Folds ASCII A to Z and passes other characters through unchanged, whatever the locale, so 'S'
// becomes 's' and '3' stays '3'.
char FoldLetter(const char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A word of a table, or 0; an empty cell gives `empty`.
std::int32_t LookupWord(const names::WordValue* words, const std::size_t count, const char* text,
                        const std::int32_t empty) {
    // A null text counts as an empty cell. The caller picks that result, which keeps it apart from
    // the 0 that an unknown word gives.
    if (text == nullptr || *text == '\0') return empty;
    for (std::size_t i = 0; i < count; ++i) {
        // The comparison is case-sensitive and the first match wins.
        if (std::strcmp(words[i].word, text) == 0) return words[i].value;
    }
    return 0;
}
template <std::size_t N>
std::int32_t LookupWord(const names::WordValue (&words)[N], const char* text, const std::int32_t empty = 0) {
    // N is deduced from the array, so the count cannot drift from the word table.
    return LookupWord(words, N, text, empty);
}

// Calls visit(code) for each code of a list text.
template <typename Visit>
void ForEachListCode(const char* text, Visit visit) {
    if (text == nullptr) return;
    char token[kListTokenSize];
    const char* cursor = text;
    // The tokenizer moves the cursor forward itself; a result of 0 or less ends the walk.
    while (platform::support::StrTokenize(&cursor, token, sizeof token, names::kCodeListSeparators) > 0) {
        // A visitor returns false to stop before the end of the list, as HasReturnAbility does at
        // its first match.
        if (!visit(CodeFromString(token))) return;
    }
}

// The cache's columns, opened once per field index.
struct Columns {
    // Resolves column names to slots once, so that building a record costs no name searches. The
    // slots belong to this index, and Add makes a new Columns when it meets another one.
    explicit Columns(const DataFieldIndex& index) : owner(&index) {
        const auto open = [&](const names::TableColumn& c) { return index.OpenColumn(c.name, c.table); };
        grantsSpawn = open(names::kGrantsSpawnAbility);
        presentedCode = open(names::kPresentedCode);
        spellTimingA = open(names::kSpellTimingA);
        spellTimingB = open(names::kSpellTimingB);
        corpseTime = open(names::kCorpseTime);
        collisionSize = open(names::kCollisionSize);
        moveType = open(names::kMoveType);
        typeFlags = open(names::kTypeFlags);
        collisionScale = open(names::kCollisionScale);
        race = open(names::kRace);
        scoreValue = open(names::kScoreValue);
        priority = open(names::kPriority);
        turnRate = open(names::kTurnRate);
        baseAngle = open(names::kBaseAngle);
        flyHeight = open(names::kFlyHeight);
        minFlyHeight = open(names::kMinFlyHeight);
        notNeutral = open(names::kNotNeutralWord);
        stockMax = open(names::kStockMax);
        cargoSize = open(names::kCargoSize);
        lightSampleRadius = open(names::kLightSampleRadius);
        maxRoll = open(names::kMaxRoll);
        interfaceFlag = open(names::kInterfaceFlag);
        abilityList = open(names::kAbilityList);
        acquisitionRange = open(names::kAcquisitionRange);
        weaponShared = open(names::kWeaponSharedValue);
        minimumRange = open(names::kMinimumRange);
        sightRadius = open(names::kSightRadius);
        sightRadiusAlt = open(names::kSightRadiusAlt);
        level = open(names::kLevel);
        buildTime = open(names::kBuildTime);
        goldCost = open(names::kGoldCost);
        lumberCost = open(names::kLumberCost);
        secondaryGold = open(names::kSecondaryGoldCost);
        secondaryLumber = open(names::kSecondaryLumberCost);
        stat5 = open(names::kStat5Amount);
        stat4 = open(names::kStat4Amount);
        bountyDice = open(names::kBountyDiceCount);
        bountySides = open(names::kBountyDiceSides);
        bountyBase = open(names::kBountyBase);
        stockInt = open(names::kStockInt);
        stockRegen = open(names::kStockRegen);
        stockInitial = open(names::kStockInitial);
        lifeRegenKind = open(names::kLifeRegenKind);
        lifeRegen = open(names::kLifeRegen);
        baseLife = open(names::kBaseLife);
        initialMana = open(names::kInitialMana);
        maxMana = open(names::kMaxMana);
        manaRegen = open(names::kManaRegen);
        moveSpeed = open(names::kMoveSpeed);
        armor = open(names::kArmor);
        armorUpgrade = open(names::kArmorUpgradeBonus);
        for (int i = 0; i < 3; ++i) {
            heroBase[i] = open(names::kHeroBase[i]);
            heroGain[i] = open(names::kHeroGain[i]);
        }
        primaryAttribute = open(names::kPrimaryAttribute);
        upgradeList = open(names::kUpgradeList);
        for (int w = 0; w < 2; ++w) {
            char name[64];
            // Column names count the two weapons from 1 while the arrays count from 0: w = 0 opens
            // the column numbered 1 and w = 1 the one numbered 2.
            platform::support::StrPrintF(name, sizeof name, object_data_names::kNameNumberFormat,
                                         names::kDamageUpgradeBonusColumn, w + 1);
            damageUpgrade[w] = index.OpenColumn(name, kWeaponTable);
            platform::support::StrPrintF(name, sizeof name, object_data_names::kNameNumberFormat,
                                         names::kWeaponFactorColumn, w + 1);
            weaponFactor[w] = index.OpenColumn(name, kWeaponTable);
        }
    }

    // Compared by address in UnitTypeCache::Add to tell whether the slots still belong to the
    // current index.
    const DataFieldIndex* owner;
    Slot grantsSpawn, presentedCode, spellTimingA, spellTimingB, corpseTime, collisionSize, moveType,
        typeFlags, collisionScale, race, scoreValue, priority, turnRate, baseAngle, flyHeight, minFlyHeight,
        notNeutral, stockMax, cargoSize, lightSampleRadius, maxRoll, interfaceFlag, abilityList,
        acquisitionRange, weaponShared, minimumRange, sightRadius, sightRadiusAlt, level, buildTime, goldCost,
        lumberCost, secondaryGold, secondaryLumber, stat5, stat4, bountyDice, bountySides, bountyBase,
        stockInt, stockRegen, stockInitial, lifeRegenKind, lifeRegen, baseLife, initialMana, maxMana,
        manaRegen, moveSpeed, armor, armorUpgrade, primaryAttribute, upgradeList;
    Slot heroBase[3], heroGain[3], damageUpgrade[2], weaponFactor[2];
};

// Reads the columns of one type: each from the row of its column's table.
class RecordReader {
  public:
    // Opens one row per table for the type. The reader keeps a reference to the index, so the
    // index must outlive it.
    RecordReader(const DataFieldIndex& index, const char* codeText) : index_(index) {
        // The base and interface rows are always opened; the others only when the table has one:
        // a row of the table's own, or a code of the map whose base type has one.
        for (int t = 0; t < DataFieldIndex::kTableCount; ++t) {
            rows_[t] = index.OpenRow(codeText, t);
            if (t == kBaseTable || t == kInterfaceTable || DataFieldIndex::HasRowHandle(rows_[t])) continue;
            // What is overwritten here is a row without a handle. BuildRecord later asks HasRow to
            // choose between reading the weapon and balance tables and doing without them, so a
            // row with nothing behind it must not be left standing.
            if (rows_[t].mapCode == 0 || !index.HasType(codeText, t)) rows_[t] = Row{};
        }
    }
    ~RecordReader() {
        for (Row& row : rows_) DataFieldIndex::CloseRow(row);
    }
    // The destructor closes the rows, so a copy would close them a second time.
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    bool HasRow(const int table) const { return DataFieldIndex::IsRowValid(rows_[table]); }
    // A column of a table the index lacks reads from the empty row.
    const Row& RowOf(const int table) const {
        static const Row kNoRow;
        // The range check guards the array, since a slot's tableIndex may lie outside it. The
        // static empty row lets the getters run without a special case.
        return table >= 0 && table < DataFieldIndex::kTableCount ? rows_[table] : kNoRow;
    }

    // These getters take the table from the slot, so callers need not know where a column lives.
    // The Weapon getters below fix the weapon table instead and pick the slot by field number and
    // weapon, 0 or 1.
    std::int32_t Int(const Slot& s) const { return index_.GetInt(RowOf(s.tableIndex), s); }
    Real RealOf(const Slot& s) const { return index_.GetReal(RowOf(s.tableIndex), s); }
    float Float(const Slot& s) const { return index_.GetFloat(RowOf(s.tableIndex), s); }
    const char* Text(const Slot& s) const { return index_.GetString(RowOf(s.tableIndex), s); }
    std::int32_t WeaponInt(const int field, const int w) const {
        return index_.GetInt(RowOf(kWeaponTable), DataFieldIndex::WeaponSlot(field, w));
    }
    Real WeaponReal(const int field, const int w) const {
        return index_.GetReal(RowOf(kWeaponTable), DataFieldIndex::WeaponSlot(field, w));
    }
    const char* WeaponText(const int field, const int w) const {
        return index_.GetString(RowOf(kWeaponTable), DataFieldIndex::WeaponSlot(field, w));
    }

  private:
    const DataFieldIndex& index_;
    Row rows_[DataFieldIndex::kTableCount];
};

// Fills one of the two weapons. Most values come from numbered weapon slots; the upgrade bonus and
// the weapon factor come from columns opened by name, and the three text-derived values need the
// index and the row itself. BuildRecord calls it only when the type has a weapon row.
void ReadWeapon(const DataFieldIndex& index, const Columns& c, const RecordReader& r, const int w,
                UnitTypeWeapon& weapon) {
    const Row& row = r.RowOf(kWeaponTable);
    weapon.damageUpgradeBonus = r.Int(c.damageUpgrade[w]);
    weapon.damageDice = r.WeaponInt(kDamageDice, w);
    weapon.damageSides = r.WeaponInt(kDamageSides, w);
    weapon.damageBase = r.WeaponInt(kDamageBase, w);
    weapon.spillCount = r.WeaponInt(kSpillCount, w);
    weapon.cooldown = r.WeaponReal(kCooldown, w);
    weapon.damagePoint = r.WeaponReal(kDamagePoint, w);
    weapon.backswing = r.WeaponReal(kBackswing, w);
    weapon.attackType = index.GetWeaponTextKind(w, row);
    weapon.weaponKindBits = static_cast<std::int32_t>(index.GetWeaponTextFlags(w, row));
    weapon.weaponKind = index.GetWeaponTextClass(w, row);
    weapon.weaponRange = r.WeaponReal(kRange, w);
    weapon.missileSpeed = r.WeaponReal(kMissileSpeed, w);
    weapon.spillRadius = r.WeaponReal(kSpillRadius, w);
    weapon.weaponFactor = r.RealOf(c.weaponFactor[w]);
    weapon.areaFullRadius = r.WeaponReal(kAreaFull, w);
    weapon.areaMediumRadius = r.WeaponReal(kAreaMedium, w);
    weapon.areaSmallRadius = r.WeaponReal(kAreaSmall, w);
    weapon.areaMediumFactor = r.WeaponReal(kFactorMedium, w);
    weapon.areaSmallFactor = r.WeaponReal(kFactorSmall, w);
    weapon.spillDistance = r.WeaponReal(kSpillDistance, w);
    weapon.areaTargets = ParseFlagWords(r.WeaponText(kAreaTargets, w));
    weapon.damageLoss = r.WeaponReal(kDamageLoss, w);
}

void ReadBalance(const DataFieldIndex& index, const Columns& c, const RecordReader& r, UnitTypeRecord& t) {
    t.sightRadius = r.RealOf(c.sightRadius);
    t.sightRadiusAlt = r.RealOf(c.sightRadiusAlt);
    t.level = r.Int(c.level);
    t.buildTime = r.Int(c.buildTime);
    t.goldCost = r.Int(c.goldCost);
    t.lumberCost = r.Int(c.lumberCost);
    t.secondaryGoldCost = r.Int(c.secondaryGold);
    t.secondaryLumberCost = r.Int(c.secondaryLumber);
    t.stat5Amount = r.Int(c.stat5);
    t.stat4Amount = r.Int(c.stat4);
    t.bountyDiceCount = r.Int(c.bountyDice);
    t.bountyDiceSides = r.Int(c.bountySides);
    t.bountyBase = r.Int(c.bountyBase);
    t.stockInt = r.Int(c.stockInt);
    t.stockRegen = r.RealOf(c.stockRegen);
    t.stockInitial = r.RealOf(c.stockInitial);
    // An empty cell and an unknown word both give 0 here, as no other value is passed for the
    // empty cell.
    t.lifeRegenKind = LookupWord(names::kLifeRegenKindWords, r.Text(c.lifeRegenKind));
    t.lifeRegen = r.RealOf(c.lifeRegen);
    t.baseLife = r.RealOf(c.baseLife);
    t.initialMana = r.RealOf(c.initialMana);
    t.maxMana = r.RealOf(c.maxMana);
    t.manaRegen = r.RealOf(c.manaRegen);
    t.moveSpeed = r.RealOf(c.moveSpeed);
    t.armor = r.RealOf(c.armor);
    t.armorUpgradeBonus = r.RealOf(c.armorUpgrade);
    t.armorType = index.GetTypeTextKind(r.RowOf(kBalanceTable));
    for (int i = 0; i < 3; ++i) t.heroBase[i] = r.Int(c.heroBase[i]);
    for (int i = 0; i < 3; ++i) t.heroGain[i] = r.RealOf(c.heroGain[i]);
    const char* const primary = r.Text(c.primaryAttribute);
    // Only the first letter counts, in either case. A null or empty cell, or a letter that is
    // neither of the two tested below, ends up as attribute 1.
    const char first = primary != nullptr ? FoldLetter(*primary) : '\0';
    t.primaryAttribute = first == names::kPrimaryAttributeLetter3   ? 3
                         : first == names::kPrimaryAttributeLetter2 ? 2
                                                                    : 1;

    const char* const upgrades = r.Text(c.upgradeList);
    // The same list text is used twice: whole for the effect bits here, and code by code below.
    t.upgradeEffectBits = static_cast<std::int32_t>(GetUpgradeBitsFromList(upgrades));
    ForEachListCode(upgrades, [&](const TypeCode code) {
        t.upgradeCodes.push_back(code);
        const std::int32_t kind = GetUpgradeClassValue(GetUpgradeClassText(code));
        // Classes count from 1 and the array from 0, so class 5 lands in element 4, and a class
        // outside 1 to 5 is stored only in upgradeCodes. If two codes share a class, the later one
        // in the list replaces the earlier.
        if (kind >= 1 && kind <= kUpgradeKinds) t.upgradeOfKind[kind - 1] = code;
        return true;
    });
}

// Without a balance row: everything 0 but these.
void SetBalanceDefaults(UnitTypeRecord& t) {
    t.armorType = 5;
    t.primaryAttribute = 1;
    // Exactly 1 is not below the limit that BuildRecord tests next, so this value stays and is not
    // exchanged for a sight radius that no balance row has supplied.
    t.acquisitionRange = 1.0f;
    t.weaponSharedValue = 0.0f;
}

// True when the type lists at least one ability whose base code is kReturnAbilityCode and whose
// first value column is not 0. Both must hold for the same ability.
bool HasReturnAbility(const Columns& c, const RecordReader& r) {
    if (!r.HasRow(kAbilityTable)) return false;
    char column[64];
    platform::support::StrPrintF(column, sizeof column, object_data_names::kNameNumberFormat,
                                 names::kReturnAbilityValueColumn, 1);
    bool found = false;
    ForEachListCode(r.Text(c.abilityList), [&](const TypeCode code) {
        const AbilityDataRow ability(code);
        const char* const base = ability.GetString(object_data_names::kAbilityColumns[0]);
        // Each visit overwrites found, so the walk has to stop at the first hit. With three
        // abilities of which the second fits, the visits give false and then true, and the third
        // is not read; going on would put the result back to false.
        found = base != nullptr && std::strcmp(base, names::kReturnAbilityCode) == 0 &&
                ability.GetReal(column) != 0.0f;
        return !found;
    });
    return found;
}

// Fills a new record from the type's rows. The order matters in three places: the weapon row comes
// before the balance row or its defaults, the acquisition range is corrected after both, and the
// move type is known before its path flags are asked for.
void BuildRecord(const DataFieldIndex& index, const Columns& c, const char* codeText, UnitTypeRecord& t) {
    const RecordReader r(index, codeText);
    t.grantsACspAbility = r.Int(c.grantsSpawn);
    t.presentedCode = CodeFromString(r.Text(c.presentedCode));
    t.spellTimingA = r.RealOf(c.spellTimingA);
    t.spellTimingB = r.RealOf(c.spellTimingB);
    t.corpseTime = r.RealOf(c.corpseTime);

    // Without a weapon row both weapons stay as the new record has them.
    if (r.HasRow(kWeaponTable)) {
        t.acquisitionRange = r.RealOf(c.acquisitionRange);
        t.weaponSharedValue = r.RealOf(c.weaponShared);
        for (int w = 0; w < 2; ++w) ReadWeapon(index, c, r, w, t.weapons[w]);
    }

    t.collisionSize = r.RealOf(c.collisionSize);
    t.minimumRange = r.RealOf(c.minimumRange);
    t.lightSampleRadius = r.Float(c.lightSampleRadius);
    t.maxRoll = r.Float(c.maxRoll);
    t.interfaceFlag = r.Int(c.interfaceFlag);

    t.moveType = LookupWord(names::kMoveTypeWords, r.Text(c.moveType));
    // One move type gives two sets of path flags, told apart by the second argument: true for
    // blocking and false for placing.
    t.moveBlockFlags = PathFlagsForMoveType(t.moveType, true);
    t.movePlaceFlags = PathFlagsForMoveType(t.moveType, false);

    const auto flags = static_cast<std::int32_t>(ParseFlagWords(r.Text(c.typeFlags)));
    // The mask 0x1E keeps bits 1 to 4. A parsed value of 0x23 is stored as 0x02, and the message
    // reports 0x21 as dropped.
    if ((flags & ~kKeptTypeFlags) != 0) {
        LogMessageF(4, "Unit type %s: type flags 0x%x dropped", codeText,
                    static_cast<unsigned>(flags & ~kKeptTypeFlags));
    }
    t.typeFlags = flags & kKeptTypeFlags;

    t.baseKind = index.GetTypeTextBits(r.RowOf(kBaseTable));
    t.collisionScale = r.RealOf(c.collisionScale);

    if (r.HasRow(kBalanceTable)) {
        ReadBalance(index, c, r, t);
    } else {
        SetBalanceDefaults(t);
    }
    // A range below 1 counts as not given, and the type then acquires targets as far as it sees: a
    // cell of 0 with a sight radius of 1400 gives 1400. The sight radius is read in ReadBalance,
    // so this has to come after it.
    if (t.acquisitionRange < 1.0f) t.acquisitionRange = t.sightRadius;

    t.scoreValue = r.RealOf(c.scoreValue);
    t.priority = r.Int(c.priority);
    t.race = LookupRaceWord(r.Text(c.race));
    const char* const stance = r.Text(c.notNeutral);
    // An empty cell counts as neutral: the result is 1 only for a text whose first letter, in
    // either case, differs from the neutral one.
    t.notNeutralWord =
        stance != nullptr && *stance != '\0' && FoldLetter(*stance) != names::kNeutralStanceLetter ? 1 : 0;
    t.stockMax = r.Int(c.stockMax);
    t.cargoSize = r.Int(c.cargoSize);
    t.hasReturnAbility = HasReturnAbility(c, r) ? 1 : 0;
    t.flyHeight = r.RealOf(c.flyHeight);
    t.minFlyHeight = r.RealOf(c.minFlyHeight);
    t.baseAngle = r.RealOf(c.baseAngle);
    t.turnRate = r.RealOf(c.turnRate);
}

namespace detail = unit_type_cache_detail;

// The index the lookup reads while no record exists.
constexpr detail::RecordIndexEntry kEmptyIndex[2] = {};
// Mask 1 and shift 31 match the two empty entries: the shift leaves one bit, so a code's home is 0
// or 1 and the probe finds a null record at once. A lookup therefore needs no separate test for an
// empty cache.
constexpr detail::RecordIndexView kEmptyIndexView{kEmptyIndex, 1, 31};

// Owns the records and the index over them. The index holds plain addresses into the records, so
// the two must be emptied together, and gIndex must not outlast the array it points to.
class UnitTypeCache {
  public:
    UnitTypeCache() = default;
    UnitTypeCache(const UnitTypeCache&) = delete;
    UnitTypeCache& operator=(const UnitTypeCache&) = delete;
    // gIndex is a global that outlives this object, so at shutdown it goes back to the constant
    // empty view before the array is freed.
    ~UnitTypeCache() { detail::gIndex = kEmptyIndexView; }

    // The record of a code asked about before, or a new one.
    const UnitTypeRecord* Add(const TypeCode code) {
        // The record table is the authority on what exists. Asking it first keeps a code from
        // being entered in the index twice, which IndexRecord itself does not check.
        if (const auto* const node = records_.Find(code)) return &node->value;
        DataFieldIndex* const index = GetUnitDataFieldIndex();
        if (index == nullptr) return nullptr;
        char text[kTypeCodeTextSize];
        CodeToString(code, text);
        // No base row: no record, so a later question (after the map changes) looks again.
        if (!index->HasType(text, kBaseTable)) return nullptr;
        // Columns are opened at the first record and again when the index object has changed. The
        // test compares addresses, so an index refilled in place is noticed only if Clear has
        // dropped the columns.
        if (!columns_ || columns_->owner != index) columns_ = std::make_unique<Columns>(*index);
        // Room in the index first: a record the index cannot hold would be built on every question.
        if (!ReserveIndexEntry()) return nullptr;
        auto* const node = records_.Insert(code);
        if (node == nullptr) return nullptr;
        // The code must be set before IndexRecord, which derives the entry's home from it.
        node->value.code = code;
        BuildRecord(*index, *columns_, text, node->value);
        // Entered last, so a lookup through gIndex meets the record only once it is filled.
        IndexRecord(entries_, &node->value);
        return &node->value;
    }

    // Ends the life of the records, so pointers from Add and references from
    // GetUnitTypeUpgradeCodes must not be used afterwards. Emptying entries_ also makes the next
    // ReserveIndexEntry start again at 16 entries and publish a new view.
    void Clear() {
        records_.RemoveAll();
        columns_.reset();
        entries_.clear();
        detail::gIndex = kEmptyIndexView;
    }

    std::uint32_t BucketCount() const { return records_.BucketCount(); }
    std::uint32_t Count() const { return records_.Count(); }

  private:
    static constexpr std::size_t kFirstIndexEntries = 16;

    // Multiplies and keeps the top bits of the 32-bit product. With 16 entries the shift is 28,
    // which leaves 4 bits and so a home from 0 to 15.
    static std::uint32_t Home(const TypeCode code, const int shift) {
        return (code * detail::kRecordIndexMultiplier) >> shift;
    }
    // Expects a power of two of at least 2: 16 gives 28 and 32 gives 27. A size of 1 would give
    // 32, which is not a valid shift for a 32-bit value.
    static int ShiftFor(const std::size_t entries) {
        return 32 - std::countr_zero(static_cast<std::uint32_t>(entries));
    }
    // Takes the array as a parameter because it fills both the live index and the larger one that
    // is still being built.
    static void IndexRecord(std::vector<detail::RecordIndexEntry>& entries, const UnitTypeRecord* record) {
        // The mask wraps the probe around: if home 15 of 16 is taken, the next try is entry 0. The
        // search for a free entry ends because ReserveIndexEntry leaves at least half of them
        // empty.
        const auto mask = static_cast<std::uint32_t>(entries.size() - 1);
        std::uint32_t i = Home(record->code, ShiftFor(entries.size()));
        while (entries[i].record != nullptr) i = (i + 1) & mask;
        entries[i] = {record->code, record};
    }

    // Keeps the index at most half full with one more record; false when memory runs out.
    bool ReserveIndexEntry() {
        // Counts the record about to be added. The eighth record wants 2 * (7 + 1) = 16 and still
        // fits the first array; the ninth wants 18 and doubles it to 32.
        const std::size_t wanted = 2 * (std::size_t{records_.Count()} + 1);
        if (wanted <= entries_.size()) return true;
        const std::size_t size = entries_.empty() ? kFirstIndexEntries : 2 * entries_.size();
        std::vector<detail::RecordIndexEntry> grown;
        try {
            // The new array is filled on the side, so if memory runs out the old index and its
            // published view stay as they were.
            grown.assign(size, detail::RecordIndexEntry{0, nullptr});
        } catch (const std::bad_alloc&) {
            LogMessage("Unit type cache: out of memory for its index", 5);
            return false;
        }
        // Entries cannot simply be copied over, because a new size means a new shift and so a new
        // home for each code.
        for (const auto* node : records_) IndexRecord(grown, &node->value);
        entries_.swap(grown);
        // The address, mask and shift all change with the array and have to be published together.
        // The old array, now held by grown, is freed on return, so gIndex must have left it by
        // then.
        detail::gIndex = {entries_.data(), static_cast<std::uint32_t>(entries_.size() - 1),
                          ShiftFor(entries_.size())};
        return true;
    }

    TypeCodeHashTable<UnitTypeRecord> records_{"UnitTypeCache"};
    // Addresses into records_, kept in an array whose size is 0 or a power of two.
    std::vector<detail::RecordIndexEntry> entries_;
    std::unique_ptr<Columns> columns_;
};

UnitTypeCache& Cache() {
    // Created on first use, so it does not depend on the order in which globals are set up.
    static UnitTypeCache cache;
    return cache;
}

}  // namespace

namespace unit_type_cache_detail {

// Initialized at compile time, so even a lookup made while other globals are being constructed
// finds a valid empty view.
constinit RecordIndexView gIndex = kEmptyIndexView;

// Also correct for a code that already has a record, which Add returns as it is. Null means there
// is no field index, no base row or no memory.
const UnitTypeRecord* FindOrAddRecord(const TypeCode code) {
    return Cache().Add(code);
}

}  // namespace unit_type_cache_detail

// Makes the same base row test as Add but builds nothing, so it leaves the cache as it is.
bool IsUnitTypeCode(const TypeCode code) {
    const DataFieldIndex* const index = GetUnitDataFieldIndex();
    if (index == nullptr) return false;
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return index->HasType(text, kBaseTable);
}

void ClearUnitTypeCache() {
    Cache().Clear();
}

// Counts the buckets of the record hash table, not the entries of the flat index.
std::uint32_t UnitTypeCacheBucketCount() {
    return Cache().BucketCount();
}

std::uint32_t UnitTypeCacheRecordCount() {
    return Cache().Count();
}

// The reference points into the cached record and holds until the cache is cleared. An unknown
// type gets a shared empty list, so callers need no null test.
const std::vector<TypeCode>& GetUnitTypeUpgradeCodes(const TypeCode code) {
    static const std::vector<TypeCode> kNone;
    const UnitTypeRecord* const record = FindUnitTypeRecord(code);
    return record != nullptr ? record->upgradeCodes : kNone;
}

// An empty or null text gives the race set for empty cells, while a word that is not in the table
// gives 0.
std::int32_t LookupRaceWord(const char* text) {
    return LookupWord(names::kRaceWords, text, names::kRaceOfEmptyCell);
}

}  // namespace tessera
