// Every error code of the compiler, each from a small program: its code, the column it names (the
// callback's word) and its line. The editor's error window keys its messages by these codes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "script/script_error_codes.h"
#include "script/script_test_support.h"

namespace tessera {
namespace {

using script_test::CompileSources;
using script_test::CompileText;
using script_test::ErrorList;
using script_test::MakeTestEngine;

// A count of zero or less gives an empty string, because the loop body then never runs.
std::string Repeat(const std::string& text, const int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

struct ErrorCase {
    ScriptErrorCode code;
    std::string program;
    std::int32_t line;
    std::int32_t column;  // -1: not checked
};

// Builds the rows on each call, since two of the programs are too long to write out. A program may
// break only the rule of its own row, or break it first, because the test reads the first error
// (for kTooManyErrors the last).
std::vector<ErrorCase> ErrorCases() {
    std::string parameters;
    // Gives `integer a0, integer a1` and so on up to a32. The count must stay above
    // kScriptMaxParameters for the kTooManyNames row to hold.
    for (int i = 0; i < 33; ++i) parameters += (i == 0 ? "integer a" : ", integer a") + std::to_string(i);
    std::string manyTexts;
    for (int i = 0; i < 65537; ++i)
        manyTexts += "text t" + std::to_string(i) + " = \"" + std::to_string(i) + "\"\n";
    return {
        {ScriptErrorCode::kUnreadableLine, "routine F()\n    F()\nend routine\n", 2, 5},
        {ScriptErrorCode::kBadCharacter, "integer a = 1 $ 2\n", 1, 15},
        {ScriptErrorCode::kUnterminatedText, "text t = \"abc\n", 1, 10},
        {ScriptErrorCode::kBadEscape, "text t = \"a\\qb\"\n", 1, 12},
        {ScriptErrorCode::kBadCodeLiteral, "integer c = 'abc'\n", 1, 13},
        {ScriptErrorCode::kNumberTooLarge, "integer n = 2147483649\n", 1, 13},
        {ScriptErrorCode::kBadNumber, "real r = 1.5x\n", 1, 10},
        {ScriptErrorCode::kTextTooLong, "text t = \"" + std::string(5000, 'a') + "\"\n", 1, 10},
        {ScriptErrorCode::kNameTooLong, "integer " + std::string(200, 'n') + "\n", 1, 9},
        {ScriptErrorCode::kExpectedLineEnd, "integer a = 1 2\n", 1, 15},
        {ScriptErrorCode::kExpectedName, "integer = 1\n", 1, 9},
        {ScriptErrorCode::kExpectedType, "routine F(1 a)\nend routine\n", 1, 11},
        {ScriptErrorCode::kExpectedExpression, "integer a = \n", 1, 13},
        {ScriptErrorCode::kExpectedToken, "routine F()\n    when true\n    end when\nend routine\n", 2, 14},
        {ScriptErrorCode::kUnexpectedFileEnd, "routine F()\n    do F()\n", 3, 1},
        {ScriptErrorCode::kStatementOutsideRoutine, "set a = 1\n", 1, 1},
        {ScriptErrorCode::kMismatchedEnd, "routine F()\n    repeat\n    end when\nend routine\n", 3, 9},
        {ScriptErrorCode::kLeaveOutsideRepeat, "routine F()\n    leave\nend routine\n", 2, 5},
        {ScriptErrorCode::kNestingTooDeep, "integer a = " + Repeat("(", 70) + "1" + Repeat(")", 70) + "\n", 1,
         -1},
        {ScriptErrorCode::kDeclarationMisplaced, "routine F()\n    kind k from handle\nend routine\n", 2, 5},
        {ScriptErrorCode::kUndeclaredName, "routine F()\n    set b = 1\nend routine\n", 2, 9},
        {ScriptErrorCode::kUndeclaredRoutine, "routine F()\n    do G()\nend routine\n", 2, 8},
        {ScriptErrorCode::kUndeclaredType, "widget w\n", 1, 1},
        {ScriptErrorCode::kDuplicateName, "integer a\ninteger a\n", 2, 9},
        {ScriptErrorCode::kDuplicateType, "kind k from handle\nkind k from handle\n", 2, 6},
        {ScriptErrorCode::kNameHidesGlobal, "integer a\nroutine F()\n    integer a = 1\nend routine\n", 3,
         13},
        {ScriptErrorCode::kTypeMismatch, "integer a = \"x\"\n", 1, 13},
        {ScriptErrorCode::kArgumentCount,
         "routine F(integer a)\nend routine\nroutine G()\n    do F()\nend routine\n", 4, 8},
        {ScriptErrorCode::kNotAnArray, "integer a\nroutine F()\n    set a[0] = 1\nend routine\n", 3, 10},
        {ScriptErrorCode::kArrayNeedsIndex, "integer array a\nroutine F()\n    set a = 1\nend routine\n", 3,
         11},
        {ScriptErrorCode::kIndexNotInteger, "integer array a\nroutine F()\n    set a[1.5] = 1\nend routine\n",
         3, 11},
        {ScriptErrorCode::kConditionNotBoolean, "routine F()\n    when 1 then\n    end when\nend routine\n",
         2, 10},
        {ScriptErrorCode::kOperandTypes, "integer a = 1 + true\n", 1, 15},
        {ScriptErrorCode::kMissingAnswer, "routine F() gives integer\nend routine\n", 2, 1},
        {ScriptErrorCode::kAnswerNotExpected, "routine F()\n    answer 1\nend routine\n", 2, 5},
        {ScriptErrorCode::kNothingAsValue, "routine F()\nend routine\ninteger a = F()\n", 3, 13},
        {ScriptErrorCode::kAssignToFixed, "fixed integer a = 1\nroutine F()\n    set a = 2\nend routine\n", 3,
         9},
        {ScriptErrorCode::kFixedNeedsValue, "fixed integer a\n", 1, 15},
        {ScriptErrorCode::kArrayNotAllowed, "routine F()\n    integer array a\nend routine\n", 2, 13},
        {ScriptErrorCode::kBadNativeSignature, "routine F()\n    do Broken(1)\nend routine\n", 2, 8},
        {ScriptErrorCode::kNoneNotAllowed, "integer a = none\n", 1, 13},
        {ScriptErrorCode::kBadKindBase, "kind k from integer\n", 1, 6},
        {ScriptErrorCode::kReferenceNeedsPlainRoutine, "routine F(integer a)\nend routine\ncallback c = @F\n",
         3, 15},
        {ScriptErrorCode::kTooManyNames, "routine F(" + parameters + ")\nend routine\n", 1, 9},
        {ScriptErrorCode::kProgramTooLarge, manyTexts, 65537, -1},
        {ScriptErrorCode::kAnswerExpected, "routine F() gives integer\n    answer\nend routine\n", 2, 5},
        {ScriptErrorCode::kTooManyErrors, Repeat("$\n", 101), 101, 1},
    };
}

TEST(ScriptCompileErrors, EachCodeComesFromItsProgramWithItsLineAndColumn) {
    const auto engine = MakeTestEngine();
    // The signature names a type that does not exist, yet declaring it has to succeed: the fault
    // is meant to show when a program uses the native, as the row with `do Broken(1)` does. The
    // other rows must not touch this name.
    ASSERT_TRUE(engine->DeclareNative(ScriptNativeStub, "Broken", "(nosuchtype) -> nothing"));
    // Collects the codes that were really tried. Being a set, it does not count a repeated code
    // twice, so the final size check fails when a new code is added to the compiler without a row
    // here.
    std::set<std::int32_t> seen;
    for (const ErrorCase& test : ErrorCases()) {
        const auto compiled = CompileText(*engine, test.program);
        SCOPED_TRACE(ScriptErrorCodeText(test.code));
        EXPECT_EQ(compiled.program, nullptr);
        // A fatal check, because front() and back() below must not be called on an empty list. It
        // ends the whole test, so the rows after a failing one are not tried.
        ASSERT_FALSE(compiled.errors.empty());
        // The case's error is the last one reported (the error limit reports after 100 others).
        const auto& error =
            test.code == ScriptErrorCode::kTooManyErrors ? compiled.errors.back() : compiled.errors.front();
        EXPECT_EQ(error.code, static_cast<std::int32_t>(test.code)) << ErrorList(compiled.errors);
        EXPECT_EQ(error.line, test.line) << ErrorList(compiled.errors);
        if (test.column >= 0) {
            EXPECT_EQ(error.word, test.column) << ErrorList(compiled.errors);
        }
        EXPECT_EQ(error.firstText, "test.tsl");
        seen.insert(static_cast<std::int32_t>(test.code));
    }
    // The two codes about whole sources, shown below, complete the list.
    seen.insert(static_cast<std::int32_t>(ScriptErrorCode::kMissingFile));
    seen.insert(static_cast<std::int32_t>(ScriptErrorCode::kSourceTooLarge));
    // Holds only if the error codes in the table and the two inserted above make up the complete
    // set.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kScriptErrorCodeCount));
}

// The four sources form one program with one set of global names, which is why `a` in the last
// source collides with `a` in the first. The two faulty sources between them must not stop the
// compiler from reaching the last one.
TEST(ScriptCompileErrors, SourcesAreReportedByNameAndLinesCountWithinEach) {
    const auto engine = MakeTestEngine();
    // One byte over the limit, and nothing but blanks, so that the size is the only thing to
    // report.
    const std::string huge(ScriptEngine::kMaxSourceBytes + 1, ' ');
    const auto compiled = CompileSources(*engine, {{"first.tsl", "integer a = 1\n"},
                                                   {"missing.tsl", nullptr},
                                                   {"huge.tsl", huge.c_str()},
                                                   {"third.tsl", "\n\ninteger a = 2\n"}});
    EXPECT_EQ(compiled.program, nullptr);
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(compiled.errors.size(), 3u) << ErrorList(compiled.errors);
    EXPECT_EQ(compiled.errors[0].code, static_cast<std::int32_t>(ScriptErrorCode::kMissingFile));
    EXPECT_EQ(compiled.errors[0].firstText, "missing.tsl");
    EXPECT_EQ(compiled.errors[1].code, static_cast<std::int32_t>(ScriptErrorCode::kSourceTooLarge));
    EXPECT_EQ(compiled.errors[1].firstText, "huge.tsl");
    EXPECT_EQ(compiled.errors[2].code, static_cast<std::int32_t>(ScriptErrorCode::kDuplicateName));
    EXPECT_EQ(compiled.errors[2].firstText, "third.tsl");
    EXPECT_EQ(compiled.errors[2].line, 3);
}

TEST(ScriptCompileErrors, OneErrorPerLineAndTheNextLinesStillChecked) {
    const auto engine = MakeTestEngine();
    const auto compiled = CompileText(*engine,
                                      "integer a = 1 + true + \"x\"\n"
                                      "routine F()\n"
                                      "    set a = \"y\"\n"
                                      "    do Missing()\n"
                                      "end routine\n");
    ASSERT_EQ(compiled.errors.size(), 3u) << ErrorList(compiled.errors);
    EXPECT_EQ(compiled.errors[0].line, 1);
    EXPECT_EQ(compiled.errors[1].code, static_cast<std::int32_t>(ScriptErrorCode::kTypeMismatch));
    EXPECT_EQ(compiled.errors[1].line, 3);
    EXPECT_EQ(compiled.errors[2].code, static_cast<std::int32_t>(ScriptErrorCode::kUndeclaredRoutine));
    EXPECT_EQ(compiled.errors[2].line, 4);
}

// Blocks, signs, `not` and parentheses can each nest as deeply as a program likes. The limit has
// to stop the compiler first; otherwise input of this size could use up the call stack.
TEST(ScriptCompileErrors, DeepBlocksAndLongSignChainsStopAtTheLimit) {
    const auto engine = MakeTestEngine();
    std::string blocks = "routine F()\n";
    // As many ends as openings follow, so depth is the only fault of this program.
    for (int i = 0; i < 200; ++i) blocks += "repeat\n";
    for (int i = 0; i < 200; ++i) blocks += "end repeat\n";
    blocks += "end routine\n";
    // The last program also lacks a value and its closing parentheses, but the nesting limit must
    // be what is reported first.
    const std::vector<std::string> programs = {
        blocks,
        "integer a = " + Repeat("-", 100000) + "1\n",
        "boolean b = " + Repeat("not ", 100000) + "true\n",
        "integer a = " + Repeat("(", 100000) + "\n",
    };
    for (const std::string& program : programs) {
        const auto compiled = CompileText(*engine, program);
        EXPECT_EQ(compiled.program, nullptr);
        ASSERT_FALSE(compiled.errors.empty());
        EXPECT_EQ(compiled.errors.front().code, static_cast<std::int32_t>(ScriptErrorCode::kNestingTooDeep))
            << ErrorList(compiled.errors);
    }
}

}  // namespace
}  // namespace tessera
