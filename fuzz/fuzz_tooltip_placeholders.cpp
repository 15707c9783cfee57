// Tool tip placeholder expansion: arbitrary text expanded into buffers of several sizes. The
// numbers come from an item index that answers every code and field, with values (huge, negative,
// not a number) chosen by the field's first character. The output must be terminated within its
// buffer and never longer than the source.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_services.h"
#include "objectdata/profile_store.h"
#include "platform/support/debug_log.h"

namespace {

using namespace tessera;

class AnyItems final : public ItemDataIndex {
  public:
    bool HasColumn(const char*) const override { return true; }
    bool HasRow(const char*) const override { return true; }
    float GetFloat(const char*, const char* field) const override {
        switch (field[0] % 5) {
            case 0:
                return std::numeric_limits<float>::quiet_NaN();
            case 1:
                return 3.0e38f;
            case 2:
                return -std::numeric_limits<float>::infinity();
            case 3:
                return -12.75f;
            default:
                return static_cast<float>(std::strlen(field));
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AnyItems items;
    static const bool ready = [] {
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        InstallObjectDataTables();
        static ObjectDataServiceParts services;
        services.getItemDataIndex = [] { return &items; };
        ObjectDataPort::Install(services);
        return true;
    }();
    (void)ready;

    // The text ends at its first zero byte, as every text handed to the expansion does.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string source = text.c_str();
    auto exact = std::make_unique<char[]>(source.size() + 1);
    std::memcpy(exact.get(), source.c_str(), source.size() + 1);
    for (const std::size_t bufferSize :
         {std::size_t{1}, std::size_t{5}, source.size() + 1, std::size_t{300}}) {
        auto out = std::make_unique<char[]>(bufferSize);
        ExpandPlaceholders(exact.get(), out.get(), bufferSize);
        const std::size_t length = strnlen(out.get(), bufferSize);
        if (length >= bufferSize || length > source.size()) std::abort();
    }
    return 0;
}
