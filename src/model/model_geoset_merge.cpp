// Geoset merging: one geoset per material for a copy whose geosets share materials, so each such
// material is drawn once per layer. Only this copy's geoset list changes; the shared meshes stay.
#include <algorithm>
#include <cstring>

#include "model/model.h"

namespace tessera {
namespace {

// The merged mesh indexes 16 bits and names matrix groups by a byte.
constexpr std::size_t kMaxMergedVertices = 65536;
// Group numbers run from 0 to 255, the range of the byte each vertex holds.
constexpr std::size_t kMaxMergedGroups = 256;

// Node lists of the merged matrix groups, as a binary search tree in insertion order.
class MatrixGroupTable {
  public:
    // The links are indices into the entry vector, -1 for none, so they stay good when the vector
    // grows and moves. An entry's number equals its own index.
    struct Entry {
        std::vector<std::int32_t> nodes;
        std::int32_t number = 0;
        std::int32_t lower = -1, higher = -1;
    };
    // The group number of a node list, adding it when new (added tells which).
    std::int32_t Find(const std::int32_t* nodes, std::size_t count, bool& added) {
        added = false;
        std::int32_t at = entries_.empty() ? -1 : 0, last = -1;
        int side = 0;
        // Walks down until the list is found or a link ends; last and side then tell where the new
        // entry has to hang.
        while (at >= 0) {
            last = at;
            side = Compare(nodes, count, entries_[static_cast<std::size_t>(at)].nodes);
            if (side == 0) return entries_[static_cast<std::size_t>(at)].number;
            at = side < 0 ? entries_[static_cast<std::size_t>(at)].lower : entries_[static_cast<std::size_t>(at)].higher;
        }
        const auto number = static_cast<std::int32_t>(entries_.size());
        entries_.push_back({std::vector<std::int32_t>(nodes, nodes + count), number, -1, -1});
        if (last >= 0) (side < 0 ? entries_[static_cast<std::size_t>(last)].lower : entries_[static_cast<std::size_t>(last)].higher) = number;
        total_ += count;
        added = true;
        return number;
    }
    std::size_t Count() const { return entries_.size(); }
    std::size_t TotalNodes() const { return total_; }

