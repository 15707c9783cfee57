#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/sight/unit_sight.h"

#include <cstring>

#include "base/game_constants.h"
#include "base/message_log.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events_presence.h"
#include "game/simulation_events_raise.h"
#include "object/agent_link.h"
#include "object/classes/ability_class_list.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "object/typed_ref.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_table.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_body.h"
#include "platform/support/text.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/rescue_sources.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/visuals/unit_scale.h"
#include "sim/units/visuals/unit_visuals.h"
#include "sim/units/widgets/item_type_table.h"
#include "sim/units/widgets/widget_footprint.h"
#include "sim/units/widgets/widget_placement_steps.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace names = unit_names;

constexpr std::size_t kCodeWordSize = 16;  // 15 characters and the end
constexpr std::int32_t kNeutralCreatureRace = 10;
constexpr std::int32_t kPassiveNeutralOwner = 15;
constexpr std::int32_t kHostileNeutralOwner = 12;
constexpr std::int32_t kLastOwnRace = 4;
constexpr std::uint16_t kEveryPlayerBits = 0xFFF;
// Light sampling widens for types whose elevation radius passes this.
constexpr float kWideLightRadius = 64.0f;
constexpr Real kFlyHeightRampMaximum = 2048.0f;

// The interface record's level lists.
enum LevelList { kBuilds = 0, kTrains = 1, kSells = 2, kResearches = 3, kUpgradesTo = 4 };

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// The codes a unit listens to on itself once it has its type; heroes add kHeroCodes after the
// first group.
constexpr std::uint32_t kOwnCodes[] = {0xD0153, 0xD0154, 0xD0155, 0xD0156, 0xD0157, 0xD0158, 0xD0159, 0xD015A,
                                       0xD0164, 0xD0148, 0xD014C, 0xD0162, 0xD0145, 0xD0146, 0xD0147};
constexpr std::uint32_t kHeroCodes[] = {0xD015D, 0xD015B, 0xD015C};
constexpr std::uint32_t kLaterOwnCodes[] = {0xD019D, 0xD01D4, 0xD0004, 0xD0005, 0xD000E, 0xD0006};

// What every structure listens to, and the flag its model gets.
constexpr std::uint32_t kStructureEvent = 0xD015E;
constexpr std::uint32_t kStructureModelFlag = 0x8;

// The standing tasks every unit starts with.
constexpr EventCode kStandingTaskFirst = 0xD0148;
constexpr EventCode kStandingTaskSecond = 0xD014A;

constexpr TypeCode kUnitsOfTheNeutralLight[] = {Code("ncop"), Code("ncp2"), Code("ncp3")};

void SetFlag(std::uint32_t& word, const std::uint32_t bits, const bool on) {
    word = on ? (word | bits) : (word & ~bits);
}

void SetHandleField(AgentHandleField& field, const Agent* agent) {
    const ObjectHandle handle = agent != nullptr ? agent->Handle() : kNoHandle;
    field.index = handle.index;
    field.serial = handle.serial;
}

// A unit stands in the world engine as a body hung under the unit (it goes with the unit) at its
// point with its type's collision radius. Every body gets an occupant, as the searches find bodies
// through it; whether it holds ground is the occupant flag set later by the type.
void StandOnPathEngine(Unit& unit, const TypeCode typeCode, const UnitInitData& record) {
    if (unit.position.ResolveBody() == nullptr) {
        TypeRegistry* const registry = GetTypeRegistry();
        if (registry == nullptr || registry->Engine() == nullptr) return;
        unit.position.SetFromBody(CreatePathBody(*registry->Engine(), GetAgentLink(&unit), true));
    }
    unit.position.SetRadius(GetUnitTypeCollisionSize(typeCode));
    unit.position.SetPosition(Vector2{record.x, record.y});
}

void ListenToOwnCodes(Unit& unit, const TypeCode typeCode) {
    for (const std::uint32_t code : kOwnCodes) unit.AddListener(code, 0, &unit);
    if (IsHeroTypeCode(typeCode)) {
        for (const std::uint32_t code : kHeroCodes) unit.AddListener(code, 0, &unit);
    }
    for (const std::uint32_t code : kLaterOwnCodes) unit.AddListener(code, 0, &unit);
}

