// The editor's own text file: a message whose words hold a comma must be quoted, or only the
// words before the comma are shown.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/key_value_file.h"

namespace tessera {
namespace {

bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0 && c != ' ' && c != '-' && c != '.')
            return false;
    return true;
}

TEST(EditorTexts, EveryTextReadsWholeAndOnlyNumbersAreLists) {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    std::ifstream file(std::string(source != nullptr ? source : ".") + "/data/base/text/editor.txt");
    const std::string texts{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(texts.empty());
    KeyValueStore store;
    store.Parse(texts.data(), texts.size());
    std::vector<std::string> keys;
    store.ForEachKey(
        "Strings",
        [](const char* key, const char*, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(key);
        },
        &keys);
    ASSERT_GT(keys.size(), 100u);
    for (const std::string& key : keys) {
        const int count = store.GetValueCount("Strings", key.c_str());
        if (count < 2) continue;
        std::vector<std::string> values;
        for (int i = 0; i < count; ++i) {
            char value[512] = {};
            store.GetText("Strings", key.c_str(), value, sizeof value, i);
            values.emplace_back(value);
        }
        // A key written twice with the same text is one text.
        bool repeated = true;
        for (const std::string& value : values) repeated = repeated && value == values.front();
        if (repeated) continue;
        for (const std::string& value : values)
            EXPECT_TRUE(IsNumber(value)) << key << " is cut at a comma: quote it";
    }
}

}  // namespace
}  // namespace tessera
