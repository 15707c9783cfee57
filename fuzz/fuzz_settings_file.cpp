// The settings file: parse arbitrary bytes, write what was read, parse that again, and check that
// it holds the same values and is written the same way a second time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/support/settings_file.h"

namespace {

using tessera::platform::support::ParseSettingsText;
using tessera::platform::support::SettingsData;
using tessera::platform::support::WriteSettingsText;

// Every value of `a` reads the same from `b`.
void ExpectContained(const SettingsData& a, const SettingsData& b) {
    for (const SettingsData::Section& section : a.sections()) {
        for (const SettingsData::Value& value : section.values) {
            const std::string* const other = b.Find(section.name, value.name);
            if (other == nullptr || *other != value.text) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingsData first;
    ParseSettingsText(std::string_view(reinterpret_cast<const char*>(data), size), first);
    const std::string text = WriteSettingsText(first);
    SettingsData second;
    // What we write is wholly ours: no line of it is skipped.
    if (!ParseSettingsText(text, second).Clean()) std::abort();
    ExpectContained(first, second);
    ExpectContained(second, first);
    if (WriteSettingsText(second) != text) std::abort();
    return 0;
}