// The values the widget takes from the record: place, model, facing and life.
void InitWidgetFromData(Unit& unit, const TypeCode typeCode, const UnitInitData& record) {
    unit.typeRecord = typeCode;
    unit.PlacePosition(Vector2{record.x, record.y}, 1);
    if (!record.modelPath.empty()) unit.SetModelByPath(record.modelPath.c_str(), record.playerIndex);
    unit.facing = record.facing;
    unit.groundPoint = {record.x, record.y, record.z};
    const Real maxLife = record.maxLife > 0 ? record.maxLife : kRealZero;
    unit.life.Create(&unit, kRealZero, kRealZero, kRealZero, maxLife);
    unit.SetLife(record.life);
    ApplyWidgetValues(unit, record);
    unit.heightMark = kNoWidgetMark;
    unit.savedFlag = 0;
    unit.raisedSurfaceEntry = -1;
    unit.platformHeight = record.platformHeight != kUnsetReal ? record.platformHeight : kRealZero;
    SetFlag(unit.flags, 0x10, record.widgetFlag != 0 && record.widgetFlag != kUnsetInt);
}

// The values that follow the type: mana, flying height, movement, base values and speeds.
void InitTypeValues(Unit& unit, const TypeCode typeCode, const UnitInitData& record) {
    unit.mana.Create(&unit, kRealZero, kRealZero, kRealZero, record.maxMana);
    unit.mana.SetValue(record.initialMana);
    unit.valueMemberC.SetValue(kRealZero);
    unit.flyHeightMember.InitBounds(&record.minFlyHeight, &record.flyHeight);
    unit.flyHeightMember.SetValue(record.flyHeight);
    unit.flyHeightRamp.Create(&unit, record.flyHeight, kRealZero, record.minFlyHeight, kFlyHeightRampMaximum);
    unit.movementType = GetUnitTypeMoveType(typeCode);
    unit.baseValue = record.baseValue;
    unit.baseVector = record.baseVector;
    unit.animSpeedA = record.animSpeedA;
    unit.animSpeedB = record.animSpeedB;
}

// The abilities of the type's list: each code's implementation class, when one can be made.
void AddListedAbilities(Unit& unit, const TypeCode typeCode, const char* list) {
    if (list == nullptr) return;
    char word[kCodeWordSize];
    const char* cursor = list;
    while (platform::support::StrTokenize(&cursor, word, sizeof word, names::kCodeListSeparators) > 0) {
        const TypeCode code = CodeFromString(word);
        if (code == 0) continue;
        const AbilityDataRow row(code);
        const char* const implementation = row.GetString(object_data_names::kAbilityColumns[0]);
        if (implementation == nullptr || implementation[0] == '\0' || implementation[0] == '-' ||
            implementation[0] == '_')
            continue;
        const TypeCode classCode = CodeFromString(implementation);
        if (!GetUnitAbilitySetup().CanCreateById(classCode)) {
            char typeText[kTypeCodeTextSize];
            CodeToString(typeCode, typeText);
            LogMessageF(4, "unit type %s: ability %s has no class %s", typeText, word, implementation);
            continue;
        }
        Agent* const ability = MakeAbilityOfClass(classCode);
        if (ability == nullptr) continue;
        GetUnitAbilitySetup().SetUpFromDataRow(*ability, unit, code, classCode == Code("Atol"));
        GetUnitServices().AddAbilityAndNotify(unit, *ability);
    }
}

HeroInitRecord MakeHeroInitRecord(const TypeCode typeCode, const UnitInitData& record) {
    HeroInitRecord hero;
    hero.base = record.heroBase;
    hero.primaryAttribute = record.primaryAttribute;
    hero.gain = record.heroGain;
    if (Game* const game = GetGame()) hero.properNameChoice = game->ChooseHeroProperName(typeCode);
    hero.skillListText = record.heroAbilityListText;
    return hero;
}

// A neutral or rescuable owner's new unit is a source for the players the owner opens its
// sources to; a user's unit is kept apart from other users' units by the path grid, as after a
// change of owner.
void OpenResourceSources(Unit& unit) {
    const Player* const owner = GetOwnerPlayer(unit);
    if (owner == nullptr) return;
    if (OpensUnitsAsSources(*owner)) {
        for (int player = 0; player < kPlayerCount; ++player) {
            if (player != owner->Index() && (owner->SourceMask() & (1u << player)) != 0)
                SetResourceSource(unit, player, true);
        }
    } else if (owner->GetController() == Controller::kUser) {
        unit.position.SetOccupantFlag23(1);
    }
}

