// Object data change files: arbitrary bytes read into a change store. A refused file leaves the
// store empty; an accepted one is read through every lookup and written again, and the written
// bytes must read back into the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/object_data_tables.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_mod_store.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"

namespace {

using namespace tessera;

void ReadEverything(ObjectModStore& store) {
    char text[kFieldTextSize];
    for (int list = 0; list < 2; ++list) {
        const int count = list == 0 ? store.GetChangedCount() : store.GetCustomCount();
        for (int i = 0; i < count; ++i) {
            const ModifiedObject& object = list == 0 ? store.GetChangedObject(i) : store.GetCustomObject(i);
            const TypeCode code = list == 0 ? object.baseCode : object.newCode;
            for (const std::unique_ptr<FieldMod>& record : object.mods) {
                store.GetIntField(code, record->fieldCode);
                store.GetFloatField(code, record->fieldCode);
                store.GetRealField(code, record->fieldCode);
                store.GetStringField(code, record->fieldCode, text, sizeof text);
                store.GetStringPtr(code, record->fieldCode);
            }
            const CodeChars chars(code);
            store.GetValueCountByKey(chars.c_str(), "Name");
            store.HasModByColumn(chars.c_str(), "level", 1);
            store.GetBaseCode(code);
        }
    }
    store.NextFreeNumber();
    store.CountCustom(6);
    store.GetChecksum();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        // No data archive is open: every table is empty, which the store must cope with.
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        InstallObjectDataTables();
        return true;
    }();
    (void)ready;

    ObjectModStore store;
    if (!store.ReadFile(data, size)) {
        if (store.GetChangedCount() != 0 || store.GetCustomCount() != 0) std::abort();
        return 0;
    }
    ReadEverything(store);
    platform::objects::MemoryStream written;
    if (!store.WriteStream(written)) std::abort();
    ObjectModStore again;
    if (!again.ReadFile(written.Data(), written.Length())) std::abort();
    platform::objects::MemoryStream rewritten;
    again.WriteStream(rewritten);
    if (rewritten.Length() != written.Length() ||
        std::memcmp(rewritten.Data(), written.Data(), written.Length()) != 0) {
        std::abort();
    }
    if (again.GetChecksum() != store.GetChecksum()) std::abort();
    return 0;
}
