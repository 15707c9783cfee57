#include "base/key_value_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/hash_table.h"
#include "base/real_text.h"
#include "platform/objects/system_services.h"
#include "platform/support/files.h"
#include "platform/support/text.h"

namespace tessera {

namespace support = platform::support;

namespace {

constexpr std::size_t kMinPoolBlock = 4096;
constexpr std::size_t kFileNameSize = 260;
constexpr std::size_t kNumberTextSize = 256;

// Texts of one store live in blocks, each counting the texts that use it. A block whose count
// drops to zero is emptied and refilled first, so replacing values does not grow the store.
class TextPool {
  public:
    // The copy of text (or, with share, text itself when it already lies in a block).
    const char* Store(const char* text, const bool share) {
        if (share) {
            if (Block* const block = BlockOf(text)) {
                ++block->refs;
                return text;
            }
        }
        const std::size_t needed = std::strlen(text) + 1;
        if (blocks_.empty() || blocks_.front()->Free() < needed) {
            AddFront(std::max(kMinPoolBlock, needed));
        }
        Block& block = *blocks_.front();
        char* const copy = block.bytes.get() + block.used;
        std::memcpy(copy, text, needed);
        block.used += needed;
        ++block.refs;
        return copy;
    }

    // A block of exactly size bytes, marked full, at the front; the caller fills it.
    char* AddFullBlock(const std::size_t size) {
        Block& block = AddFront(size);
        block.used = size;
        return block.bytes.get();
    }

    void Release(const char* text) {
        const auto it = std::find_if(blocks_.begin(), blocks_.end(),
                                     [text](const auto& block) { return block->Holds(text); });
        if (it == blocks_.end() || (*it)->refs == 0) return;
        if (--(*it)->refs != 0) return;
        (*it)->used = 0;
        std::rotate(blocks_.begin(), it, it + 1);
    }

    std::size_t Capacity() const {
        std::size_t total = 0;
        for (const auto& block : blocks_) total += block->capacity;
        return total;
    }

  private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
        std::uint32_t refs = 0;
        std::size_t Free() const { return capacity - used; }
        // Within the filled part: a released block's old texts are not live any more.
        bool Holds(const char* text) const {
            const auto address = reinterpret_cast<std::uintptr_t>(text);
            const auto start = reinterpret_cast<std::uintptr_t>(bytes.get());
            return address >= start && address < start + used;
        }
    };

    Block& AddFront(const std::size_t size) {
        auto block = std::make_unique<Block>();
        block->bytes = std::make_unique<char[]>(size);
        block->capacity = size;
        blocks_.insert(blocks_.begin(), std::move(block));
        return *blocks_.front();
    }

