/*
 * Turns a model's sequence, attachment and node names into integer tokens, caches the results by
 * model name, and finds sequences or points by comparing tokens. Acquire builds a table on the
 * first request and counts its users; Release destroys it with the last one. Requests go through
 * ChooseTokenCandidates, which returns indexes; for sequences, FilterSequencesByWeight can narrow
 * them and PickWeightedSequence draws one. The three caches and the pick stream are shared by all
 * callers.
 */
#include "model/sequence_table.h"

#include <algorithm>
#include <bit>
#include <map>
#include <memory>

#include "base/hash_table.h"
#include "base/interned_name.h"
#include "base/type_code.h"
#include "model/model.h"

namespace tessera {
namespace {

// Names compare without regard to case, so the caches key by the folded name.
std::string CacheKey(const char* name) {
    std::string key = name != nullptr ? name : "";
    for (char& c : key) c = static_cast<char>(hash_keys::FoldCase(static_cast<unsigned char>(c)));
    return key;
}

// The tables sit behind unique_ptr, so the raw pointers that Acquire hands out stay valid while
// entries for other names come and go.
template <typename Table>
using Cache = std::map<std::string, std::unique_ptr<Table>>;

Cache<SequenceTable>& SequenceCache() {
    static Cache<SequenceTable> cache;
    return cache;
}
Cache<NameTokenTable>& AttachmentCache() {
    static Cache<NameTokenTable> cache;
    return cache;
}
Cache<NameTokenTable>& NodeCache() {
    static Cache<NameTokenTable> cache;
    return cache;
}

// The values of the name's words up to the first word the table does not hold.
void AppendNameTokens(const StringIntTable* names, const char* text, std::vector<std::uint32_t>& tokens) {
    if (names == nullptr || text == nullptr) return;
    const char* cursor = text;
    std::int32_t value = 0;
    while (names->Lookup(&cursor, &value)) tokens.push_back(static_cast<std::uint32_t>(value));
}

void BuildSequences(SequenceTable& table, const Model& model, const StringIntTable* names) {
    SequenceInfo info;
    for (std::int32_t i = 0; model.GetSequenceInfo(i, info); ++i) {
        SequenceTable::SequenceRecord& record = table.records.emplace_back();
        record.flags = static_cast<std::uint32_t>(info.flags);
        record.weight = info.weight;
        record.duration = static_cast<float>(info.duration) * kSequenceSecondsPerTick;
        AppendNameTokens(names, info.name.c_str(), record.tokens);
        // Values 7, -1 and 3 sort to 3, 7, 0xFFFFFFFF. SameTokenList relies on this, since it
        // stops at the first negative token. Sorting also makes word order in a sequence name
        // irrelevant; attachment and node rows are not sorted and keep theirs.
        std::sort(record.tokens.begin(), record.tokens.end());
    }
}

void SetRow(NameTokenTable& table, const std::int32_t index, const char* name, const StringIntTable* names) {
    if (index < 0) return;
    // Rows are addressed by index, so gaps are filled with empty rows: index 5 on a table of two
    // rows grows it to six.
    if (table.rows.size() <= static_cast<std::size_t>(index)) table.rows.resize(static_cast<std::size_t>(index) + 1);
    AppendNameTokens(names, name, table.rows[static_cast<std::size_t>(index)]);
}

void BuildAttachmentNames(NameTokenTable& table, const Model& model, const StringIntTable* names) {
    if (!model.IsComposite() || !model.extent) return;
    const auto& slots = model.extent->slots;
    for (std::size_t s = 0; s < slots.size(); ++s)
        SetRow(table, static_cast<std::int32_t>(s), slots[s].name ? slots[s].name->GetText() : nullptr, names);
}

// Unnamed nodes are skipped, so the table ends at the last named node, whereas
// BuildAttachmentNames makes a row for every slot, named or not.
void BuildNodeNames(NameTokenTable& table, const Model& model, const StringIntTable* names) {
    if (!model.animation) return;
    const auto& nodes = model.animation->Tracks().nodes;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (!nodes[n].name.empty()) SetRow(table, static_cast<std::int32_t>(n), nodes[n].name.c_str(), names);
}

// On a hit, model and names are not looked at. A new table enters the cache only after build has
// finished, and both paths add the caller's reference, so a fresh table starts at 1.
template <typename Table, typename Build>
Table* Acquire(Cache<Table>& cache, const char* modelName, const Model& model, const StringIntTable* names,
               Build build) {
    const std::string key = CacheKey(modelName);
    auto found = cache.find(key);
    if (found == cache.end()) {
        auto table = std::make_unique<Table>();
        table->name = modelName != nullptr ? modelName : "";
        build(*table, model, names);
        found = cache.emplace(key, std::move(table)).first;
    }
    ++found->second->references;
    return found->second.get();
}

template <typename Table>
void Release(Cache<Table>& cache, Table* table) {
    if (table == nullptr || --table->references != 0) return;
    const auto found = cache.find(CacheKey(table->name.c_str()));
    if (found != cache.end() && found->second.get() == table) cache.erase(found);
}

}  // namespace

SequenceTable* AcquireSequenceTable(const char* modelName, const Model& model, const StringIntTable* names) {
    return Acquire(SequenceCache(), modelName, model, names, BuildSequences);
}
void ReleaseSequenceTable(SequenceTable* table) {
    Release(SequenceCache(), table);
}
AttachmentNameTable* AcquireAttachmentNameTable(const char* modelName, const Model& model,
                                                const StringIntTable* names) {
    return Acquire(AttachmentCache(), modelName, model, names, BuildAttachmentNames);
}
void ReleaseAttachmentNameTable(AttachmentNameTable* table) {
    Release(AttachmentCache(), table);
}
NodeNameTable* AcquireNodeNameTable(const char* modelName, const Model& model, const StringIntTable* names) {
    return Acquire(NodeCache(), modelName, model, names, BuildNodeNames);
}
void ReleaseNodeNameTable(NodeNameTable* table) {
    Release(NodeCache(), table);
}

// Reference counts are ignored, so no table pointer acquired earlier may be used or released
// afterwards.
void ClearSequenceTables() {
    SequenceCache().clear();
    AttachmentCache().clear();
    NodeCache().clear();
}

std::size_t CachedSequenceTableCount() {
    return SequenceCache().size();
}

// For request 5, 9, 2 and tokens 5, 2, 7, the 5 sets bit 2, the 2 sets bit 0 and the 7 counts as
// extra: mask 5, extra 1. n must not exceed 32, the width of the mask.
TokenScore ScoreNameTokens(const std::vector<std::uint32_t>& tokens, const std::uint32_t* request,
                           const std::int32_t n) {
    TokenScore score;
    for (const std::uint32_t token : tokens) {
        bool matched = false;
        for (std::int32_t j = 0; j < n; ++j) {
            if (token != request[j]) continue;
            score.mask |= 1u << (n - 1 - j);
            matched = true;
        }
        if (!matched && static_cast<std::int32_t>(token) >= 0) ++score.extra;
    }
    return score;
}

bool SameTokenList(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    std::size_t i = 0;
    for (; i < a.size() && i < b.size(); ++i) {
        const auto ta = static_cast<std::int32_t>(a[i]);
        const auto tb = static_cast<std::int32_t>(b[i]);
        if (ta < 0 || tb < 0) break;
        if (ta != tb) return false;
    }
    // After the common part, a further ordinary token in either list means a difference: the list
    // 3, -1 matches the list 3, but the list 3, 7 does not.
    if (i < a.size() && static_cast<std::int32_t>(a[i]) >= 0) return false;
    if (i < b.size() && static_cast<std::int32_t>(b[i]) >= 0) return false;
    return true;
}

std::vector<std::int32_t> ChooseTokenCandidates(const std::vector<const std::vector<std::uint32_t>*>& lists,
                                                const std::uint32_t* request, const std::int32_t n,
                                                const bool exact) {
    std::vector<std::int32_t> candidates;
    if (request == nullptr || n < 1 || n > 32) return candidates;
    TokenScore best{0, 0xFFFFFFFFu};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const TokenScore score = ScoreNameTokens(*lists[i], request, n);
        // Masks compare as numbers, so an earlier request token outweighs all later ones together:
        // with three tokens, matching only the first gives 4 and beats matching the other two,
        // which gives 3.
        if (score.mask == best.mask && score.extra == best.extra) {
            candidates.push_back(static_cast<std::int32_t>(i));
        } else if (score.mask > best.mask || (score.mask == best.mask && score.extra < best.extra)) {
            candidates.assign(1, static_cast<std::int32_t>(i));
            best = score;
        }
    }
    if (candidates.empty()) return candidates;
    const std::uint32_t all = n == 32 ? 0xFFFFFFFFu : (1u << n) - 1;
    if ((best.mask & (1u << (n - 1))) == 0 || (exact && !(best.mask == all && best.extra == 0))) {
        candidates.clear();
        return candidates;
    }
    // Equal scores can come from different words: for request 5, the lists 5, 7 and 5, 8 both
    // score mask 1, extra 1. An entry unlike the first is replaced by the last one, and i stays
    // put so that the moved entry is tested too.
    const std::vector<std::uint32_t>& first = *lists[static_cast<std::size_t>(candidates[0])];
    for (std::size_t i = 1; i < candidates.size();) {
        if (SameTokenList(first, *lists[static_cast<std::size_t>(candidates[i])])) {
            ++i;
        } else {
            candidates[i] = candidates.back();
            candidates.pop_back();
        }
    }
    return candidates;
}

