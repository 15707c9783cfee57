// The editor's script check over the demo data's base scripts: the game's natives are declared
// once with their own signatures, faults give their line and code under the checked name, a
// missing base script leaves the last list alone; and the identifier rules.
#include "editor/triggers/script_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "base/desktop_test_support.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "script/script_engine.h"
#include "script/script_error_codes.h"
#include "script/script_native_table.h"
#include "script/script_test_support.h"

namespace tessera {
namespace {

namespace support = platform::support;

// Without the variable the path starts at the working directory: "data/base" becomes
// "./data/base".
std::string SourcePath(const std::string& relative) {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/" + relative;
}

// KillUnit is not declared in this text, so the script compiles only when the engine or the base
// scripts supply it.
constexpr const char* kCleanScript =
    "shared\n"
    "    unit gg_unit_0000 = none\n"
    "end shared\n"
    "routine MapMain()\n"
    "    do KillUnit(gg_unit_0000)\n"
    "end routine\n";

// Gives each test the base data as an open archive and an empty check state. The state is static
// and would otherwise carry the engine and the errors from one test into the next, so it is reset
// both before and after.
class ScriptCheckTest : public testing_support::DesktopTest {
  protected:
    void SetUp() override {
        savedLevel_ = support::GetDebugLogLevel();
        support::SetDebugLogLevel(support::LogLevel::kError);
        // The base scripts are read through this archive, which is why a test can make them
        // missing by closing it.
        ASSERT_TRUE(support::OpenArchive(SourcePath("data/base").c_str(), 0, 0, &data_));
        DesktopTest::SetUp();
        ResetScriptCheck();
    }
    void TearDown() override {
        ResetScriptCheck();
        DesktopTest::TearDown();
        CloseData();
        support::SetDebugLogLevel(savedLevel_);
    }
    // Zeroing the handle lets a test close the data early: the second call, from TearDown, then
    // does nothing.
    void CloseData() {
        if (data_ != 0) support::CloseArchive(data_);
        data_ = 0;
    }

