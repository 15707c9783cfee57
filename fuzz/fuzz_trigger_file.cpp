// Trigger files: arbitrary bytes read as a map's trigger file and custom-text file over the demo
// data's trigger vocabulary. The input is a 32-bit little-endian length, that many bytes of the
// trigger file and the rest as the custom-text file; an input shorter than the length word is a
// trigger file alone. A set that reads writes files that read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/editor_mode.h"
#include "base/game_text.h"
#include "base/message_log.h"
#include "demo_data_fuzz_support.h"
#include "editor/triggers/trigger_set.h"
#include "platform/app/message_box.h"
#include "platform/support/debug_log.h"
#include "world/map/map_strings.h"

namespace fuzz_trigger_file {

// Unknown functions and clashing variables are reported; nobody reads the reports here.
int Quiet(void*, int, const char*, const char*) {
    return 0;
}

}  // namespace fuzz_trigger_file

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace tessera;
    platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
    SetMessageLogEnabled(0);
    // The trigger vocabulary is among the editor's game text files.
    SetEditorModeFlag(1);
    SetLoadAllStringFiles(1);
    platform::app::SetMessageBoxResponder(&fuzz_trigger_file::Quiet, nullptr);
    static const fuzzing::DemoDataScope data("fuzz_trigger_file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const char* const bytes = reinterpret_cast<const char*>(data);
    std::string triggers(bytes, size);
    std::string texts;
    bool hasTexts = false;
    if (size >= 4) {
        const std::uint32_t length = std::uint32_t{data[0]} | (std::uint32_t{data[1]} << 8) |
                                     (std::uint32_t{data[2]} << 16) | (std::uint32_t{data[3]} << 24);
        const std::size_t cut = length < size - 4 ? length : size - 4;
        triggers.assign(bytes + 4, cut);
        texts.assign(bytes + 4 + cut, size - 4 - cut);
        hasTexts = true;
    }
    MapStrings strings;
    std::unique_ptr<TriggerSet> set = TriggerSet::FromFiles(&strings, triggers, hasTexts ? &texts : nullptr);
    if (set == nullptr) return 0;
    if (set->IsModified()) std::abort();
    const std::string savedTriggers = set->FormatTriggerFile();
    const std::string savedTexts = set->FormatCustomTextFile();
    std::unique_ptr<TriggerSet> again = TriggerSet::FromFiles(&strings, savedTriggers, &savedTexts);
    if (again == nullptr) std::abort();
    if (again->FormatTriggerFile() != savedTriggers || again->FormatCustomTextFile() != savedTexts)
        std::abort();
    return 0;
}
