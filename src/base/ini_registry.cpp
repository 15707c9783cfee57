/*
 * Copies the listed sections of a key/value file into nested hash tables, then answers lookups
 * from those copies. Load reads the file into a temporary store, checks that it lists something,
 * and only then empties the registry and fills it one section at a time. Lookups try the chosen
 * section and then the default one. The current section is kept as a name, not a node, so it is
 * looked up afresh each time and stays usable over a reload.
 */
#include "base/ini_registry.h"

#include <string>

#include "base/hash_table.h"
#include "base/key_value_file.h"
#include "platform/support/text.h"

namespace tessera {

namespace {

constexpr std::size_t kListValueSize = 256;

}  // namespace

struct IniSectionNode::Keys {
    std::string name;
    HashTable<NoCaseTextKey, std::string> table{"IniKeyNode"};
};

struct IniRegistry::Sections {
    // Keyed by each node's own name; a later node of a name shadows an earlier one.
    HashTable<NoCaseTextRefKey, std::unique_ptr<IniSectionNode>> table{"IniSectionNode"};
};

IniSectionNode::IniSectionNode(const char* name) : keys_(std::make_unique<Keys>()) {
    keys_->name = name;
}

// Defined here because Keys is complete only in this file, and unique_ptr needs the whole type to
// delete it.
IniSectionNode::~IniSectionNode() = default;

const char* IniSectionNode::Name() const {
    return keys_->name.c_str();
}

const char* IniSectionNode::Find(const char* key) const {
    if (key == nullptr) return nullptr;
    const auto* const node = keys_->table.Find(key);
    return node != nullptr ? node->value.c_str() : nullptr;
}

std::size_t IniSectionNode::KeyCount() const {
    return keys_->table.Count();
}

IniRegistry::IniRegistry() : sections_(std::make_unique<Sections>()) {}

IniRegistry::~IniRegistry() = default;

bool IniRegistry::Load(const char* fileName) {
    const auto store = CreateKeyValueStore();
    if (!store->Load(fileName, false)) return false;
    // Checked before RemoveAll, so a file that lists nothing leaves the old content in place.
    const int count = store->GetValueCount(kIniIndexSection, kIniListKey);
    if (count == 0) return false;

    RemoveAll();
    const auto copySection = [&](const char* name) {
        auto section = std::unique_ptr<IniSectionNode>(new IniSectionNode(name));
        // Taken before the move: the node's name serves as the key and its address as the
        // callback's user pointer, while section gives up ownership in the same call.
        IniSectionNode* const node = section.get();
        if (sections_->table.Insert(node->Name(), std::move(section)) == nullptr) return;
        // Only the first value of each key: a list a,b leaves a.
        store->ForEachKey(
            name,
            [](const char* key, const char* value, void* user) {
                static_cast<IniSectionNode*>(user)->keys_->table.Insert(key, value != nullptr ? value : "");
            },
            node);
    };
    for (int i = 0; i < count; ++i) {
        char name[kListValueSize];
        store->GetText(kIniIndexSection, kIniListKey, name, sizeof(name), i);
        copySection(name);
    }
    // Runs even when the file has no such section, which then gives an empty one.
    copySection(kIniDefaultSection);
    return true;
}

const IniSectionNode* IniRegistry::FindSection(const char* name) const {
    if (name == nullptr) return nullptr;
    const auto* const node = sections_->table.Find(name);
    return node != nullptr ? node->value.get() : nullptr;
}

const char* IniRegistry::Lookup(const char* key, const char* section) const {
    if (key == nullptr) return nullptr;
    if (const IniSectionNode* const node = FindSection(section != nullptr ? section : current_)) {
        // An empty text is still a value and stops the search; only a key the section lacks goes
        // on to the default.
        if (const char* const value = node->Find(key)) return value;
    }
    const IniSectionNode* const fallback = FindSection(kIniDefaultSection);
    return fallback != nullptr ? fallback->Find(key) : nullptr;
}

const char* IniRegistry::LookupInCategory(const char* key, const int category) const {
    if (category >= 1 && category <= kIniCategoryCount) {
        return Lookup(key, kIniCategorySections[category - 1]);
    }
    // Lookup with a null section would ask the current section first, so other categories go to
    // the default directly.
    if (key == nullptr) return nullptr;
    const IniSectionNode* const fallback = FindSection(kIniDefaultSection);
    return fallback != nullptr ? fallback->Find(key) : nullptr;
}

int IniRegistry::LookupInt(const char* key) const {
    const char* const value = Lookup(key, nullptr);
    return value != nullptr ? platform::support::TextToInt(value) : 0;
}

bool IniRegistry::SetCurrentSection(const char* name) {
    if (FindSection(name) == nullptr) return false;
    current_ = name;
    return true;
}

const IniSectionNode* IniRegistry::GetCurrentSection() const {
    return FindSection(current_);
}

void IniRegistry::RemoveAll() {
    // current_ stays set; texts and nodes handed out earlier die with their sections.
    sections_->table.RemoveAll();
}

std::size_t IniRegistry::SectionCount() const {
    return sections_->table.Count();
}

namespace {

std::unique_ptr<IniRegistry>& RegistrySlot() {
    static std::unique_ptr<IniRegistry> registry;
    return registry;
}

}  // namespace

IniRegistry& GetIniRegistry() {
    auto& slot = RegistrySlot();
    if (!slot) slot = std::make_unique<IniRegistry>();
    return *slot;
}

void DestroyIniRegistry() {
    RegistrySlot().reset();
}

}  // namespace tessera
