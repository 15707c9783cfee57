// A saved game's data set option: arbitrary bytes read as the option's 32-bit value into a fresh
// option store and applied through the program's own set selection, over the demo data's set
// archives. A value the option takes selects that set; any other value, and a stream cut short,
// leave the option and the open archives as they were.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seeds and exits. The data folder is TESSERA_SOURCE_DIR's
// data/, else ./data.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/option_store.h"
#include "base/step_trace.h"
#include "entry/data_archives.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "platform/support/errors.h"

namespace fuzz_data_set_option {

using namespace tessera;
namespace support = platform::support;

// The set a game starts with before the saved one is read: none.
constexpr std::int32_t kStartSet = 2;

void WriteSeed(const char* const folder, const std::string& name, const std::uint8_t* bytes,
               std::size_t size) {
    std::ofstream file(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// Each set as a saved game carries it, the first cut short, and a value that is no set.
void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    for (const std::int32_t set : {0, 1, 2, 7}) {
        OptionStore store;
        store.SetNumber(6, set);
        platform::objects::MemoryStream out;
        store.SaveDataSetOption(out);
        const std::string name = set <= 2 ? "set_" + std::to_string(set) : "not_a_set";
        WriteSeed(folder, name + ".bin", out.Data(), out.Length());
        if (set == 0) WriteSeed(folder, "set_0_cut.bin", out.Data(), out.Length() - 1);
    }
    std::exit(0);
}

void UseDemoData() {
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    const std::string data = std::string(root != nullptr ? root : ".") + "/data";
    struct stat info {};
    if (::stat((data + "/set0").c_str(), &info) != 0) {
        std::fprintf(stderr, "fuzz_data_set_option: no demo data in %s (run from the source folder)\n",
                     data.c_str());
        std::exit(1);
    }
    support::SetBasePath(data.c_str());
}

// Only the set selection: the other options' subsystems do not exist here.
class SetSelectionOnly final : public OptionApplyHooks {
  public:
    int SelectDataArchiveSet(const int set) const override { return tessera::SelectDataArchiveSet(set); }
};

const OptionApplyHooks& Hooks() {
    static const SetSelectionOnly hooks;
    return hooks;
}

}  // namespace fuzz_data_set_option

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace fuzz_data_set_option;
    WriteSeedsIfAsked();
    support::SetDebugLogLevel(support::LogLevel::kError);
    UseDemoData();
    OptionApplyPort::Install(Hooks());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_data_set_option;
    OptionStore& store = *GetOptionStore();
    store.SetNumber(6, kStartSet);
    if (SelectDataArchiveSet(kStartSet) != 1) std::abort();

    platform::objects::MemoryStream in(data, static_cast<std::uint32_t>(size));
    const int loaded = store.LoadDataSetOption(in);
    std::int32_t option = -1;
    store.GetNumber(6, option);
    if (size < 4) {
        if (loaded != 0 || option != kStartSet || GetCurrentArchiveSet() != kStartSet) std::abort();
    } else {
        const std::uint32_t value =
            data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
        const std::int32_t expected = value <= 2 ? static_cast<std::int32_t>(value) : kStartSet;
        if (loaded != 1 || option != expected || GetCurrentArchiveSet() != expected) std::abort();
    }

    // The next input starts from no store, no set archive and no recorded steps.
    CloseDataArchives();
    DestroyOptionStore();
    ClearStepTrace();
    return 0;
}