std::vector<std::int32_t> ChooseSequenceCandidates(const SequenceTable& table, const std::uint32_t* request,
                                                   const std::int32_t n, const bool exact) {
    std::vector<const std::vector<std::uint32_t>*> lists;
    lists.reserve(table.records.size());
    for (const auto& record : table.records) lists.push_back(&record.tokens);
    return ChooseTokenCandidates(lists, request, n, exact);
}

std::vector<std::int32_t> ChooseRowCandidates(const NameTokenTable& table, const std::uint32_t* request,
                                              const std::int32_t n, const bool exact) {
    std::vector<const std::vector<std::uint32_t>*> lists;
    lists.reserve(table.rows.size());
    for (const auto& row : table.rows) lists.push_back(&row);
    return ChooseTokenCandidates(lists, request, n, exact);
}

namespace {
float WeightOf(const SequenceTable& table, const std::int32_t sequence) {
    return sequence >= 0 && static_cast<std::size_t>(sequence) < table.records.size()
               ? table.records[static_cast<std::size_t>(sequence)].weight
               : 0.0f;
}
}  // namespace

void FilterSequencesByWeight(const SequenceTable& table, const bool keepHeaviest,
                             std::vector<std::int32_t>& candidates) {
    float m = keepHeaviest ? 0.0f : 1.0f;
    for (const std::int32_t c : candidates)
        m = keepHeaviest ? std::max(m, WeightOf(table, c)) : std::min(m, WeightOf(table, c));
    // With weights 0.25, 0.75, 0.25 for candidates 2, 5, 8, keeping the heaviest leaves 5 and
    // keeping the lightest leaves 2 and 8. Removal moves the last entry into the hole, so order is
    // not preserved.
    for (std::size_t i = 0; i < candidates.size();) {
        if (WeightOf(table, candidates[i]) == m) {
            ++i;
        } else {
            candidates[i] = candidates.back();
            candidates.pop_back();
        }
    }
}