    Block* BlockOf(const char* text) {
        for (const auto& block : blocks_) {
            if (block->Holds(text)) return block.get();
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<Block>> blocks_;
};

// The first few values live in the entry (most keys have one, lists rarely more than four);
// only longer lists take an array of their own.
struct KeyEntry {
    static constexpr std::size_t kInline = 4;

    const char* values[kInline] = {};
    std::size_t count = 0;
    std::vector<const char*> more;

    std::size_t Count() const { return count; }
    const char* First() const { return values[0]; }
    const char* At(const std::size_t index) const {
        return index < kInline ? values[index] : more[index - kInline];
    }
    void Append(const char* value) {
        if (count < kInline) {
            values[count] = value;
        } else {
            more.push_back(value);
        }
        ++count;
    }
    void Clear() {
        std::fill(std::begin(values), std::end(values), nullptr);
        more.clear();
        count = 0;
    }
};

using KeyTable = HashTable<NoCaseTextRefKey, KeyEntry>;

struct Section {
    KeyTable keys;
};

using SectionTable = HashTable<NoCaseTextRefKey, Section>;

bool IsLineEnd(const char c) {
    return c == '\r' || c == '\n';
}

// The end of the line a position is on: the next CR or LF, or the end of the text. Each kind is
// searched for again only once the lines have passed its last find, so a text without CRs costs
// one search for them.
class LineEnds {
  public:
    explicit LineEnds(char* const end) : end_(end) {}
    char* After(char* const p) {
        if (cr_ == nullptr || cr_ < p) cr_ = Find(p, '\r');
        if (lf_ == nullptr || lf_ < p) lf_ = Find(p, '\n');
        return std::min(cr_, lf_);
    }

  private:
    char* Find(char* const p, const char c) const {
        auto* const found = static_cast<char*>(std::memchr(p, c, static_cast<std::size_t>(end_ - p)));
        return found != nullptr ? found : end_;
    }

    char* end_;
    char* cr_ = nullptr;
    char* lf_ = nullptr;
};

// strtol with the base taken from the prefix, saturating at the 32-bit range.
std::int32_t PrefixedTextToInt(const char* text) {
    const long long value = std::strtoll(text, nullptr, 0);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// 'ABCD: up to four characters after the apostrophe, first character highest.
std::int32_t CodeTextToInt(const char* text) {
    std::uint32_t code = 0;
    for (int i = 0; i < 4 && text[i] != '\0' && text[i] != '\''; ++i) {
        code = (code << 8) | static_cast<unsigned char>(text[i]);
    }
    return static_cast<std::int32_t>(code);
}

bool HasAny(const char* text, const char* characters) {
    return std::strpbrk(text, characters) != nullptr;
}

}  // namespace

struct KeyValueStore::Impl {
    TextPool pool;
    SectionTable sections;

    const KeyEntry* FindEntry(const char* section, const char* key) const {
        if (section == nullptr || key == nullptr) return nullptr;
        const SectionTable::Node* const node = sections.Find(section);
        if (node == nullptr) return nullptr;
        const KeyTable::Node* const entry = node->value.keys.Find(key);
        return entry != nullptr ? &entry->value : nullptr;
    }

    SectionTable::Node* FindOrAddSection(const char* name, const bool share) {
        const std::uint32_t hash = NoCaseTextRefKey::Hash(name);
        if (SectionTable::Node* const node = sections.FindHashed(hash, name)) return node;
        return sections.InsertHashed(hash, pool.Store(name, share));
    }

    KeyEntry* FindOrAddKey(Section& section, const char* key, const bool share) {
        const std::uint32_t hash = NoCaseTextRefKey::Hash(key);
        KeyTable::Node* node = section.keys.FindHashed(hash, key);
        if (node == nullptr) node = section.keys.InsertHashed(hash, pool.Store(key, share));
        return node != nullptr ? &node->value : nullptr;
    }

    void AddValue(KeyEntry& entry, const char* value, const bool replace, const bool share) {
        // The new text is stored before the old ones are released: it may be one of them, and an
        // emptied block would be refilled over it.
        const char* const stored = pool.Store(value, share);
        if (replace) {
            for (std::size_t i = 0; i < entry.Count(); ++i) pool.Release(entry.At(i));
            entry.Clear();
        }
        entry.Append(stored);
    }

    void AddValue(const char* section, const char* key, const char* value, const bool replace,
                  const bool share) {
        if (section == nullptr || key == nullptr || value == nullptr) return;
        SectionTable::Node* const node = FindOrAddSection(section, share);
        if (node == nullptr) return;
        if (KeyEntry* const entry = FindOrAddKey(node->value, key, share))
            AddValue(*entry, value, replace, share);
    }

    // One file entry: splits value (edited in place) into its comma items and appends each. An
    // empty value adds nothing, not even the key.
    void AddEntry(SectionTable::Node& section, const char* key, char* value) {
        KeyEntry* entry = nullptr;
        char* p = value;
        while (*p != '\0') {
            char* item = p;
            char* next = nullptr;
            if (*p == '"') {
                item = p + 1;
                char* const close = std::strchr(item, '"');
                if (close != nullptr) {
                    *close = '\0';
                    next = close + 1;
                    if (*next == ',') ++next;
                }
            } else {
                char* const comma = std::strchr(p, ',');
                if (comma != nullptr) {
                    *comma = '\0';
                    next = comma + 1;
                }
            }
            if (next == nullptr) next = item + std::strlen(item);
            if (entry == nullptr) entry = FindOrAddKey(section.value, key, true);
            if (entry == nullptr) return;
            AddValue(*entry, item, false, true);
            p = next;
        }
    }
};

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}

KeyValueStore::~KeyValueStore() = default;

platform::objects::RefPtr<KeyValueStore> CreateKeyValueStore() {
    return platform::objects::RefPtr<KeyValueStore>(new KeyValueStore());
}

bool KeyValueStore::Load(const char* fileName, const bool useBaseLoader) {
    if (fileName == nullptr) return false;
    char name[kFileNameSize];
    support::StrCopy(name, fileName, sizeof(name));
    std::size_t length = std::strlen(name);
    while (length > 0 && std::isspace(static_cast<unsigned char>(name[length - 1]))) name[--length] = '\0';

    char* data = nullptr;
    std::size_t size = 0;
    const bool loaded = useBaseLoader ? support::LoadFileEx(name, &data, &size, 1, 1)
                                      : platform::objects::LoadDataFile(name, &data, &size) != 0;
    if (!loaded) return false;
    Parse(data, size);
    support::FreeFileData(data);
    return true;
}

bool KeyValueStore::Parse(const char* text, const std::size_t length) {
    if (text == nullptr || length == 0) return true;
    // One copy of the file; names, keys and values stay pieces of it.
    char* const copy = impl_->pool.AddFullBlock(length + 1);
    std::memcpy(copy, text, length);
    copy[length] = '\0';

    const char* section = nullptr;
    // The current section's node, found (or made) at its first entry; entries outside any
    // section are dropped.
    SectionTable::Node* sectionNode = nullptr;

    char* p = copy;
    char* const end = copy + length;
    if (length >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
        static_cast<unsigned char>(p[2]) == 0xBF) {
        p += 3;
    }
    // Line by line: each line end is found with one search per kind of line end, remembered
    // until the line passes it.
    LineEnds lineEnds(end);
    constexpr std::size_t kMarkerLength = sizeof(kKeyValueCommentMarker) - 1;
    while (p < end) {
        if (IsLineEnd(*p)) {
            ++p;
            continue;
        }
        char* const lineEnd = lineEnds.After(p);
        const auto lineLength = static_cast<std::size_t>(lineEnd - p);
        if (lineLength >= kMarkerLength && std::memcmp(p, kKeyValueCommentMarker, kMarkerLength) == 0) {
            p = lineEnd + 1;
            continue;
        }
        if (*p == '[') {
            // A header without ']' on its line is dropped; text after ']' is ignored.
            if (auto* const close = static_cast<char*>(std::memchr(p + 1, ']', lineLength - 1))) {
                *close = '\0';
                section = p + 1;
                sectionNode = nullptr;
            }
        } else if (auto* const equals = static_cast<char*>(std::memchr(p + 1, '=', lineLength - 1))) {
            // The key's first character is its own even when it is '=': the search starts after it.
            *equals = '\0';
            *lineEnd = '\0';  // the line end, or the terminator after the copy
            char* const value = equals + 1;
            if (section != nullptr) {
                if (sectionNode == nullptr && *value != '\0')
                    sectionNode = impl_->FindOrAddSection(section, true);
                if (sectionNode != nullptr) impl_->AddEntry(*sectionNode, p, value);
            }
        }
        p = lineEnd + 1;  // past the line end, which may now be a terminator
    }
    return true;
}

const char* KeyValueStore::FindValue(const char* section, const char* key, const int index) const {
    const KeyEntry* const entry = impl_->FindEntry(section, key);
    if (entry == nullptr || index < 0 || static_cast<std::size_t>(index) >= entry->Count()) {
        return nullptr;
    }
    return entry->At(static_cast<std::size_t>(index));
}

bool KeyValueStore::GetInt(const char* section, const char* key, std::int32_t& out, const int index) const {
    out = 0;
    const char* const value = FindValue(section, key, index);
    if (value == nullptr) return false;
    out = value[0] == '\'' ? CodeTextToInt(value + 1) : PrefixedTextToInt(value);
    return true;
}

bool KeyValueStore::GetInt64(const char* section, const char* key, std::int64_t& out, const int index) const {
    out = 0;
    const char* const value = FindValue(section, key, index);
    if (value == nullptr) return false;
    out = support::TextToInt64(value);
    return true;
}

bool KeyValueStore::GetFloat(const char* section, const char* key, float& out, const int index) const {
    out = 0.0f;
    const char* const value = FindValue(section, key, index);
    if (value == nullptr) return false;
    out = support::TextToFloat(value);
    return true;
}

bool KeyValueStore::GetReal(const char* section, const char* key, float& out, const int index) const {
    out = 0.0f;
    const char* const value = FindValue(section, key, index);
    if (value == nullptr) return false;
    out = RealFromText(value);
    return true;
}

bool KeyValueStore::GetBool(const char* section, const char* key, bool& out, const int index) const {
    out = false;
    const char* const value = FindValue(section, key, index);
    if (value == nullptr) return false;
    out = support::StrCompareNoCase(value, kKeyValueTrueText) == 0;
    return true;
}

bool KeyValueStore::GetText(const char* section, const char* key, char* buffer, const std::size_t size,
                            const int index) const {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    const char* const value = FindValue(section, key, index);
    if (value == nullptr) return false;
    if (buffer != nullptr) support::StrCopy(buffer, value, size);
    return true;
}

int KeyValueStore::GetValueCount(const char* section, const char* key) const {
    const KeyEntry* const entry = impl_->FindEntry(section, key);
    return entry != nullptr ? static_cast<int>(entry->Count()) : 0;
}

int KeyValueStore::FindValueIndex(const char* section, const char* key, const char* text) const {
    const KeyEntry* const entry = impl_->FindEntry(section, key);
    if (entry == nullptr || text == nullptr) return -1;
    for (std::size_t i = 0; i < entry->Count(); ++i) {
        if (support::StrCompareNoCase(entry->At(i), text) == 0) return static_cast<int>(i);
    }
    return -1;
}

bool KeyValueStore::HasSection(const char* name) const {
    return name != nullptr && impl_->sections.Find(name) != nullptr;
}

void KeyValueStore::ForEachSection(const SectionCallback callback, void* user) const {
    if (callback == nullptr) return;
    for (const SectionTable::Node* const node : impl_->sections) callback(node->Key(), user);
}

void KeyValueStore::ForEachKey(const char* section, const KeyCallback callback, void* user) const {
    if (callback == nullptr || section == nullptr) return;
    const SectionTable::Node* const node = impl_->sections.Find(section);
    if (node == nullptr) return;
    for (const KeyTable::Node* const entry : node->value.keys) {
        callback(entry->Key(), entry->value.First(), user);
    }
}

namespace {

// The text a typed write stores: one formatting per value type, shared by Add and Set.
struct NumberText {
    char text[kNumberTextSize];
};
NumberText IntText(const std::int32_t value) {
    NumberText out;
    support::StrPrintF(out.text, sizeof(out.text), "%d", static_cast<int>(value));
    return out;
}
NumberText Int64Text(const std::int64_t value) {
    NumberText out;
    support::StrPrintF(out.text, sizeof(out.text), "%lld", static_cast<long long>(value));
    return out;
}
// Nine significant digits read back to the same float.
NumberText FloatText(const float value) {
    NumberText out;
    support::StrPrintF(out.text, sizeof(out.text), "%.9g", static_cast<double>(value));
    return out;
}
NumberText RealText(const Real value) {
    NumberText out;
    RealWriteText(value, out.text, sizeof(out.text));
    return out;
}
const char* BoolText(const bool value) {
    return value ? kKeyValueTrueText : kKeyValueFalseText;
}

}  // namespace

bool KeyValueStore::AddText(const char* section, const char* key, const char* value) {
    impl_->AddValue(section, key, value, false, false);
    return true;
}
bool KeyValueStore::AddInt(const char* section, const char* key, const std::int32_t value) {
    return AddText(section, key, IntText(value).text);
}
bool KeyValueStore::AddInt64(const char* section, const char* key, const std::int64_t value) {
    return AddText(section, key, Int64Text(value).text);
}
bool KeyValueStore::AddFloat(const char* section, const char* key, const float value) {
    return AddText(section, key, FloatText(value).text);
}
bool KeyValueStore::AddReal(const char* section, const char* key, const float value) {
    return AddText(section, key, RealText(value).text);
}
bool KeyValueStore::AddBool(const char* section, const char* key, const bool value) {
    return AddText(section, key, BoolText(value));
}

bool KeyValueStore::SetText(const char* section, const char* key, const char* value) {
    impl_->AddValue(section, key, value, true, false);
    return true;
}
bool KeyValueStore::SetInt(const char* section, const char* key, const std::int32_t value) {
    return SetText(section, key, IntText(value).text);
}
bool KeyValueStore::SetInt64(const char* section, const char* key, const std::int64_t value) {
    return SetText(section, key, Int64Text(value).text);
}
bool KeyValueStore::SetFloat(const char* section, const char* key, const float value) {
    return SetText(section, key, FloatText(value).text);
}
bool KeyValueStore::SetReal(const char* section, const char* key, const float value) {
    return SetText(section, key, RealText(value).text);
}
bool KeyValueStore::SetBool(const char* section, const char* key, const bool value) {
    return SetText(section, key, BoolText(value));
}

bool KeyValueStore::Save(const char* fileName) const {
    if (fileName == nullptr) return false;
    std::string text;
    return SaveText(text) && support::WriteFileWhole(fileName, text.data(), text.size());
}

bool KeyValueStore::SaveText(std::string& text) const {
    text.clear();
    text.reserve(4096);
    for (const SectionTable::Node* const section : impl_->sections) {
        const char* const name = section->Key();
        // A piece the reader would cut or misread fails the save rather than the next load.
        if (HasAny(name, "]\r\n")) return false;
        text += '[';
        text += name;
        text += "]\n";
        for (const KeyTable::Node* const entry : section->value.keys) {
            const char* const key = entry->Key();
            if (key[0] == '\0' || key[0] == '[' || HasAny(key, "=\r\n") ||
                std::strncmp(key, kKeyValueCommentMarker, sizeof(kKeyValueCommentMarker) - 1) == 0) {
                return false;
            }
            text += key;
            text += '=';
            const KeyEntry& values = entry->value;
            for (std::size_t i = 0; i < values.Count(); ++i) {
                const char* const value = values.At(i);
                if (HasAny(value, "\r\n")) return false;
                if (i > 0) text += ',';
                const bool quote = std::strchr(value, ',') != nullptr && std::strchr(value, '"') == nullptr;
                if (quote) text += '"';
                text += value;
                if (quote) text += '"';
            }
            // The reader drops one empty item at the end of a line: a last empty value needs two.
            if (values.Count() > 0 && values.At(values.Count() - 1)[0] == '\0') text += ',';
            text += '\n';
        }
        text += '\n';
    }
    return true;
}

std::size_t KeyValueStore::PoolCapacity() const {
    return impl_->pool.Capacity();
}

}  // namespace tessera
