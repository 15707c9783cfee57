#pragma once
// What a native's body sees of one call: its arguments as 32-bit words in declaration order, the
// running thread, and a place for its result. Reals are read as the simulation's Real (or through
// a pointer to the argument's 32-bit Real); four-character codes are integers with the first
// character in the top byte; objects are the game's script handle numbers; routine references are
// values that the context can call.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/real.h"

namespace tessera {

class ScriptContext;
class ScriptThread;

class ScriptNativeCall {
  public:
    ScriptNativeCall(ScriptThread& thread, const std::uint32_t* arguments, const std::uint32_t argumentCount,
                     void* bodyData)
        : thread_(thread), arguments_(arguments), argumentCount_(argumentCount), bodyData_(bodyData) {}

    std::uint32_t ArgumentCount() const { return argumentCount_; }
    // Index checked: a missing argument reads as 0.
    std::uint32_t Word(const std::uint32_t index) const {
        return index < argumentCount_ ? arguments_[index] : 0;
    }
    std::int32_t Integer(const std::uint32_t index) const { return static_cast<std::int32_t>(Word(index)); }
    bool Boolean(const std::uint32_t index) const { return Word(index) != 0; }
    Real RealValue(const std::uint32_t index) const {
        const std::uint32_t bits = Word(index);
        Real value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    // The argument's Real in place, valid during the call; null for a missing argument.
    const Real* RealPointer(const std::uint32_t index) const {
        return index < argumentCount_ ? reinterpret_cast<const Real*>(arguments_ + index) : nullptr;
    }
    // The text's characters, valid until the next text is made in the context.
    std::string_view Text(std::uint32_t index) const;

    void ReturnWord(const std::uint32_t word) { result_ = word; }
    void ReturnInteger(const std::int32_t value) { result_ = static_cast<std::uint32_t>(value); }
    void ReturnBoolean(const bool value) { result_ = value ? 1u : 0u; }
    void ReturnReal(const Real value) { std::memcpy(&result_, &value, sizeof(result_)); }
    // Makes a text in the context (cut to the longest text allowed). A native that returns a text
    // does so last: the text is not held against the collector before the call returns.
    void ReturnText(std::string_view text);

    ScriptThread& Thread() const { return thread_; }
    ScriptContext& Context() const;
    // The data pointer given when the native was declared.
    void* BodyData() const { return bodyData_; }
    std::uint32_t Result() const { return result_; }

  private:
    ScriptThread& thread_;
    const std::uint32_t* arguments_;
    std::uint32_t argumentCount_;
    void* bodyData_;
    std::uint32_t result_ = 0;
};

using ScriptNativeBody = void (*)(ScriptNativeCall& call);

}  // namespace tessera
