// The map editor's trigger vocabulary built from game text: the input is parsed into the string
// table and the trigger data table is made from it. Every text must fit its field, every function
// must have as many argument records as the count it reports, a found name must find its own
// index, and the reports go to a message box that answers at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/game_text.h"
#include "base/key_value_file.h"
#include "base/message_log.h"
#include "objectdata/trigger_data_table.h"
#include "platform/app/message_box.h"
#include "platform/support/debug_log.h"

namespace {

using namespace tessera;

int Answer(void*, int, const char*, const char*) {
    return 0;
}

void Check(const bool condition) {
    if (!condition) std::abort();
}

bool Fits(const char* text, const std::size_t fieldSize) {
    return text != nullptr && std::strlen(text) < fieldSize;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        SetMessageLogEnabled(0);
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        platform::app::SetMessageBoxResponder(Answer, nullptr);
        return true;
    }();
    (void)ready;

    // The table is the input's alone: no string file is looked for.
    CreateEmptyStringTable();
    if (KeyValueStore* const store = StringTable::Get())
        store->Parse(reinterpret_cast<const char*>(data), size);
    {
        const auto table = std::make_unique<TriggerDataTable>();
        for (int n = 0; n < table->GetCategoryCount(); ++n) {
            Check(Fits(table->GetCategory(n).name.c_str(), TriggerFunctionCategory::kNameSize));
            Check(table->FindCategory(table->GetCategory(n).name.c_str()) <= n);
            char prefix[8];
            table->GetCategoryPrefix(n, prefix, sizeof prefix);
            Check(std::strlen(prefix) < sizeof prefix);
        }
        for (int n = 0; n < table->GetTypeCount(); ++n) {
            Check(Fits(table->GetTypeText(n), TriggerTypeDef::kDisplayNameSize));
            for (int i = 0; i < table->GetPresetCount(n); ++i) {
                int found = -1;
                Check(table->FindPreset(n, table->GetPresetName(n, i), found) && found <= i);
                Check(Fits(table->GetPresetFirstText(n, i), TriggerPresetDef::kFirstTextSize));
            }
        }
        for (int k = 0; k < TriggerDataTable::kKindCount; ++k) {
            for (int n = 0; n < table->GetFunctionCount(k); ++n) {
                const char* const name = table->GetFunctionName(k, n);
                Check(Fits(name, TriggerFunctionDef::kNameSize) && name[0] != '_');
                int found = -1;
                Check(table->FindEntry(k, name, found) && found <= n);
                const int category = table->GetEntryWord(k, n);
                Check(category >= -1 && category < table->GetCategoryCount());
                Check(Fits(table->GetFunctionDescription(k, n), TriggerFunctionDef::kDescriptionSize));
                Check((table->GetFunctionResultType(k, n) != nullptr) == (k == TriggerDataTable::kCallKind));
                for (int i = 0; i < table->GetArgumentCount(k, n); ++i) {
                    Check(Fits(table->GetArgumentType(k, n, i), TriggerArgDef::kTypeNameSize));
                    Check(Fits(table->GetArgumentDefault(k, n, i), TriggerArgDef::kDefaultSize));
                    float limit = 0.0f;
                    table->GetArgumentMinimum(k, n, i, limit);
                    table->GetArgumentMaximum(k, n, i, limit);
                }
                for (int i = 0; i < table->GetPhrasePartCount(k, n); ++i)
                    Check(Fits(table->GetPhrasePartText(k, n, i), TriggerPhrasePart::kTextSize));
            }
        }
        table->Validate();
    }
    ClearWarnOnceSet();
    ReleaseStringTable();
    return 0;
}