void AddDefaultAbilities(Unit& unit, const TypeCode typeCode, const UnitInitData& record) {
    const TypeUIRecord* const ui = GetTypeUIRecord(typeCode);
    if (TypeHasLevelList(ui, kBuilds))
        SetHandleField(unit.buildAbility,
                       AddDefaultAbility(unit, BuildAbilityOfRace(GetUnitTypeRace(typeCode))));
    if (TypeHasLevelList(ui, kTrains)) AddDefaultAbility(unit, Code("ATrn"));
    if (TypeHasLevelList(ui, kResearches)) AddDefaultAbility(unit, Code("ARes"));
    // A building that sells units sells them through "Asel", one that sells items through "Asei".
    if (TypeSellsKind(ui, true)) AddDefaultAbility(unit, Code("Asel"));
    if (TypeSellsKind(ui, false)) AddDefaultAbility(unit, Code("Asei"));
    if (TypeHasLevelList(ui, kUpgradesTo)) AddDefaultAbility(unit, Code("Aupg"));
    if (record.moveSpeed != 0.0f) {
        if (Agent* const move = MakeAbilityOfClass(Code("Amov"))) {
            GetUnitAbilitySetup().SetUpMove(*move, unit, record.moveSpeed);
            GetUnitServices().AddAbilityAndNotify(unit, *move);
            SetHandleField(unit.moveAbility, move);
        }
    }
    if (RecordHasWeapons(record)) {
        if (Agent* const attack = MakeAbilityOfClass(Code("Aatk"))) {
            GetUnitAbilitySetup().SetUpAttack(*attack, unit, MakeAttackWeaponBlocks(record));
            GetUnitServices().AddAbilityAndNotify(unit, *attack);
            SetHandleField(unit.attackAbility, attack);
        }
    }
    if (IsHeroTypeCode(typeCode)) {
        if (Agent* const hero = MakeAbilityOfClass(Code("AHer"))) {
            GetUnitAbilitySetup().SetUpHero(*hero, unit, MakeHeroInitRecord(typeCode, record));
            GetUnitServices().AddAbilityAndNotify(unit, *hero);
            SetHandleField(unit.heroAbility, hero);
        }
        AddDefaultAbility(unit, Code("AInv"));
    }
}

void AddStructureAbilities(Unit& unit, const TypeCode typeCode, const UnitInitData& record) {
    const bool building = TypeIsBuilding(typeCode);
    const std::int32_t race = GetUnitTypeRace(typeCode);
    if (building) TrackStructure(unit, 0);
    if (building || (unit.interfaceBits & 0x8) != 0) AddDefaultAbility(unit, StructureAbilityOfRace(race));
    if (race == kLastOwnRace && !building) AddDataRowAbility(unit, Code("Ault"));
    if (record.autoAbilityCode != 0) StartAbilityAutoOrder(unit, record.autoAbilityCode);
    // The structure's sleep listens for the night as it loads, and sleeps at once in the dark.
    if (GetUnitTypeGrantsACspAbility(typeCode) != 0 && building) AddDataRowAbility(unit, Code("ACsp"));
    if (building) AddDataRowAbility(unit, Code("Aalr"));
    SetFlag(unit.flags, kAgentFlagOnGroundCell, false);
}

}  // namespace

std::int32_t RegisterStructureSurface(Unit& unit) {
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    const Real ground = GetSharedGroundHeight(at.x, at.y);
    return GetWidgetPlacementSteps().AddRaisedSurface(unit, GetWidgetFootprintRect(unit),
                                                      ground + unit.platformHeight);
}

