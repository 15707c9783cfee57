#pragma once
// The statement writer under the map script: lines with indentation, functions, call statements
// whose arguments are counted as they are written, the section banner, and the set of functions
// written so far (a function is only called once its section has written it). Texts are written
// as they are, never used as a format.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "base/type_code.h"
#include "editor/triggers/trigger_text.h"

namespace tessera {

class ScriptOutput {
  public:
    const std::string& Text() const { return text_; }
    int Indentation() const { return indent_; }
    void SetIndentation(const int indent) { indent_ = indent < 0 ? 0 : indent; }
    void Indent() { ++indent_; }
    // Never below 0.
    void Outdent() { SetIndentation(indent_ - 1); }

    void WriteIndent();
    // The indentation when indent is set, the text, a line end.
    void WriteLine(std::string_view text, bool indent);
    void WriteEmptyLine() { WriteLine({}, false); }
    // Raw text, no line end (a block another writer produced).
    void WriteRaw(std::string_view text) { text_ += text; }
    // Line breaks in the text become blanks.
    void WriteCommentLine(std::string_view text);
    void WriteBanner(std::string_view title);
    void WriteLongRule();

    // Indentation 0, the header, indentation 1; the name counts as defined.
    void BeginFunction(std::string_view name);
    // A header of the section's own shape (a result, say), with the same effect.
    void BeginFunctionWithHeader(std::string_view name, std::string_view header);
    // Indentation 0, the function end, an empty line.
    void EndFunction();
    void MarkDefined(std::string_view name) { defined_.emplace(name); }
    bool IsDefined(std::string_view name) const { return defined_.count(std::string(name)) != 0; }
    void ClearDefined() { defined_.clear(); }
    // A call of the function without arguments when it was written; otherwise nothing.
    void CallIfDefined(std::string_view name);

    // Opens a call statement (an assignment of its result with a variable) of count arguments.
    void BeginCall(std::string_view callee, int count, std::string_view variable = {});
    void WriteTextArgument(std::string_view text, bool quoted);
    // Map data between quotes: escaped first.
    void WriteQuotedDataArgument(std::string_view text);
    void WriteIntArgument(std::int64_t value);
    void WriteRealArgument(float value);
    void WriteAngleArgument(float value);
    void WriteBoolArgument(bool flag);
    void WriteCodeArgument(TypeCode code);
    void EndCall();
    int RemainingArguments() const { return remaining_; }

  private:
    void Argument(std::string_view text);

    std::string text_;
    int indent_ = 0;
    int remaining_ = 0;
    std::set<std::string> defined_;
};

std::string FormatScriptReal(float value);
std::string FormatScriptAngle(float value);
std::string FormatScriptCode(TypeCode code);

}  // namespace tessera
