/*
 * Turns the scanner's tokens into checked values for the definition readers and holds the state of
 * the load in progress. A reader pulls tokens through Next, and the expectation calls compare each
 * one's kind, record the answer in valueOk_ and report a mismatch. Failure and exhaustion are
 * sticky flags, so a caller may read on after a problem and ask once at the end. Reports take
 * their file name from the shared load state, which must be filled in before reading starts.
 */
#include "ui/frames/definitions/token_reader.h"

#include <cstdarg>
#include <cstdio>

#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_tokens.h"

namespace tessera {
namespace {

constexpr std::size_t kMessageSize = 1024;

// Messages longer than 1023 characters are cut, because vsnprintf stops at the buffer's size and
// still terminates the text.
void ReportWithPlace(DefinitionErrorSink& sink, const int line, const char* const format, va_list args) {
    char text[kMessageSize];
    std::vsnprintf(text, sizeof text, format, args);
    const std::string& file = CurrentDefinitionLoad().fileName;
    sink.Report("%s(%d): %s", file.empty() ? "?" : file.c_str(), line, text);
}

DefinitionLoadState& LoadState() {
    static DefinitionLoadState state;
    return state;
}

}  // namespace

// The added 1 is the separator, so a name of 637 characters just fits an empty path. Pushing Outer
// and then Inner gives /Outer/Inner with starts 0 and 6, and Pop then erases from 6, leaving
// /Outer.
bool NamePath::Push(const std::string& name) {
    if (text_.size() + name.size() + 1 > kMaxLength) return false;
    starts_.push_back(text_.size());
    text_ += '/';
    text_ += name;
    return true;
}

bool NamePath::Pop() {
    if (starts_.empty()) return false;
    text_.erase(starts_.back());
    starts_.pop_back();
    return true;
}

DefinitionLoadState& CurrentDefinitionLoad() {
    return LoadState();
}

// Assigns over the one static state, so references from CurrentDefinitionLoad stay valid but see
// the fresh values.
void ResetDefinitionLoad() {
    LoadState() = DefinitionLoadState{};
}

// Outside an active load nothing is counted or refused. Within one, the 4096th definition is
// accepted and the 4097th is the first refused.
bool CountDefinitionMade() {
    DefinitionLoadState& load = LoadState();
    if (!load.active) return true;
    if (load.definitionsMade >= kMaxDefinitionsPerLoad) {
        if (!load.capReported && load.sink != nullptr) {
            ReportDefinitionError(*load.sink, 0, "more than %zu definitions in one file (inherited children "
                                                 "included); the rest is refused",
                                  kMaxDefinitionsPerLoad);
        }
        load.capReported = true;
        return false;
    }
    ++load.definitionsMade;
    return true;
}

void ReportDefinitionError(DefinitionErrorSink& sink, const int line, const char* const format, ...) {
    va_list args;
    va_start(args, format);
    ReportWithPlace(sink, line, format, args);
    va_end(args);
}

// Once exhausted, the scanner is not asked again, which keeps the end from being reported twice. A
// scan error is turned into the end token, so callers have one stop condition to test.
int TokenReader::Next() {
    if (Exhausted()) {
        token_ = kTokEnd;
        text_.clear();
        return kTokEnd;
    }
    int token = scanner_.Scan();
    if (token == kTokEnd) {
        Report("unexpected end of file");
        flags_ |= kExhausted;
    } else if (token == kTokScanError) {
        flags_ |= kFailed | kExhausted;
        token = kTokEnd;
    }
    token_ = token;
    // Only identifiers carry their own spelling into messages; other tokens are shown by the
    // scanner's text for their kind.
    text_ = token == kTokIdentifier ? scanner_.Text() : DefinitionScanner::TokenText(token);
    return token;
}

std::int32_t TokenReader::IntegerValue() const {
    return scanner_.IntegerValue();
}
float TokenReader::RealValue() const {
    return scanner_.RealValue();
}
std::string TokenReader::StringValue() const {
    return scanner_.StringValue();
}

void TokenReader::Report(const char* const format, ...) {
    flags_ |= kFailed;
    ++reports_;
    va_list args;
    va_start(args, format);
    ReportWithPlace(sink_, scanner_.Line(), format, args);
    va_end(args);
}

void TokenReader::Notice(const char* const format, ...) {
    va_list args;
    va_start(args, format);
    ReportWithPlace(sink_, scanner_.Line(), format, args);
    va_end(args);
}

void TokenReader::ReportUnexpected(const char* const expected) {
    // The end was reported when it was read.
    if (token_ == kTokEnd && Exhausted()) {
        flags_ |= kFailed;
        return;
    }
    Report("expected %s, found %s", expected, text_.c_str());
}

// This overwrites valueOk_ too, so after ExpectChar, ValueOk answers for the character and no
// longer for the value before it.
bool TokenReader::Expect(const int expected, const int actual) {
    valueOk_ = expected == actual;
    if (valueOk_) return true;
    ReportUnexpected(DefinitionScanner::TokenText(expected));
    return false;
}

bool TokenReader::ExpectChar(const char character) {
    // The cast keeps characters from 0x80 up from turning negative where char is signed, which
    // would match no character token.
    return Expect(static_cast<unsigned char>(character), Next());
}

std::int32_t TokenReader::ExpectInteger() {
    return IntegerOf(Next());
}
float TokenReader::ExpectNumber() {
    return NumberOf(Next());
}
bool TokenReader::ExpectString(std::string& out) {
    return StringOf(Next(), out);
}

// Zero is also a legal value, so callers tell failure by ValueOk. The value comes from the
// scanner's latest token, so call this before reading another.
std::int32_t TokenReader::IntegerOf(const int token) {
    valueOk_ = token == kTokInteger;
    if (valueOk_) return IntegerValue();
    ReportUnexpected(DefinitionScanner::TokenText(kTokInteger));
    return 0;
}

float TokenReader::NumberOf(const int token) {
    valueOk_ = token == kTokReal || token == kTokInteger;
    if (token == kTokReal) return RealValue();
    if (token == kTokInteger) return static_cast<float>(IntegerValue());
    ReportUnexpected(DefinitionScanner::TokenText(kTokReal));
    return 0.0f;
}

// On a mismatch out keeps its former content.
bool TokenReader::StringOf(const int token, std::string& out) {
    valueOk_ = token == kTokString;
    if (valueOk_) {
        out = StringValue();
        return true;
    }
    ReportUnexpected(DefinitionScanner::TokenText(kTokString));
    return false;
}

// When the number is wrong the comma is not read, so one mistake gives one report.
bool TokenReader::ExpectNumberComma(float& out) {
    out = ExpectNumber();
    return ValueOk() && ExpectChar(',');
}

// Stops at the first token that is not a number: that element becomes 0 and the later ones stay
// untouched. A count of 0 reads nothing and succeeds.
bool TokenReader::ExpectNumbers(float* const out, const int count) {
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        out[i] = ExpectNumber();
        ok = ValueOk();
    }
    return ok;
}

}  // namespace tessera