namespace {

// A structure stands a raised surface over its footprint when the game asks for it and its type
// gives a platform height; every structure hears of 0xD015E and its model is marked.
void RaiseStructureSurface(Unit& unit) {
    WidgetPlacementSteps& steps = GetWidgetPlacementSteps();
    // One left from an earlier placement goes first.
    if (unit.raisedSurfaceEntry != -1) {
        steps.RemoveRaisedSurface(unit, unit.raisedSurfaceEntry);
        unit.raisedSurfaceEntry = -1;
    }
    if ((unit.unitFlags & Unit::kFlagStructure) == 0) return;
    if (GetGameConstInt(names::kUnitConstantsSection, names::kStructurePlatformFlagKey) != 0 &&
        unit.platformHeight != kRealZero)
        unit.raisedSurfaceEntry = RegisterStructureSurface(unit);
    unit.AddListener(kStructureEvent, 0, &unit);
    if (ModelInstance* const model = unit.GetModel()) model->SetFlags(kStructureModelFlag, true);
}

// A unit of the kinds that the owner's "Ahrr" abilities count, unless it was made apart.
bool TrainsLikeAhrrNotices(const Unit& unit) {
    if ((unit.unitFlags & 0x2000000) != 0 || IsStructureUnderConstruction(unit)) return false;
    return (unit.unitFlags & (0x4000 | 0x8000)) != 0;
}

// The flags of structures and mines that depend on the owner.
void ApplyOwnerFlags(Unit& unit, const TypeCode typeCode) {
    // Classes below the mine ability ("Agld" of a gold mine) make a mine too.
    if (GetUnitServices().FindDerivedAbility(unit, Code("Agmb")) != nullptr) {
        unit.unitFlags |= Unit::kFlagMine;
        if (unit.ownerIndex >= kHostileNeutralOwner) unit.playerBits = kEveryPlayerBits;
    }
    const bool structure = (unit.unitFlags & Unit::kFlagStructure) != 0;
    if (structure && (unit.ownerIndex == kPassiveNeutralOwner || unit.ownerIndex == kHostileNeutralOwner)) {
        if ((unit.interfaceBits & 0x100) != 0 && unit.ownerIndex == kPassiveNeutralOwner)
            unit.unitFlags |= kUnitFlagPassive;
        unit.position.OccupantOpReset(0);
        unit.playerBits = kEveryPlayerBits;
    }
    if (structure && unit.ownerIndex == kPassiveNeutralOwner) {
        for (const TypeCode code : kUnitsOfTheNeutralLight) {
            if (typeCode == code) unit.unitFlags |= kUnitFlagPassive;
        }
    }
}

}  // namespace

Agent* MakeAbilityOfClass(const TypeCode code) {
    return FindAbilityClass(code) != nullptr ? CreateAbilityOfClass(code) : CreateAgentOfClass(code);
}

Agent* AddDefaultAbility(Unit& unit, const TypeCode code) {
    Agent* const ability = MakeAbilityOfClass(code);
    if (ability == nullptr) return nullptr;
    GetUnitAbilitySetup().SetUpForUnit(*ability, unit);
    GetUnitServices().AddAbilityAndNotify(unit, *ability);
    return ability;
}

Agent* AddDataRowAbility(Unit& unit, const TypeCode code) {
    Agent* const ability = MakeAbilityOfClass(code);
    if (ability == nullptr) return nullptr;
    GetUnitAbilitySetup().SetUpFromDataRow(*ability, unit, code, false);
    GetUnitServices().AddAbilityAndNotify(unit, *ability);
    return ability;
}

TypeCode BuildAbilityOfRace(const std::int32_t race) {
    switch (race) {
        case 1:
            return Code("AHbu");
        case 2:
            return Code("AEbu");
        case 3:
            return Code("AObu");
        case 4:
            return Code("AUbu");
        default:
            return Code("ABld");
    }
}

TypeCode StructureAbilityOfRace(const std::int32_t race) {
    switch (race) {
        case 2:
            return Code("Afio");
        case 3:
            return Code("Afiu");
        case 4:
            return Code("Afin");
        default:
            return Code("Afih");
    }
}

