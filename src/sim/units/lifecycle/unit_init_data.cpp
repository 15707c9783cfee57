/*
 * Turns a unit type code into one filled UnitInitData record. The values come from three places:
 * cells read straight from the type's table rows, the GetUnitType getters, and the type's
 * interface record. FillUnitInitData turns down a type without a base row before it writes
 * anything; TypeRows then keeps the rows open for the length of that one fill. Weapon and ability
 * cells are read only where the type has such a row, and fixed defaults stand in otherwise. The
 * facing functions at the end share nothing with the record; they turn an angle into a quarter
 * from 0 to 3.
 */
#include "sim/units/lifecycle/unit_init_data.h"

#include <cstring>

#include "base/game_constants.h"
#include "base/message_log.h"
#include "base/real_math.h"
#include "base/shared_constants.h"
#include "objectdata/data_field_index.h"
#include "objectdata/object_data_names.h"
#include "objectdata/type_ui_records.h"
#include "platform/support/text.h"
#include "sim/units/types/flag_words.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera {
namespace {

namespace names = unit_names;

// These numbers serve both as table numbers of the field index and as positions in rows_. Their
// order matters: the constructor runs from the first to the last and opens the tables up to
// kInterfaceTable without asking.
constexpr int kBaseTable = 0;
constexpr int kInterfaceTable = 1;
constexpr int kAbilityTable = 2;
constexpr int kWeaponTable = 3;
constexpr std::size_t kWordSize = 16;  // 15 characters and the end

// The rows of one type in the tables the record reads directly; a table without a row for the
// type reads its defaults.
class TypeRows {
  public:
    // A missing ability or weapon row is left unopened, and this is what makes Has() false for it.
    // The base and interface rows are opened in any case, so their cells can be read without a
    // check.
    TypeRows(const DataFieldIndex& index, const char* codeText) : index_(index) {
        for (int t = kBaseTable; t <= kWeaponTable; ++t) {
            if (t <= kInterfaceTable || index.HasType(codeText, t)) rows_[t] = index.OpenRow(codeText, t);
        }
    }
    ~TypeRows() {
        for (DataFieldIndex::RowRef& row : rows_) DataFieldIndex::CloseRow(row);
    }
    // The destructor closes the rows, so a copy would close the same ones a second time.
    TypeRows(const TypeRows&) = delete;
    TypeRows& operator=(const TypeRows&) = delete;

    bool Has(const int table) const { return DataFieldIndex::IsRowValid(rows_[table]); }
    bool HasColumn(const names::TableColumn& c) const { return index_.HasColumn(c.name, c.table); }

    // Opens the column, reads one cell and closes the column again before returning. The row stays
    // open for the next cell.
    template <typename Read>
    auto Cell(const names::TableColumn& c, Read read) const {
        DataFieldIndex::FieldSlot slot = index_.OpenColumn(c.name, c.table);
        const auto value = read(rows_[c.table], slot);
        DataFieldIndex::CloseColumn(slot);
        return value;
    }
    std::int32_t Int(const names::TableColumn& c) const {
        return Cell(c, [&](const auto& row, const auto& slot) { return index_.GetInt(row, slot); });
    }
    Real RealOf(const names::TableColumn& c) const {
        return Cell(c, [&](const auto& row, const auto& slot) { return index_.GetReal(row, slot); });
    }
    float Float(const names::TableColumn& c) const {
        return Cell(c, [&](const auto& row, const auto& slot) { return index_.GetFloat(row, slot); });
    }
    // The pointer is handed on without a copy. The ability lists in the record still point to this
    // text after column and row are closed, so it has to live in storage that outlasts both.
    const char* Text(const names::TableColumn& c) const {
        return Cell(c, [&](const auto& row, const auto& slot) { return index_.GetString(row, slot); });
    }
    // A weapon's column: the name with the weapon's number appended.
    const char* WeaponText(const char* name, const int weapon) const {
        char column[64];
        // Weapons are counted from 0 in the code and from 1 in the column names, so weapon 0 reads
        // a column such as targets1.
        platform::support::StrPrintF(column, sizeof column, object_data_names::kNameNumberFormat, name,
                                     weapon + 1);
        return Text({kWeaponTable, column});
    }