  private:
    // As bytes over the shorter list, then by length.
    static int Compare(const std::int32_t* nodes, std::size_t count, const std::vector<std::int32_t>& other) {
        // Byte order is not number order: on a little-endian machine 256 sorts before 1. That does
        // no harm, since the tree only needs one consistent order in which equal lists compare as
        // 0.
        const std::size_t shorter = std::min(count, other.size());
        if (shorter > 0) {
            const int bytes = std::memcmp(nodes, other.data(), shorter * sizeof(std::int32_t));
            if (bytes != 0) return bytes;
        }
        // When one list is the start of the other, the shorter goes first: {3} before {3, 7}. Two
        // empty lists are equal.
        if (count != other.size()) return count < other.size() ? -1 : 1;
        return 0;
    }
    std::vector<Entry> entries_;
    std::size_t total_ = 0;
};

// Visits [a, a + b) middle first, then each half the same way.
template <typename F> void VisitBalanced(std::size_t a, std::size_t b, F&& visit) {
    if (b == 0) return;
    // Here b is a count, not an end. For a = 0 and b = 5 the order is 2, 1, 0, 4, 3. The search
    // tree does not rebalance itself, so lists that arrive sorted would turn it into a chain if
    // they were inserted front to back.
    const std::size_t p = a + b / 2;
    visit(p);
    VisitBalanced(a, p - a, visit);
    VisitBalanced(p + 1, a + b - (p + 1), visit);
}

// Where each matrix group's nodes start in the mesh's flat node list. The starts may be used only
// when valid is true, as they could otherwise point past the list.
struct GroupOffsets {
    std::vector<std::size_t> start;
    bool valid = true;
};

// Running sums of the group sizes: sizes 2, 3, 1 start at 0, 2, 5 and need 6 nodes. A negative
// size counts as empty.
GroupOffsets OffsetsOf(const GeosetMesh& mesh) {
    GroupOffsets offsets;
    std::size_t at = 0;
    for (const std::int32_t size : mesh.groupSizes) {
        offsets.start.push_back(at);
        at += static_cast<std::size_t>(std::max(size, 0));
    }
    offsets.valid = at <= mesh.groupNodes.size();
    return offsets;
}

}  // namespace

// Appends one geoset that joins the given ones and returns true, or returns false with the model
// unchanged. Each index must name a holder with a mesh, which the caller's grouping ensures. The
// members are not hidden here.
bool Model::MergeGeosetGroup(const std::vector<std::size_t>& group) {
    if (group.size() < 2) return false;
    const GeosetMesh& first = *geosets[group.front()].mesh;
    std::size_t vertices = 0, indexCount = 0;
    MatrixGroupTable table;
    // A dry run of the table: the limits are known before anything is made.
    for (const std::size_t h : group) {
        const GeosetMesh& m = *geosets[h].mesh;
        const GroupOffsets offsets = OffsetsOf(m);
        if (!offsets.valid) return false;
        vertices += m.positions.size();
        indexCount += m.indices.size();
        // Groups are entered front to back here and middle first below. The number of distinct
        // lists is the same either way, so the limit checked after this pass also holds for the
        // second table.
        for (std::size_t g = 0; g < m.groupSizes.size(); ++g) {
            bool added = false;
            table.Find(m.groupNodes.data() + offsets.start[g], static_cast<std::size_t>(std::max(m.groupSizes[g], 0)), added);
        }
    }
    // With 65536 vertices the highest index is 65535, the last that 16 bits hold.
    if (vertices > kMaxMergedVertices || table.Count() > kMaxMergedGroups) return false;

    platform::objects::RefPtr<GeosetMesh> merged(new GeosetMesh());
    GeosetMesh& out = *merged;
    out.skinned = first.skinned;
    out.material = first.material;
    // Read before the push at the end, the count is the position the merged geoset will take.
    out.colourIndex = static_cast<std::int32_t>(geosets.size());
    // Filled with zeros up front, so a member with fewer normals or vertex groups than positions
    // leaves zeros instead of shifting the members after it.
    out.positions.assign(vertices, Float3{});
    out.normals.assign(vertices, Float3{});
    out.vertexGroups.assign(vertices, 0);
    out.coordinateSets.assign(first.coordinateSets.size(), std::vector<std::array<float, 2>>(vertices, {0, 0}));
    out.groups.push_back({3, 0});
    out.indices.assign(indexCount, 0);
    std::vector<std::int32_t> sizes, nodes;
    MatrixGroupTable merging;
    std::size_t v = 0, i = 0;
    for (const std::size_t h : group) {
        const GeosetMesh& m = *geosets[h].mesh;
        std::copy(m.positions.begin(), m.positions.end(), out.positions.begin() + static_cast<std::ptrdiff_t>(v));
        const std::size_t normals = std::min(m.normals.size(), m.positions.size());
        std::copy_n(m.normals.begin(), normals, out.normals.begin() + static_cast<std::ptrdiff_t>(v));
        // A member with fewer coordinate sets leaves zeros in the sets it lacks.
        for (std::size_t k = 0; k < out.coordinateSets.size() && k < m.coordinateSets.size(); ++k) {
            const std::size_t pairs = std::min(m.coordinateSets[k].size(), m.positions.size());
            std::copy_n(m.coordinateSets[k].begin(), pairs, out.coordinateSets[k].begin() + static_cast<std::ptrdiff_t>(v));
        }
        if (!m.groups.empty()) out.groups[0].indexCount += m.groups[0].indexCount;
        // Moves each index by the vertices already copied: for a member that starts at vertex 100,
        // index 7 becomes 107. The vertex limit keeps the sum within 16 bits.
        for (std::size_t j = 0; j < m.indices.size(); ++j)
            out.indices[i + j] = static_cast<std::uint16_t>(m.indices[j] + v);
        const GroupOffsets offsets = OffsetsOf(m);
        // Translates this member's group numbers into merged ones, since equal node lists of
        // different members become one group.
        std::vector<std::uint8_t> map(m.groupSizes.size(), 0);
        VisitBalanced(0, m.groupSizes.size(), [&](std::size_t p) {
            const auto count = static_cast<std::size_t>(std::max(m.groupSizes[p], 0));
            const std::int32_t* list = m.groupNodes.data() + offsets.start[p];
            bool added = false;
            const std::int32_t number = merging.Find(list, count, added);
            map[p] = static_cast<std::uint8_t>(number);
            // Sizes and nodes grow only for a new list. They are appended in the order in which
            // numbers are given out, so sizes[n] belongs to group n.
            if (!added) return;
            sizes.push_back(static_cast<std::int32_t>(count));
            nodes.insert(nodes.end(), list, list + count);
        });
        for (std::size_t j = 0; j < m.positions.size() && j < m.vertexGroups.size(); ++j) {
            const std::uint8_t g = m.vertexGroups[j];
            // A vertex naming a group its mesh does not have falls back to merged group 0.
            out.vertexGroups[v + j] = g < map.size() ? map[g] : 0;
        }
        for (std::size_t c = 0; c < 3; ++c) out.centre[c] += m.centre[c];
        // Both starts move on only after all of the member's data is copied, because everything
        // above places data relative to them.
        v += m.positions.size();
        i += m.indices.size();
    }
    out.groupSizes = std::move(sizes);
    out.groupNodes = std::move(nodes);
    // The plain mean of the members' centres, not weighted by their vertex counts.
    for (float& c : out.centre) c /= static_cast<float>(group.size());
    // The new record starts white and fully shown; tints and alphas of the members are not carried
    // over.
    colours.push_back({0xFFFFFFFFu, 0xFFFFFFFFu, 1.0f, 1.0f});
    geosets.push_back({-1, std::move(merged), 0, nullptr});
    return true;
}

// Groups the visible geosets by material index and merges each group of two or more. Geosets past
// the loaded count, such as those appended by an earlier call, are dropped first together with
// their colour records.
void Model::MergeGeosetsByMaterial() {
    const auto loaded = static_cast<std::size_t>(std::max(extent->loadedGeosetCount, 0));
    if (geosets.size() > loaded) {
        geosets.resize(loaded);
        if (colours.size() > loaded) colours.resize(loaded);
    }
    std::vector<std::vector<std::size_t>> byMaterial(materials.size());
    for (std::size_t h = 0; h < geosets.size(); ++h) {
        const GeosetHolder& holder = geosets[h];
        if (holder.hidden != 0 || !holder.mesh) continue;
        // A negative material index turns into a huge unsigned number, so the single range check
        // below rejects it too.
        const auto material = static_cast<std::size_t>(holder.mesh->material);
        if (material < byMaterial.size()) byMaterial[material].push_back(h);
    }
    // The groups hold indices and were built before any merge, so appending to geosets neither
    // invalidates them nor lets a merged geoset join a later group.
    for (const std::vector<std::size_t>& group : byMaterial) {
        if (group.size() < 2 || !MergeGeosetGroup(group)) continue;
        // Members are hidden only once the merged geoset stands in for them. A group over the
        // limits keeps its geosets and is drawn as before.
        for (const std::size_t h : group) geosets[h].hidden = 1;
    }
}

}  // namespace tessera
