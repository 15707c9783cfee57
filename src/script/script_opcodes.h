#pragma once
// The virtual machine's instructions. Each is one word, followed by the operands its length gives.
// Jumps carry a signed offset from the word after their last operand; calls the routine's or
// native's index. Every instruction takes one step of a run's budget.
//
// The compiler fuses the commonest sequences into one instruction (script_compiler.cpp, Emit): an
// integer operation whose right operand is a literal (never a division by 0), `set x = x + literal`,
// two locals loaded one after the other, and a comparison followed by its conditional jump.

#include <cstdint>

namespace tessera {

enum class ScriptOp : std::uint32_t {
    kPushWord,      // word
    kLoadLocal,     // slot
    kStoreLocal,    // slot
    kLoadGlobal,    // global
    kStoreGlobal,   // global
    kLoadElement,   // global; pops the index
    kStoreElement,  // global; pops the value, then the index
    kPop,
    kAddInteger,
    kSubtractInteger,
    kMultiplyInteger,
    kDivideInteger,
    kModuloInteger,
    kNegateInteger,
    kAddReal,
    kSubtractReal,
    kMultiplyReal,
    kDivideReal,
    kNegateReal,
    kIntegerToReal,       // converts the top word
    kIntegerToRealBelow,  // converts the word under the top
    kConcatText,
    kEqualWord,
    kNotEqualWord,
    kLessInteger,
    kLessEqualInteger,
    kGreaterInteger,
    kGreaterEqualInteger,
    kEqualReal,
    kNotEqualReal,
    kLessReal,
    kLessEqualReal,
    kGreaterReal,
    kGreaterEqualReal,
    kEqualText,
    kNotEqualText,
    kNot,
    kJump,                // offset
    kJumpIfFalse,         // offset; pops the condition
    kJumpIfTrue,          // offset; pops the condition
    kJumpIfFalseElsePop,  // offset; keeps a false condition for `and`, else pops it
    kJumpIfTrueElsePop,   // offset; keeps a true condition for `or`, else pops it
    kCall,                // routine
    kCallNative,          // native
    kReturn,
    kReturnValue,
    // Fused forms. "Constant" takes its right operand from the word that follows.
    kAddIntegerConstant,
    kSubtractIntegerConstant,
    kMultiplyIntegerConstant,
    kDivideIntegerConstant,
    kModuloIntegerConstant,
    kEqualWordConstant,
    kNotEqualWordConstant,
    kLessIntegerConstant,
    kLessEqualIntegerConstant,
    kGreaterIntegerConstant,
    kGreaterEqualIntegerConstant,
    kAddLocalConstant,  // slot, word: local += word
    kLoadTwoLocals,     // slot, slot
    // A comparison of the two top words (or of the top and a constant) that jumps when it holds.
    kJumpIfEqual,
    kJumpIfNotEqual,
    kJumpIfLess,
    kJumpIfLessEqual,
    kJumpIfGreater,
    kJumpIfGreaterEqual,
    kJumpIfEqualConstant,  // word, offset
    kJumpIfNotEqualConstant,
    kJumpIfLessConstant,
    kJumpIfLessEqualConstant,
    kJumpIfGreaterConstant,
    kJumpIfGreaterEqualConstant,
    kCount
};

// The number of operand words that follow each instruction.
constexpr std::uint32_t ScriptOperandCount(const ScriptOp op) {
    switch (op) {
        case ScriptOp::kPushWord:
        case ScriptOp::kLoadLocal:
        case ScriptOp::kStoreLocal:
        case ScriptOp::kLoadGlobal:
        case ScriptOp::kStoreGlobal:
        case ScriptOp::kLoadElement:
        case ScriptOp::kStoreElement:
        case ScriptOp::kJump:
        case ScriptOp::kJumpIfFalse:
        case ScriptOp::kJumpIfTrue:
        case ScriptOp::kJumpIfFalseElsePop:
        case ScriptOp::kJumpIfTrueElsePop:
        case ScriptOp::kCall:
        case ScriptOp::kCallNative:
            return 1;
        default:
            return 0;
    }
}

}  // namespace tessera
