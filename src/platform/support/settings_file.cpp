/*
 * Turns settings text into a SettingsData and back, and finds values by name. ParseSettingsText
 * cuts the text into lines and passes each value through Unescape to Set; WriteSettingsText walks
 * the sections in stored order and passes each text through Escape. SettingsData keeps its content
 * in vectors, which fix the order, and in maps from folded names to positions in those vectors.
 * Both must change together: a position from sectionIndex_ is used for sections_ and valueIndex_
 * alike.
 */
#include "platform/support/settings_file.h"

namespace tessera::platform::support {
namespace {

// Names fold as StrCompareNoCase compares them: ASCII letters only.
std::string Fold(const std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// The backslash is escaped along with the line breaks, or a text of backslash and 'n' would read
// back as a line feed.
std::string Escape(const std::string_view text) {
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

// An unknown escape, or a lone backslash at the end, stands for itself.
std::string Unescape(const std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        // Taking the second character here keeps it from starting an escape of its own: two
        // backslashes and an 'n' give one backslash and an 'n', not a line feed.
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

}  // namespace

namespace {

bool IsUsableName(const std::string_view name, const char forbidden) {
    if (name.empty()) return false;
    for (const char c : name) {
        if (c == '\n' || c == '\r' || c == '\0' || c == forbidden) return false;
    }
    return true;
}

}  // namespace

bool IsUsableSectionName(const std::string_view name) {
    return IsUsableName(name, ']');
}

bool IsUsableValueName(const std::string_view name) {
    // IsUsableName comes first because name[0] needs a name that is not empty.
    return IsUsableName(name, '=') && name[0] != '[' && name[0] != '#';
}

// The pointer leads into sections_, so a later Set, Erase or Clear can leave it dangling; copy the
// text to keep it.
const std::string* SettingsData::Find(const std::string_view section, const std::string_view name) const {
    const auto s = sectionIndex_.find(Fold(section));
    if (s == sectionIndex_.end()) return nullptr;
    const Index& values = valueIndex_[s->second];
    const auto v = values.find(Fold(name));
    return v == values.end() ? nullptr : &sections_[s->second].values[v->second].text;
}

std::size_t SettingsData::SectionFor(const std::string_view name) {
    // The size before the push is the position the new section will get. For a known name
    // try_emplace changes nothing and yields the old position.
    const auto [it, added] = sectionIndex_.try_emplace(Fold(name), sections_.size());
    if (added) {
        sections_.push_back(Section{std::string(name), {}});
        valueIndex_.emplace_back();
    }
    return it->second;
}

bool SettingsData::Set(const std::string_view section, const std::string_view name,
                       const std::string_view text) {
    const std::size_t s = SectionFor(section);
    // Taken after SectionFor, which may grow sections_ and move its elements.
    std::vector<Value>& values = sections_[s].values;
    const auto [it, added] = valueIndex_[s].try_emplace(Fold(name), values.size());
    if (added) {
        values.push_back(Value{std::string(name), std::string(text)});
        return true;
    }
    std::string& stored = values[it->second].text;
    // Only the text is ever replaced: the name keeps the letter case and the place of its first
    // writing.
    if (stored == text) return false;
    stored = text;
    return true;
}

bool SettingsData::Erase(const std::string_view section, const std::string_view name) {
    const auto s = sectionIndex_.find(Fold(section));
    if (s == sectionIndex_.end()) return false;
    const auto v = valueIndex_[s->second].find(Fold(name));
    if (v == valueIndex_[s->second].end()) return false;
    std::vector<Value>& values = sections_[s->second].values;
    // Values behind the erased one move down by one, so their indexed positions are wrong until
    // ReindexValues runs: erasing position 1 of 3 turns position 2 into 1. The section stays even
    // when it becomes empty, which keeps the positions in sectionIndex_ valid.
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(v->second));
    ReindexValues(s->second);
    return true;
}

void SettingsData::ReindexValues(const std::size_t section) {
    Index& index = valueIndex_[section];
    index.clear();
    const std::vector<Value>& values = sections_[section].values;
    for (std::size_t i = 0; i < values.size(); ++i) index.emplace(Fold(values[i].name), i);
}

void SettingsData::Clear() {
    sections_.clear();
    sectionIndex_.clear();
    valueIndex_.clear();
}

SettingsParseReport ParseSettingsText(const std::string_view text, SettingsData& data) {
    data.Clear();
    SettingsParseReport report;
    // Values go to this section; none before the first section line or after a broken one.
    std::string current;
    bool inSection = false;
    std::size_t pos = 0;
    for (std::size_t number = 1; pos < text.size(); ++number) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // May pass text.size() by one when the last line has no line feed, which ends the loop.
        // After a final line feed pos equals the size, so no extra empty line is counted.
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Must come before the comment test, since the header also begins with '#' and would be
        // dropped unreported. On a later line the same text is a plain comment.
        if (number == 1 && line == kSettingsHeader) {
            report.headerFound = true;
            continue;
        }
        if (line.find('\0') != std::string_view::npos) {
            report.badLines.push_back(number);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            const std::string_view name =
                line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string_view();
            // A lone "[" gets an empty name and is refused. Clearing inSection makes the values
            // that follow bad lines instead of adding them to the section before.
            inSection = line.back() == ']' && IsUsableSectionName(name);
            if (!inSection) {
                report.badLines.push_back(number);
                continue;
            }
            current = name;
            continue;
        }
        // The first '=' splits the line, so the text may hold more of them: "a=b=c" gives name "a"
        // and text "b=c".
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos || equals == 0) {
            report.badLines.push_back(number);
            continue;
        }
        // When a name repeats within a section, the later line's text wins at the earlier line's
        // position.
        data.Set(current, line.substr(0, equals), Unescape(line.substr(equals + 1)));
    }
    return report;
}

std::string WriteSettingsText(const SettingsData& data) {
    std::string text(kSettingsHeader);
    text += '\n';
    for (const SettingsData::Section& section : data.sections()) {
        if (section.values.empty()) continue;
        // Names are written without escaping, so only those that pass IsUsableSectionName and
        // IsUsableValueName read back.
        text += "[" + section.name + "]\n";
        for (const SettingsData::Value& value : section.values) {
            text += value.name;
            text += '=';
            text += Escape(value.text);
            text += '\n';
        }
    }
    return text;
}

}  // namespace tessera::platform::support
