// The list of frame definition files: every name it gives stays inside the data folders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/frames/definition_error_sink.h"
#include "ui/frames/definitions/definition_files.h"

namespace {

class QuietSink final : public tessera::DefinitionErrorSink {
  public:
    void Report(const char*, ...) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietSink sink;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& name : tessera::SplitDefinitionList(text.c_str(), sink)) {
        if (name.empty() || name.size() > 259 || !tessera::IsDataFileName(name)) std::abort();
        if (name.find_first_of("\r\n") != std::string::npos) std::abort();
    }
    return 0;
}
