/*
 * Turns string tables and definitions into text in memory and writes that text to disk in one go.
 * AppendLine is the one place where the text grows; the typed writers choose a format for it, and
 * the nesting level they share decides its tabs. WriteDefinition hands the writer itself to the
 * definition's WriteBody, which calls back into the typed writers. Indent and Outdent have to pair
 * up, or later pieces stand at the wrong level.
 */
#include "ui/frames/definitions/definition_writer.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/support/files.h"
#include "ui/frames/definitions/default_error_sink.h"
#include "ui/frames/definitions/definition_base.h"
#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_tables.h"
#include "ui/frames/definitions/definition_tokens.h"

namespace tessera {
namespace {

namespace names = definition_names;

// 4 MiB, or 4,194,304 bytes, set aside before the first piece, so a text up to that size is built
// without being moved; a longer one still grows.
constexpr std::size_t kReserveSize = 4u << 20;

const char* Keyword(const int keyword) {
    return DefinitionScanner::TokenText(keyword);
}

}  // namespace

void DefinitionWriter::Reset() {
    // Swapping with an empty string gives the buffer back, where clear() would usually keep it
    // allocated.
    std::string().swap(text_);
    level_ = 0;
}

// The piece is formatted twice: once into nothing to learn its length, then into a string of that
// size. The first pass uses up its argument list, hence the copy. Tabs go in once per piece, so a
// piece of several lines has only its first one indented.
std::size_t DefinitionWriter::AppendLine(const char* const format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        std::string piece(static_cast<std::size_t>(length), '\0');
        // The length leaves out the closing null, so one more byte is allowed; it lands on the
        // string's own terminator, where a null may be written.
        std::vsnprintf(piece.data(), piece.size() + 1, format, args);
        // A piece that only ends a line (a separator) gets no indentation to trail.
        if (piece != "\n") text_.append(static_cast<std::size_t>(level_ > 0 ? level_ : 0), '\t');
        text_ += piece;
    }
    va_end(args);
    return text_.size();
}

