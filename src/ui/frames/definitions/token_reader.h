#pragma once
// What every reader of the definition language stands on: the token reader with its expectation
// operations and reports (each names the file and the line of the token), the name path of the
// definitions being read, and the state of the load in progress.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/definition_error_sink.h"

namespace tessera {

class DefinitionScanner;
class DefinitionTable;

// The path of the enclosing definitions, as /Outer/Inner. At most 638 characters.
class NamePath {
  public:
    static constexpr std::size_t kMaxLength = 638;

    // False (nothing changed) when the path would grow beyond kMaxLength.
    bool Push(const std::string& name);
    // False when the path is empty.
    bool Pop();
    const std::string& Text() const { return text_; }
    bool IsEmpty() const { return text_.empty(); }
    void Clear() {
        text_.clear();
        starts_.clear();
    }

  private:
    std::string text_;
    // Where each pushed name's separator stands: a name may hold '/' itself.
    std::vector<std::size_t> starts_;
};

// The state of the file being read: one load runs at a time.
struct DefinitionLoadState {
    std::string fileName;
    DefinitionTable* definitions = nullptr;
    NamePath path;
    // Definitions made in this load (inheritance clones included), against the cap.
    std::size_t definitionsMade = 0;
    bool capReported = false;
    bool active = false;  // a load is in progress: the cap counts
    DefinitionErrorSink* sink = nullptr;
};
DefinitionLoadState& CurrentDefinitionLoad();
void ResetDefinitionLoad();
// Counts one definition made; false (reported once per load) beyond the cap, so inheritance of
// children cannot grow a small file without bound. The largest file the game ships makes a few
// hundred; a cap of 65,536 let a 3 KB file of nested inheritance take a second to read.
bool CountDefinitionMade();
inline constexpr std::size_t kMaxDefinitionsPerLoad = 4096;

class TokenReader {
  public:
    TokenReader(DefinitionScanner& scanner, DefinitionErrorSink& sink) : scanner_(scanner), sink_(sink) {}

    // The next token; 0 at the end of the input (reported once as unexpected) or after a scanner
    // error. Text() is its text for messages, the values are the scanner's.
    int Next();
    const std::string& Text() const { return text_; }
    std::int32_t IntegerValue() const;
    float RealValue() const;
    // The string of the last 258 token.
    std::string StringValue() const;
    DefinitionScanner& Scanner() { return scanner_; }
    DefinitionErrorSink& Sink() { return sink_; }

    bool ExpectChar(char character);
    // Reports an unexpected token when `actual` is not `expected`.
    bool Expect(int expected, int actual);
    // The next token as an integer (0 after a report), a number (an integer converted; 0 after a
    // report) or a string (false after a report).
    std::int32_t ExpectInteger();
    float ExpectNumber();
    bool ExpectString(std::string& out);
    // The same for a token already read.
    std::int32_t IntegerOf(int token);
    float NumberOf(int token);
    bool StringOf(int token, std::string& out);
    // A number and then ",".
    bool ExpectNumberComma(float& out);
    // `count` numbers; true when every one was a number.
    bool ExpectNumbers(float* out, int count);
    // Whether the value read last was of the kind asked for.
    bool ValueOk() const { return valueOk_; }
    // Reports made so far, to tell whether a part of a statement went wrong.
    int ReportCount() const { return reports_; }

    // Reports with the file and the line of the current token; marks this reader failed.
    void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Reports what is read all the same (a long name): neither marks the reader failed nor counts
    // as a report, so the statement around it goes on.
    void Notice(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ReportUnexpected(const char* expected);
    bool Failed() const { return (flags_ & kFailed) != 0; }
    bool Exhausted() const { return (flags_ & kExhausted) != 0; }
    // The success answer of a reader: true unless it reported a problem.
    bool Ok() const { return !Failed(); }

  private:
    static constexpr std::uint32_t kFailed = 0x1;
    static constexpr std::uint32_t kExhausted = 0x2;

    DefinitionScanner& scanner_;
    DefinitionErrorSink& sink_;
    std::uint32_t flags_ = 0;
    int token_ = 0;
    int reports_ = 0;
    bool valueOk_ = false;
    std::string text_;
};

// Reports with the file and line of the load in progress (line 0 outside one).
void ReportDefinitionError(DefinitionErrorSink& sink, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace tessera
