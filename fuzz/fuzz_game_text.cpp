// String references and tooltip markup. The input is a string table, a line holding only "%%",
// then the text to resolve and expand (with no separator line the whole input is the text).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "base/game_text.h"
#include "base/key_value_file.h"
#include "base/message_log.h"
#include "base/object_data_tables.h"
#include "platform/support/debug_log.h"

namespace {

using namespace tessera;

// Every four-character code has fields; names only for codes starting with 'h'.
class AnyObjectData : public ObjectDataTableInterface {
  public:
    bool GetCategoryText(TypeCode, char* buffer, std::size_t size) const override {
        std::snprintf(buffer, size, "%s", "");
        return false;
    }
    std::int32_t GetSortInteger(TypeCode) const override { return 0; }
    bool GetName(TypeCode code, char* buffer, std::size_t size) const override {
        if ((code >> 24) != 'h') return false;
        std::snprintf(buffer, size, "Unit %08x", code);
        return true;
    }
    bool GetFieldValue(TypeCode code, const char* field, float& value) const override {
        value = static_cast<float>(code) * static_cast<float>(std::strlen(field)) - 1e9f;
        return true;
    }
};

// An exactly sized heap copy, so a read one past the terminator is seen by the address checker.
std::unique_ptr<char[]> Exact(const std::string& text) {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        SetMessageLogEnabled(0);
        static const ObjectDataTableFactories tables{
            [](ObjectDataTableKind) { return std::make_unique<AnyObjectData>(); }};
        ObjectDataTablePort::Install(tables);
        // Every run loads the (absent) string files again; their warnings are noise here.
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        return true;
    }();
    (void)ready;

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n%%\n");
    const std::string table = split == std::string::npos ? std::string() : input.substr(0, split);
    // The text ends at its first zero byte, as every text handed to these functions does.
    std::string text = split == std::string::npos ? input : input.substr(split + 4);
    text = text.c_str();

    // The table is the input's alone: no string file is looked for.
    CreateEmptyStringTable();
    if (KeyValueStore* const store = StringTable::Get()) store->Parse(table.data(), table.size());

    const auto source = Exact(text);
    for (const std::size_t bufferSize : {std::size_t{1}, std::size_t{7}, kGameTextSize}) {
        auto buffer = std::make_unique<char[]>(bufferSize);
        ResolveStringReference(source.get(), buffer.get(), bufferSize);
        ExpandTextMarkup(source.get(), buffer.get(), bufferSize);
        StringTable::GetString(source.get(), buffer.get(), bufferSize);
        StringTable::GetText("Strings", source.get(), buffer.get(), bufferSize);
        FormatResolvedText("%s|%s", source.get(), "STRINGREF_A", buffer.get(), bufferSize);
    }
    if (text.size() >= 4) {
        char name[kGameTextSize] = {};
        CodeToDisplayName(CodeFromString(source.get()), name, sizeof name);
    }
    WarnOnce(source.get(), 1);
    ClearWarnOnceSet();
    ReleaseStringTable();
    return 0;
}
