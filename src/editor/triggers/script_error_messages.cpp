/*
 * Turns an error record into one line of text and an error count into its label. The rows pair the
 * engine's error codes with message keys and are copied at compile time into a table of plain
 * integer codes, which the lookup scans from the front. FormatScriptError goes from code to key to
 * message, then adds the line number and the second text. Both formatters keep their result within
 * 259 characters.
 */
#include "editor/triggers/script_error_messages.h"

#include <array>
#include <cstdio>
#include <string>

#include "base/game_text.h"
#include "script/script_error_codes.h"

namespace tessera {
namespace {

// Counts the closing zero byte, so 259 characters of text fit.
constexpr std::size_t kLineSize = 260;
// The word before each error's line number, and the word after the error count.
constexpr const char* kLineLabelKey = "EDITOR_SCRIPT_ERROR_LINE";
constexpr const char* kCountWordKey = "EDITOR_SCRIPT_ERROR_COUNT";
constexpr const char* kPluralSuffix = "s";

struct CodeRow {
    ScriptErrorCode code;
    const char* messageKey;
};

// The first row has a second role: its message is shown for a code that has no row, so a row put
// before it would change that fallback. New rows go where their code falls in the engine's order,
// which the header promises to callers of the table.
constexpr CodeRow kRows[] = {
    {ScriptErrorCode::kUnreadableLine, "STRINGREF_SCRIPT_UNREADABLE_LINE"},
    {ScriptErrorCode::kBadCharacter, "STRINGREF_SCRIPT_BAD_CHARACTER"},
    {ScriptErrorCode::kUnterminatedText, "STRINGREF_SCRIPT_UNTERMINATED_TEXT"},
    {ScriptErrorCode::kBadEscape, "STRINGREF_SCRIPT_BAD_ESCAPE"},
    {ScriptErrorCode::kBadCodeLiteral, "STRINGREF_SCRIPT_BAD_CODE_LITERAL"},
    {ScriptErrorCode::kNumberTooLarge, "STRINGREF_SCRIPT_NUMBER_TOO_LARGE"},
    {ScriptErrorCode::kBadNumber, "STRINGREF_SCRIPT_BAD_NUMBER"},
    {ScriptErrorCode::kTextTooLong, "STRINGREF_SCRIPT_TEXT_TOO_LONG"},
    {ScriptErrorCode::kNameTooLong, "STRINGREF_SCRIPT_NAME_TOO_LONG"},
    {ScriptErrorCode::kExpectedLineEnd, "STRINGREF_SCRIPT_EXPECTED_LINE_END"},
    {ScriptErrorCode::kExpectedName, "STRINGREF_SCRIPT_EXPECTED_NAME"},
    {ScriptErrorCode::kExpectedType, "STRINGREF_SCRIPT_EXPECTED_TYPE"},
    {ScriptErrorCode::kExpectedExpression, "STRINGREF_SCRIPT_EXPECTED_EXPRESSION"},
    {ScriptErrorCode::kExpectedToken, "STRINGREF_SCRIPT_EXPECTED_TOKEN"},
    {ScriptErrorCode::kUnexpectedFileEnd, "STRINGREF_SCRIPT_UNEXPECTED_FILE_END"},
    {ScriptErrorCode::kStatementOutsideRoutine, "STRINGREF_SCRIPT_STATEMENT_OUTSIDE_ROUTINE"},
    {ScriptErrorCode::kMismatchedEnd, "STRINGREF_SCRIPT_MISMATCHED_END"},
    {ScriptErrorCode::kLeaveOutsideRepeat, "STRINGREF_SCRIPT_LEAVE_OUTSIDE_REPEAT"},
    {ScriptErrorCode::kNestingTooDeep, "STRINGREF_SCRIPT_NESTING_TOO_DEEP"},
    {ScriptErrorCode::kDeclarationMisplaced, "STRINGREF_SCRIPT_DECLARATION_MISPLACED"},
    {ScriptErrorCode::kUndeclaredName, "STRINGREF_SCRIPT_UNDECLARED_NAME"},
    {ScriptErrorCode::kUndeclaredRoutine, "STRINGREF_SCRIPT_UNDECLARED_ROUTINE"},
    {ScriptErrorCode::kUndeclaredType, "STRINGREF_SCRIPT_UNDECLARED_TYPE"},
    {ScriptErrorCode::kDuplicateName, "STRINGREF_SCRIPT_DUPLICATE_NAME"},
    {ScriptErrorCode::kDuplicateType, "STRINGREF_SCRIPT_DUPLICATE_TYPE"},
    {ScriptErrorCode::kNameHidesGlobal, "STRINGREF_SCRIPT_NAME_HIDES_GLOBAL"},
    {ScriptErrorCode::kTypeMismatch, "STRINGREF_SCRIPT_TYPE_MISMATCH"},
    {ScriptErrorCode::kArgumentCount, "STRINGREF_SCRIPT_ARGUMENT_COUNT"},
    {ScriptErrorCode::kNotAnArray, "STRINGREF_SCRIPT_NOT_AN_ARRAY"},
    {ScriptErrorCode::kArrayNeedsIndex, "STRINGREF_SCRIPT_ARRAY_NEEDS_INDEX"},
    {ScriptErrorCode::kIndexNotInteger, "STRINGREF_SCRIPT_INDEX_NOT_INTEGER"},
    {ScriptErrorCode::kConditionNotBoolean, "STRINGREF_SCRIPT_CONDITION_NOT_BOOLEAN"},
    {ScriptErrorCode::kOperandTypes, "STRINGREF_SCRIPT_OPERAND_TYPES"},
    {ScriptErrorCode::kMissingAnswer, "STRINGREF_SCRIPT_MISSING_ANSWER"},
    {ScriptErrorCode::kAnswerNotExpected, "STRINGREF_SCRIPT_ANSWER_NOT_EXPECTED"},
    {ScriptErrorCode::kNothingAsValue, "STRINGREF_SCRIPT_NOTHING_AS_VALUE"},
    {ScriptErrorCode::kAssignToFixed, "STRINGREF_SCRIPT_ASSIGN_TO_FIXED"},
    {ScriptErrorCode::kFixedNeedsValue, "STRINGREF_SCRIPT_FIXED_NEEDS_VALUE"},
    {ScriptErrorCode::kArrayNotAllowed, "STRINGREF_SCRIPT_ARRAY_NOT_ALLOWED"},
    {ScriptErrorCode::kBadNativeSignature, "STRINGREF_SCRIPT_BAD_NATIVE_SIGNATURE"},
    {ScriptErrorCode::kNoneNotAllowed, "STRINGREF_SCRIPT_NONE_NOT_ALLOWED"},
    {ScriptErrorCode::kBadKindBase, "STRINGREF_SCRIPT_BAD_KIND_BASE"},
    {ScriptErrorCode::kReferenceNeedsPlainRoutine, "STRINGREF_SCRIPT_REFERENCE_NEEDS_PLAIN_ROUTINE"},
    {ScriptErrorCode::kTooManyNames, "STRINGREF_SCRIPT_TOO_MANY_NAMES"},
    {ScriptErrorCode::kProgramTooLarge, "STRINGREF_SCRIPT_PROGRAM_TOO_LARGE"},
    {ScriptErrorCode::kMissingFile, "STRINGREF_SCRIPT_MISSING_FILE"},
    {ScriptErrorCode::kAnswerExpected, "STRINGREF_SCRIPT_ANSWER_EXPECTED"},
    {ScriptErrorCode::kTooManyErrors, "STRINGREF_SCRIPT_TOO_MANY_ERRORS"},
    {ScriptErrorCode::kSourceTooLarge, "STRINGREF_SCRIPT_SOURCE_TOO_LARGE"},
};
// Compares the number of rows only: the build stops when the engine's count and this list differ,
// but the order of the rows and the choice of keys are left to whoever edits them.
static_assert(std::size(kRows) == kScriptErrorCodeCount, "every error code of the engine has its row");

// Converts each enum code to the integer that ScriptError records carry, so that the lookup can
// compare any number without first casting it to the enum.
constexpr std::array<ScriptErrorCodeRow, std::size(kRows)> MakeTable() {
    std::array<ScriptErrorCodeRow, std::size(kRows)> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {static_cast<std::int32_t>(kRows[i].code), kRows[i].messageKey};
    return table;
}
// Has static storage, so the span and the keys handed out from it stay valid for the whole run.
constexpr std::array<ScriptErrorCodeRow, std::size(kRows)> kTable = MakeTable();

// Reads into a local buffer whose size bounds the write; the return copies the text up to its zero
// byte into a string, so nothing points at the buffer afterwards.
std::string Text(const char* key) {
    char text[kGameTextSize];
    StringTable::GetString(key, text, sizeof text);
    return text;
}

}  // namespace

std::span<const ScriptErrorCodeRow> ScriptErrorCodeTable() {
    return kTable;
}

const char* ScriptErrorMessageKey(const std::int32_t code) {
    for (const ScriptErrorCodeRow& row : kTable) {
        if (row.code == code) return row.messageKey;
    }
    // A code without a row gets the key of kUnreadableLine, so callers never receive null.
    return kTable.front().messageKey;
}

std::string FormatScriptError(const ScriptError& record) {
    char message[kGameTextSize];
    // The message key is resolved as a string reference, whereas the line label is read straight
    // from the string table.
    ResolveStringReference(ScriptErrorMessageKey(record.code), message, sizeof message);
    const std::string label = Text(kLineLabelKey);
    // A second text of gg_unit_0001 adds " (gg_unit_0001)"; an empty one adds nothing, which
    // avoids a pair of empty brackets.
    const std::string extra = record.secondText.empty() ? std::string() : " (" + record.secondText + ")";
    std::string line = label + " " + std::to_string(record.line) + ": " + message + extra;
    // A line of 259 characters is kept whole and one of 260 loses its last. The cut falls at the
    // end, so the second text is shortened before the message, and the label and line number stay
    // readable.
    if (line.size() >= kLineSize) line.resize(kLineSize - 1);
    return line;
}

std::string FormatScriptErrorCount(const std::size_t count) {
    const std::string word = Text(kCountWordKey);
    char text[kLineSize];
    // With the word "error", counts of 0, 1 and 2 give "0 errors", "1 error" and "2 errors". A
    // longer text is cut by snprintf to fit the buffer, closing zero included.
    std::snprintf(text, sizeof text, "%zu %s%s", count, word.c_str(), count == 1 ? "" : kPluralSuffix);
    return text;
}

}  // namespace tessera
