#pragma once
// The compiler's working state, shared by its statement and expression halves. Internal to the
// compiler: nothing outside src/script/ includes it.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/script_diagnostics.h"
#include "script/script_engine.h"
#include "script/script_lexer.h"
#include "script/script_opcodes.h"
#include "script/script_program.h"

namespace tessera {

inline constexpr std::int32_t kScriptMaxNesting = 64;
inline constexpr std::size_t kScriptMaxGlobals = 1u << 16;
inline constexpr std::size_t kScriptMaxLocals = 1024;
inline constexpr std::size_t kScriptMaxRoutines = 1u << 16;
inline constexpr std::size_t kScriptMaxKinds = 4096;
inline constexpr std::size_t kScriptMaxParameters = 32;
inline constexpr std::size_t kScriptMaxCodeWords = 4u << 20;
inline constexpr std::size_t kScriptMaxTexts = 1u << 16;
inline constexpr std::uint32_t kScriptMaxOperandDepth = 4096;

inline constexpr std::size_t kNoInstruction = static_cast<std::size_t>(-1);

// The type of an expression as it is checked.
struct ScriptValueType {
    ScriptTypeId type = kScriptNothing;
    bool valid = true;  // false after an error was reported inside: no further errors about it
};

struct ScriptLocal {
    std::uint32_t slot = 0;
    ScriptTypeId type = kScriptInteger;
    bool isFixed = false;
};

// The routine whose code is being written.
struct ScriptRoutineBuilder {
    std::uint32_t index = 0;
    std::vector<std::uint32_t> code;
    std::vector<std::uint16_t> depth;  // per code word, as ScriptProgram::operandDepth
    std::vector<ScriptLineMark> lines;
    std::unordered_map<std::string, ScriptLocal> locals;
    std::uint32_t localCount = 0;
    std::uint32_t operands = 0;
    std::uint32_t maxOperands = 0;
    // Where the last two instructions start (kNoInstruction when unknown), and the last place a
    // jump lands: instructions are fused only after it.
    std::size_t lastStart = kNoInstruction;
    std::size_t previousStart = kNoInstruction;
    std::size_t label = 0;
    ScriptTypeId result = kScriptNothing;
};

enum class ScriptNameKind : std::uint8_t { kGlobal, kRoutine, kNative };

struct ScriptNameEntry {
    ScriptNameKind kind = ScriptNameKind::kGlobal;
    std::uint32_t index = 0;
};

class ScriptCompiler {
  public:
    ScriptCompiler(const ScriptEngine& engine, ScriptDiagnostics& diagnostics);
    std::shared_ptr<const ScriptProgram> Compile(const ScriptSource* sources);

  private:
    // --- tokens ---
    const ScriptTokenRecord& Token() { return lexer_->Peek(0); }
    const ScriptTokenRecord& TokenAhead(std::size_t ahead) { return lexer_->Peek(ahead); }
    bool Is(ScriptToken kind) { return Token().kind == kind; }
    void Next() { lexer_->Advance(); }
    bool Accept(ScriptToken kind);
    bool Expect(ScriptToken kind);
    // Reports at the current token, unless it is a bad token (already reported).
    void Error(ScriptErrorCode code, std::string_view detail = {});
    void ErrorAt(const ScriptTokenRecord& token, ScriptErrorCode code, std::string_view detail = {});
    void SkipLine();
    // Reports at the current token and drops the rest of the line.
    void FailLine(ScriptErrorCode code, std::string_view detail = {});
    // Reads a name, or reports its absence and drops the line.
    bool ReadName(ScriptTokenRecord& name);
    bool ExpectLineEnd();

    // --- top level (script_compiler.cpp) ---
    void CompileSource(std::int32_t sourceIndex, std::string_view text);
    void TopLevelLine();
    void KindDeclaration();
    void SharedBlock();
    void GlobalDeclaration();
    void RoutineDefinition();
    bool ParseType(ScriptTypeId& type, bool allowNothing);
    bool FindType(std::string_view name, ScriptTypeId& type) const;

