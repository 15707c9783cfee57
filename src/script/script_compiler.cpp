/*
 * Turns a list of script sources into one ScriptProgram in a single pass, going straight from
 * tokens to instruction words without building a tree. Top-level lines lead to declarations and
 * routines, statements parse their own line, and all of them write code through Emit, where Fuse
 * may merge an instruction with the ones before it. Code goes to the builder that current_ points
 * to: routine_ while a routine is being read, initialiser_ for the values of globals. After an
 * error, parsing goes on at a later line to find more, and the code written so far is thrown away
 * at the end. Without errors, Compile joins the builders into one code array, initialiser first.
 */
#include "script/script_compiler.h"

#include <cstring>
#include <string>

#include "script/script_compiler_state.h"
#include "script/script_text_pool.h"

namespace tessera {
namespace {

struct BuiltInType {
    const char* name;
    ScriptTypeId id;
};

// A declared kind gets its position in program_->types as its id. For the same to hold for the
// built-in types, the rows must stand in the order of their ids, from 0 upwards.
constexpr BuiltInType kBuiltInTypes[] = {
    {"nothing", kScriptNothing}, {"integer", kScriptInteger}, {"real", kScriptReal},
    {"boolean", kScriptBoolean}, {"text", kScriptText},       {"callback", kScriptCallback},
    {"handle", kScriptHandle},
};

}  // namespace

ScriptCompiler::ScriptCompiler(const ScriptEngine& engine, ScriptDiagnostics& diagnostics)
    : engine_(engine), diagnostics_(diagnostics), program_(std::make_shared<ScriptProgram>()) {
    for (const BuiltInType& type : kBuiltInTypes) {
        program_->types.push_back({type.name, kScriptNothing});
        typeNames_.emplace(type.name, type.id);
    }
    // Takes the first place before any routine can, so the first routine of a program gets index
    // 1.
    program_->routines.emplace_back();  // the initialiser
}

// Uses a new compiler for each call, because the name tables, the builders and the program are
// filled once and not reset. The caller's diagnostics outlive it and tell why a null result came
// back.
std::shared_ptr<const ScriptProgram> CompileScriptSources(const ScriptEngine& engine,
                                                          const ScriptSource* sources,
                                                          ScriptDiagnostics& diagnostics) {
    ScriptCompiler compiler(engine, diagnostics);
    return compiler.Compile(sources);
}

// Returns null when an error has been counted, otherwise the finished program. A null list is no
// error and gives a program with nothing but its initialiser.
std::shared_ptr<const ScriptProgram> ScriptCompiler::Compile(const ScriptSource* sources) {
    // BeginRoutine fills routine_ and points current_ at it. The builder is then moved to
    // initialiser_, so current_ has to be set again, or the first code would go into the emptied
    // routine_.
    BeginRoutine(ScriptProgram::kInitialiserRoutine, kScriptNothing);
    initialiser_ = std::move(routine_);
    current_ = &initialiser_;
    if (sources != nullptr) {
        // Only an entry with neither name nor text ends the list. A name without a text is a
        // missing file, and a text without a name is compiled under an empty name.
        for (std::int32_t index = 0; sources[index].name != nullptr || sources[index].text != nullptr;
             ++index) {
            if (diagnostics_.Full()) break;
            const ScriptSource& source = sources[index];
            // Added before the checks below, so that sources which are skipped take a place too
            // and a routine's sourceIndex still picks the right name.
            program_->sourceNames.emplace_back(source.name != nullptr ? source.name : "");
            diagnostics_.SetSourceName(source.name);
            if (source.text == nullptr) {
                diagnostics_.Report(ScriptErrorCode::kMissingFile, 0, 0,
                                    source.name != nullptr ? source.name : "");
                continue;
            }
            // Looks at one byte more than the limit and no further: a source of exactly
            // kMaxSourceBytes passes, and a longer one is recognised without being measured to its
            // end.
            const std::size_t length = strnlen(source.text, ScriptEngine::kMaxSourceBytes + 1);
            if (length > ScriptEngine::kMaxSourceBytes) {
                diagnostics_.Report(ScriptErrorCode::kSourceTooLarge, 0, 0,
                                    source.name != nullptr ? source.name : "");
                continue;
            }
            CompileSource(index, std::string_view(source.text, length));
        }
    }
    // After an error the builders can hold incomplete code, such as a statement given up halfway,
    // so nothing is joined.
    if (diagnostics_.ErrorCount() != 0) return nullptr;

    // The initialiser ends the globals' set-up; the routines follow it in index order.
    current_ = &initialiser_;
    Emit(ScriptOp::kReturn);
    // The initialiser has index 0 and its code has to start at word 0, while the other builders
    // already stand in the order in which their routines were added.
    finished_.insert(finished_.begin(), std::move(initialiser_));
    ScriptProgram& program = *program_;
    for (ScriptRoutineBuilder& builder : finished_) {
        ScriptRoutine& routine = program.routines[builder.index];
        routine.localCount = builder.localCount;
        routine.maxOperands = builder.maxOperands;
        routine.codeStart = static_cast<std::uint32_t>(program.code.size());
        for (const ScriptLineMark& mark : builder.lines) {
            // Marks count from the start of their own routine: a mark at word 4 of a routine whose
            // code starts at word 10 becomes 14.
            program.lines.push_back({mark.codeOffset + routine.codeStart, mark.line});
        }
        // Jumps hold distances and not addresses, so the words stay right wherever the routine
        // lands.
        program.code.insert(program.code.end(), builder.code.begin(), builder.code.end());
        // Runs in step with the code, one entry for each word; both must be appended before
        // codeEnd is taken.
        program.operandDepth.insert(program.operandDepth.end(), builder.depth.begin(), builder.depth.end());
        routine.codeEnd = static_cast<std::uint32_t>(program.code.size());
    }
    if (program.code.size() > kScriptMaxCodeWords) {
        diagnostics_.Report(ScriptErrorCode::kProgramTooLarge, 0, 0, "code");
        return nullptr;
    }
    // Taken last, when code, line marks and routine limits are all in place.
    program.fingerprint = program.ComputeFingerprint();
    return program_;
}

// --- tokens -------------------------------------------------------------------------------------

bool ScriptCompiler::Accept(const ScriptToken kind) {
    if (!Is(kind)) return false;
    Next();
    return true;
}

// On failure the token stays where it is and the line is not skipped; the caller decides how to go
// on. The error gives the spelling of the token that was wanted, not of the one found.
bool ScriptCompiler::Expect(const ScriptToken kind) {
    if (Accept(kind)) return true;
    Error(ScriptErrorCode::kExpectedToken, ScriptTokenSpelling(kind));
    return false;
}

void ScriptCompiler::Error(const ScriptErrorCode code, const std::string_view detail) {
    ErrorAt(Token(), code, detail);
}

void ScriptCompiler::ErrorAt(const ScriptTokenRecord& token, const ScriptErrorCode code,
                             const std::string_view detail) {
    // A bad token's error was reported when it was read; the diagnostics keep one error a line.
    if (token.kind == ScriptToken::kBad) {
        diagnostics_.Suppress(token.line);
        return;
    }
    // Without a detail the message gets the token itself: `set b = 1` with no `b` declared reports
    // `b`.
    diagnostics_.Report(code, token.line, token.column, detail.empty() ? token.spelling : detail);
}

void ScriptCompiler::SkipLine() {
    while (!Is(ScriptToken::kLineEnd) && !Is(ScriptToken::kFileEnd)) Next();
    // The next token is now the first of a new line. At the file end nothing is taken, so loops
    // that test for it still stop. Calling this when the line end has already been taken would
    // lose the whole next line.
    Accept(ScriptToken::kLineEnd);
}

// The error comes first, because skipping moves on from the token that gives it its position.
void ScriptCompiler::FailLine(const ScriptErrorCode code, const std::string_view detail) {
    Error(code, detail);
    SkipLine();
}

// When this returns false the line has been reported and skipped already, so callers just return.
bool ScriptCompiler::ReadName(ScriptTokenRecord& name) {
    if (!Is(ScriptToken::kName)) {
        FailLine(ScriptErrorCode::kExpectedName);
        return false;
    }
    name = Token();
    Next();
    return true;
}

// The file end counts as a line end, so the last line of a source needs no line break. After a
// false result the rest of the line is gone and must not be skipped again.
bool ScriptCompiler::ExpectLineEnd() {
    if (Is(ScriptToken::kFileEnd)) return true;
    if (Accept(ScriptToken::kLineEnd)) return true;
    Error(ScriptErrorCode::kExpectedLineEnd);
    SkipLine();
    return false;
}

// --- top level ----------------------------------------------------------------------------------

void ScriptCompiler::CompileSource(const std::int32_t sourceIndex, const std::string_view text) {
    sourceIndex_ = sourceIndex;
    // The lexer serves one source. The tables of names, types and texts carry on from source to
    // source, so a later source can use what an earlier one declared, and collides with it as
    // well.
    lexer_ = std::make_unique<ScriptLexer>(text, diagnostics_);
    while (!Is(ScriptToken::kFileEnd) && !diagnostics_.Full()) TopLevelLine();
    lexer_.reset();
}

// Type names are ordinary name tokens, so a declaration can be told from other lines only by
// looking the name up. A kind therefore has to be declared before the first line that uses it.
bool ScriptCompiler::StartsDeclaration() {
    if (Is(ScriptToken::kFixed)) return true;
    ScriptTypeId type = kScriptNothing;
    return Is(ScriptToken::kName) && FindType(Token().spelling, type);
}

// Serves the lines that no other rule takes: `widget w` gives kUndeclaredType, while `F()` without
// `do` gives kUnreadableLine.
void ScriptCompiler::ReportUnreadable() {
    // A name followed by a name reads as a declaration of an unknown type.
    if (Is(ScriptToken::kName) && TokenAhead(1).kind == ScriptToken::kName) {
        Error(ScriptErrorCode::kUndeclaredType);
    } else {
        Error(ScriptErrorCode::kUnreadableLine);
    }
    SkipLine();
}

// Each path takes at least one token. The loop in CompileSource depends on this to reach the file
// end.
void ScriptCompiler::TopLevelLine() {
    switch (Token().kind) {
        case ScriptToken::kLineEnd:
            Next();
            return;
        case ScriptToken::kKind:
            KindDeclaration();
            return;
        case ScriptToken::kShared:
            SharedBlock();
            return;
        case ScriptToken::kRoutine:
            RoutineDefinition();
            return;
        case ScriptToken::kEnd:
        case ScriptToken::kOtherwise:
            FailLine(ScriptErrorCode::kMismatchedEnd);
            return;
        case ScriptToken::kSet:
        case ScriptToken::kDo:
        case ScriptToken::kWhen:
        case ScriptToken::kRepeat:
        case ScriptToken::kLeave:
        case ScriptToken::kAnswer:
            FailLine(ScriptErrorCode::kStatementOutsideRoutine);
            return;
        case ScriptToken::kBad:
            SkipLine();
            return;
        default:
            break;
    }
    if (StartsDeclaration()) {
        GlobalDeclaration();
        return;
    }
    ReportUnreadable();
}

bool ScriptCompiler::FindType(const std::string_view name, ScriptTypeId& type) const {
    const auto found = typeNames_.find(std::string(name));
    if (found == typeNames_.end()) return false;
    // Written only when the name is found; otherwise the caller's value stays as it was.
    type = found->second;
    return true;
}

// `nothing` is a type only for the result of a routine, where the caller passes allowNothing.
// Unlike ReadName, this leaves the line unskipped on failure, so each caller has to get past it.
bool ScriptCompiler::ParseType(ScriptTypeId& type, const bool allowNothing) {
    if (!Is(ScriptToken::kName)) {
        Error(ScriptErrorCode::kExpectedType);
        return false;
    }
    if (!FindType(Token().spelling, type)) {
        Error(ScriptErrorCode::kUndeclaredType);
        return false;
    }
    if (type == kScriptNothing && !allowNothing) {
        Error(ScriptErrorCode::kExpectedType);
        return false;
    }
    Next();
    return true;
}

// Because FindName also knows the engine's natives, a global or routine cannot take the name of a
// native either.
bool ScriptCompiler::NameIsFree(const ScriptTokenRecord& name) {
    ScriptTypeId type = kScriptNothing;
    if (FindType(name.spelling, type) || FindName(name.spelling) != nullptr) {
        ErrorAt(name, ScriptErrorCode::kDuplicateName);
        return false;
    }
    return true;
}

void ScriptCompiler::KindDeclaration() {
    Next();
    ScriptTokenRecord name;
    if (!ReadName(name)) return;
    ScriptTypeId base = kScriptNothing;
    if (!Expect(ScriptToken::kFrom) || !ParseType(base, false)) {
        SkipLine();
        return;
    }
    ScriptTypeId existing = kScriptNothing;
    if (FindType(name.spelling, existing)) {
        ErrorAt(name, ScriptErrorCode::kDuplicateType);
    } else if (FindName(name.spelling) != nullptr) {
        ErrorAt(name, ScriptErrorCode::kDuplicateName);
    } else if (!IsHandleType(base)) {
        ErrorAt(name, ScriptErrorCode::kBadKindBase, TypeName(base));
    } else if (program_->types.size() >= kScriptMaxKinds) {
        ErrorAt(name, ScriptErrorCode::kTooManyNames, "kinds");
    } else {
        // The id is the position the entry is about to get, so it has to be read before the push
        // below. With seven built-in types the first kind gets id 7 and the next one 8.
        typeNames_.emplace(std::string(name.spelling), static_cast<ScriptTypeId>(program_->types.size()));
        program_->types.push_back({std::string(name.spelling), base});
    }
    ExpectLineEnd();
}

void ScriptCompiler::SharedBlock() {
    // Kept because the opening word is needed if the file ends inside the block.
    const ScriptTokenRecord opening = Token();
    Next();
    ExpectLineEnd();
    while (!diagnostics_.Full()) {
        if (Accept(ScriptToken::kLineEnd)) continue;
        if (Is(ScriptToken::kFileEnd)) {
            ErrorAt(Token(), ScriptErrorCode::kUnexpectedFileEnd, opening.spelling);
            return;
        }
        if (Is(ScriptToken::kEnd)) {
            ExpectEnd(ScriptToken::kShared);
            return;
        }
        if (StartsDeclaration()) {
            // Declares ordinary globals, exactly as on the top level; the block gives them no
            // scope of their own.
            GlobalDeclaration();
        } else if (Is(ScriptToken::kRoutine) || Is(ScriptToken::kKind) || Is(ScriptToken::kShared)) {
            // Skips only this one line; the block stays open and its next lines are read as
            // before.
            FailLine(ScriptErrorCode::kDeclarationMisplaced);
        } else if (Is(ScriptToken::kBad)) {
            SkipLine();
        } else {
            ReportUnreadable();
        }
    }
}

// A global's value becomes code in the initialiser, so values are worked out in the order of the
// declarations. The name is entered after its value has been compiled, so `integer a = a` does not
// find the new `a`.
void ScriptCompiler::GlobalDeclaration() {
    const std::int32_t line = Token().line;
    const bool isFixed = Accept(ScriptToken::kFixed);
    ScriptTypeId type = kScriptNothing;
    if (!ParseType(type, false)) {
        SkipLine();
        return;
    }
    const bool isArray = Accept(ScriptToken::kArray);
    ScriptTokenRecord name;
    if (!ReadName(name)) return;
    if (isArray && isFixed) {
        ErrorAt(name, ScriptErrorCode::kArrayNotAllowed);
        SkipLine();
        return;
    }
    const bool hasValue = Is(ScriptToken::kAssign);
    // Reported, but the global is still declared, so that later lines using it do not add errors
    // about an undeclared name.
    if (isFixed && !hasValue) ErrorAt(name, ScriptErrorCode::kFixedNeedsValue);
    if (isArray && hasValue) {
        ErrorAt(Token(), ScriptErrorCode::kArrayNotAllowed);
        SkipLine();
        return;
    }
    const bool free = NameIsFree(name);
    // The place this global will get when it is pushed below. If the name is taken, the store
    // names a place nobody owns, which does no harm: the error already rules out a program.
    const auto index = static_cast<std::uint32_t>(program_->globals.size());
    if (hasValue) {
        Next();
        current_ = &initialiser_;
        MarkLine(line);
        ValueOfType(type);
        Emit(ScriptOp::kStoreGlobal, index);
    }
    if (free) {
        if (program_->globals.size() >= kScriptMaxGlobals) {
            ErrorAt(name, ScriptErrorCode::kTooManyNames, "globals");
        } else {
            program_->globals.push_back({std::string(name.spelling), type, isArray, isFixed});
            names_.emplace(std::string(name.spelling), ScriptNameEntry{ScriptNameKind::kGlobal, index});
        }
    }
    ExpectLineEnd();
}

// Reads the header completely before entering anything, then registers the routine and compiles
// its body into a new builder. A routine with a faulty header is not registered and its body is
// not checked.
void ScriptCompiler::RoutineDefinition() {
    const std::int32_t line = Token().line;
    Next();
    ScriptRoutine routine;
    routine.sourceIndex = sourceIndex_;
    std::vector<ScriptTokenRecord> parameterNames;
    // Becomes true only with the opening parenthesis, and each later fault turns it back to false,
    // which leads to the recovery below.
    bool headerRead = false;
    if (!Is(ScriptToken::kName)) {
        Error(ScriptErrorCode::kExpectedName);
    } else {
        const ScriptTokenRecord name = Token();
        routine.name = std::string(name.spelling);
        Next();
        headerRead = Expect(ScriptToken::kOpenParen);
        if (headerRead && !Is(ScriptToken::kCloseParen)) {
            while (true) {
                ScriptTypeId type = kScriptNothing;
                if (!ParseType(type, false)) {
                    headerRead = false;
                    break;
                }
                if (Is(ScriptToken::kArray)) {
                    Error(ScriptErrorCode::kArrayNotAllowed);
                    headerRead = false;
                    break;
                }
                if (!Is(ScriptToken::kName)) {
                    Error(ScriptErrorCode::kExpectedName);
                    headerRead = false;
                    break;
                }
                // Names and types are added together, so parameterNames[i] belongs to
                // parameters[i]. The code that declares them relies on this.
                parameterNames.push_back(Token());
                routine.parameters.push_back(type);
                Next();
                if (!Accept(ScriptToken::kComma)) break;
            }
        }
        if (headerRead) headerRead = Expect(ScriptToken::kCloseParen);
        if (headerRead && Accept(ScriptToken::kGives)) headerRead = ParseType(routine.result, true);
        // Checked after the whole list has been read, and reported at the routine's name, since no
        // single parameter is at fault.
        if (headerRead && routine.parameters.size() > kScriptMaxParameters) {
            ErrorAt(name, ScriptErrorCode::kTooManyNames, "parameters");
            headerRead = false;
        }
        if (headerRead && !NameIsFree(name)) headerRead = false;
        if (headerRead && program_->routines.size() >= kScriptMaxRoutines) {
            ErrorAt(name, ScriptErrorCode::kTooManyNames, "routines");
            headerRead = false;
        }
    }
    if (!headerRead) {
        // Without a usable header the body would only echo the error: read past it.
        while (!Is(ScriptToken::kFileEnd) &&
               !(Is(ScriptToken::kEnd) && TokenAhead(1).kind == ScriptToken::kRoutine)) {
            SkipLine();
        }
        if (Is(ScriptToken::kFileEnd)) return;
        SkipLine();
        return;
    }
    const auto index = static_cast<std::uint32_t>(program_->routines.size());
    // Entered before the body is read, so the body can find its own routine.
    names_.emplace(routine.name, ScriptNameEntry{ScriptNameKind::kRoutine, index});
    // Result and parameters are copied here, because the routine is moved into the program just
    // below.
    const ScriptTypeId result = routine.result;
    const std::vector<ScriptTypeId> parameters = routine.parameters;
    program_->routines.push_back(std::move(routine));
    BeginRoutine(index, result);
    for (std::size_t i = 0; i < parameterNames.size(); ++i) {
        const ScriptTokenRecord& name = parameterNames[i];
        const std::string key(name.spelling);
        ScriptTypeId type = kScriptNothing;
        if (routine_.locals.count(key) != 0 || FindType(name.spelling, type)) {
            ErrorAt(name, ScriptErrorCode::kDuplicateName);
        } else if (FindName(name.spelling) != nullptr) {
            ErrorAt(name, ScriptErrorCode::kNameHidesGlobal);
        }
        // Entered even after an error, so that the body can still use the name. emplace does not
        // overwrite, so a repeated name keeps its first slot.
        routine_.locals.emplace(key, ScriptLocal{static_cast<std::uint32_t>(i), parameters[i], false});
    }
    // Parameters take the first slots in their order: with two of them, at 0 and 1, the first
    // local declared in the body gets slot 2.
    routine_.localCount = static_cast<std::uint32_t>(parameterNames.size());
    MarkLine(line);
    ExpectLineEnd();
    // FindLocal finds locals only while this is set, that is, only for the body.
    inRoutine_ = true;
    const bool answers = Block(false);
    inRoutine_ = false;
    // The token here is the routine's `end`, or the file end, and the error is placed there.
    if (result != kScriptNothing && !answers) {
        ErrorAt(Token(), ScriptErrorCode::kMissingAnswer, program_->routines[index].name);
    }
    MarkLine(Token().line);
    // Written even when every path has answered, so that running code cannot pass the end of the
    // routine and jumps to the end of a last `when` have an instruction to land on.
    Emit(ScriptOp::kReturn);
    ExpectEnd(ScriptToken::kRoutine);
    FinishRoutine();
}

// --- statements ---------------------------------------------------------------------------------

bool ScriptCompiler::Block(const bool allowOtherwise) {
    // Compiles lines up to, but not including, the `end`, `otherwise` or file end that closes the
    // block; the caller deals with that token. The result tells whether control is sure to answer
    // before it gets there.
    if (!EnterNesting()) {
        // Too deep: read past the block so that its end still closes it.
        std::int32_t depth = 0;
        while (!Is(ScriptToken::kFileEnd)) {
            // Lines are skipped whole, so only a line's first token can open a block.
            if (Is(ScriptToken::kWhen) || Is(ScriptToken::kRepeat)) ++depth;
            if (Is(ScriptToken::kEnd)) {
                // With no inner block open, this `end` belongs to the block being skipped and is
                // left for the caller's ExpectEnd. An `otherwise when` line starts with
                // `otherwise`, so it opens nothing in this count.
                if (depth == 0) break;
                --depth;
            }
            SkipLine();
        }
        // Keeps a block that was not read from counting as one without an answer, which would
        // bring a second error at the routine's end.
        return true;
    }
    bool answers = false;
    while (!diagnostics_.Full()) {
        if (Accept(ScriptToken::kLineEnd)) continue;
        if (Is(ScriptToken::kFileEnd) || Is(ScriptToken::kEnd)) break;
        if (Is(ScriptToken::kOtherwise)) {
            // Only the branches of a `when` allow this. The block after a plain `otherwise` does
            // not, so a second `otherwise` is reported as mismatched.
            if (allowOtherwise) break;
            FailLine(ScriptErrorCode::kMismatchedEnd);
            continue;
        }
        // One statement that surely answers is enough for the block; lines after it are still
        // compiled and checked.
        if (Statement()) answers = true;
    }
    // Undoes the EnterNesting that succeeded above; the path for blocks that are too deep returns
    // without it.
    LeaveNesting();
    return answers;
}

// Returns true only for a statement that control cannot pass. A `repeat` counts as false even with
// an `answer` inside, so a routine with a result needs an answer after the loop as well.
bool ScriptCompiler::Statement() {
    MarkLine(Token().line);
    switch (Token().kind) {
        case ScriptToken::kSet:
            SetStatement();
            return false;
        case ScriptToken::kDo:
            DoStatement();
            return false;
        case ScriptToken::kWhen:
            return WhenStatement();
        case ScriptToken::kRepeat:
            RepeatStatement();
            return false;
        case ScriptToken::kLeave:
            LeaveStatement();
            return false;
        case ScriptToken::kAnswer:
            AnswerStatement();
            return true;
        case ScriptToken::kRoutine:
        case ScriptToken::kKind:
        case ScriptToken::kShared:
            FailLine(ScriptErrorCode::kDeclarationMisplaced);
            return false;
        case ScriptToken::kBad:
            SkipLine();
            return false;
        default:
            break;
    }
    if (StartsDeclaration()) {
        // The type is the current token, or the one after `fixed`: in `fixed integer array a` the
        // word `array` is two tokens ahead, in `integer array a` it is one.
        if (TokenAhead(Is(ScriptToken::kFixed) ? 2 : 1).kind == ScriptToken::kArray) {
            ErrorAt(TokenAhead(Is(ScriptToken::kFixed) ? 2 : 1), ScriptErrorCode::kArrayNotAllowed);
            SkipLine();
            return false;
        }
        LocalDeclaration();
        return false;
    }
    ReportUnreadable();
    return false;
}

// Locals belong to the routine and not to the block: nothing removes them at a block's end, so two
// branches of a `when` cannot both declare `integer a`.
void ScriptCompiler::LocalDeclaration() {
    const bool isFixed = Accept(ScriptToken::kFixed);
    ScriptTypeId type = kScriptNothing;
    if (!ParseType(type, false)) {
        SkipLine();
        return;
    }
    ScriptTokenRecord name;
    if (!ReadName(name)) return;
    const std::string key(name.spelling);
    bool free = true;
    ScriptTypeId existing = kScriptNothing;
    if (routine_.locals.count(key) != 0 || FindType(name.spelling, existing)) {
        ErrorAt(name, ScriptErrorCode::kDuplicateName);
        free = false;
    } else if (FindName(name.spelling) != nullptr) {
        ErrorAt(name, ScriptErrorCode::kNameHidesGlobal);
        free = false;
    } else if (routine_.localCount >= kScriptMaxLocals) {
        ErrorAt(name, ScriptErrorCode::kTooManyNames, "locals");
        free = false;
    }
    // The next unused slot. It is claimed only if the name was free; the store below is written in
    // either case, so that each value pushed is also taken off.
    const std::uint32_t slot = routine_.localCount;
    if (Accept(ScriptToken::kAssign)) {
        ValueOfType(type);
    } else {
        if (isFixed) ErrorAt(name, ScriptErrorCode::kFixedNeedsValue);
        // A declaration inside a repeat block starts its value anew on every pass.
        Emit(ScriptOp::kPushWord, 0);
    }
    Emit(ScriptOp::kStoreLocal, slot);
    if (free) {
        // Entered after the value has been compiled, so the value cannot refer to the local being
        // declared.
        routine_.locals.emplace(key, ScriptLocal{slot, type, isFixed});
        ++routine_.localCount;
    }
    ExpectLineEnd();
}

void ScriptCompiler::SetStatement() {
    Next();
    ScriptTokenRecord name;
    if (!ReadName(name)) return;
    // Locals are tried before globals. An assignment to a fixed name is reported, yet the line is
    // still read to its end.
    if (const ScriptLocal* local = FindLocal(name.spelling)) {
        const ScriptLocal target = *local;
        if (target.isFixed) ErrorAt(name, ScriptErrorCode::kAssignToFixed);
        if (Is(ScriptToken::kOpenBracket)) {
            FailLine(ScriptErrorCode::kNotAnArray, name.spelling);
            return;
        }
        if (!Expect(ScriptToken::kAssign)) {
            SkipLine();
            return;
        }
        ValueOfType(target.type);
        Emit(ScriptOp::kStoreLocal, target.slot);
        ExpectLineEnd();
        return;
    }
    const ScriptNameEntry* entry = FindName(name.spelling);
    // Routines and natives share this table but cannot be assigned to, so they are reported like
    // an unknown name.
    if (entry == nullptr || entry->kind != ScriptNameKind::kGlobal) {
        ErrorAt(name, ScriptErrorCode::kUndeclaredName);
        SkipLine();
        return;
    }
    const std::uint32_t index = entry->index;
    const ScriptGlobal global = program_->globals[index];
    if (global.isFixed) ErrorAt(name, ScriptErrorCode::kAssignToFixed);
    if (global.isArray) {
        if (!Is(ScriptToken::kOpenBracket)) {
            FailLine(ScriptErrorCode::kArrayNeedsIndex, name.spelling);
            return;
        }
        Next();
        // Kept to place a type error at the start of the index: in `    set a[1.5] = 1` that is
        // column 11.
        const ScriptTokenRecord indexStart = Token();
        const ScriptValueType indexType = Expression();
        if (indexType.valid && indexType.type != kScriptInteger) {
            ErrorAt(indexStart, ScriptErrorCode::kIndexNotInteger);
        }
        if (!Expect(ScriptToken::kCloseBracket) || !Expect(ScriptToken::kAssign)) {
            SkipLine();
            return;
        }
        // The index has been pushed by now and the value goes on top of it. kStoreElement takes
        // both, so this order must not change.
        ValueOfType(global.type);
        Emit(ScriptOp::kStoreElement, index);
        ExpectLineEnd();
        return;
    }
    if (Is(ScriptToken::kOpenBracket)) {
        FailLine(ScriptErrorCode::kNotAnArray, name.spelling);
        return;
    }
    if (!Expect(ScriptToken::kAssign)) {
        SkipLine();
        return;
    }
    ValueOfType(global.type);
    Emit(ScriptOp::kStoreGlobal, index);
    ExpectLineEnd();
}

void ScriptCompiler::DoStatement() {
    Next();
    ScriptTokenRecord name;
    if (!ReadName(name)) return;
    if (!Is(ScriptToken::kOpenParen)) {
        FailLine(ScriptErrorCode::kExpectedToken, "(");
        return;
    }
    const ScriptValueType result = Call(name);
    // Takes an unused result off again, so that a statement leaves the operand count as it found
    // it; otherwise a call in a loop would add one operand on each pass.
    if (result.type != kScriptNothing) Emit(ScriptOp::kPop);
    ExpectLineEnd();
}

// A wrong type is reported at the first token of the condition. If the expression has no valid
// type, nothing is said about it here.
void ScriptCompiler::Condition() {
    const ScriptTokenRecord start = Token();
    const ScriptValueType condition = Expression();
    if (condition.valid && condition.type != kScriptBoolean) {
        ErrorAt(start, ScriptErrorCode::kConditionNotBoolean, TypeName(condition.type));
    }
}

// Compiles a whole chain of `when`, `otherwise when` and `otherwise`, which one `end when` closes.
// Each condition jumps to the next branch when false, and each branch that has another one after
// it ends with a jump to the end of the chain.
bool ScriptCompiler::WhenStatement() {
    Next();
    std::vector<std::size_t> toEnd;
    bool allAnswer = true;
    bool hasOtherwise = false;
    while (true) {
        Condition();
        const std::size_t skip = EmitJump(ScriptOp::kJumpIfFalse);
        // With `then` missing the rest of the line is dropped, but the block is still read, so
        // that its `end when` finds an open `when`.
        if (!Expect(ScriptToken::kThen))
            SkipLine();
        else
            ExpectLineEnd();
        if (!Block(true)) allAnswer = false;
        if (!Is(ScriptToken::kOtherwise)) {
            PatchJump(skip);
            break;
        }
        toEnd.push_back(EmitJump(ScriptOp::kJump));
        // Has to come after the jump above is written. A false condition then lands behind that
        // jump; patched earlier, it would land on it and leave the chain without trying the next
        // branch.
        PatchJump(skip);
        MarkLine(Token().line);
        Next();
        if (Accept(ScriptToken::kWhen)) continue;
        hasOtherwise = true;
        ExpectLineEnd();
        if (!Block(false)) allAnswer = false;
        break;
    }
    for (const std::size_t jump : toEnd) PatchJump(jump);
    ExpectEnd(ScriptToken::kWhen);
    // Without a plain `otherwise` all conditions can be false, and control goes on after the chain
    // even if each branch answers.
    return allAnswer && hasOtherwise;
}

// The loop has no condition of its own: it ends by a `leave` in its body or by an answer.
void ScriptCompiler::RepeatStatement() {
    Next();
    ExpectLineEnd();
    const std::size_t top = current_->code.size();
    // The jump back lands here, so code written before the loop must not be fused with the first
    // instruction of its body.
    current_->label = top;
    // One list for each open repeat; a `leave` adds its jump to the last list and so leaves the
    // innermost loop.
    leaveJumps_.emplace_back();
    Block(false);
    EmitJumpBack(ScriptOp::kJump, top);
    // Done after the jump back is written, so that a `leave` lands behind it and not on it.
    for (const std::size_t jump : leaveJumps_.back()) PatchJump(jump);
    leaveJumps_.pop_back();
    ExpectEnd(ScriptToken::kRepeat);
}

void ScriptCompiler::LeaveStatement() {
    const ScriptTokenRecord keyword = Token();
    Next();
    if (leaveJumps_.empty()) {
        ErrorAt(keyword, ScriptErrorCode::kLeaveOutsideRepeat);
        SkipLine();
        return;
    }
    if (Accept(ScriptToken::kWhen)) {
        Condition();
        // `leave when` jumps if the condition is true, the opposite of `when`, which jumps past
        // its block if it is false.
        leaveJumps_.back().push_back(EmitJump(ScriptOp::kJumpIfTrue));
    } else {
        leaveJumps_.back().push_back(EmitJump(ScriptOp::kJump));
    }
    ExpectLineEnd();
}

void ScriptCompiler::AnswerStatement() {
    const ScriptTokenRecord keyword = Token();
    Next();
    // An `answer` alone on its line has no value. Whether that is right depends on the routine's
    // result: `nothing` forbids a value, any other type needs one.
    const bool hasValue = !Is(ScriptToken::kLineEnd) && !Is(ScriptToken::kFileEnd);
    if (routine_.result == kScriptNothing) {
        if (hasValue) {
            ErrorAt(keyword, ScriptErrorCode::kAnswerNotExpected);
            SkipLine();
            return;
        }
        Emit(ScriptOp::kReturn);
    } else {
        if (!hasValue) {
            ErrorAt(keyword, ScriptErrorCode::kAnswerExpected);
            SkipLine();
            return;
        }
        ValueOfType(routine_.result);
        Emit(ScriptOp::kReturnValue);
    }
    ExpectLineEnd();
}

bool ScriptCompiler::ExpectEnd(const ScriptToken blockKeyword) {
    if (Is(ScriptToken::kFileEnd)) {
        ErrorAt(Token(), ScriptErrorCode::kUnexpectedFileEnd, ScriptTokenSpelling(blockKeyword));
        return false;
    }
    // After a Block, another token can stand here only when the error limit has stopped the
    // reading.
    if (!Is(ScriptToken::kEnd)) {
        FailLine(ScriptErrorCode::kExpectedToken, "end");
        return false;
    }
    Next();
    if (!Is(blockKeyword)) {
        // Taken as the end of the open block, so that the blocks around it still line up.
        FailLine(ScriptErrorCode::kMismatchedEnd, ScriptTokenSpelling(blockKeyword));
        return false;
    }
    Next();
    return ExpectLineEnd();
}

// --- names --------------------------------------------------------------------------------------

const ScriptLocal* ScriptCompiler::FindLocal(const std::string_view name) const {
    // The value of a global is compiled outside any routine and sees no locals, whatever routine_
    // holds.
    if (!inRoutine_) return nullptr;
    const auto found = routine_.locals.find(std::string(name));
    return found == routine_.locals.end() ? nullptr : &found->second;
}

// Looks among the program's names and then among the engine's natives. A native found this way is
// entered in the table, even if the caller only asked whether the name is free. Null means that
// neither side knows it.
ScriptNameEntry* ScriptCompiler::FindName(const std::string_view name) {
    const std::string key(name);
    const auto found = names_.find(key);
    if (found != names_.end()) return &found->second;
    if (engine_.FindNative(name) == nullptr) return nullptr;
    // Natives are bound on first use; the binding fails when the signature cannot be read.
    const auto inserted = names_.emplace(key, ScriptNameEntry{ScriptNameKind::kNative, kUnboundNative});
    return &inserted.first->second;
}

// Equal texts share one entry across all sources: a second `"a"` gets the id of the first and does
// not count towards the limit.
std::uint32_t ScriptCompiler::TextLiteral(const std::uint32_t tokenText) {
    const std::string& text = lexer_->Text(tokenText);
    const auto found = textIndex_.find(text);
    if (found != textIndex_.end()) return ScriptTextPool::LiteralId(found->second);
    if (program_->texts.size() >= kScriptMaxTexts) {
        Error(ScriptErrorCode::kProgramTooLarge, "texts");
        return ScriptTextPool::kEmpty;
    }
    const auto index = static_cast<std::uint32_t>(program_->texts.size());
    program_->texts.push_back(text);
    textIndex_.emplace(text, index);
    return ScriptTextPool::LiteralId(index);
}

// --- code ---------------------------------------------------------------------------------------

void ScriptCompiler::BeginRoutine(const std::uint32_t index, const ScriptTypeId result) {
    // A new builder, so that no locals, line marks or operand counts of an earlier routine carry
    // over.
    routine_ = ScriptRoutineBuilder{};
    routine_.index = index;
    routine_.result = result;
    current_ = &routine_;
}

void ScriptCompiler::FinishRoutine() {
    finished_.push_back(std::move(routine_));
    // The contents of a moved-from builder are not defined, so it is replaced. Code after a
    // routine comes from global values, so current_ goes back to the initialiser.
    routine_ = ScriptRoutineBuilder{};
    current_ = &initialiser_;
}

// The change in the number of operands that one plain instruction causes. The default of -1 fits
// those that take one more than they leave, such as an addition (two in, one out) or a conditional
// jump (one in). A call counts 0 here, since its effect depends on the signature and not on the
// instruction. Instructions made by Fuse do not come through here.
std::int32_t ScriptCompiler::OperandChange(const ScriptOp op) {
    switch (op) {
        case ScriptOp::kPushWord:
        case ScriptOp::kLoadLocal:
        case ScriptOp::kLoadGlobal:
            return 1;
        case ScriptOp::kLoadElement:
        case ScriptOp::kNegateInteger:
        case ScriptOp::kNegateReal:
        case ScriptOp::kIntegerToReal:
        case ScriptOp::kIntegerToRealBelow:
        case ScriptOp::kNot:
        case ScriptOp::kJump:
        case ScriptOp::kReturn:
        case ScriptOp::kCall:
        case ScriptOp::kCallNative:
            return 0;
        case ScriptOp::kStoreElement:
            return -2;
        default:
            return -1;
    }
}

void ScriptCompiler::AdjustOperands(const std::int32_t change) {
    ScriptRoutineBuilder& builder = *current_;
    const std::int32_t next = static_cast<std::int32_t>(builder.operands) + change;
    // Stops at 0, because a negative count would turn into a huge unsigned number.
    builder.operands = next < 0 ? 0 : static_cast<std::uint32_t>(next);
    // The highest count seen becomes the routine's maxOperands, so each path that pushes has to be
    // counted here.
    if (builder.operands > builder.maxOperands) builder.maxOperands = builder.operands;
    if (builder.operands > kScriptMaxOperandDepth && !operandLimitReported_) {
        // Set once and kept, so a compilation reports this limit at most once.
        operandLimitReported_ = true;
        Error(ScriptErrorCode::kNestingTooDeep, "operands");
    }
}

void ScriptCompiler::Emit(const ScriptOp op) {
    EmitInstruction(op, nullptr, 0);
}

void ScriptCompiler::Emit(const ScriptOp op, const std::uint32_t operand) {
    EmitInstruction(op, &operand, 1);
}

// If Fuse returns true it has written the code and counted the operands itself, so nothing more
// may be done here. lastStart and previousStart remember where the last two instructions begin,
// which is all Fuse can look back on.
void ScriptCompiler::EmitInstruction(const ScriptOp op, const std::uint32_t* const operands,
                                     const std::size_t count) {
    if (Fuse(op, operands, count)) return;
    ScriptRoutineBuilder& builder = *current_;
    builder.previousStart = builder.lastStart;
    builder.lastStart = builder.code.size();
    builder.code.push_back(static_cast<std::uint32_t>(op));
    // The operand count before the instruction runs, from which TruncateCode restores it. It is
    // capped so that a large count does not wrap in 16 bits.
    builder.depth.push_back(static_cast<std::uint16_t>(std::min<std::uint32_t>(builder.operands, 0xFFFE)));
    for (std::size_t index = 0; index < count; ++index) {
        builder.code.push_back(operands[index]);
        // Operand words get this mark, so that only the first word of an instruction carries a
        // count and depth stays as long as code.
        builder.depth.push_back(ScriptProgram::kNotAnInstruction);
    }
    AdjustOperands(OperandChange(op));
}

// Writes an instruction without trying to fuse it and without counting operands. The caller has to
// call AdjustOperands unless the count after TruncateCode is already right.
void ScriptCompiler::Append(const ScriptOp op, const std::initializer_list<std::uint32_t> operands) {
    ScriptRoutineBuilder& builder = *current_;
    builder.previousStart = builder.lastStart;
    builder.lastStart = builder.code.size();
    builder.code.push_back(static_cast<std::uint32_t>(op));
    builder.depth.push_back(static_cast<std::uint16_t>(std::min<std::uint32_t>(builder.operands, 0xFFFE)));
    for (const std::uint32_t operand : operands) {
        builder.code.push_back(operand);
        builder.depth.push_back(ScriptProgram::kNotAnInstruction);
    }
}

void ScriptCompiler::TruncateCode(const std::size_t start) {
    ScriptRoutineBuilder& builder = *current_;
    // start must be the first word of an instruction, for only there does depth hold an operand
    // count. A line mark exactly at start is kept, because the replacement begins at that word.
    builder.operands = builder.depth[start];
    builder.code.resize(start);
    builder.depth.resize(start);
    while (!builder.lines.empty() && builder.lines.back().codeOffset > start) builder.lines.pop_back();
    // The instruction before the cut becomes the last one again, if it is known. What came before
    // that was not recorded, so previousStart is cleared and no rule can look further back.
    builder.lastStart = builder.previousStart != kNoInstruction && builder.previousStart < start
                            ? builder.previousStart
                            : kNoInstruction;
    builder.previousStart = kNoInstruction;
}

namespace {

bool IsIntegerComparison(const ScriptOp op) {
    return op == ScriptOp::kEqualWord || op == ScriptOp::kNotEqualWord || op == ScriptOp::kLessInteger ||
           op == ScriptOp::kLessEqualInteger || op == ScriptOp::kGreaterInteger ||
           op == ScriptOp::kGreaterEqualInteger;
}

// kCount stands for an operation without a constant form.
ScriptOp ConstantForm(const ScriptOp op) {
    switch (op) {
        case ScriptOp::kAddInteger:
            return ScriptOp::kAddIntegerConstant;
        case ScriptOp::kSubtractInteger:
            return ScriptOp::kSubtractIntegerConstant;
        case ScriptOp::kMultiplyInteger:
            return ScriptOp::kMultiplyIntegerConstant;
        case ScriptOp::kDivideInteger:
            return ScriptOp::kDivideIntegerConstant;
        case ScriptOp::kModuloInteger:
            return ScriptOp::kModuloIntegerConstant;
        case ScriptOp::kEqualWord:
            return ScriptOp::kEqualWordConstant;
        case ScriptOp::kNotEqualWord:
            return ScriptOp::kNotEqualWordConstant;
        case ScriptOp::kLessInteger:
            return ScriptOp::kLessIntegerConstant;
        case ScriptOp::kLessEqualInteger:
            return ScriptOp::kLessEqualIntegerConstant;
        case ScriptOp::kGreaterInteger:
            return ScriptOp::kGreaterIntegerConstant;
        case ScriptOp::kGreaterEqualInteger:
            return ScriptOp::kGreaterEqualIntegerConstant;
        default:
            return ScriptOp::kCount;
    }
}

// The comparison of a plain or constant comparison instruction, as its plain form.
ScriptOp PlainComparison(const ScriptOp op) {
    // A constant comparison gives a result different from op, and a plain one gives op itself;
    // Fuse tells the two apart by this. kCount means that op is no integer comparison.
    switch (op) {
        case ScriptOp::kEqualWordConstant:
            return ScriptOp::kEqualWord;
        case ScriptOp::kNotEqualWordConstant:
            return ScriptOp::kNotEqualWord;
        case ScriptOp::kLessIntegerConstant:
            return ScriptOp::kLessInteger;
        case ScriptOp::kLessEqualIntegerConstant:
            return ScriptOp::kLessEqualInteger;
        case ScriptOp::kGreaterIntegerConstant:
            return ScriptOp::kGreaterInteger;
        case ScriptOp::kGreaterEqualIntegerConstant:
            return ScriptOp::kGreaterEqualInteger;
        default:
            return IsIntegerComparison(op) ? op : ScriptOp::kCount;
    }
}

// Takes plain comparisons only, and the default stands for kGreaterEqualInteger. Swapping `<` for
// `>=` is right for integers but would not be for reals, where both are false when a side is not a
// number.
ScriptOp Negated(const ScriptOp comparison) {
    switch (comparison) {
        case ScriptOp::kEqualWord:
            return ScriptOp::kNotEqualWord;
        case ScriptOp::kNotEqualWord:
            return ScriptOp::kEqualWord;
        case ScriptOp::kLessInteger:
            return ScriptOp::kGreaterEqualInteger;
        case ScriptOp::kLessEqualInteger:
            return ScriptOp::kGreaterInteger;
        case ScriptOp::kGreaterInteger:
            return ScriptOp::kLessEqualInteger;
        default:
            return ScriptOp::kLessInteger;
    }
}

// Relies on the order in ScriptOp: the jumps must follow kJumpIfEqual, and kJumpIfEqualConstant,
// in the order in which the comparisons follow kEqualWord. A comparison two places after
// kEqualWord gives the jump two places after the first.
ScriptOp JumpForm(const ScriptOp comparison, const bool constant) {
    const auto offset =
        static_cast<std::uint32_t>(comparison) - static_cast<std::uint32_t>(ScriptOp::kEqualWord);
    const ScriptOp first = constant ? ScriptOp::kJumpIfEqualConstant : ScriptOp::kJumpIfEqual;
    return static_cast<ScriptOp>(static_cast<std::uint32_t>(first) + offset);
}

}  // namespace

// Tries to merge the new instruction with the last one or two. False means that nothing was
// changed and the caller writes the instruction; true means that code and operand count are both
// up to date.
bool ScriptCompiler::Fuse(const ScriptOp op, const std::uint32_t* const operands, const std::size_t count) {
    ScriptRoutineBuilder& builder = *current_;
    // An instruction that starts before the label lies ahead of a place where a jump lands.
    // Merging it with the new one would remove the start that the jump needs.
    if (builder.lastStart == kNoInstruction || builder.lastStart < builder.label) return false;
    const std::size_t lastStart = builder.lastStart;
    const auto last = static_cast<ScriptOp>(builder.code[lastStart]);

    // An integer operation on a literal takes the literal as its operand; a division by 0 stays as
    // it is, to fail when it runs.
    const bool divides = op == ScriptOp::kDivideInteger || op == ScriptOp::kModuloInteger;
    if (last == ScriptOp::kPushWord && ConstantForm(op) != ScriptOp::kCount &&
        !(divides && builder.code[lastStart + 1] == 0)) {
        const std::uint32_t constant = builder.code[lastStart + 1];
        // Cutting off the push also brings back the count before it. For `x + 5` that is 1, the
        // loaded x, and since the constant form swaps one operand for one result, the count needs
        // no change.
        TruncateCode(lastStart);
        Append(ConstantForm(op), {constant});
        return true;
    }
    // set x = x + literal
    if (op == ScriptOp::kStoreLocal && count == 1 &&
        (last == ScriptOp::kAddIntegerConstant || last == ScriptOp::kSubtractIntegerConstant) &&
        builder.previousStart != kNoInstruction && builder.previousStart >= builder.label &&
        static_cast<ScriptOp>(builder.code[builder.previousStart]) == ScriptOp::kLoadLocal &&
        builder.code[builder.previousStart + 1] == operands[0]) {
        const std::uint32_t constant = builder.code[lastStart + 1];
        // A subtraction becomes the addition of the negated number in 32-bit unsigned arithmetic:
        // for `x - 3` the amount is 4294967293, and adding it wraps round to x - 3.
        const std::uint32_t amount = last == ScriptOp::kAddIntegerConstant ? constant : 0u - constant;
        // TruncateCode steps back one instruction and two are to go, so the older one is made the
        // last first. Load, operation and store together leave the operand count as it was, so it
        // is not adjusted.
        builder.lastStart = builder.previousStart;
        builder.previousStart = kNoInstruction;
        TruncateCode(builder.lastStart);
        Append(ScriptOp::kAddLocalConstant, {operands[0], amount});
        return true;
    }
    if (op == ScriptOp::kLoadLocal && last == ScriptOp::kLoadLocal) {
        const std::uint32_t first = builder.code[lastStart + 1];
        TruncateCode(lastStart);
        Append(ScriptOp::kLoadTwoLocals, {first, operands[0]});
        // The cut took the first load's operand out of the count, so both are added here.
        AdjustOperands(2);
        return true;
    }
    if (op != ScriptOp::kJumpIfFalse && op != ScriptOp::kJumpIfTrue) return false;
    // A negated condition jumps the other way.
    if (last == ScriptOp::kNot) {
        TruncateCode(lastStart);
        // Goes through EmitInstruction again, so that `when not (a < b)` can also merge the
        // comparison with the turned jump.
        EmitInstruction(op == ScriptOp::kJumpIfFalse ? ScriptOp::kJumpIfTrue : ScriptOp::kJumpIfFalse,
                        operands, count);
        return true;
    }
    // A comparison and its jump.
    const ScriptOp comparison = PlainComparison(last);
    if (comparison == ScriptOp::kCount) return false;
    const bool constant = comparison != last;
    // `when a < b then` skips its block if the comparison is false, so the merged jump tests `a >=
    // b`.
    const ScriptOp taken = op == ScriptOp::kJumpIfTrue ? comparison : Negated(comparison);
    // Has to be read before the cut below removes it.
    const std::uint32_t value = constant ? builder.code[lastStart + 1] : 0;
    TruncateCode(lastStart);
    if (constant) {
        // The distance has to be the last word, after the constant, because EmitJump and
        // EmitJumpBack look for it there.
        Append(JumpForm(taken, true), {value, operands[0]});
        AdjustOperands(-1);
    } else {
        Append(JumpForm(taken, false), {operands[0]});
        // The comparison and its jump together use up both sides; in the constant form above only
        // the left side was an operand.
        AdjustOperands(-2);
    }
    return true;
}

// Returns where the distance stands, for PatchJump to fill in. The last word is right even when
// the jump was fused. The position counts within the current builder, so it has to be patched
// before current_ changes.
std::size_t ScriptCompiler::EmitJump(const ScriptOp op) {
    Emit(op, 0);
    return current_->code.size() - 1;
}

void ScriptCompiler::PatchJump(const std::size_t operandAt) {
    // Distances count from the word after the operand: with the operand at word 5 and the code now
    // 9 words long, the distance is 9 - 6 = 3.
    const auto offset =
        static_cast<std::int32_t>(current_->code.size()) - static_cast<std::int32_t>(operandAt + 1);
    current_->code[operandAt] = static_cast<std::uint32_t>(offset);
    // The jump lands here: no fusing may fold the instructions before into what comes next, or
    // the jump would land inside the fused instruction (the false side of `a and b < c`).
    current_->label = current_->code.size();
}

void ScriptCompiler::EmitJumpBack(const ScriptOp op, const std::size_t target) {
    Emit(op, 0);
    // Counted from the same place as in PatchJump, and negative here: with the loop's top at word
    // 2 and the code 8 words long after the jump, it is -6, stored as its 32-bit pattern.
    const auto offset = static_cast<std::int32_t>(target) - static_cast<std::int32_t>(current_->code.size());
    current_->code.back() = static_cast<std::uint32_t>(offset);
}

// Adds a mark only where the line changes, so a mark holds for all code up to the next one.
void ScriptCompiler::MarkLine(const std::int32_t line) {
    std::vector<ScriptLineMark>& lines = current_->lines;
    if (!lines.empty() && lines.back().line == line) return;
    const auto offset = static_cast<std::uint32_t>(current_->code.size());
    // No code was written since the last mark, so that mark is given the new line; a second one
    // would stand at the same word.
    if (!lines.empty() && lines.back().codeOffset == offset) {
        lines.back().line = line;
        return;
    }
    lines.push_back({offset, line});
}

}  // namespace tessera
