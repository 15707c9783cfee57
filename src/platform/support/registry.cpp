#include "platform/support/registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/support/debug_log.h"
#include "platform/support/files.h"
#include "platform/support/text.h"

namespace tessera::platform::support {
namespace {

constexpr const char* kSettingsFileName = "settings.cfg";
constexpr const char* kSettingsHeader = "# tessera settings 1";
constexpr const char* kCorruptSuffix = ".corrupt";

struct Value {
    std::string name;
    std::string text;
};

struct Section {
    std::string name;
    std::vector<Value> values;  // in the order first written, so the file stays stable
};

bool UsableName(const char* name, const char forbidden) {
    if (!name || !*name) return false;
    for (const char* p = name; *p; ++p) {
        if (*p == '\n' || *p == '\r' || *p == forbidden) return false;
    }
    return true;
}

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out.push_back(c);
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        const char next = text[++i];
        if (next == 'n')
            out.push_back('\n');
        else if (next == 'r')
            out.push_back('\r');
        else if (next == '\\')
            out.push_back('\\');
        else {
            out.push_back('\\');
            out.push_back(next);
        }
    }
    return out;
}

// Whole text as a 32-bit number: an optional '-' and digits; up to 4294967295 wraps.
bool ParseNumber(const std::string& text, std::int32_t* out) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    if (i == text.size()) return false;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        if (value > 0xffffffffll) return false;
    }
    if (negative) {
        if (value > 0x80000000ll) return false;
        value = -value;
    }
    if (out) *out = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return true;
}

