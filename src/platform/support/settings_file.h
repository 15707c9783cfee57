#pragma once
// The settings file's format and its in-memory form. The file is text: a header line, then
// "[section]" lines, each followed by "name=value" lines; blank lines and lines that begin with
// '#' are ignored. Values escape '\\' as "\\\\", line feed as "\\n" and carriage return as "\\r".
// Sections and names compare without regard to letter case; both are indexed, so a lookup does not
// depend on how many values the file holds.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessera::platform::support {

inline constexpr std::string_view kSettingsHeader = "# tessera settings 1";

// True when a name can be written and read back: not empty, no line break nor zero byte, no ']'
// in a section name; no '=' in a value name, which also must not begin like a section or a
// comment line ('[' or '#').
bool IsUsableSectionName(std::string_view name);
bool IsUsableValueName(std::string_view name);

class SettingsData {
  public:
    struct Value {
        std::string name;
        std::string text;
    };
    struct Section {
        std::string name;
        std::vector<Value> values;  // in the order first written, so the file stays stable
    };

    // The value's text, or null.
    const std::string* Find(std::string_view section, std::string_view name) const;
    // Adds or replaces; true when something changed.
    bool Set(std::string_view section, std::string_view name, std::string_view text);
    // True when the value existed.
    bool Erase(std::string_view section, std::string_view name);
    void Clear();

    // In the order first written.
    const std::vector<Section>& sections() const { return sections_; }

  private:
    using Index = std::unordered_map<std::string, std::size_t>;  // folded name -> position
    std::size_t SectionFor(std::string_view name);               // found or added
    void ReindexValues(std::size_t section);

    std::vector<Section> sections_;
    Index sectionIndex_;
    std::vector<Index> valueIndex_;  // one per section
};

// What a parse found wrong: the numbers (1-based) of the lines it skipped, and whether the first
// line was the header.
struct SettingsParseReport {
    bool headerFound = false;
    std::vector<std::size_t> badLines;
    bool Clean() const { return headerFound && badLines.empty(); }
};

// Reads every line that can be read into `data` (which is cleared first); a bad line (a value
// outside a section or without '=', a broken section line, a zero byte) is skipped, and so are
// the values of a broken section. A missing header is reported, and the rest is read anyway.
SettingsParseReport ParseSettingsText(std::string_view text, SettingsData& data);
// The file's text for `data`: header, then every non-empty section with its values.
std::string WriteSettingsText(const SettingsData& data);

}  // namespace tessera::platform::support
