#include "sim/units/types/unit_type_services.h"

#include <map>
#include <memory>
#include <string>

#include "base/game_context.h"
#include "base/table_file.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/data_field_index.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/types/unit_type_interface.h"
#include "sim/units/visuals/model_tag_words.h"

namespace tessera {
namespace {

struct UnitTypeData {
    std::unique_ptr<DataFieldIndex> index;
    std::unique_ptr<DataTableRef> upgrades;
    // Until the game's text registry exists, registered texts are only kept.
    std::map<TypeCode, std::string> texts;
};

UnitTypeData& Data() {
    static UnitTypeData data;
    return data;
}

}  // namespace

DataFieldIndex* GetUnitDataFieldIndex() {
    std::unique_ptr<DataFieldIndex>& index = Data().index;
    if (!index) {
        index = std::make_unique<DataFieldIndex>();
        index->Load();
        LoadUnitTypeInterfaceRecords(*index);
    }
    return index.get();
}

DataTableRef* GetUpgradeDataTable() {
    std::unique_ptr<DataTableRef>& upgrades = Data().upgrades;
    if (!upgrades) {
        upgrades = std::make_unique<DataTableRef>(LoadDataTableFile(object_data_names::kUpgradeFile, false));
        // Peers compare the table's checksum with the other entries of the context.
        SetContextEntry(kContextUpgradeData, upgrades.get());
    }
    return upgrades.get();
}

void ReleaseUnitDataFieldIndex() {
    ClearUnitTypeCache();
    Data().index.reset();
}

void ReleaseUpgradeDataTable() {
    if (Data().upgrades != nullptr && GetContextEntry(kContextUpgradeData) == Data().upgrades.get())
        SetContextEntry(kContextUpgradeData, nullptr);
    Data().upgrades.reset();
}

void ReleaseUnitTypeData() {
    // The records were read through the index, and the presentation records were filled from it
    // and from the profiles: all go, so the next map reads its own data. The ability rows that name
    // the listed abilities' classes are read again with them.
    ClearUnitTypeCache();
    DestroyTypeUIRecords();
    ReleaseAbilityData();
    if (Data().upgrades != nullptr && GetContextEntry(kContextUpgradeData) == Data().upgrades.get())
        SetContextEntry(kContextUpgradeData, nullptr);
    Data() = UnitTypeData{};
    ReleaseAttachTagNameTable();
    ReleaseExtendedTagNameTable();
    ReleaseAnimSequenceNameTable();
}

const char* GetRegisteredTypeText(const TypeCode code) {
    const auto found = Data().texts.find(code);
    return found != Data().texts.end() ? found->second.c_str() : "";
}

void FillUnitTypeServices(ObjectDataServiceParts& services) {
    services.getUnitDataFieldIndex = GetUnitDataFieldIndex;
    services.getUpgradeDataTable = GetUpgradeDataTable;
    services.makePathingFootprint = MakeUnitPathingFootprint;
    services.attachmentTag = [](const char* name, const bool extended) {
        return extended ? LookupExtendedTag(name) : LookupAttachTag(name);
    };
    services.registerTypeText = [](const TypeCode code, const char* text) {
        Data().texts[code] = text != nullptr ? text : "";
    };
}

}  // namespace tessera
