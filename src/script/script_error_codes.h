#pragma once
// The fixed numbers of the compiler's errors. The editor's error window keys its messages by these
// numbers (its first row, code 1, also stands for any code it does not know), so a number never
// changes its meaning; new errors take new numbers.

#include <cstdint>

namespace tessera {

enum class ScriptErrorCode : std::int32_t {
    kUnreadableLine = 1,       // a line that begins no statement or declaration
    kBadCharacter = 2,         // a character that begins no token
    kUnterminatedText = 3,     // a text literal without its closing quote on the line
    kBadEscape = 4,            // a backslash not followed by n, " or a backslash
    kBadCodeLiteral = 5,       // a four-character code that is not four characters
    kNumberTooLarge = 6,       // a decimal integer beyond 32 bits
    kBadNumber = 7,            // a malformed number
    kTextTooLong = 8,          // a text literal longer than the limit
    kNameTooLong = 9,          // a name longer than the limit
    kExpectedLineEnd = 10,     // more text after a complete statement
    kExpectedName = 11,        // a name is needed here
    kExpectedType = 12,        // a type is needed here
    kExpectedExpression = 13,  // a value is needed here
    kExpectedToken = 14,       // a fixed token is needed here (the second text names it)
    kUnexpectedFileEnd = 15,   // the file ends inside a block
    kStatementOutsideRoutine = 16,
    kMismatchedEnd = 17,  // an end that closes another block than the open one
    kLeaveOutsideRepeat = 18,
    kNestingTooDeep = 19,        // blocks or expressions nested beyond the limit
    kDeclarationMisplaced = 20,  // a kind or shared block inside a routine, a routine inside one
    kUndeclaredName = 21,
    kUndeclaredRoutine = 22,
    kUndeclaredType = 23,
    kDuplicateName = 24,
    kDuplicateType = 25,
    kNameHidesGlobal = 26,  // a local or parameter named like a global or routine
    kTypeMismatch = 27,
    kArgumentCount = 28,
    kNotAnArray = 29,
    kArrayNeedsIndex = 30,
    kIndexNotInteger = 31,
    kConditionNotBoolean = 32,
    kOperandTypes = 33,       // an operator that does not apply to its operands' types
    kMissingAnswer = 34,      // a routine with a result that can end without answering one
    kAnswerNotExpected = 35,  // an answer with a value in a routine without a result
    kNothingAsValue = 36,     // a call of a routine without a result used as a value
    kAssignToFixed = 37,
    kFixedNeedsValue = 38,
    kArrayNotAllowed = 39,             // an array where only single values may stand
    kBadNativeSignature = 40,          // a native whose declared signature cannot be read
    kNoneNotAllowed = 41,              // none where the type is no handle kind or routine reference
    kBadKindBase = 42,                 // a kind made from something that is no handle kind
    kReferenceNeedsPlainRoutine = 43,  // @ of a routine that takes arguments
    kTooManyNames = 44,                // globals, locals, routines or kinds beyond their limits
    kProgramTooLarge = 45,             // code or constants beyond their limits
    kMissingFile = 46,                 // a source given by name without its text
    kAnswerExpected = 47,              // an answer without a value in a routine with a result
    kTooManyErrors = 48,               // the compile stopped after the error limit
    kSourceTooLarge = 49,              // a source text beyond the size limit or holding a zero byte
};

inline constexpr std::int32_t kScriptErrorCodeCount = 49;

// A short English description of the code, for logs and tests; the editor shows its own texts.
const char* ScriptErrorCodeText(ScriptErrorCode code);

}  // namespace tessera
