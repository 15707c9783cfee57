/*
 * Reads an anchor's five values in fixed order and writes them back in that order behind the
 * keyword. A break in the form ends the read, while an unknown point is noted and reading goes on.
 */
#include "ui/frames/definitions/definition_anchor.h"

#include "ui/frames/definitions/definition_layers.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_tokens.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

constexpr std::size_t kAnchorNameLimit = 63;

// An unknown token leaves point 0, a usable value, and returns false. The end of the text gets no
// report here.
bool ReadPoint(TokenReader& reader, int& point) {
    const int token = reader.Next();
    point = FramePointFromKeyword(token);
    if (point >= 0) return true;
    if (token != kTokEnd) reader.Report("%s is not a point", reader.Text().c_str());
    point = 0;
    return false;
}

}  // namespace

bool ReadDefinitionAnchor(TokenReader& reader, DefinitionAnchor& anchor, bool& pointsKnown) {
    pointsKnown = ReadPoint(reader, anchor.point);
    if (!reader.ExpectChar(',') || !reader.ExpectString(anchor.relativeTo) || !reader.ExpectChar(',')) return false;
    if (anchor.relativeTo.size() > kAnchorNameLimit) anchor.relativeTo.resize(kAnchorNameLimit);
    // ReadPoint stands left of && so the second point is consumed even if the first was unknown.
    pointsKnown = ReadPoint(reader, anchor.relativePoint) && pointsKnown;
    return reader.ExpectChar(',') && reader.ExpectNumberComma(anchor.x) && reader.ExpectNumberComma(anchor.y);
}

void WriteDefinitionAnchor(DefinitionWriter& writer, const DefinitionAnchor& anchor) {
    // The closing comma matters, as the reader expects one after the last number too.
    writer.AppendLine("%s %s, \"%s\", %s, %s, %s,\n", DefinitionScanner::TokenText(kTokAnchor),
                      DefinitionScanner::TokenText(PointKeyword(anchor.point)), anchor.relativeTo.c_str(),
                      DefinitionScanner::TokenText(PointKeyword(anchor.relativePoint)),
                      DefinitionWriter::FormatNumber(anchor.x).c_str(), DefinitionWriter::FormatNumber(anchor.y).c_str());
}

}  // namespace tessera