bool MakeFolders(const std::string& folder) {
    std::string path;
    for (std::size_t i = 0; i <= folder.size(); ++i) {
        if (i == folder.size() || (folder[i] == '/' && i > 0)) {
            path = folder.substr(0, i);
            if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

class Registry {
  public:
    bool GetText(const char* section, const char* name, std::string* out) {
        const std::lock_guard lock(mutex_);
        Load();
        const Value* value = Find(section, name);
        if (!value) return false;
        *out = value->text;
        return true;
    }

    bool Set(const char* section, const char* name, const std::string& text) {
        if (!UsableName(section, ']') || !UsableName(name, '=')) return false;
        const std::lock_guard lock(mutex_);
        Load();
        Section* target = FindSection(section);
        if (!target) {
            sections_.push_back(Section{section, {}});
            target = &sections_.back();
        }
        Value* value = FindValue(*target, name);
        if (value && value->text == text && !dirty_) return true;
        if (value)
            value->text = text;
        else
            target->values.push_back(Value{name, text});
        dirty_ = true;
        return SaveUnlessBatched();
    }

    bool Delete(const char* section, const char* name) {
        const std::lock_guard lock(mutex_);
        Load();
        Section* target = section ? FindSection(section) : nullptr;
        if (!target || !name) return false;
        const auto before = target->values.size();
        std::erase_if(target->values,
                      [name](const Value& v) { return StrCompareNoCase(v.name.c_str(), name) == 0; });
        if (target->values.size() == before) return false;
        dirty_ = true;
        return SaveUnlessBatched();
    }

    void BeginBatch() {
        const std::lock_guard lock(mutex_);
        ++batchDepth_;
    }
    bool EndBatch() {
        const std::lock_guard lock(mutex_);
        if (batchDepth_ > 0) --batchDepth_;
        return batchDepth_ > 0 || !dirty_ || Save();
    }

    bool Flush() {
        const std::lock_guard lock(mutex_);
        return !dirty_ || Save();
    }

    std::string Path() {
        const std::lock_guard lock(mutex_);
        return FilePath();
    }

    void Reset(const char* folder) {
        const std::lock_guard lock(mutex_);
        folder_ = folder ? folder : "";
        sections_.clear();
        loaded_ = false;
        dirty_ = false;
        corrupt_ = false;
    }

  private:
    std::string Folder() const {
        if (!folder_.empty()) return NormalizePath(folder_.c_str());
        const char* config = std::getenv("XDG_CONFIG_HOME");
        if (config && config[0] == '/') return NormalizePath(config) + "/tessera";
        const char* home = std::getenv("HOME");
        if (home && *home) return NormalizePath(home) + "/.config/tessera";
        return {};
    }

    std::string FilePath() const {
        const std::string folder = Folder();
        return folder.empty() ? std::string() : folder + "/" + kSettingsFileName;
    }

    void Load() {
        if (loaded_) return;
        loaded_ = true;
        const std::string path = FilePath();
        if (path.empty()) return;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return;
        std::string text;
        char chunk[4096];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
        std::fclose(file);
        if (!Parse(text)) {
            DebugLog(LogLevel::kWarning, "settings: %s is damaged; starting with empty settings",
                     path.c_str());
            sections_.clear();
            corrupt_ = true;
        }
    }

    // All or nothing: a file that is not wholly ours is not half believed.
    bool Parse(const std::string& text) {
        if (text.find('\0') != std::string::npos) return false;
        std::size_t pos = 0;
        bool first = true;
        Section* current = nullptr;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (first) {
                if (line != kSettingsHeader) return false;
                first = false;
                continue;
            }
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '[') {
                if (line.size() < 3 || line.back() != ']') return false;
                const std::string name = line.substr(1, line.size() - 2);
                current = FindSection(name.c_str());
                if (!current) {
                    sections_.push_back(Section{name, {}});
                    current = &sections_.back();
                }
                continue;
            }
            const std::size_t equals = line.find('=');
            if (!current || equals == std::string::npos || equals == 0) return false;
            const std::string name = line.substr(0, equals);
            const std::string value = Unescape(line.substr(equals + 1));
            if (Value* existing = FindValue(*current, name.c_str()))
                existing->text = value;
            else
                current->values.push_back(Value{name, value});
        }
        return !first;
    }

    bool Save() {
        const std::string path = FilePath();
        if (path.empty() || !MakeFolders(Folder())) return false;
        if (corrupt_) {
            // Keep the damaged file for whoever wants to look at it.
            std::rename(path.c_str(), (path + kCorruptSuffix).c_str());
            corrupt_ = false;
        }
        std::string text = std::string(kSettingsHeader) + "\n";
        for (const Section& section : sections_) {
            if (section.values.empty()) continue;
            text += "[" + section.name + "]\n";
            for (const Value& value : section.values) text += value.name + "=" + Escape(value.text) + "\n";
        }
        if (!WriteFileWhole(path.c_str(), text.data(), text.size())) {
            DebugLog(LogLevel::kWarning, "settings: cannot write %s", path.c_str());
            return false;
        }
        dirty_ = false;
        return true;
    }

    Section* FindSection(const char* name) {
        for (Section& section : sections_) {
            if (StrCompareNoCase(section.name.c_str(), name) == 0) return &section;
        }
        return nullptr;
    }

    static Value* FindValue(Section& section, const char* name) {
        for (Value& value : section.values) {
            if (StrCompareNoCase(value.name.c_str(), name) == 0) return &value;
        }
        return nullptr;
    }

    const Value* Find(const char* section, const char* name) {
        if (!section || !name) return nullptr;
        Section* found = FindSection(section);
        return found ? FindValue(*found, name) : nullptr;
    }

    std::mutex mutex_;
    std::string folder_;
    std::vector<Section> sections_;
    bool loaded_ = false;
    bool dirty_ = false;
    // While positive, changes stay in the cache; the end of the outermost batch writes them once.
    int batchDepth_ = 0;

    bool SaveUnlessBatched() { return batchDepth_ > 0 || Save(); }
    bool corrupt_ = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

bool RegistryGetNumber(const char* section, const char* name, std::int32_t* out) {
    std::string text;
    return TheRegistry().GetText(section, name, &text) && ParseNumber(text, out);
}

bool RegistryGetText(const char* section, const char* name, char* buffer, const std::size_t size) {
    std::string text;
    if (!TheRegistry().GetText(section, name, &text)) {
        if (buffer && size) buffer[0] = '\0';
        return false;
    }
    StrCopy(buffer, text.c_str(), size);
    return true;
}

bool RegistrySetNumber(const char* section, const char* name, const std::int32_t value) {
    return TheRegistry().Set(section, name, std::to_string(value));
}

bool RegistrySetText(const char* section, const char* name, const char* text) {
    return TheRegistry().Set(section, name, text ? text : "");
}

bool RegistryDeleteValue(const char* section, const char* name) {
    return TheRegistry().Delete(section, name);
}
bool RegistryFlush() {
    return TheRegistry().Flush();
}

RegistryBatch::RegistryBatch() {
    TheRegistry().BeginBatch();
}
RegistryBatch::~RegistryBatch() {
    TheRegistry().EndBatch();
}
std::string RegistryFilePath() {
    return TheRegistry().Path();
}
void ResetRegistry(const char* folder) {
    TheRegistry().Reset(folder);
}

}  // namespace tessera::platform::support
