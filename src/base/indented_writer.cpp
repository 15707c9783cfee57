/*
 * Builds indented lines on a stream from one shared state: the level, the count of ended lines and
 * whether the next write starts a line. The level is read when a line's first piece is written, so
 * a change in the middle of a line shows on the next one. The state belongs to no stream, so
 * switching streams in mid-line carries it over.
 */
#include "base/indented_writer.h"

#include <cstring>

#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

struct IndentedWriter {
    int lineCount = 0;
    int level = 0;
    bool atLineStart = true;
};

IndentedWriter& State() {
    static IndentedWriter state;
    return state;
}

void WriteRaw(platform::objects::MemoryStream& stream, const char* text) {
    stream.WriteBytes(text, static_cast<std::uint32_t>(std::strlen(text)));
}

}  // namespace

void ResetLineCount() {
    State().lineCount = 0;
}

int GetLineCount() {
    return State().lineCount;
}

void Indent() {
    ++State().level;
}

void Unindent() {
    if (State().level > 0) --State().level;
}

int GetIndentLevel() {
    return State().level;
}

void WriteIndentedText(platform::objects::MemoryStream& stream, const char* text, const bool endLine) {
    IndentedWriter& state = State();
    if (state.atLineStart) {
        for (int i = 0; i < state.level; ++i) WriteRaw(stream, kIndentText);
        // Cleared even when the text is null, so a later piece of the same line gets no second
        // indentation.
        state.atLineStart = false;
    }
    if (text != nullptr) WriteRaw(stream, text);
    if (!endLine) return;
    WriteRaw(stream, "\r\n");
    ++state.lineCount;
    state.atLineStart = true;
}

void ResetIndentedWriter() {
    State() = IndentedWriter{};
}

}  // namespace tessera
