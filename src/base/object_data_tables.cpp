#include "base/object_data_tables.h"

#include <array>
#include <utility>

namespace tessera {
namespace {

struct Tables {
    ObjectDataTableFactory factory;
    std::array<std::unique_ptr<ObjectDataTableInterface>, kObjectDataTableCount> tables;
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

}  // namespace

void SetObjectDataTableFactory(ObjectDataTableFactory factory) {
    GetTables().factory = std::move(factory);
}

bool HasObjectDataTableFactory() {
    return static_cast<bool>(GetTables().factory);
}

ObjectDataTableInterface* GetObjectDataTable(const ObjectDataTableKind kind) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= kObjectDataTableCount) return nullptr;
    Tables& t = GetTables();
    std::unique_ptr<ObjectDataTableInterface>& table = t.tables[index];
    if (!table && t.factory) table = t.factory(kind);
    return table.get();
}

void ReleaseObjectDataTables() {
    for (std::unique_ptr<ObjectDataTableInterface>& table : GetTables().tables) table.reset();
}

}  // namespace tessera