std::int32_t PickWeightedSequence(const SequenceTable& table, const std::vector<std::int32_t>& candidates,
                                  std::size_t* const position) {
    // An empty list draws no random number. Its answer 0 looks the same as sequence 0, so a caller
    // that must tell them apart checks the list first.
    if (candidates.empty()) {
        if (position != nullptr) *position = 0;
        return 0;
    }
    float total = 0;
    for (const std::int32_t c : candidates) total += WeightOf(table, c);
    const std::uint32_t v = SequencePickStream().Next();
    // The low 23 bits become the fraction of a float in [1, 2), and subtracting 1 leaves [0, 1).
    // With low bits 0x400000 that is 0.5; weights 1 and 3 then give d = 2, the first takes off 1,
    // and 1 < 3 picks the second.
    float d = (std::bit_cast<float>(0x3F800000u | (v & 0x7FFFFFu)) - 1.0f) * total;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const float weight = WeightOf(table, candidates[i]);
        // Strictly less, so a candidate of weight 0 is not picked here even when d is 0.
        if (d < weight) {
            if (position != nullptr) *position = i;
            return candidates[i];
        }
        d -= weight;
    }
    if (position != nullptr) *position = candidates.size() - 1;
    return candidates.back();
}

RandomStream& SequencePickStream() {
    static RandomStream stream = [] {
        RandomStream s(RandomStreamKind::View);
        s.Seed(CodeFromString("SpRi"));
        return s;
    }();
    return stream;
}

// The seed has to match the one in SequencePickStream, so that picks after a reset repeat those of
// a fresh start.
void ResetSequencePickStream() {
    SequencePickStream().Seed(CodeFromString("SpRi"));
}

}  // namespace tessera