    // --- statements ---
    // Parses statements up to a line that begins with `end` or `otherwise` (left unread). Answers
    // whether every way through the block ends in an answer.
    bool Block(bool allowOtherwise);
    bool Statement();
    void Condition();
    bool StartsDeclaration();
    void ReportUnreadable();
    void LocalDeclaration();
    void SetStatement();
    void DoStatement();
    bool WhenStatement();
    void RepeatStatement();
    void LeaveStatement();
    void AnswerStatement();
    bool ExpectEnd(ScriptToken blockKeyword);

    // --- expressions (script_expressions.cpp) ---
    ScriptValueType Expression();
    ScriptValueType OrExpression();
    ScriptValueType AndExpression();
    ScriptValueType NotExpression();
    ScriptValueType Comparison();
    ScriptValueType Sum();
    ScriptValueType Product();
    ScriptValueType Unary();
    ScriptValueType Primary();
    ScriptValueType NameValue();
    ScriptValueType Call(const ScriptTokenRecord& nameToken);
    ScriptValueType RoutineReference();
    // Parses the value and converts it to the target type (reporting a mismatch).
    void ValueOfType(ScriptTypeId target);
    // Converts the value on top from `from` to `to` when that is allowed; false when not.
    bool Convert(ScriptValueType from, ScriptTypeId to);
    bool IsHandleType(ScriptTypeId type) const;
    bool IsSubtypeOf(ScriptTypeId type, ScriptTypeId ancestor) const;
    bool CanAssign(ScriptTypeId to, ScriptTypeId from) const;
    std::string TypeName(ScriptTypeId type) const;
    bool EnterNesting();
    void LeaveNesting() { --nesting_; }

    // --- names ---
    ScriptNameEntry* FindName(std::string_view name);
    const ScriptLocal* FindLocal(std::string_view name) const;
    // Binds the native on its first call in this program: the binding's index, or kBrokenNative
    // when its signature cannot be read (reported once).
    std::uint32_t BindNative(ScriptNameEntry& entry, const ScriptTokenRecord& name);
    bool NameIsFree(const ScriptTokenRecord& name);
    std::uint32_t TextLiteral(std::uint32_t tokenText);

    // --- code ---
    void Emit(ScriptOp op);
    void Emit(ScriptOp op, std::uint32_t operand);
    void EmitInstruction(ScriptOp op, const std::uint32_t* operands, std::size_t count);
    // Writes the instruction as one fused with the instructions before it, when a fused form
    // exists (script_opcodes.h); false when it does not.
    bool Fuse(ScriptOp op, const std::uint32_t* operands, std::size_t count);
    void Append(ScriptOp op, std::initializer_list<std::uint32_t> operands);
    // Drops the code from start on (with its depths and line marks).
    void TruncateCode(std::size_t start);
    // Emits a jump with a placeholder offset and answers where to patch it.
    std::size_t EmitJump(ScriptOp op);
    void PatchJump(std::size_t operandAt);
    void EmitJumpBack(ScriptOp op, std::size_t target);
    void AdjustOperands(std::int32_t change);
    void MarkLine(std::int32_t line);
    static std::int32_t OperandChange(ScriptOp op);
    void BeginRoutine(std::uint32_t index, ScriptTypeId result);
    void FinishRoutine();

    const ScriptEngine& engine_;
    ScriptDiagnostics& diagnostics_;
    std::shared_ptr<ScriptProgram> program_;
    std::unique_ptr<ScriptLexer> lexer_;
    std::int32_t sourceIndex_ = 0;
    std::int32_t nesting_ = 0;
    std::int32_t loopDepth_ = 0;
    std::vector<std::vector<std::size_t>> leaveJumps_;
    std::unordered_map<std::string, ScriptTypeId> typeNames_;
    std::unordered_map<std::string, ScriptNameEntry> names_;
    std::unordered_map<std::string, std::uint32_t> textIndex_;
    std::vector<ScriptRoutineBuilder> finished_;
    ScriptRoutineBuilder initialiser_;
    ScriptRoutineBuilder routine_;
    ScriptRoutineBuilder* current_ = nullptr;  // &initialiser_ or &routine_
    bool inRoutine_ = false;
    bool operandLimitReported_ = false;
};

inline constexpr std::uint32_t kUnboundNative = 0xFFFFFFFFu;
inline constexpr std::uint32_t kBrokenNative = 0xFFFFFFFEu;

}  // namespace tessera
