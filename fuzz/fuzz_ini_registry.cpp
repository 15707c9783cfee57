// The INI registry loads from a file: each input is written to one scratch file and loaded, then
// every listed section is looked up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/ini_registry.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = tessera::fuzzing::ScratchFilePath("fuzz.ini");
    if (!tessera::fuzzing::WriteScratchFile(path, data, size)) return 0;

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
