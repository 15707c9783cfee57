/*
 * Builds the script as one growing string, with the indentation, the open call's argument count
 * and the set of function names as its only other state. Sections open a function, write lines and
 * calls into it and close it; BeginCall sets the count, each argument writer lowers it, and
 * EndCall finishes the statement. There is a single counter, so calls cannot be nested: an inner
 * call has to be passed as finished text.
 */
#include "editor/script_writer/script_output.h"

#include <cstdio>

#include "editor/script_writer/script_texts.h"

namespace tessera {

namespace texts = script_texts;

// A whole value keeps its decimal point: 128 is written as 128.0.
std::string FormatScriptReal(const float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

std::string FormatScriptAngle(const float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

std::string FormatScriptCode(const TypeCode code) {
    char chars[kTypeCodeTextSize];
    CodeToString(code, chars);
    return std::string(texts::kCodeQuote) + chars + texts::kCodeQuote;
}

void ScriptOutput::WriteIndent() {
    for (int i = 0; i < indent_; ++i) text_ += texts::kIndentUnit;
}

void ScriptOutput::WriteLine(const std::string_view text, const bool indent) {
    // An empty line gets no indentation, so no trailing blanks are written.
    if (indent && !text.empty()) WriteIndent();
    text_ += text;
    text_ += texts::kLineEnd;
}

void ScriptOutput::WriteCommentLine(const std::string_view text) {
    WriteIndent();
    if (text.empty()) {
        text_ += texts::kEmptyComment;
    } else {
        // A line break in map text would end the comment and leave the rest as code.
        text_ += texts::kCommentOpening;
        for (const char c : text) text_ += c == '\r' || c == '\n' ? ' ' : c;
    }
    text_ += texts::kLineEnd;
}

void ScriptOutput::WriteBanner(const std::string_view title) {
    WriteLine(texts::kBannerRule, false);
    WriteLine(texts::kBannerEmpty, false);
    WriteLine(std::string(texts::kBannerTitleOpening) + std::string(title), false);
    WriteLine(texts::kBannerEmpty, false);
    WriteLine(texts::kBannerRule, false);
    WriteEmptyLine();
}

void ScriptOutput::WriteLongRule() {
    WriteLine(texts::kLongRule, false);
}

void ScriptOutput::BeginFunction(const std::string_view name) {
    BeginFunctionWithHeader(
        name, std::string(texts::kFunctionHeaderOpening) + std::string(name) + texts::kFunctionHeaderClosing);
}

// Sets the indentation outright, so a level left over from an earlier function cannot carry on.
// The name counts as defined from the header on, before the body is written.
void ScriptOutput::BeginFunctionWithHeader(const std::string_view name, const std::string_view header) {
    indent_ = 0;
    WriteLine(header, false);
    indent_ = 1;
    MarkDefined(name);
}

void ScriptOutput::EndFunction() {
    indent_ = 0;
    WriteLine(texts::kFunctionEnd, false);
    WriteEmptyLine();
}

// The name must match the one given to BeginFunction exactly; a function that was skipped for lack
// of content simply gets no call.
void ScriptOutput::CallIfDefined(const std::string_view name) {
    if (!IsDefined(name)) return;
    BeginCall(name, 0);
    EndCall();
}

// The count must equal the number of arguments that follow, since it alone decides where
// separators go.
void ScriptOutput::BeginCall(const std::string_view callee, const int count,
                             const std::string_view variable) {
    WriteIndent();
    if (!variable.empty()) {
        text_ += texts::kAssignmentOpening;
        text_ += variable;
        text_ += texts::kAssignmentOperator;
    } else {
        text_ += texts::kCallOpening;
    }
    text_ += callee;
    text_ += '(';
    remaining_ = count;
}

// With a count of 3, the counter falls to 2, 1 and 0, so the first two arguments get a separator
// and the last none.
void ScriptOutput::Argument(const std::string_view text) {
    --remaining_;
    text_ += text;
    if (remaining_ > 0) text_ += texts::kArgumentSeparator;
}

// Quoting does not escape the text; map data goes through WriteQuotedDataArgument.
void ScriptOutput::WriteTextArgument(const std::string_view text, const bool quoted) {
    if (!quoted) {
        Argument(text);
        return;
    }
    Argument(std::string(texts::kQuote) + std::string(text) + texts::kQuote);
}

void ScriptOutput::WriteQuotedDataArgument(const std::string_view text) {
    WriteTextArgument(EscapeScriptText(text), true);
}

void ScriptOutput::WriteIntArgument(const std::int64_t value) {
    Argument(std::to_string(value));
}

void ScriptOutput::WriteRealArgument(const float value) {
    Argument(FormatScriptReal(value));
}

void ScriptOutput::WriteAngleArgument(const float value) {
    Argument(FormatScriptAngle(value));
}

void ScriptOutput::WriteBoolArgument(const bool flag) {
    Argument(flag ? texts::kTrue : texts::kFalse);
}

void ScriptOutput::WriteCodeArgument(const TypeCode code) {
    Argument(FormatScriptCode(code));
}

void ScriptOutput::EndCall() {
    text_ += texts::kCallClosing;
    text_ += texts::kLineEnd;
}

}  // namespace tessera
