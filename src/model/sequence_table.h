#pragma once
// A model's sequence names, attachment point names and animated node names turned once into
// integer tokens, so that animation requests and point searches compare numbers. Each table is
// shared by every instance of one model file name and counted by them; the name-to-token table of
// the first request decides the tokens for every later user of that name.

#include <cstdint>
#include <string>
#include <vector>

#include "base/random_stream.h"
#include "base/string_int_table.h"

namespace tessera {

class Model;

// The tokens of a name in word order.
using NameTokenRow = std::vector<std::uint32_t>;

class SequenceTable {
  public:
    struct SequenceRecord {
        // Ascending as unsigned numbers, so tokens with the top bit set come last.
        std::vector<std::uint32_t> tokens;
        // Bit 0: the sequence does not loop.
        std::uint32_t flags = 0;
        float duration = 0;
        float weight = 0;
    };

    std::string name;
    std::uint32_t references = 0;
    std::vector<SequenceRecord> records;
};

// One row per attachment point or per node (by index); rows without a name are empty.
class NameTokenTable {
  public:
    std::string name;
    std::uint32_t references = 0;
    std::vector<NameTokenRow> rows;
};
using AttachmentNameTable = NameTokenTable;
using NodeNameTable = NameTokenTable;

// Each returns the cached table of the model name with one more reference, or builds it.
SequenceTable* AcquireSequenceTable(const char* modelName, const Model& model, const StringIntTable* names);
void ReleaseSequenceTable(SequenceTable* table);
AttachmentNameTable* AcquireAttachmentNameTable(const char* modelName, const Model& model,
                                                const StringIntTable* names);
void ReleaseAttachmentNameTable(AttachmentNameTable* table);
NodeNameTable* AcquireNodeNameTable(const char* modelName, const Model& model, const StringIntTable* names);
void ReleaseNodeNameTable(NodeNameTable* table);
// Destroys every cached table (at exit, and between tests).
void ClearSequenceTables();
std::size_t CachedSequenceTableCount();

// Token matching. The score of one token list against a request: the mask of matched request
// tokens (the first owns the highest bit) and the count of other non-negative tokens.
struct TokenScore {
    std::uint32_t mask = 0;
    std::uint32_t extra = 0;
};
TokenScore ScoreNameTokens(const std::vector<std::uint32_t>& tokens, const std::uint32_t* request, std::int32_t n);
// Whether two token lists name the same ordinary words (negative tokens end the comparison).
bool SameTokenList(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);
// The indexes of the best-scoring lists, best first and pruned to those naming the same words as
// the first; empty when the first request token matched nowhere, or (exact) when the best is not
// an exact match.
std::vector<std::int32_t> ChooseTokenCandidates(const std::vector<const std::vector<std::uint32_t>*>& lists,
                                                const std::uint32_t* request, std::int32_t n, bool exact);
std::vector<std::int32_t> ChooseSequenceCandidates(const SequenceTable& table, const std::uint32_t* request,
                                                   std::int32_t n, bool exact);
std::vector<std::int32_t> ChooseRowCandidates(const NameTokenTable& table, const std::uint32_t* request,
                                              std::int32_t n, bool exact);

// Keeps only the candidates of the largest weight (keepHeaviest) or of the smallest weight.
void FilterSequencesByWeight(const SequenceTable& table, bool keepHeaviest, std::vector<std::int32_t>& candidates);
// A weighted random choice from the sequence stream; the last candidate when all weigh nothing,
// 0 for an empty list. position (optional) gets the chosen candidate's place in the list.
std::int32_t PickWeightedSequence(const SequenceTable& table, const std::vector<std::int32_t>& candidates,
                                  std::size_t* position = nullptr);
// The stream the choice draws from, seeded with "SpRi"; reseeding it restarts the picks.
RandomStream& SequencePickStream();
void ResetSequencePickStream();

}  // namespace tessera