// Nine significant digits give every float back; the scanner has no word for infinity, so a
// value too large for a float is written as one that reads back as infinity.
std::string DefinitionWriter::FormatNumber(const float value) {
    if (std::isinf(value)) return value > 0 ? "1e39" : "-1e39";
    if (std::isnan(value)) return "0";
    // "-0" would read as the integer 0; the point keeps the sign.
    if (value == 0.0f && std::signbit(value)) return "-0.0";
    char text[32];
    // The longest results, such as -1.17549435e-38, have 15 characters and fit; 0.1f comes out as
    // 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

void DefinitionWriter::WriteFlag(const int keyword) {
    AppendLine("%s,\n", Keyword(keyword));
}
void DefinitionWriter::WriteFloat(const int keyword, const float value) {
    // The temporary strings live until the call ends, so their pointers stay good while AppendLine
    // formats; the other number writers rely on this too.
    AppendLine("%s %s,\n", Keyword(keyword), FormatNumber(value).c_str());
}
void DefinitionWriter::WriteFloat2(const int keyword, const float a, const float b) {
    AppendLine("%s %s %s,\n", Keyword(keyword), FormatNumber(a).c_str(), FormatNumber(b).c_str());
}
void DefinitionWriter::WriteFloat3(const int keyword, const float* const values) {
    AppendLine("%s %s %s %s,\n", Keyword(keyword), FormatNumber(values[0]).c_str(), FormatNumber(values[1]).c_str(),
               FormatNumber(values[2]).c_str());
}
void DefinitionWriter::WriteNumbers4(const int keyword, const float* const values) {
    AppendLine("%s %s %s %s %s,\n", Keyword(keyword), FormatNumber(values[0]).c_str(), FormatNumber(values[1]).c_str(),
               FormatNumber(values[2]).c_str(), FormatNumber(values[3]).c_str());
}
// Puts commas between the numbers where WriteNumbers4 puts spaces, so an attribute needs the one
// whose form its reader takes.
void DefinitionWriter::WriteFloat4(const int keyword, const float a, const float b, const float c, const float d) {
    AppendLine("%s %s, %s, %s, %s,\n", Keyword(keyword), FormatNumber(a).c_str(), FormatNumber(b).c_str(),
               FormatNumber(c).c_str(), FormatNumber(d).c_str());
}
void DefinitionWriter::WriteInteger(const int keyword, const std::int32_t value) {
    AppendLine("%s %d,\n", Keyword(keyword), value);
}
void DefinitionWriter::WriteString(const int keyword, const char* const text) {
    AppendLine("%s \"%s\",\n", Keyword(keyword), text != nullptr ? text : "");
}
void DefinitionWriter::WriteChoice(const int keyword, const int choice) {
    AppendLine("%s %s,\n", Keyword(keyword), Keyword(choice));
}

// The channels as fractions of 255, which the reader rounds back to the same bytes.
void DefinitionWriter::WriteColour(const int keyword, const std::uint32_t packed) {
    // The packed value holds alpha in the top byte, then red, green and blue, but alpha is written
    // last: 0x80FF0000 gives 1 0 0 0.501960814.
    const auto channel = [packed](const int shift) {
        return FormatNumber(static_cast<float>((packed >> shift) & 0xFFu) / 255.0f);
    };
    AppendLine("%s %s %s %s %s,\n", Keyword(keyword), channel(16).c_str(), channel(8).c_str(), channel(0).c_str(),
               channel(24).c_str());
}

void DefinitionWriter::OpenBlock(const int keyword) {
    AppendLine("%s {\n", Keyword(keyword));
    Indent();
}
void DefinitionWriter::CloseBlock() {
    // The level drops first so that the closing piece lines up with the line that opened the
    // block.
    Outdent();
    AppendLine("%s", names::kWriterClose);
}

void DefinitionWriter::WriteDefinition(const DefinitionBase& definition) {
    const char* typeName = TypeNameText(definition.TypeNameHash());
    // A hash without a text falls back to the name for the type index, which has to be a valid
    // index into kTypeNames.
    if (typeName == nullptr) typeName = names::kTypeNames[definition.TypeIndex()];
    // The attributes stand at the header's level; the body writes each child a level deeper.
    AppendLine("%s \"%s\" \"%s\"%s", Keyword(kTokDefinition), typeName, definition.Name().c_str(),
               names::kWriterHeaderSuffix);
    definition.WriteBody(*this);
    AppendLine("%s", names::kWriterClose);
}

void DefinitionWriter::WriteFileHeader(const char* const fileName) {
    char when[64] = "";
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (localtime_r(&now, &parts) != nullptr) std::strftime(when, sizeof when, names::kWriterTimeFormat, &parts);
    AppendLine("%s %s, %s %s\n\n", names::kCommentOpen, fileName != nullptr ? fileName : "", when,
               names::kCommentClose);
}

void DefinitionWriter::WriteStringBlock(const DefinitionStringTable& strings) {
    if (strings.IsEmpty()) return;
    AppendLine("%s {\n", Keyword(kTokStringBlock));
    for (const auto* const node : strings.Entries()) {
        AppendLine("%s \"%s\",\n", node->Key(), node->value.value.c_str());
    }
    AppendLine("%s\n", "}");
}

void DefinitionWriter::WriteDefinitions(const DefinitionTable& definitions) {
    for (const auto* const node : definitions.Entries()) {
        WriteDefinition(*node->value);
        AppendLine("%s", names::kWriterSeparator);
    }
}

bool SaveDefinitionFile(const char* const fileName, const DefinitionStringTable* const strings,
                        const DefinitionTable* const definitions, DefinitionErrorSink* sink) {
    if (sink == nullptr) sink = &DefaultDefinitionErrorSink();
    if (fileName == nullptr || fileName[0] == '\0') {
        sink->Report("no file name to save the definitions to");
        return false;
    }
    DefinitionWriter writer;
    writer.Reserve(kReserveSize);
    writer.WriteFileHeader(fileName);
    if (strings != nullptr) writer.WriteStringBlock(*strings);
    if (definitions != nullptr) writer.WriteDefinitions(*definitions);
    // The file is first touched here, when the whole text is ready.
    if (!platform::support::WriteFileWhole(fileName, writer.Text().data(), writer.Text().size())) {
        sink->Report("cannot write the definition file %s", fileName);
        return false;
    }
    return true;
}

}  // namespace tessera