  private:
    const DataFieldIndex& index_;
    DataFieldIndex::RowRef rows_[kWeaponTable + 1];
};

// Only the two target masks need the weapon row itself and become 0 without it. The getters are
// called either way and bring their own defaults, such as a weapon factor of 1 and no damage dice
// for a type with no row. For hpea, "ground,air" gives the mask 0x6.
void FillWeapon(const TypeCode code, const int w, const TypeRows& rows, UnitInitWeapon& out) {
    const bool hasRow = rows.Has(kWeaponTable);
    out.targetFlagsA = hasRow ? ParseFlagWords(rows.WeaponText(names::kWeaponTargetsColumn, w)) : 0;
    out.weaponRange = GetUnitTypeWeaponRange(code, w);
    out.missileSpeed = GetUnitTypeMissileSpeed(code, w);
    out.targetFlagsB = hasRow ? ParseFlagWords(rows.WeaponText(names::kWeaponAreaTargetsColumn, w)) : 0;
    out.areaMediumRadius = GetUnitTypeAreaMediumRadius(code, w);
    out.areaSmallRadius = GetUnitTypeAreaSmallRadius(code, w);
    out.areaMediumFactor = GetUnitTypeAreaMediumFactor(code, w);
    out.areaSmallFactor = GetUnitTypeAreaSmallFactor(code, w);
    out.spillDistance = GetUnitTypeSpillDistance(code, w);
    out.spillCount = GetUnitTypeSpillCount(code, w);
    out.cooldown = GetUnitTypeCooldown(code, w);
    out.damagePoint = GetUnitTypeDamagePoint(code, w);
    out.backswing = GetUnitTypeBackswing(code, w);
    out.spillRadius = GetUnitTypeSpillRadius(code, w);
    out.weaponFactor = GetUnitTypeWeaponFactor(code, w);
    out.areaFullRadius = GetUnitTypeAreaFullRadius(code, w);
    out.damageDice = GetUnitTypeDamageDice(code, w);
    out.damageSides = GetUnitTypeDamageSides(code, w);
    out.damageBase = GetUnitTypeDamageBase(code, w);
    out.weaponKind = GetUnitTypeWeaponKind(code, w);
    out.weaponKindBits = GetUnitTypeWeaponKindBits(code, w);
    out.attackType = GetUnitTypeAttackType(code, w);
    out.damageLoss = GetUnitTypeDamageLoss(code, w);
}

}  // namespace

// Brings back the defaults of the struct, such as the unset life. FillUnitInitData doesn't do this
// itself.
void InitUnitInitData(UnitInitData& record) {
    record = UnitInitData{};
}

