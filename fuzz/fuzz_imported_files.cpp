// The imported-file list of a map: arbitrary bytes read into a list that already holds one name.
// A list that is refused leaves the names as they were; one that reads holds only plain file
// names and writes bytes that read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/document/parts/imported_files.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "platform/support/debug_log.h"

namespace {

std::vector<std::uint8_t> Written(const tessera::ImportedFiles& files) {
    tessera::platform::objects::MemoryStream stream;
    files.WriteStream(stream);
    return tessera::testing::StreamBytes(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    if (size > 0xFFFFFFFFu) return 0;
    platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
    // A list read from a file has no work folder: nothing here touches the disk.
    ImportedFiles files;
    static const char keptBytes[] = "\0\0\0\0\1\0\0\0kept.wav";
    const std::string kept(keptBytes, sizeof keptBytes);
    platform::objects::MemoryStream seed(kept.data(), static_cast<std::uint32_t>(kept.size()));
    if (!files.ReadStream(seed)) std::abort();
    const auto before = Written(files);
    platform::objects::MemoryStream stream(data, static_cast<std::uint32_t>(size));
    if (!files.ReadStream(stream)) {
        if (Written(files) != before) std::abort();
        return 0;
    }
    for (std::int32_t i = 0; i < files.GetCount(); ++i) {
        if (files.GetName(i).empty() || files.GetName(i).find_first_of("\\/") != std::string::npos)
            std::abort();
    }
    const auto first = Written(files);
    ImportedFiles again;
    platform::objects::MemoryStream reread(first.data(), static_cast<std::uint32_t>(first.size()));
    if (!again.ReadStream(reread) || Written(again) != first) std::abort();
    return 0;
}
