/*
 * Passes compile errors on to the caller's callback and holds the English wording of the error
 * codes. An error goes through Report, which drops it when the limit has been passed or its line
 * was the last one reported, counts it, and then calls back with the source's name and a copy of
 * the detail. Successive reports share the count, the last line and the source name, so the name
 * must be set before a source's errors arrive. The wording is a separate lookup that touches none
 * of this state.
 */
#include "script/script_diagnostics.h"

namespace tessera {

// A dropped error is not counted, while one without a callback is, so ErrorCount() still shows
// that a compile failed when nobody listens.
void ScriptDiagnostics::Report(const ScriptErrorCode code, const std::int32_t line, const std::int32_t column,
                               const std::string_view detail) {
    if (Full()) return;
    if (line > 0 && line == reportedLine_) return;
    reportedLine_ = line;
    ++errorCount_;
    if (callback_ == nullptr) return;
    // The 101st counted error comes here: its code and detail give way to kTooManyErrors, and the
    // count of 101 makes Full() true, so later reports end at the first test.
    if (errorCount_ > kMaxErrors) {
        callback_(user_, sourceName_.c_str(), static_cast<std::int32_t>(ScriptErrorCode::kTooManyErrors),
                  column, line, "");
        return;
    }
    // The callback takes a C string and a view need not end in a zero, so the cut detail is
    // copied. The copy is gone when this function returns.
    const std::string detailText(detail.substr(0, kMaxDetailLength));
    callback_(user_, sourceName_.c_str(), static_cast<std::int32_t>(code), column, line, detailText.c_str());
}

// Gives string literals, so the pointer stays good for the whole run and must not be freed. Having
// no default lets compilers warn when a new code lacks its text; a number without a case reads
// "error".
const char* ScriptErrorCodeText(const ScriptErrorCode code) {
    switch (code) {
        case ScriptErrorCode::kUnreadableLine:
            return "line cannot be read";
        case ScriptErrorCode::kBadCharacter:
            return "character begins no token";
        case ScriptErrorCode::kUnterminatedText:
            return "text without its closing quote";
        case ScriptErrorCode::kBadEscape:
            return "unknown escape in a text";
        case ScriptErrorCode::kBadCodeLiteral:
            return "a code needs four characters";
        case ScriptErrorCode::kNumberTooLarge:
            return "number beyond 32 bits";
        case ScriptErrorCode::kBadNumber:
            return "malformed number";
        case ScriptErrorCode::kTextTooLong:
            return "text too long";
        case ScriptErrorCode::kNameTooLong:
            return "name too long";
        case ScriptErrorCode::kExpectedLineEnd:
            return "end of line expected";
        case ScriptErrorCode::kExpectedName:
            return "name expected";
        case ScriptErrorCode::kExpectedType:
            return "type expected";
        case ScriptErrorCode::kExpectedExpression:
            return "value expected";
        case ScriptErrorCode::kExpectedToken:
            return "token expected";
        case ScriptErrorCode::kUnexpectedFileEnd:
            return "file ends inside a block";
        case ScriptErrorCode::kStatementOutsideRoutine:
            return "statement outside a routine";
        case ScriptErrorCode::kMismatchedEnd:
            return "end does not match its block";
        case ScriptErrorCode::kLeaveOutsideRepeat:
            return "leave outside a repeat block";
        case ScriptErrorCode::kNestingTooDeep:
            return "nesting too deep";
        case ScriptErrorCode::kDeclarationMisplaced:
            return "declaration not allowed here";
        case ScriptErrorCode::kUndeclaredName:
            return "undeclared name";
        case ScriptErrorCode::kUndeclaredRoutine:
            return "undeclared routine";
        case ScriptErrorCode::kUndeclaredType:
            return "undeclared type";
        case ScriptErrorCode::kDuplicateName:
            return "name declared twice";
        case ScriptErrorCode::kDuplicateType:
            return "kind declared twice";
        case ScriptErrorCode::kNameHidesGlobal:
            return "local name hides a global name";
        case ScriptErrorCode::kTypeMismatch:
            return "type mismatch";
        case ScriptErrorCode::kArgumentCount:
            return "wrong number of arguments";
        case ScriptErrorCode::kNotAnArray:
            return "not an array";
        case ScriptErrorCode::kArrayNeedsIndex:
            return "array used without an index";
        case ScriptErrorCode::kIndexNotInteger:
            return "index is not an integer";
        case ScriptErrorCode::kConditionNotBoolean:
            return "condition is not a boolean";
        case ScriptErrorCode::kOperandTypes:
            return "operator does not apply to these types";
        case ScriptErrorCode::kMissingAnswer:
            return "routine can end without its answer";
        case ScriptErrorCode::kAnswerNotExpected:
            return "routine gives nothing";
        case ScriptErrorCode::kNothingAsValue:
            return "routine gives no value";
        case ScriptErrorCode::kAssignToFixed:
            return "fixed value cannot be set";
        case ScriptErrorCode::kFixedNeedsValue:
            return "fixed value needs its value";
        case ScriptErrorCode::kArrayNotAllowed:
            return "array not allowed here";
        case ScriptErrorCode::kBadNativeSignature:
            return "native signature cannot be read";
        case ScriptErrorCode::kNoneNotAllowed:
            return "none needs a handle type";
        case ScriptErrorCode::kBadKindBase:
            return "a kind extends a handle kind";
        case ScriptErrorCode::kReferenceNeedsPlainRoutine:
            return "reference to a routine with arguments";
        case ScriptErrorCode::kTooManyNames:
            return "too many names";
        case ScriptErrorCode::kProgramTooLarge:
            return "program too large";
        case ScriptErrorCode::kMissingFile:
            return "script file missing";
        case ScriptErrorCode::kAnswerExpected:
            return "answer needs a value";
        case ScriptErrorCode::kTooManyErrors:
            return "too many errors";
        case ScriptErrorCode::kSourceTooLarge:
            return "source too large";
    }
    return "error";
}

}  // namespace tessera
