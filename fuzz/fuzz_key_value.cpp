// Key/value files: parse arbitrary bytes, walk and read back everything the store holds, then
// save the store as text, parse that again and check that it holds the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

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

// Every value of every key of `a` is in `b` at the same index, and `b` has no more of them.
struct Compare {
    const tessera::KeyValueStore* a;
    const tessera::KeyValueStore* b;
    const char* section;
    bool readsBack;  // false when a value is of a kind the saved form does not keep
};

void CheckSavable(const char* key, const char*, void* user) {
    auto& c = *static_cast<Compare*>(user);
    const int count = c.a->GetValueCount(c.section, key);
    for (int i = 0; i < count; ++i) {
        const char* const value = c.a->FindValue(c.section, key, i);
        // Values are not escaped: these kinds are written as they stand and read back otherwise.
        if (value[0] == '"' || (std::strchr(value, '"') != nullptr && std::strchr(value, ',') != nullptr)) {
            c.readsBack = false;
        }
    }
}

void SectionSavable(const char* section, void* user) {
    auto& c = *static_cast<Compare*>(user);
    Compare inner{c.a, c.b, section, true};
    c.a->ForEachKey(section, CheckSavable, &inner);
    c.readsBack = c.readsBack && inner.readsBack;
}

void CompareKey(const char* key, const char*, void* user) {
    const auto& c = *static_cast<Compare*>(user);
    const int count = c.a->GetValueCount(c.section, key);
    if (c.b->GetValueCount(c.section, key) != count) std::abort();
    for (int i = 0; i < count; ++i) {
        const char* const left = c.a->FindValue(c.section, key, i);
        const char* const right = c.b->FindValue(c.section, key, i);
        if (right == nullptr || std::strcmp(left, right) != 0) std::abort();
    }
}

void CompareSection(const char* section, void* user) {
    const auto& c = *static_cast<Compare*>(user);
    if (!c.b->HasSection(section)) std::abort();
    Compare inner{c.a, c.b, section, true};
    c.a->ForEachKey(section, CompareKey, &inner);
}

void CheckSaveAndParseAgain(const tessera::KeyValueStore& store) {
    std::string text;
    if (!store.SaveText(text)) return;  // refused: a piece would not read back
    Compare savable{&store, nullptr, nullptr, true};
    store.ForEachSection(SectionSavable, &savable);
    if (!savable.readsBack) return;
    const auto again = tessera::CreateKeyValueStore();
    again->Parse(text.data(), text.size());
    Compare forward{&store, again.Get(), nullptr, true};
    store.ForEachSection(CompareSection, &forward);
    Compare backward{again.Get(), &store, nullptr, true};
    again->ForEachSection(CompareSection, &backward);
    // The saved form is stable: saving what was read back gives the same text.
    std::string second;
    if (!again->SaveText(second) || second != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto store = tessera::CreateKeyValueStore();
    store->Parse(reinterpret_cast<const char*>(data), size);
    Walk walk{store.Get(), nullptr};
    store->ForEachSection(VisitSection, &walk);
    CheckSaveAndParseAgain(*store);
    // A replacement and a second parse add to a store that already holds the same names.
    store->SetText("a", "b", "c");
    store->Parse(reinterpret_cast<const char*>(data), size);
    store->ForEachSection(VisitSection, &walk);
    return 0;
}
