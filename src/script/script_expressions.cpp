// The compiler's expressions: precedence climbing over a fixed ladder of levels (or, and, not,
// comparisons, sums, products, signs, values), each level checking its operands' types and writing
// the typed instruction. Parentheses, signs and `not` count against the nesting limit.
#include <cctype>
#include <string>

#include "script/script_compiler_state.h"
#include "script/script_text_pool.h"

namespace tessera {
namespace {

bool IsNumeric(const ScriptTypeId type) {
    return type == kScriptInteger || type == kScriptReal;
}

// Stands for an expression that already went wrong. Callers test valid before they compare types,
// so one mistake does not set off type errors in the expressions around it; the type in it is a
// filler.
ScriptValueType Invalid() {
    return {kScriptNothing, false};
}

}  // namespace

// Bounds the parser's recursion, and with it the C++ stack that deeply nested source can use. A
// refusal leaves the counter as it was, so LeaveNesting must follow a true answer only.
bool ScriptCompiler::EnterNesting() {
    if (nesting_ >= kScriptMaxNesting) {
        Error(ScriptErrorCode::kNestingTooDeep);
        return false;
    }
    ++nesting_;
    return true;
}

bool ScriptCompiler::IsHandleType(const ScriptTypeId type) const {
    return type == kScriptHandle || type >= kScriptFirstKind;
}

// Walks up the chain of base kinds; a type counts as its own subtype. With footman made from unit
// and unit from handle, footman reaches handle in two steps. The comparison has to come before the
// range test, because `handle` lies below kScriptFirstKind and could not be matched as an ancestor
// otherwise.
bool ScriptCompiler::IsSubtypeOf(ScriptTypeId type, const ScriptTypeId ancestor) const {
    // Kinds are made from kinds declared before them, so the walk ends at `handle`.
    while (true) {
        if (type == ancestor) return true;
        if (type < kScriptFirstKind || static_cast<std::size_t>(type) >= program_->types.size()) return false;
        type = program_->types[static_cast<std::size_t>(type)].base;
    }
}

// The rule for storing a value, also used by the equality checks. An integer may go to a real but
// not back, and a handle may go to its own kind or one it descends from, not to a narrower one.
bool ScriptCompiler::CanAssign(const ScriptTypeId to, const ScriptTypeId from) const {
    if (to == from) return true;
    if (to == kScriptReal && from == kScriptInteger) return true;
    if (from == kScriptNoneLiteral) return IsHandleType(to) || to == kScriptCallback;
    return IsHandleType(to) && IsHandleType(from) && IsSubtypeOf(from, to);
}

std::string ScriptCompiler::TypeName(const ScriptTypeId type) const {
    if (type == kScriptNoneLiteral) return "none";
    if (type < 0 || static_cast<std::size_t>(type) >= program_->types.size()) return "?";
    return program_->types[static_cast<std::size_t>(type)].name;
}

// Has to be called right after the value's own code was written, as the conversion works on the
// value then on top of the stack. An invalid value passes as true so that ValueOfType does not add
// a mismatch to the earlier mistake.
bool ScriptCompiler::Convert(const ScriptValueType from, const ScriptTypeId to) {
    if (!from.valid) return true;
    if (!CanAssign(to, from.type)) return false;
    if (to == kScriptReal && from.type == kScriptInteger) Emit(ScriptOp::kIntegerToReal);
    return true;
}

void ScriptCompiler::ValueOfType(const ScriptTypeId target) {
    // Kept so that a mismatch is reported where the value begins; when the types are compared, the
    // parser already stands behind it.
    const ScriptTokenRecord start = Token();
    const ScriptValueType value = Expression();
    if (Convert(value, target)) return;
    if (value.type == kScriptNoneLiteral) {
        ErrorAt(start, ScriptErrorCode::kNoneNotAllowed, TypeName(target));
        return;
    }
    ErrorAt(start, ScriptErrorCode::kTypeMismatch,
            TypeName(target) + " expected, " + TypeName(value.type) + " given");
}

// Parentheses, arguments and array indices come back in through here, so each costs a nesting
// level: the argument of f((1)) takes two, one for itself and one for its parentheses.
ScriptValueType ScriptCompiler::Expression() {
    if (!EnterNesting()) return Invalid();
    const ScriptValueType value = OrExpression();
    LeaveNesting();
    return value;
}

ScriptValueType ScriptCompiler::OrExpression() {
    ScriptValueType left = AndExpression();
    while (Is(ScriptToken::kOr)) {
        const ScriptTokenRecord op = Token();
        Next();
        // Short circuit: a true left value stays as the answer and jumps past the right side; a
        // false one is popped and the right value takes its place, so either path leaves one
        // value. The target is patched in once the right side has been written. In `a or b or c` a
        // true `a` takes both jumps in turn.
        const std::size_t jump = EmitJump(ScriptOp::kJumpIfTrueElsePop);
        const ScriptValueType right = AndExpression();
        PatchJump(jump);
        if (left.valid && right.valid && (left.type != kScriptBoolean || right.type != kScriptBoolean)) {
            ErrorAt(op, ScriptErrorCode::kOperandTypes, TypeName(left.type) + " or " + TypeName(right.type));
        }
        // The type stays boolean even after an operand error, so checks further out see what `or`
        // would give.
        left = {kScriptBoolean, left.valid && right.valid};
    }
    return left;
}

ScriptValueType ScriptCompiler::AndExpression() {
    ScriptValueType left = NotExpression();
    while (Is(ScriptToken::kAnd)) {
        const ScriptTokenRecord op = Token();
        Next();
        // The mirror of `or`: a false left value is kept and skips the right side. In `i < 10 and
        // list[i] > 0` no element is read when i is 10.
        const std::size_t jump = EmitJump(ScriptOp::kJumpIfFalseElsePop);
        const ScriptValueType right = NotExpression();
        PatchJump(jump);
        if (left.valid && right.valid && (left.type != kScriptBoolean || right.type != kScriptBoolean)) {
            ErrorAt(op, ScriptErrorCode::kOperandTypes, TypeName(left.type) + " and " + TypeName(right.type));
        }
        left = {kScriptBoolean, left.valid && right.valid};
    }
    return left;
}

ScriptValueType ScriptCompiler::NotExpression() {
    // `not` binds more loosely than comparisons, so `not a == b` means `not (a == b)`. In `not not
    // a` the recursion takes a nesting level for each `not`.
    if (!Is(ScriptToken::kNot)) return Comparison();
    const ScriptTokenRecord op = Token();
    Next();
    if (!EnterNesting()) return Invalid();
    const ScriptValueType value = NotExpression();
    LeaveNesting();
    if (value.valid && value.type != kScriptBoolean) {
        ErrorAt(op, ScriptErrorCode::kOperandTypes, "not " + TypeName(value.type));
        return Invalid();
    }
    Emit(ScriptOp::kNot);
    return {kScriptBoolean, value.valid};
}

ScriptValueType ScriptCompiler::Comparison() {
    // Comparisons group from the left: `1 < 2 == true` compares 1 with 2, then that boolean with
    // true. `1 < 2 < 3` is refused, because ordering needs numbers on both sides.
    ScriptValueType left = Sum();
    while (true) {
        const ScriptToken kind = Token().kind;
        const bool ordering = kind == ScriptToken::kLess || kind == ScriptToken::kLessEqual ||
                              kind == ScriptToken::kGreater || kind == ScriptToken::kGreaterEqual;
        if (!ordering && kind != ScriptToken::kEqual && kind != ScriptToken::kNotEqual) return left;
        const ScriptTokenRecord op = Token();
        Next();
        const ScriptValueType right = Sum();
        if (!left.valid || !right.valid) {
            left = Invalid();
            continue;
        }
        const ScriptTypeId a = left.type;
        const ScriptTypeId b = right.type;
        left = {kScriptBoolean, true};
        if (IsNumeric(a) && IsNumeric(b)) {
            const bool real = a == kScriptReal || b == kScriptReal;
            // Both values are on the stack by now with the right one on top, so a left integer, as
            // in `1 < 2.5`, has to be converted beneath it. At most one of the two conversions is
            // written, since one side is real already.
            if (real && a == kScriptInteger) Emit(ScriptOp::kIntegerToRealBelow);
            if (real && b == kScriptInteger) Emit(ScriptOp::kIntegerToReal);
            switch (kind) {
                case ScriptToken::kEqual:
                    Emit(real ? ScriptOp::kEqualReal : ScriptOp::kEqualWord);
                    break;
                case ScriptToken::kNotEqual:
                    Emit(real ? ScriptOp::kNotEqualReal : ScriptOp::kNotEqualWord);
                    break;
                case ScriptToken::kLess:
                    Emit(real ? ScriptOp::kLessReal : ScriptOp::kLessInteger);
                    break;
                case ScriptToken::kLessEqual:
                    Emit(real ? ScriptOp::kLessEqualReal : ScriptOp::kLessEqualInteger);
                    break;
                case ScriptToken::kGreater:
                    Emit(real ? ScriptOp::kGreaterReal : ScriptOp::kGreaterInteger);
                    break;
                default:
                    Emit(real ? ScriptOp::kGreaterEqualReal : ScriptOp::kGreaterEqualInteger);
                    break;
            }
            continue;
        }
        // Outside numbers, equality needs one side to be storable in the other: the same type,
        // none against a handle or routine reference, or a kind against one it descends from. Two
        // kinds made separately from handle are refused.
        const bool comparable = !ordering && (a == b || CanAssign(a, b) || CanAssign(b, a));
        if (!comparable) {
            ErrorAt(op, ScriptErrorCode::kOperandTypes,
                    TypeName(a) + " " + std::string(op.spelling) + " " + TypeName(b));
            left = Invalid();
            continue;
        }
        const bool equal = kind == ScriptToken::kEqual;
        // Testing one side is enough: a text can be assigned neither to nor from another type, so
        // the other side is a text too.
        if (a == kScriptText) {
            Emit(equal ? ScriptOp::kEqualText : ScriptOp::kNotEqualText);
        } else {
            Emit(equal ? ScriptOp::kEqualWord : ScriptOp::kNotEqualWord);
        }
    }
}

ScriptValueType ScriptCompiler::Sum() {
    ScriptValueType left = Product();
    // The loop groups from the left: `10 - 3 - 2` is (10 - 3) - 2 and gives 5. Types are settled
    // step by step, so `1 + 2 + 0.5` adds integers first and then converts the 3.
    while (Is(ScriptToken::kPlus) || Is(ScriptToken::kMinus)) {
        const ScriptTokenRecord op = Token();
        const bool add = op.kind == ScriptToken::kPlus;
        Next();
        const ScriptValueType right = Product();
        if (!left.valid || !right.valid) {
            left = Invalid();
            continue;
        }
        const ScriptTypeId a = left.type;
        const ScriptTypeId b = right.type;
        // Joins two texts only; a text plus an integer falls through to the operand error, so the
        // number must be made a text first.
        if (add && a == kScriptText && b == kScriptText) {
            Emit(ScriptOp::kConcatText);
            left = {kScriptText, true};
            continue;
        }
        if (!IsNumeric(a) || !IsNumeric(b)) {
            ErrorAt(op, ScriptErrorCode::kOperandTypes,
                    TypeName(a) + " " + std::string(op.spelling) + " " + TypeName(b));
            left = Invalid();
            continue;
        }
        if (a == kScriptInteger && b == kScriptInteger) {
            Emit(add ? ScriptOp::kAddInteger : ScriptOp::kSubtractInteger);
            left = {kScriptInteger, true};
            continue;
        }
        if (a == kScriptInteger) Emit(ScriptOp::kIntegerToRealBelow);
        if (b == kScriptInteger) Emit(ScriptOp::kIntegerToReal);
        Emit(add ? ScriptOp::kAddReal : ScriptOp::kSubtractReal);
        left = {kScriptReal, true};
    }
    return left;
}

ScriptValueType ScriptCompiler::Product() {
    ScriptValueType left = Unary();
    while (Is(ScriptToken::kStar) || Is(ScriptToken::kSlash) || Is(ScriptToken::kPercent)) {
        const ScriptTokenRecord op = Token();
        Next();
        const ScriptValueType right = Unary();
        if (!left.valid || !right.valid) {
            left = Invalid();
            continue;
        }
        const ScriptTypeId a = left.type;
        const ScriptTypeId b = right.type;
        // The two operands alone decide between integer and real arithmetic, not what surrounds
        // them: `7 / 2 * 2.0` divides as integers, and that 3 becomes 3.0 and gives 6.0. The %
        // operator has no real form.
        const bool integers = a == kScriptInteger && b == kScriptInteger;
        if (!IsNumeric(a) || !IsNumeric(b) || (op.kind == ScriptToken::kPercent && !integers)) {
            ErrorAt(op, ScriptErrorCode::kOperandTypes,
                    TypeName(a) + " " + std::string(op.spelling) + " " + TypeName(b));
            left = Invalid();
            continue;
        }
        if (integers) {
            Emit(op.kind == ScriptToken::kStar    ? ScriptOp::kMultiplyInteger
                 : op.kind == ScriptToken::kSlash ? ScriptOp::kDivideInteger
                                                  : ScriptOp::kModuloInteger);
            left = {kScriptInteger, true};
            continue;
        }
        if (a == kScriptInteger) Emit(ScriptOp::kIntegerToRealBelow);
        if (b == kScriptInteger) Emit(ScriptOp::kIntegerToReal);
        Emit(op.kind == ScriptToken::kStar ? ScriptOp::kMultiplyReal : ScriptOp::kDivideReal);
        left = {kScriptReal, true};
    }
    return left;
}

ScriptValueType ScriptCompiler::Unary() {
    if (!Is(ScriptToken::kMinus)) return Primary();
    const ScriptTokenRecord op = Token();
    Next();
    // A minus before a literal makes a negative literal, which lets the lowest integer be written.
    if (Is(ScriptToken::kInteger)) {
        const std::uint32_t value = Token().value;
        Next();
        // Unsigned subtraction wraps, so the word is the literal's two's complement: 5 gives
        // 0xFFFFFFFB, and 2147483648 gives 0x80000000, the lowest integer. This path goes round
        // Primary, which would refuse that last literal.
        Emit(ScriptOp::kPushWord, 0u - value);
        return {kScriptInteger, true};
    }
    // Other operands are negated at run time. In `- -5` the inner minus makes the literal -5 and
    // the outer one writes kNegateInteger.
    if (!EnterNesting()) return Invalid();
    const ScriptValueType value = Unary();
    LeaveNesting();
    if (!value.valid) return value;
    if (value.type == kScriptInteger) {
        Emit(ScriptOp::kNegateInteger);
    } else if (value.type == kScriptReal) {
        Emit(ScriptOp::kNegateReal);
    } else {
        ErrorAt(op, ScriptErrorCode::kOperandTypes, "- " + TypeName(value.type));
        return Invalid();
    }
    return value;
}

ScriptValueType ScriptCompiler::Primary() {
    const ScriptTokenRecord token = Token();
    switch (token.kind) {
        case ScriptToken::kInteger:
            Next();
            // Refuses the decimal 2147483648, which is one too large and would turn into the
            // lowest integer. The spelling is looked at because the same word is allowed as a
            // quoted code or as hexadecimal 0x80000000. `-(2147483648)` is refused too, as the
            // parentheses lead here.
            if (token.value == 0x80000000u && !token.spelling.empty() && token.spelling[0] != '\'' &&
                token.spelling.size() > 1 && token.spelling[1] != 'x' && token.spelling[1] != 'X') {
                ErrorAt(token, ScriptErrorCode::kNumberTooLarge);
                return Invalid();
            }
            Emit(ScriptOp::kPushWord, token.value);
            return {kScriptInteger, true};
        case ScriptToken::kReal:
            Next();
            Emit(ScriptOp::kPushWord, token.value);
            return {kScriptReal, true};
        case ScriptToken::kText:
            Next();
            Emit(ScriptOp::kPushWord, TextLiteral(token.value));
            return {kScriptText, true};
        case ScriptToken::kTrue:
        case ScriptToken::kFalse:
            Next();
            Emit(ScriptOp::kPushWord, token.kind == ScriptToken::kTrue ? 1u : 0u);
            return {kScriptBoolean, true};
        case ScriptToken::kNone:
            Next();
            // The word 0 means none for handles and routine references alike; the literal's own
            // type is what lets CanAssign accept it for both.
            Emit(ScriptOp::kPushWord, 0);
            return {kScriptNoneLiteral, true};
        case ScriptToken::kOpenParen: {
            Next();
            const ScriptValueType value = Expression();
            if (!Expect(ScriptToken::kCloseParen)) return Invalid();
            return value;
        }
        case ScriptToken::kAt:
            return RoutineReference();
        case ScriptToken::kName:
            return NameValue();
        case ScriptToken::kBad:
            Next();
            return Invalid();
        default:
            // The token is left in place for the caller. In `f(1,)` the missing argument is
            // reported here, and the closing parenthesis is still there to end the call.
            Error(ScriptErrorCode::kExpectedExpression);
            return Invalid();
    }
}

// An open parenthesis after the name makes it a call; otherwise locals are tried before the
// program's names. Locals hold single values, so a bracket after one is an error, and a routine or
// native named without parentheses is reported as lacking them.
ScriptValueType ScriptCompiler::NameValue() {
    const ScriptTokenRecord name = Token();
    Next();
    if (Is(ScriptToken::kOpenParen)) {
        const ScriptValueType result = Call(name);
        if (result.valid && result.type == kScriptNothing) {
            ErrorAt(name, ScriptErrorCode::kNothingAsValue);
            return Invalid();
        }
        return result;
    }
    if (const ScriptLocal* local = FindLocal(name.spelling)) {
        if (Is(ScriptToken::kOpenBracket)) {
            Error(ScriptErrorCode::kNotAnArray, name.spelling);
            return Invalid();
        }
        Emit(ScriptOp::kLoadLocal, local->slot);
        return {local->type, true};
    }
    const ScriptNameEntry* entry = FindName(name.spelling);
    if (entry == nullptr) {
        ErrorAt(name, ScriptErrorCode::kUndeclaredName);
        return Invalid();
    }
    if (entry->kind != ScriptNameKind::kGlobal) {
        Error(ScriptErrorCode::kExpectedToken, "(");
        return Invalid();
    }
    const std::uint32_t index = entry->index;
    const ScriptGlobal& global = program_->globals[index];
    const ScriptTypeId type = global.type;
    if (!global.isArray) {
        if (Is(ScriptToken::kOpenBracket)) {
            Error(ScriptErrorCode::kNotAnArray, name.spelling);
            return Invalid();
        }
        Emit(ScriptOp::kLoadGlobal, index);
        return {type, true};
    }
    if (!Is(ScriptToken::kOpenBracket)) {
        ErrorAt(name, ScriptErrorCode::kArrayNeedsIndex);
        return Invalid();
    }
    Next();
    const ScriptTokenRecord indexStart = Token();
    const ScriptValueType indexType = Expression();
    // Checks the index's type alone; its range is checked when the element is loaded at run time.
    // After a wrong type the closing bracket is still read, which keeps the parser in step.
    if (indexType.valid && indexType.type != kScriptInteger) {
        ErrorAt(indexStart, ScriptErrorCode::kIndexNotInteger, TypeName(indexType.type));
    }
    if (!Expect(ScriptToken::kCloseBracket)) return Invalid();
    Emit(ScriptOp::kLoadElement, index);
    return {type, indexType.valid};
}

// Links a native to the program at its first call and gives its place in the program's native
// table; later calls take the place from the entry. As the signature is read here and not at
// declaration, a bad one goes unnoticed until a script calls the native.
std::uint32_t ScriptCompiler::BindNative(ScriptNameEntry& entry, const ScriptTokenRecord& name) {
    if (entry.index != kUnboundNative) return entry.index;
    const ScriptNativeDeclaration* declaration = engine_.FindNative(name.spelling);
    ScriptNativeBinding binding;
    binding.name = declaration->name;
    binding.body = declaration->body;
    binding.bodyData = declaration->bodyData;
    // "(type, type) -> type"
    const std::string& signature = declaration->signature;
    std::size_t at = 0;
    const auto skipSpace = [&] {
        while (at < signature.size() && (signature[at] == ' ' || signature[at] == '\t')) ++at;
    };
    const auto readType = [&](ScriptTypeId& type) {
        skipSpace();
        const std::size_t start = at;
        // The cast is needed because std::isalnum is undefined for negative char values.
        while (at < signature.size() &&
               (std::isalnum(static_cast<unsigned char>(signature[at])) || signature[at] == '_')) {
            ++at;
        }
        return at > start && FindType(std::string_view(signature).substr(start, at - start), type);
    };
    bool readable = false;
    skipSpace();
    if (at < signature.size() && signature[at] == '(') {
        ++at;
        skipSpace();
        bool listRead = true;
        if (at < signature.size() && signature[at] != ')') {
            while (true) {
                ScriptTypeId type = kScriptNothing;
                // `nothing` can be read as a type but is accepted only as the result. A list such
                // as "(integer,)" fails here too, as no name follows its comma.
                if (!readType(type) || type == kScriptNothing) {
                    listRead = false;
                    break;
                }
                binding.parameters.push_back(type);
                skipSpace();
                if (at < signature.size() && signature[at] == ',') {
                    ++at;
                    continue;
                }
                break;
            }
        }
        skipSpace();
        if (listRead && at < signature.size() && signature[at] == ')') {
            ++at;
            skipSpace();
            // compare would throw for a position past the end, but the steps above stop at the end
            // at the latest. A signature that ends after its list then compares as empty and
            // counts as unreadable.
            if (signature.compare(at, 2, "->") == 0) {
                at += 2;
                readable = readType(binding.result);
                skipSpace();
                // Text left over after the result makes the signature unreadable. "(unit, integer,
                // real) -> boolean" is used up exactly and gives three parameters and boolean.
                readable =
                    readable && at == signature.size() && binding.parameters.size() <= kScriptMaxParameters;
            }
        }
    }
    if (!readable) {
        ErrorAt(name, ScriptErrorCode::kBadNativeSignature, declaration->name + " " + signature);
        // With this mark the next call of the native returns at the top, so the signature is not
        // read and reported again.
        entry.index = kBrokenNative;
        return entry.index;
    }
    entry.index = static_cast<std::uint32_t>(program_->natives.size());
    program_->natives.push_back(std::move(binding));
    return entry.index;
}

ScriptValueType ScriptCompiler::Call(const ScriptTokenRecord& name) {
    ScriptNameEntry* entry = FindName(name.spelling);
    const std::vector<ScriptTypeId>* parameters = nullptr;
    ScriptTypeId result = kScriptNothing;
    std::uint32_t index = 0;
    bool known = entry != nullptr && entry->kind != ScriptNameKind::kGlobal;
    // A local hides a routine of the same name, so such a call is refused instead of reaching past
    // the local.
    if (FindLocal(name.spelling) != nullptr) known = false;
    if (!known) {
        ErrorAt(name, ScriptErrorCode::kUndeclaredRoutine);
    } else if (entry->kind == ScriptNameKind::kRoutine) {
        index = entry->index;
        parameters = &program_->routines[index].parameters;
        result = program_->routines[index].result;
    } else {
        index = BindNative(*entry, name);
        if (index == kBrokenNative) {
            known = false;
        } else {
            parameters = &program_->natives[index].parameters;
            result = program_->natives[index].result;
        }
    }
    Expect(ScriptToken::kOpenParen);
    std::uint32_t count = 0;
    bool valid = known;
    if (!Is(ScriptToken::kCloseParen)) {
        while (true) {
            if (parameters != nullptr && count < parameters->size()) {
                // Copied: binding a native inside the argument may grow the tables.
                const ScriptTypeId type = (*parameters)[count];
                ValueOfType(type);
                // In f(g(1)) the argument may bind g for the first time, which appends to the
                // native table and can move its elements, so the pointer is looked up again by
                // index.
                parameters = entry->kind == ScriptNameKind::kRoutine ? &program_->routines[index].parameters
                                                                     : &program_->natives[index].parameters;
            } else {
                // Arguments of an unknown routine, or beyond its last parameter, are still parsed,
                // so their own errors show and the closing parenthesis is found.
                const ScriptValueType extra = Expression();
                if (!extra.valid) valid = false;
            }
            ++count;
            if (!Accept(ScriptToken::kComma)) break;
        }
    }
    if (!Expect(ScriptToken::kCloseParen)) return Invalid();
    if (!known) return Invalid();
    if (count != parameters->size()) {
        ErrorAt(name, ScriptErrorCode::kArgumentCount,
                std::string(name.spelling) + " takes " + std::to_string(parameters->size()));
        return Invalid();
    }
    Emit(entry->kind == ScriptNameKind::kRoutine ? ScriptOp::kCall : ScriptOp::kCallNative, index);
    // A call's effect on the operand stack depends on the signature: the arguments go and a
    // result, if there is one, comes. Three arguments with a result change the depth by -2, one
    // argument without a result by -1.
    AdjustOperands(-static_cast<std::int32_t>(count) + (result != kScriptNothing ? 1 : 0));
    // The type may be nothing here; NameValue turns that into an error where a value is needed.
    return {result, valid};
}

ScriptValueType ScriptCompiler::RoutineReference() {
    Next();
    if (!Is(ScriptToken::kName)) {
        Error(ScriptErrorCode::kExpectedName);
        return Invalid();
    }
    const ScriptTokenRecord name = Token();
    Next();
    const ScriptNameEntry* entry = FindName(name.spelling);
    // References are for the script's own routines: a native is refused, and so is a routine
    // hidden by a local.
    if (entry == nullptr || entry->kind != ScriptNameKind::kRoutine || FindLocal(name.spelling) != nullptr) {
        ErrorAt(name, ScriptErrorCode::kUndeclaredRoutine);
        return Invalid();
    }
    // References share the one type kScriptCallback, which tells nothing of parameters, so
    // arguments could not be checked against it.
    if (!program_->routines[entry->index].parameters.empty()) {
        ErrorAt(name, ScriptErrorCode::kReferenceNeedsPlainRoutine);
        return Invalid();
    }
    // The routine's index is never 0 (the initialiser), so 0 stays the value of none.
    Emit(ScriptOp::kPushWord, entry->index);
    return {kScriptCallback, true};
}

}  // namespace tessera