// Returns false with the record untouched when there is no field index or no base row for the
// type. On success nearly everything is overwritten, but the model path, its float and the
// optional model value are set only if their source exists; in a reused record they keep what they
// held.
bool FillUnitInitData(const TypeCode typeCode, const std::int32_t playerIndex, UnitInitData& record) {
    const DataFieldIndex* const index = GetUnitDataFieldIndex();
    char codeText[kTypeCodeTextSize];
    CodeToString(typeCode, codeText);
    if (index == nullptr || !index->HasType(codeText, kBaseTable)) return false;
    const TypeRows rows(*index, codeText);
    const TypeCode t = typeCode;

    // Without a factor of the player's own the unit value is the type's base life.
    record.life = record.maxLife = GetUnitTypeBaseLife(t);
    record.widgetTurnRate = GetUnitTypeTurnRate(t);
    record.widgetAngle = GetUnitTypeBaseAngle(t) * kDegreesToRadians;
    record.widgetByte = rows.Int(names::kWidgetByteColumn);
    record.widgetInt = rows.Int(names::kWidgetIntColumn);
    record.platformHeight = rows.RealOf(names::kPlatformHeightColumn);
    record.widgetFlag = rows.Int(names::kWidgetFlagColumn);
    record.ownerIndex = playerIndex;
    record.baseFlags = rows.Int(names::kBaseFlagsColumn);
    record.classificationBits = ParseClassificationWords(rows.Text(names::kClassificationColumn));

    record.moveSpeed = GetUnitTypeMoveSpeed(t);
    record.typeFlags = GetUnitTypeFlags(t);
    record.maxMana = GetUnitTypeMaxMana(t);
    record.initialMana = GetUnitTypeInitialMana(t);
    record.acquisitionRange = GetUnitTypeAcquisitionRange(t);
    record.weaponSharedValue = GetUnitTypeWeaponSharedValue(t);
    record.minimumRange = GetUnitTypeMinimumRange(t);
    for (int i = 0; i < 3; ++i) record.baseVector[i] = rows.RealOf(names::kBaseVectorColumns[i]);
    record.baseValue = rows.RealOf(names::kBaseValueColumn);
    record.armor = GetUnitTypeArmor(t);
    record.armorType = GetUnitTypeArmorType(t);
    record.moveTypeText = rows.Text(names::kMoveType);
    record.flyHeight = GetUnitTypeFlyHeight(t);
    record.minFlyHeight = GetUnitTypeMinFlyHeight(t);
    record.heroBase = {GetUnitTypeHeroBase1(t), GetUnitTypeHeroBase2(t), GetUnitTypeHeroBase3(t)};
    record.heroGain = {GetUnitTypeHeroGain1(t), GetUnitTypeHeroGain2(t), GetUnitTypeHeroGain3(t)};
    record.primaryAttribute = GetUnitTypePrimaryAttribute(t);
    record.sightRadius = GetUnitTypeSightRadius(t);
    record.sightBlocked = rows.Int(names::kSightBlockedColumn);
    record.animSpeedA = rows.Float(names::kAnimSpeedColumns[0]);
    record.animSpeedB = rows.Float(names::kAnimSpeedColumns[1]);

    // Interface records keep no model variation, so none is applied.
    record.modelVariation = -1;
    if (const TypeUIRecord* const ui = GetTypeUIRecord(t)) {
        record.modelPath = ui->modelPath;
        record.modelFloat = ui->selectionHeight;
    }
    // Data without the column gives no scale: read as 0 it would shrink the model out of sight
    // when the unit changes type.
    if (rows.HasColumn(names::kOptionalModelValueColumn))
        record.optionalModelValue = rows.Float(names::kOptionalModelValueColumn);
    record.playerIndex = playerIndex;

    // A bit mask of the weapons in use: weaponsOn 1 turns on the first. Without a weapon row none
    // is on.
    record.weaponEnabledBits =
        rows.Has(kWeaponTable) ? static_cast<std::uint32_t>(rows.Int(names::kWeaponsEnabledColumn)) : 0;
    for (int w = 0; w < 2; ++w) FillWeapon(t, w, rows, record.weapons[w]);

    if (rows.Has(kAbilityTable)) {
        const char* const autoWord = rows.Text(names::kAutoAbilityColumn);
        // A word that starts with "_" stands for no ability, so "_none" gives code 0 and isn't
        // turned into a type code.
        record.autoAbilityCode = autoWord != nullptr && autoWord[0] != '_' ? CodeFromString(autoWord) : 0;
        record.abilityListText = rows.Text(names::kAbilityList);
        record.heroAbilityListText = rows.Text(names::kHeroAbilityListColumn);
    } else {
        // Set explicitly, so that a reused record doesn't keep the ability lists of the type it
        // held before.
        record.autoAbilityCode = 0;
        record.abilityListText = nullptr;
        record.heroAbilityListText = nullptr;
    }
    return true;
}

// Gives 0 without a log line for null, empty or marked text such as "-". Otherwise the bits of the
// known words are joined: "tower,Peon" is 0x8 | 0x10 = 0x18.
std::uint32_t ParseClassificationWords(const char* text) {
    if (text == nullptr || text[0] == '\0' ||
        std::strchr(names::kClassificationEmptyMarks, text[0]) != nullptr)
        return 0;
    std::uint32_t bits = 0;
    char word[kWordSize];
    const char* cursor = text;
    while (platform::support::StrTokenize(&cursor, word, sizeof word, names::kClassificationSeparators) > 0) {
        for (const names::WordValue& entry : names::kClassificationWords) {
            if (platform::support::StrCompareNoCase(word, entry.word) == 0)
                bits |= static_cast<std::uint32_t>(entry.value);
        }
    }
    // An unknown word beside a known one goes unreported: "tower,bogus" yields 0x8 and no line.
    if (bits == 0) LogMessageF(4, "unit classification \"%s\" names no known class", text);
    return bits;
}

// Takes the whole degrees, reduces them to a quarter angle and compares that with 0, 90 and 180.
// For example, 100 becomes 90 and matches at quarter 1.
std::int32_t QuarterOfDegrees(const Real degrees) {
    const Real e = static_cast<Real>(QuarterFacingDegrees(RealToInt32(degrees)));
    // Far smaller than a degree, so the test amounts to equality between two reals.
    constexpr Real kTolerance = 2e-7f;
    for (std::int32_t quarter = 0; quarter < 3; ++quarter) {
        const Real d = e - static_cast<Real>(quarter * 90);
        if (d < kTolerance && d > -kTolerance) return quarter;
    }
    // 270 is not compared; whatever matched none of the three ends up here, so the result stays
    // within 0 to 3.
    return 3;
}

// Reads the constant anew on each call, so the answer follows the game constants loaded at that
// moment.
std::int32_t BuildingFacingQuarter() {
    return QuarterOfDegrees(
        GetGameConstReal(names::kUnitConstantsSection, names::kBuildingFacingAngleKey, 0));
}

}  // namespace tessera
