#include "sim/abilities/base/game_modules.h"

#include "base/step_trace.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/map_object_data.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/item_data_index.h"
#include "sim/units/destructable.h"
#include "sim/units/destructable_types.h"
#include "sim/units/model_tag_words.h"
#include "sim/units/unit.h"
#include "sim/units/unit_creation.h"
#include "sim/units/unit_search.h"
#include "sim/units/unit_type_services.h"
#include "sim/units/widget_search.h"

namespace tessera {
namespace {

GameModuleHooks& Hooks() {
    static GameModuleHooks hooks;
    return hooks;
}

void Run(const char* const name, void (*const step)()) {
    TraceStep(name);
    if (step != nullptr) step();
}

}  // namespace

void SetGameModuleHooks(const GameModuleHooks& hooks) {
    Hooks() = hooks;
}

void GameModulesInit() {
    TraceStep("GameModulesInit");
    // The damage rules keep nothing between games.
    TraceStep("DamageRulesStart");
    Run("GetAbilityDataRef", [] { GetAbilityDataRef(); });
    Run("GetUpgradeDataTable", [] { GetUpgradeDataTable(); });
    Run("WidgetSearchStart", PrepareWidgetSearchPool);
    // The unit search makes its records on its first search.
    TraceStep("UnitSearchStart");
}

void GameModulesRelease() {
    TraceStep("GameModulesRelease");
    Run("WidgetSearchRelease", [] { ReleaseWidgetSearchPool(); });
    Run("UnitSearchRelease", [] { ReleaseUnitSearchPool(); });
    Run("DestructableModuleRelease", DestructableModuleRelease);
    Run("WidgetSearchFinalRelease", Hooks().widgetSearchFinalRelease);
    Run("ReleaseNameTables", [] {
        ReleaseAttachTagNameTable();
        ReleaseExtendedTagNameTable();
        ReleaseAnimSequenceNameTable();
    });
    Run("DestroyMapObjectData", DestroyMapObjectData);
    GameDataCachesRelease();
    Run("ReleaseUpgradeDataTable", ReleaseUpgradeDataTable);
    Run("ReleaseAbilityData", ReleaseAbilityData);
    TraceStep("DamageRulesStop");
}

void GameDataCachesCreate() {
    TraceStep("GameDataCachesCreate");
    Run("DestructableRecordCacheCreate", [] { GetDestructableTypeTable(); });
    Run("GetUnitDataFieldIndex", [] { GetUnitDataFieldIndex(); });
    Run("GetItemDataIndex", [] { GetItemDataIndex(); });
}

Unit* CreateUnitAndAnimate(const TypeCode type, const std::int32_t player, Real x, Real y, Real facing) {
    // 0x502: counted apart from production, with the supply the type uses and provides.
    constexpr std::uint32_t kOptions = kCreateCountUnfinished | kCreateUseSupply | kCreateProvideSupply;
    Unit* const unit = CreateUnit(player, type, x, y, facing, kOptions, 1, -1);
    if (unit != nullptr) unit->AnimationKindFirst(4, 0, 0);
    return unit;
}

void GameDataCachesRelease() {
    TraceStep("GameDataCachesRelease");
    Run("DestructableRecordCacheRelease", ReleaseDestructableTypeTable);
    Run("ReleaseUnitDataFieldIndex", ReleaseUnitDataFieldIndex);
    Run("ReleaseItemDataIndex", ReleaseItemDataIndex);
    Run("DestroyTypeUIRecords", DestroyTypeUIRecords);
}

}  // namespace tessera
