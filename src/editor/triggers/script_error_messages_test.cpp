// The script error window's texts: a row for every code the compiler gives (each with its text in
// the editor's game text), the fallback row, the line format and the count's plural.
#include "editor/triggers/script_error_messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "base/game_text.h"
#include "base/key_value_file.h"
#include "script/script_error_codes.h"

namespace tessera {
namespace {

// Only these keys have a text while the formatting tests run. The key for a wrong argument count
// is absent, and one case below relies on that.
constexpr const char* kTexts = R"([Strings]
EDITOR_SCRIPT_ERROR_COUNT=error
EDITOR_SCRIPT_ERROR_LINE=Line
STRINGREF_SCRIPT_UNREADABLE_LINE=Line cannot be read
STRINGREF_SCRIPT_UNDECLARED_NAME=Undeclared name
)";

// Each TEST_F below loads the string table, parses the texts above into it and releases it
// afterwards, so no text carries over between tests. The table test is a plain TEST because it
// reads the game text file itself.
class ScriptErrorMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadStringTable();
        ASSERT_NE(StringTable::Get(), nullptr);
        StringTable::Get()->Parse(kTexts, std::char_traits<char>::length(kTexts));
    }
    void TearDown() override {
        ReleaseStringTable();
        ClearWarnOnceSet();
    }
};

TEST(ScriptErrorCodeTable, EveryCompilerCodeHasItsOwnRowAndText) {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    // Without the variable the path starts at the working directory, which must then be the source
    // root. A file that fails to open gives an empty string, and the assertion below stops the
    // test there.
    std::ifstream file(std::string(source != nullptr ? source : ".") + "/data/base/text/editor.txt");
    const std::string texts{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(texts.empty());
    ASSERT_EQ(ScriptErrorCodeTable().size(), 49u);
    std::set<std::string> keys;
    for (std::int32_t code = 1; code <= kScriptErrorCodeCount; ++code) {
        SCOPED_TRACE(code);
        const char* const key = ScriptErrorMessageKey(code);
        EXPECT_EQ(std::string(key).rfind("STRINGREF", 0), 0u) << key;
        EXPECT_TRUE(keys.insert(key).second) << key << " serves two codes";
        // The line break before and the equals sign after pin the whole key. Without them a key
        // that is only the beginning or end of another would count as having a text.
        EXPECT_NE(texts.find("\n" + std::string(key) + "="), std::string::npos) << key << " has no text";
    }
    EXPECT_EQ(ScriptErrorCodeTable().front().code,
              static_cast<std::int32_t>(ScriptErrorCode::kUnreadableLine));
}

TEST_F(ScriptErrorMessagesTest, TheLineShowsLineMessageAndTheSecondTextWhenThereIsOne) {
    const std::int32_t undeclared = static_cast<std::int32_t>(ScriptErrorCode::kUndeclaredName);
    struct Case {
        const char* label;
        ScriptError record;
        const char* line;
    };
    const Case cases[] = {
        {"with a second text",
         {undeclared, 12, "map.tsl", "gg_unit_0001"},
         "Line 12: Undeclared name (gg_unit_0001)"},
        {"without", {undeclared, 3, "map.tsl", ""}, "Line 3: Undeclared name"},
        {"an unknown code", {0, 4, "", ""}, "Line 4: Line cannot be read"},
        {"a code past the table", {kScriptErrorCodeCount + 1, 4, "", ""}, "Line 4: Line cannot be read"},
        // Without its text the key itself is shown.
        {"a code without text",
         {static_cast<std::int32_t>(ScriptErrorCode::kArgumentCount), 9, "", ""},
         "Line 9: STRINGREF_SCRIPT_ARGUMENT_COUNT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FormatScriptError(c.record), c.line);
    }
    // A second text at its longest still leaves a line of at most 259 characters.
    const ScriptError longest{undeclared, 1, "", std::string(ScriptError::kMaxTextLength, 'n')};
    EXPECT_EQ(FormatScriptError(longest).size(), 259u);
}

// Zero takes the plural too, and 101 shows that the whole number decides, not its last digit.
TEST_F(ScriptErrorMessagesTest, TheCountIsSingularOnlyForOne) {
    EXPECT_EQ(FormatScriptErrorCount(0), "0 errors");
    EXPECT_EQ(FormatScriptErrorCount(1), "1 error");
    EXPECT_EQ(FormatScriptErrorCount(2), "2 errors");
    EXPECT_EQ(FormatScriptErrorCount(101), "101 errors");
}

}  // namespace
}  // namespace tessera
