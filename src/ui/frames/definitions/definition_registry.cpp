/*
 * Keeps one process-wide registry of strings, definitions and two creator tables behind free
 * functions. Loading empties the strings, definitions and layer tables, then passes the first two
 * to the loader that takes explicit tables. Creators are left alone by a load, so they need
 * registering only once unless the whole registry is cleared. The text pass takes two calls over
 * the same definitions: one collects the keys, the other applies a table of replacements.
 */
#include "ui/frames/definitions/definition_registry.h"

#include <cstdio>

#include "base/hash_table.h"
#include "platform/support/text.h"
#include "ui/frames/definitions/default_error_sink.h"
#include "ui/frames/definitions/definition_files.h"
#include "ui/frames/definitions/definition_layers.h"
#include "ui/frames/definitions/definition_tables.h"

namespace tessera {
namespace {

struct CreatorEntry {
    FrameCreator creator = nullptr;
    std::uint32_t value = 0;
};
using CreatorTable = TextHashTable<CreatorEntry>;

struct Registry {
    DefinitionStringTable strings;
    DefinitionTable definitions;
    CreatorTable frameCreators{"FrameCreatorTable", ChainOrder::kAppend};
    CreatorTable objectCreators{"ObjectCreatorTable", ChainOrder::kAppend};
};

Registry& TheRegistry() {
    // Built on the first call, so code running during static initialisation can already register
    // creators. Clearing empties the tables in place, so references to them stay good across
    // reloads.
    static Registry registry;
    return registry;
}

// Stops at the first name the table cannot insert; the records before it stay registered although
// the result is false.
bool Register(CreatorTable& table, const CreatorRecord* const records, const int count) {
    if (records == nullptr || count <= 0) return false;
    for (int i = 0; i < count; ++i) {
        const char* const name = records[i].name != nullptr ? records[i].name : "";
        auto* node = table.Find(name);
        // An existing node is reused and overwritten: after {"A", f, 1} and then {"A", g, 2}, a
        // lookup of "A" gives g and 2.
        if (node == nullptr) node = table.Insert(name);
        if (node == nullptr) return false;
        node->value = CreatorEntry{records[i].creator, records[i].value};
    }
    return true;
}

// Leaves *value alone on a miss. A null name looks up the empty name, the key under which Register
// files a null name.
FrameCreator Find(const CreatorTable& table, const char* const name, std::uint32_t* const value) {
    const auto* const node = table.Find(name != nullptr ? name : "");
    if (node == nullptr) return nullptr;
    if (value != nullptr) *value = node->value.value;
    return node->value.creator;
}

}  // namespace

// The files define the named layers and styles again: without emptying their tables a reload
// would refuse each one as registered twice and lose the rest of its file.
bool LoadDefinitionFiles(const char* const listFile, DefinitionErrorSink* sink) {
    Registry& registry = TheRegistry();
    registry.strings.Clear();
    registry.definitions.Clear();
    ClearLayerTables();
    return LoadDefinitionFiles(listFile, &registry.strings, &registry.definitions,
                               sink != nullptr ? sink : &DefaultDefinitionErrorSink());
}

void ClearDefinitionRegistry() {
    Registry& registry = TheRegistry();
    registry.strings.Clear();
    registry.definitions.Clear();
    registry.frameCreators.RemoveAll();
    registry.objectCreators.RemoveAll();
    ClearDefinitionStores();
}

bool RegisterFrameCreators(const CreatorRecord* const records, const int count) {
    return Register(TheRegistry().frameCreators, records, count);
}
bool RegisterObjectCreators(const CreatorRecord* const records, const int count) {
    return Register(TheRegistry().objectCreators, records, count);
}

// The type index takes no part in the lookup; the name alone decides.
FrameCreator FindFrameCreator(const char* const definitionName, int, std::uint32_t* const value) {
    return Find(TheRegistry().frameCreators, definitionName, value);
}
FrameCreator FindObjectCreator(const char* const definitionName, int, std::uint32_t* const value) {
    return Find(TheRegistry().objectCreators, definitionName, value);
}

void DefinitionFileNames::Resolve(const char* /*definitionName*/, const char* const fileName, char* const out,
                                  const std::size_t size) const {
    // A longer name is cut to size - 1 characters. With size 0 nothing is written.
    if (size > 0) std::snprintf(out, size, "%s", fileName != nullptr ? fileName : "");
}

int GetDefinitionString(const char* const name, char* const buffer, const std::size_t size) {
    if (name == nullptr || name[0] == '\0' || buffer == nullptr || size == 0) return 0;
    // Emptied before the lookup, so a miss leaves no stale text; name must therefore not point
    // into buffer.
    buffer[0] = '\0';
    const DefinitionString* const entry = TheRegistry().strings.Find(name);
    // An entry with an empty value counts as missing and gives 0.
    if (entry == nullptr || entry->value.empty()) return 0;
    platform::support::StrCopy(buffer, entry->value.c_str(), size);
    return 1;
}

DefinitionBase* FindDefinition(const char* const name) {
    return TheRegistry().definitions.Find(name);
}

std::vector<std::string> CollectDefinitionStringKeys() {
    std::vector<std::string> keys;
    for (const auto* const node : TheRegistry().definitions.Entries()) {
        // The IsFrame test is what makes the static_cast valid; other definitions hold no part in
        // the text pass.
        if (node->value->IsFrame()) static_cast<const FrameDefinition&>(*node->value).CollectStringKeys(keys);
    }
    return keys;
}

void ApplyDefinitionStringTable(const StringKeyTable& table) {
    for (auto* const node : TheRegistry().definitions.Entries()) {
        if (node->value->IsFrame()) static_cast<FrameDefinition&>(*node->value).ApplyStringTable(table);
    }
}

DefinitionStringTable& RegistryStrings() {
    return TheRegistry().strings;
}
DefinitionTable& RegistryDefinitions() {
    return TheRegistry().definitions;
}

}  // namespace tessera
