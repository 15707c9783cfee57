// The INI registry loads from a file: each input is written to one scratch file and loaded, then
// every listed section is looked up.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/ini_registry.h"
#include "platform/support/test_temp_dir.h"

namespace {

// One scratch file per fuzzing process, removed with its folder.
const std::string& ScratchFile() {
    static const tessera::platform::support::TestTempDir folder;
    static const std::string path = folder / "fuzz.ini";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchFile();
    std::FILE* const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    tessera::IniRegistry registry;
    if (!registry.Load(path.c_str())) return 0;
    static const char kSection[] = "Human";
    registry.SetCurrentSection(kSection);
    registry.Lookup("Color");
    registry.Lookup("Color", "Orc");
    for (int category = 0; category <= 6; ++category) registry.LookupInCategory("Ping", category);
    registry.LookupInt("Count");
    registry.GetCurrentSection();
    // Loading again replaces the content while the current name stays the caller's text.
    registry.Load(path.c_str());
    registry.Lookup("Color");
    return 0;
}
