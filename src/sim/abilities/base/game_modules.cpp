#include "sim/abilities/base/game_modules.h"

#include <algorithm>
#include <vector>

#include "base/step_trace.h"
#include "game/game.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_target_words_check.h"
#include "sim/abilities/base/buff_bmdr.h"
#include "sim/abilities/base/item_data_index.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/visuals/model_tag_words.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/destructable_types.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

// The class of the abilities that run timed jobs (its code lives with the class, above this
// folder).
constexpr TypeCode kBuildAbilityCode = CodeFromString("ABbs");

// A new game's placed destructables become the game's.
class PlacedDestructablesStart final : public PlacedObjectsGameStart {
  public:
    void Start() override { StartDestructables(); }
};

void Run(const char* const name, void (*const step)()) {
    TraceStep(name);
    if (step != nullptr) step();
}

// The live agents of the class and its subclasses in handle order (the class walk goes class by
// class); each is resolved again before its step, so one removed meanwhile is skipped.
template <typename Step>
void VisitClassInHandleOrder(const TypeCode code, Step&& step) {
    std::vector<ObjectHandle> handles;
    ForEachAgentOfType(
        code,
        [](Agent* agent, void* out) {
            static_cast<std::vector<ObjectHandle>*>(out)->push_back(agent->Handle());
            return 1;
        },
        &handles, true);
    std::sort(handles.begin(), handles.end());
    for (const ObjectHandle handle : handles) {
        if (Agent* const agent = ResolveHandle(handle)) step(*agent);
    }
}

}  // namespace

void GameModulesInit() {
    TraceStep("GameModulesInit");
    // The damage rules keep nothing between games.
    TraceStep("DamageRulesStart");
    Run("GetAbilityDataRef", [] {
        if (DataTableRef* const abilities = GetAbilityDataRef())
            ReportUnknownTargetWords(*abilities, object_data_names::kAbilityDataFile);
    });
    Run("GetUpgradeDataTable", [] { GetUpgradeDataTable(); });
    // Peers compare the context's tables: made on its first use, the destructable table would be
    // there only in a program that has made a destructable, and a saved game makes none.
    Run("DestructableTypeTableStart", [] { GetDestructableTypeTable(); });
    Run("WidgetSearchStart", PrepareWidgetSearchPool);
    // The unit search makes its records on its first search.
    TraceStep("UnitSearchStart");
}

void GameModulesRelease() {
    TraceStep("GameModulesRelease");
    Run("WidgetSearchRelease", [] { ReleaseWidgetSearchPool(); });
    Run("UnitSearchRelease", [] { ReleaseUnitSearchPool(); });
    Run("DestructableModuleRelease", DestructableModuleRelease);
    // The widget search keeps one pool, which its release above has freed whole.
    TraceStep("WidgetSearchFinalRelease");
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

void VisitBuildAbilities() {
    VisitClassInHandleOrder(kBuildAbilityCode, [](Agent& agent) {
        if (auto* const ability = dynamic_cast<Ability*>(&agent)) ability->RefreshBuildState();
    });
}

void VisitBMDRBuffs() {
    const bool settingOn = IsGameSettingSet(kSettingNoEnergyCost);
    VisitClassInHandleOrder(BuffBMDR::kTypeCode,
                            [settingOn](Agent& agent) { BuffBMDR::ApplySetting(agent, settingOn); });
}

void VisitAAspAbilities() {
    VisitClassInHandleOrder(AbilityAAsp::kTypeCode, [](Agent& agent) {
        if (auto* const spell = dynamic_cast<AbilityAAsp*>(&agent)) spell->ShortenCooldown();
    });
}

PlacedObjectsGameStart& PlacedDestructablesGameStart() {
    static PlacedDestructablesStart start;
    return start;
}

void GameDataCachesRelease() {
    TraceStep("GameDataCachesRelease");
    Run("DestructableRecordCacheRelease", ReleaseDestructableTypeTable);
    Run("ReleaseUnitDataFieldIndex", ReleaseUnitDataFieldIndex);
    Run("ReleaseItemDataIndex", ReleaseItemDataIndex);
    Run("DestroyTypeUIRecords", DestroyTypeUIRecords);
}

}  // namespace tessera
