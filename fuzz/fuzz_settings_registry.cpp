// The settings registry over a settings file of arbitrary bytes, as the game finds one in the
// user's configuration folder: values read from it, a change written, and the folder read again.
// Nothing the file held that could be read is lost by the change; a damaged file is kept byte for
// byte in its copy before it is written again; what the registry writes reads back clean.
//
// The folder is one of this process, removed at the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/support/debug_log.h"
#include "platform/support/registry.h"
#include "platform/support/settings_file.h"
#include "platform/support/test_temp_dir.h"

namespace fuzz_settings_registry {

namespace support = tessera::platform::support;

constexpr const char* kSection = "Fuzz";
constexpr const char* kName = "Changed";

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every value of `a` reads the same from `b`.
void ExpectContained(const support::SettingsData& a, const support::SettingsData& b) {
    for (const support::SettingsData::Section& section : a.sections()) {
        for (const support::SettingsData::Value& value : section.values) {
            const std::string* const other = b.Find(section.name, value.name);
            if (other == nullptr || *other != value.text) std::abort();
        }
    }
}

}  // namespace fuzz_settings_registry

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace support = tessera::platform::support;
    support::SetDebugLogLevel(support::LogLevel::kError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_settings_registry;
    static const support::TestTempDir folder;
    const std::string file = folder / "settings.cfg";
    const std::string copy = file + ".corrupt-1";
    std::filesystem::remove(copy);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    folder.Write("settings.cfg", bytes);
    support::SettingsData read;
    const support::SettingsParseReport report = support::ParseSettingsText(bytes, read);

    support::ResetRegistry(folder.path().c_str());
    // Every value the file holds reads through the registry as it stands.
    for (const support::SettingsData::Section& section : read.sections()) {
        for (const support::SettingsData::Value& value : section.values) {
            char text[64];
            if (!support::RegistryGetText(section.name.c_str(), value.name.c_str(), text, sizeof text))
                std::abort();
            if (value.text.compare(0, sizeof text - 1, text) != 0) std::abort();
            support::RegistryGetNumber(section.name.c_str(), value.name.c_str(), nullptr);
        }
    }
    if (!support::RegistrySetText(kSection, kName, "x\ny")) std::abort();

    const bool damaged = !report.Clean() && size != 0;
    if (damaged != std::filesystem::exists(copy)) std::abort();
    if (damaged && ReadWhole(copy) != bytes) std::abort();
    // The file now holds what was read and the change, no more and no less.
    support::SettingsData expected = read;
    expected.Set(kSection, kName, "x\ny");
    support::SettingsData written;
    if (!support::ParseSettingsText(ReadWhole(file), written).Clean()) std::abort();
    ExpectContained(expected, written);
    ExpectContained(written, expected);

    // Read again from the folder: the change is there, and a second change makes no second copy.
    support::ResetRegistry(folder.path().c_str());
    char changed[8];
    if (!support::RegistryGetText(kSection, kName, changed, sizeof changed) || std::string(changed) != "x\ny")
        std::abort();
    if (!support::RegistryDeleteValue(kSection, kName)) std::abort();
    if (std::filesystem::exists(file + ".corrupt-2")) std::abort();
    support::ResetRegistry();
    return 0;
}
