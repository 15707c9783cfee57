// Key/value files: parse arbitrary bytes, then walk and read back everything the store holds.
#include <cstddef>
#include <cstdint>

#include "base/key_value_file.h"

namespace {

struct Walk {
    const tessera::KeyValueStore* store;
    const char* section;
};

void VisitKey(const char* key, const char*, void* user) {
    const auto& walk = *static_cast<Walk*>(user);
    const tessera::KeyValueStore& store = *walk.store;
    const int count = store.GetValueCount(walk.section, key);
    for (int i = 0; i <= count; ++i) {
        std::int32_t value = 0;
        std::int64_t wide = 0;
        float real = 0;
        bool flag = false;
        char text[8];
        store.GetInt(walk.section, key, value, i);
        store.GetInt64(walk.section, key, wide, i);
        store.GetReal(walk.section, key, real, i);
        store.GetBool(walk.section, key, flag, i);
        store.GetText(walk.section, key, text, sizeof(text), i);
    }
    store.FindValueIndex(walk.section, key, "x");
}

void VisitSection(const char* section, void* user) {
    Walk walk{static_cast<Walk*>(user)->store, section};
    walk.store->ForEachKey(section, VisitKey, &walk);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto store = tessera::CreateKeyValueStore();
    store->Parse(reinterpret_cast<const char*>(data), size);
    Walk walk{store.Get(), nullptr};
    store->ForEachSection(VisitSection, &walk);
    // A replacement and a second parse add to a store that already holds the same names.
    store->SetText("a", "b", "c");
    store->Parse(reinterpret_cast<const char*>(data), size);
    store->ForEachSection(VisitSection, &walk);
    return 0;
}