AttackWeaponBlocks MakeAttackWeaponBlocks(const UnitInitData& record) {
    AttackWeaponBlocks blocks;
    for (int w = 0; w < 2; ++w) {
        const UnitInitWeapon& in = record.weapons[w];
        AttackWeaponBlock& out = blocks[w];
        out.enabled = (record.weaponEnabledBits >> w) & 1u;
        out.targetFlagsA = in.targetFlagsA;
        out.targetFlagsB = in.targetFlagsB;
        out.areaMediumRadius = in.areaMediumRadius;
        out.areaSmallRadius = in.areaSmallRadius;
        out.areaMediumFactor = in.areaMediumFactor;
        out.areaSmallFactor = in.areaSmallFactor;
        out.spillDistance = in.spillDistance;
        out.acquisitionRange = record.acquisitionRange;
        out.weaponRange = in.weaponRange;
        out.missileSpeed = in.missileSpeed;
        out.weaponSharedValue = record.weaponSharedValue;
        out.spillRadius = in.spillRadius;
        out.weaponFactor = in.weaponFactor;
        out.areaFullRadius = in.areaFullRadius;
        out.damageDice = in.damageDice;
        out.damageSides = in.damageSides;
        out.damageBase = in.damageBase;
        out.weaponKind = in.weaponKind;
        out.weaponKindBits = in.weaponKindBits;
        out.attackType = in.attackType;
        out.spillCount = in.spillCount;
        out.cooldown = in.cooldown;
        out.damagePoint = in.damagePoint;
        out.backswing = in.backswing;
        out.minimumRange = record.minimumRange;
        out.damageLoss = in.damageLoss;
    }
    return blocks;
}

bool RecordHasWeapons(const UnitInitData& record) {
    return record.weapons[0].damageDice != 0 || record.weapons[1].damageDice != 0;
}

bool TypeSellsKind(const TypeUIRecord* ui, const bool units) {
    if (ui == nullptr) return false;
    const ItemTypeTable items(GetItemDataTable());
    for (const std::vector<TypeCode>& level : ui->levelCodes[kSells]) {
        for (const TypeCode code : level) {
            if (items.HasItemType(CodeChars(code).text) != units) return true;
        }
    }
    return false;
}

bool TypeHasLevelList(const TypeUIRecord* ui, const int kind) {
    if (ui == nullptr) return false;
    for (const std::vector<TypeCode>& level : ui->levelCodes[kind]) {
        if (!level.empty()) return true;
    }
    return false;
}

bool TypeIsBuilding(const TypeCode typeCode) {
    const TypeUIRecord* const ui = GetTypeUIRecord(typeCode);
    return ui != nullptr && ui->isBuilding != 0;
}

void ApplyLifeRegenKind(Unit& unit, const std::int32_t kind) {
    const bool day = GameDaySetWord() != 0;
    if (kind == 2) {
        AddDefaultAbility(unit, Code("Ablr"));
        return;
    }
    const bool regenerates = kind == 1 || (kind == 3 && day) || (kind == 4 && !day);
    SetFlag(unit.flags, kAgentFlagRegenerates, regenerates);
    const bool held = (unit.unitFlags & Unit::kFlagRefusesOrders) != 0 || (unit.flags & 0x80) != 0;
    unit.SetLifeRate((regenerates && !held ? unit.lifeRegenRate.Value() : kRealZero) +
                     UnitLifeRateShares(unit));
}

void ApplyTypeFlags(Unit& unit, const UnitInitData& record) {
    SetFlag(unit.unitFlags, kUnitFlagNoFleeB, (record.baseFlags & 0x1) == 0);
    SetFlag(unit.unitFlags, kUnitFlagNoFleeA, (record.baseFlags & 0x2) != 0);
    const std::int32_t race = GetUnitTypeRace(static_cast<TypeCode>(unit.typeRecord));
    SetFlag(unit.unitFlags, kUnitFlagNeutralCreature,
            race == kNeutralCreatureRace && unit.ownerIndex == kPassiveNeutralOwner);
}

// The type's first widget value (its turnRate column) is the widget's height-mark height, the
// value a destructable raises its mark by. No unit lays a height mark of its own, so for a unit
// the value only travels in its saved form, which peers and saved games compare.
void ApplyWidgetValues(Unit& unit, const UnitInitData& record) {
    unit.heightMarkHeight = record.widgetTurnRate != kUnsetReal ? record.widgetTurnRate : kRealZero;
    unit.widgetAngle = record.widgetAngle != kUnsetReal ? record.widgetAngle : kRealZero;
    unit.widgetByte =
        record.widgetByte != kUnsetInt ? static_cast<std::uint8_t>(record.widgetByte & 0xFF) : 0;
    unit.widgetInt = record.widgetInt != kUnsetInt ? record.widgetInt : 0;
}

