/*
 * Keeps one lazily made table per kind in a shared array, which the getter fills slot by slot and
 * the release empties.
 */
#include "base/object_data_tables.h"

#include <array>
#include <utility>

namespace tessera {
namespace {

struct Tables {
    std::array<std::unique_ptr<ObjectDataTableInterface>, kObjectDataTableCount> tables;
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

}  // namespace

ObjectDataTableInterface* GetObjectDataTable(
    const ObjectDataTableKind kind,
    std::unique_ptr<ObjectDataTableInterface> (*const makeWithoutPort)(ObjectDataTableKind)) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= kObjectDataTableCount) return nullptr;
    Tables& t = GetTables();
    std::unique_ptr<ObjectDataTableInterface>& table = t.tables[index];
    if (!table) {
        // An installed port has the only say: when it makes null, makeWithoutPort is not tried,
        // and the empty slot makes the next call ask again.
        if (!ObjectDataTablePort::IsDefault()) {
            table = ObjectDataTablePort::Get().Make(kind);
        } else if (makeWithoutPort != nullptr) {
            table = makeWithoutPort(kind);
        }
    }
    return table.get();
}

void ReleaseObjectDataTables() {
    for (std::unique_ptr<ObjectDataTableInterface>& table : GetTables().tables) table.reset();
}

}  // namespace tessera
