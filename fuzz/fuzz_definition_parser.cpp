// Frame definition files: arbitrary text loads without harm, and what it loaded, written back,
// loads again to the same strings and definitions (and writes to the same text).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/frames/definition_error_sink.h"
#include "ui/frames/definitions/definition_compare.h"
#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_files.h"
#include "ui/frames/definitions/definition_tables.h"
#include "ui/frames/definitions/definition_writer.h"

namespace {

// Used for both loads, so a complaint about the rewritten text fails nothing by itself; only the
// comparison at the end decides.
class QuietSink final : public tessera::DefinitionErrorSink {
  public:
    void Report(const char*, ...) override {}
};

std::string Write(const tessera::DefinitionStringTable& strings, const tessera::DefinitionTable& definitions) {
    tessera::DefinitionWriter writer;
    writer.WriteStringBlock(strings);
    writer.WriteDefinitions(definitions);
    return writer.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietSink sink;
    // The stores outlive a call, so they are emptied before the type names are registered, and
    // each input starts from the same state.
    tessera::ClearDefinitionStores();
    tessera::RegisterBuiltInTypeNames();
    // The copy adds the terminating zero that the raw bytes lack; a zero byte inside the input
    // ends the text early.
    const std::string text(reinterpret_cast<const char*>(data), size);
    tessera::DefinitionStringTable strings;
    tessera::DefinitionTable definitions;
    // No result is checked: whatever a faulty text left in the tables, even nothing, goes through
    // the round trip.
    tessera::LoadDefinitionText(text.c_str(), "fuzz.frames", &strings, &definitions, &sink);

    const std::string written = Write(strings, definitions);
    tessera::DefinitionStringTable strings2;
    tessera::DefinitionTable definitions2;
    // Fresh tables, but the stores are not cleared in between, so the registered type names still
    // hold.
    tessera::LoadDefinitionText(written.c_str(), "written.frames", &strings2, &definitions2, &sink);
    std::string why;
    // The tables are compared first, which fills the reason; the second write then catches
    // differences that show only in the text.
    if (!tessera::SameDefinitionTables(strings, definitions, strings2, definitions2, &why) ||
        Write(strings2, definitions2) != written) {
        std::fprintf(stderr, "round trip differs: %s\n%s\n", why.c_str(), written.c_str());
        std::abort();
    }
    tessera::ClearDefinitionStores();
    return 0;
}