void TrackStructure(Unit& unit, const std::int32_t leaves) {
    if (Game* const game = GetGame()) game->TrackStructure(unit.Handle(), leaves != 0);
}

void InitUnitFromType(Unit& unit, const TypeCode typeCode, const UnitInitData& record,
                      const std::int32_t /*placeArg1*/, const std::int32_t /*placeArg2*/) {
    unit.typeRecord = typeCode;
    unit.AddListener(kUnitTypeChangeEvent, 0, &unit);
    StandOnPathEngine(unit, typeCode, record);
    unit.position.BodyAndOccupantOp(0);
    const bool air =
        (GetUnitTypeMoveBlockFlags(typeCode) & 4) != 0 && (GetUnitTypeMovePlaceFlags(typeCode) & 4) != 0;
    if (air) unit.unitFlags |= kUnitFlagAir;
    const bool building = TypeIsBuilding(typeCode);
    if (building) unit.unitFlags |= Unit::kFlagStructure;
    if (GetUnitTypeLightSampleRadius(typeCode) > kWideLightRadius) unit.flags |= kAgentFlagWideLight;
    SetFlag(unit.statusWord, kStatusInterfaceFlag, GetUnitTypeInterfaceFlag(typeCode) != 0);
    unit.position.OccupantOpReset(!air && !building ? 1 : 0);
    unit.ownerIndex = record.ownerIndex;
    unit.interfaceBits = record.classificationBits;
    InitWidgetFromData(unit, typeCode, record);
    // Every unit may be selected; what keeps one out of a selection is its state (dead, hidden,
    // carried), which the selection rules test apart.
    unit.flags |= kAgentFlagSelectable;

    ApplyTypeFlags(unit, record);
    unit.orderLock = 0;
    unit.disableCount = {};
    unit.holdCounter = 0;
    ListenToOwnCodes(unit, typeCode);
    InitTypeValues(unit, typeCode, record);
    InitUnitSight(unit);
    unit.manaRegenRate.SetValue(GetUnitTypeManaRegen(typeCode));
    UpdateUnitPoolRegeneration(unit);
    unit.lifeRegenRate.SetValue(GetUnitTypeLifeRegen(typeCode));
    ApplyLifeRegenKind(unit, GetUnitTypeLifeRegenKind(typeCode));
    RefreshUnitLifeState(unit);

    unit.classBits = static_cast<std::uint32_t>(record.typeFlags);
    unit.armor.SetValue(record.armor);
    unit.armorType = record.armorType;
    unit.orderItem = {0xFFFFFFFFu, 0xFFFFFFFFu};
    ApplyTypeVisuals(unit, true, true);

    AddDefaultAbilities(unit, typeCode, record);
    AddListedAbilities(unit, typeCode, record.abilityListText);
    AddStructureAbilities(unit, typeCode, record);

    const TypeUIRecord* const ui = GetTypeUIRecord(typeCode);
    SetFlag(unit.statusWord, kStatusSampleGround, ui != nullptr && ui->elevationPoints > 1.0f);
    BindUnitModel(unit, record.moveSpeed);
    // The model is drawn at its type's scale (and what its abilities add) from the start.
    RefreshUnitScale(unit);
    OpenResourceSources(unit);
    // The standing tasks a unit runs whenever it has nothing else to do.
    CreateUnitTask(unit, kStandingTaskFirst);
    CreateUnitTask(unit, kStandingTaskSecond);
    RunUnitTasks(unit);
    RaiseStructureSurface(unit);
    ApplyOwnerFlags(unit, typeCode);
    UpdateUnitSeenMask(unit);
    UpdateUnitShareMaskCache(unit);
    if (TrainsLikeAhrrNotices(unit)) NotifySamePlayerAhrrAbilities(unit);
    UpdateUnitInWorldView(unit);
    // A unit made after its owner's research has that research's effects from the start.
    ApplyUpgradesToUnit(unit);
    unit.MovePosition(Vector2{record.x, record.y}, 1);
    AppendGameEvent(UnitMade{unit.Handle(), typeCode, unit.ownerIndex});
}

}  // namespace tessera