    support::ArchiveHandle data_ = 0;
    support::LogLevel savedLevel_ = support::LogLevel::kInfo;
};

TEST_F(ScriptCheckTest, DeclaresTheGamesWholeTableOnceWithItsSignatures) {
    // The reset in SetUp makes this the first declaration, so the answer is the full count and not
    // 0.
    const std::size_t declared = NativeDecl();
    // At least, not exactly: the engine's core natives are counted on top of the table.
    EXPECT_GE(declared, ScriptNativeTable().size());
    EXPECT_EQ(ScriptCheck(kCleanScript, "map.tsl"), 1);
    EXPECT_EQ(ScriptCheck(kCleanScript, "map.tsl"), 1);
    // The two checks above also call NativeDecl, and neither they nor this call may declare again.
    EXPECT_EQ(NativeDecl(), 0u);
    const ScriptEngine& engine = ScriptCheckEngine();
    // Since declared is a difference, equality also shows that the engine held no natives before
    // the declarations.
    EXPECT_EQ(engine.NativeCount(), declared);
    for (const ScriptNativeEntry& entry : ScriptNativeTable()) {
        const ScriptNativeDeclaration* const native = engine.FindNative(entry.name);
        // Must stop the test here, as the next line reads through the pointer.
        ASSERT_NE(native, nullptr) << entry.name;
        EXPECT_EQ(native->signature, entry.signature) << entry.name;
    }
}

TEST_F(ScriptCheckTest, ACleanScriptLeavesAnEmptyListUnderItsName) {
    // G is declared nowhere; its one error gives the next check something to clear.
    EXPECT_EQ(ScriptCheck("routine F()\n    do G()\nend routine\n", "first.tsl"), 0);
    ASSERT_EQ(GetScriptErrorCount(), 1u);
    EXPECT_EQ(ScriptCheck(kCleanScript, "Trigger_One"), 1);
    EXPECT_EQ(GetScriptErrorCount(), 0u);
    EXPECT_TRUE(ScriptErrorList().empty());
    EXPECT_EQ(GetCheckedScriptName(), "Trigger_One");
    // Filled with recognisable values, so a write to the record by the failed call would show in
    // the code.
    ScriptError record{7, 7, "x", "y"};
    EXPECT_FALSE(GetScriptError(0, record));
    EXPECT_EQ(record.code, 7);
}

TEST_F(ScriptCheckTest, SeededFaultsGiveTheirLineAndCode) {
    struct Case {
        const char* label;
        std::string text;
        std::int32_t line;
        ScriptErrorCode code;
        // Null means that the second text is not compared for this case.
        const char* secondText;
    };
    const std::string head = "shared\n    unit gg_unit_0000 = none\nend shared\nroutine MapMain()\n";
    const Case cases[] = {
        {"undeclared name", head + "    do KillUnit(gg_unit_0001)\nend routine\n", 5,
         ScriptErrorCode::kUndeclaredName, "gg_unit_0001"},
        {"argument count", head + "    do KillUnit()\nend routine\n", 5, ScriptErrorCode::kArgumentCount,
         nullptr},
        {"type", head + "\n    do KillUnit(\"gg_unit_0000\")\nend routine\n", 6,
         ScriptErrorCode::kTypeMismatch, nullptr},
        {"unterminated text", head + "    do SetTilesetTexts(\"a\", \"b)\nend routine\n", 5,
         ScriptErrorCode::kUnterminatedText, nullptr},
        {"missing block end", head + "    do KillUnit(gg_unit_0000)\n", 6,
         ScriptErrorCode::kUnexpectedFileEnd, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ScriptCheck(c.text, "maps\\faulty.tsl"), 0);
        // Only the first error is compared, so further errors that follow from the same fault do
        // not matter.
        ASSERT_GE(GetScriptErrorCount(), 1u);
        ScriptError first;
        ASSERT_TRUE(GetScriptError(0, first));
        EXPECT_EQ(first.code, static_cast<std::int32_t>(c.code)) << ScriptErrorCodeText(c.code);
        EXPECT_EQ(first.line, c.line);
        // Reported under the checked name: the base scripts themselves are clean.
        EXPECT_EQ(first.firstText, "maps\\faulty.tsl");
        if (c.secondText != nullptr) {
            EXPECT_EQ(first.secondText, c.secondText);
        }
    }
}

TEST_F(ScriptCheckTest, AMissingBaseScriptKeepsThePreviousListAndName) {
    EXPECT_EQ(ScriptCheck("routine F()\n    do G()\nend routine\n", "before.tsl"), 0);
    std::vector<ScriptError> copy;
    // The copy is compared with the list after the failed check; its capacity of 1 shows that no
    // spare room is kept.
    CopyScriptErrors(copy);
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy.capacity(), 1u);
    CloseData();
    // The script itself is clean, so the 0 can only come from the base script that no longer
    // loads.
    EXPECT_EQ(ScriptCheck(kCleanScript, "after.tsl"), 0);
    // One message, naming the first base script that is missing.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_NE(shown_[0].text.find("declarations.tsl"), std::string::npos) << shown_[0].text;
    EXPECT_EQ(GetCheckedScriptName(), "before.tsl");
    ASSERT_EQ(GetScriptErrorCount(), 1u);
    EXPECT_EQ(ScriptErrorList()[0].code, copy[0].code);
    EXPECT_EQ(ScriptErrorList()[0].line, copy[0].line);
}

TEST_F(ScriptCheckTest, LoadScriptFileTriesTheScriptsFolder) {
    // The first path already names the folder, while the bare name relies on the prefix added by
    // the second attempt. Equal texts show that both reach the same script, and a success after a
    // failed first attempt shows no message.
    const std::optional<std::string> plain = LoadScriptFile("scripts\\map_library.tsl");
    const std::optional<std::string> inFolder = LoadScriptFile("map_library.tsl");
    ASSERT_TRUE(plain.has_value());
    ASSERT_TRUE(inFolder.has_value());
    EXPECT_EQ(*plain, *inFolder);
    EXPECT_TRUE(shown_.empty());
    EXPECT_FALSE(LoadScriptFile("no_such_script.tsl").has_value());
    // Two attempts failed, yet one message is shown for the pair.
    EXPECT_EQ(shown_.size(), 1u);
}

// The engine's compile figure gives a 50,000-line map script 250 ms in the release build; the
// check adds the base scripts. Under the sanitizers the bound is twenty times that.
TEST_F(ScriptCheckTest, AFiftyThousandLineScriptChecksWithinItsBudget) {
    const std::string text = script_test::FiftyThousandLineMapScript();
    // Builds the engine and declares the natives before the clock starts, so the timing covers
    // loading the base scripts and compiling.
    ASSERT_EQ(ScriptCheck(kCleanScript, "warm.tsl"), 1);
    const auto start = std::chrono::steady_clock::now();
    const std::int32_t compiled = ScriptCheck(text, "map.tsl");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(compiled, 1) << (ScriptErrorList().empty() ? std::string() : ScriptErrorList()[0].secondText);
    // 250 ms times twenty is 5000 ms; this one bound is used in every build.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 5000);
}

TEST(ScriptIdentifiers, ToIdentifier) {
    struct Case {
        std::string name;
        std::size_t size;
        std::string identifier;
    };
    // The two bytes of the accented letter and the space after it each become an underscore, hence
    // three in a row. With size 5 the expected result is "abc" and not "abc_d", so the size leaves
    // room for four characters: "abc ", then the space goes.
    const Case cases[] = {
        {"Rush the base   ", 100, "Rush_the_base"},
        {"caf\xc3\xa9 2", 100, "caf___2"},
        {"a-b.c", 100, "a_b_c"},
        // The cut comes first, then the spaces it leaves at the end go.
        {"abc defgh", 5, "abc"},
        {"", 100, ""},
        {"name", 0, ""},
        {"   ", 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToIdentifier(c.name, c.size), c.identifier);
    }
}

TEST(ScriptIdentifiers, IsValidIdentifier) {
    struct Case {
        std::string text;
        bool withoutSpace;
        bool withSpace;
    };
    // A leading digit and a trailing underscore are refused in both modes; a space inside passes
    // only when spaces are allowed. The last text is built with its length, since a plain literal
    // would end at the zero byte and test only "a".
    const Case cases[] = {
        {"Opening", true, true}, {"a_1", true, true},           {"", false, false},
        {"1st", false, false},   {"ends_", false, false},       {"a b", false, true},
        {"a-b", false, false},   {"caf\xc3\xa9", false, false}, {std::string("a\0b", 3), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidIdentifier(c.text, false), c.withoutSpace);
        EXPECT_EQ(IsValidIdentifier(c.text, true), c.withSpace);
    }
    // The zero byte passes as a character although a text holding one is refused above, so a loop
    // over characters alone would not be enough to judge a text.
    EXPECT_TRUE(IsIdentifierChar('\0', false));
    EXPECT_FALSE(IsIdentifierChar(' ', false));
    EXPECT_TRUE(IsIdentifierChar(' ', true));
    // The cast is needed because 0xe9 does not fit a signed char; the byte may arrive as a
    // negative value and must still be refused.
    EXPECT_FALSE(IsIdentifierChar(static_cast<char>(0xe9), true));
}

}  // namespace
}  // namespace tessera
