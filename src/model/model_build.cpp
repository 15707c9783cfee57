// The model build: the composite test, then the section builders in their fixed order. Every
// index a builder follows into another section is checked against that section first, so a
// damaged file fails its build with a message instead of reaching outside an array.
#include <algorithm>
#include <cmath>
#include <string>

#include "gfx/lights.h"
#include "gfx/textures.h"
#include "model/emitter_manager.h"
#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "model/scene_camera.h"

namespace tessera {
namespace {

// Turns a loader's records into a finished Model, or into an empty reference with the reason in
// the log. BuildModelFromLoader picks the simple or the composite form and then runs the section
// builders, which fill the model's arrays in the order of the records, so that an index in a
// record also fits the built array. The order counts: materials use the loaded textures and their
// replaceable ids, ribbons copy finished material layers, and emitter indices are checked before
// the emitter builders follow them. Sub-models and emitter models are loaded through the model
// cache with the parent's flags. The first builder to return false ends the build, and the
// half-filled model goes with its reference.
constexpr std::size_t kMaxMeshVertices = 65535;
// A full mip chain adds a quarter of the size at each level: 1 + 1/4 + 1/16 and so on tends to
// 4/3.
constexpr double kMipFactor = 4.0 / 3.0;
// A radius below this counts as no extent given, and BuildBounds then looks for another one.
constexpr float kRadiusEpsilon = 1e-4f;

// Returns false so that a builder can log its reason and leave in a single return statement.
bool Fail(ModelLoadLog& log, const std::string& text) {
    log.Add(3, text);
    return false;
}

// The sign is tested before the cast, since -1 as a size_t would become a huge number. The 64-bit
// parameter takes the records' narrower indices without wrapping. An empty section refuses every
// index, 0 included.
template <class T> bool InRange(std::int64_t index, const std::vector<T>& section) {
    return index >= 0 && static_cast<std::size_t>(index) < section.size();
}

// A simple model gets no slots, emitters, lights or cameras, so whatever needs them must be
// noticed here. A node table larger than the plain nodes and bones together holds nodes of another
// kind: 3 plain nodes and 2 bones in a table of 6 leave one over, and the model becomes composite.
bool NeedsCompositeForm(const ModelLoader& l, std::uint32_t flags) {
    if (l.plainNodes.size() + l.bones.size() != l.nodeTable.size()) return true;
    for (const MaterialRecord& m : l.materials) {
        for (const LayerRecord& layer : m.layers) {
            if (layer.animatedAlpha != 0) return true;
        }
    }
    return !l.textureAnimations.empty() || !l.cameras.empty() || (flags & kLoadComposite) != 0;
}

// Only a message: an empty model is still built and returned.
void WarnIfEmpty(const ModelLoader& l, ModelLoadLog& log) {
    if (l.geosets.empty() && l.lights.empty() && l.nodesA.empty() && l.subModelSlots.empty() &&
        l.modelEmitters.empty() && l.cameras.empty() && l.particleEmitters.empty() && l.ribbonEmitters.empty()) {
        log.Add(1, "Model has nothing to show: " + l.name);
    }
}

bool BuildTextures(const ModelLoader& l, Model& model, std::vector<std::int32_t>& replaceable, ModelLoadLog& log) {
    model.textures.clear();
    // One entry per texture record, 0 for a texture with a file of its own. BuildMaterials reads
    // it with the same index as model.textures.
    replaceable.assign(l.textures.size(), 0);
    std::int64_t memory = 0;
    // Shared by the prefetch and the load, so that both ask for a file with the same flags. Record
    // flags of 3 give 2 | 4 | 8 = 14.
    const auto loadFlags = [](const TextureRecord& record) {
        return 2u | ((record.flags & 1) ? 4u : 0u) | ((record.flags & 2) ? 8u : 0u);
    };
    // Every file is asked for before the first is read, so the reads overlap.
    for (const TextureRecord& record : l.textures) {
        if (record.replaceableId == 0) PrefetchTexture(record.fileName.c_str(), 0, loadFlags(record));
    }
    for (std::size_t i = 0; i < l.textures.size(); ++i) {
        const TextureRecord& record = l.textures[i];
        TextureRef texture;
        if (record.replaceableId == 0) {
            const std::uint32_t flags = loadFlags(record);
            texture = LoadTextureByName(record.fileName.c_str(), nullptr, flags, 0, 0);
        } else {
            // A replaceable texture has no file read for it. White holds its place, and the id
            // stored below reaches the layer descriptors.
            texture = GetSolidColorTexture(0xFFFFFFFFu);
        }
        if (!texture) {
            ReportTextureNotLoaded(record.fileName.c_str());
            model.textures.clear();
            return Fail(log, "Model texture failed to load: " + record.fileName);
        }
        std::int32_t width = 0, height = 0;
        GetCachedTextureSize(texture.Get(), &width, &height);
        // Four bytes a texel are assumed whatever the file's format: 256 x 256 counts as 4 * 65536
        // * 4/3, cut to 349525 bytes. The sum is 64 bits wide, so many large textures do not
        // overflow it.
        memory += static_cast<std::int64_t>(4.0 * width * height * kMipFactor);
        replaceable[i] = record.replaceableId;
        model.textures.push_back(std::move(texture));
    }
    model.extent->textureMemory = memory;
    return true;
}

// Modes 3 and 4 share code 3, so the later modes move down by one: 5 becomes 4 and 6 becomes 5. A
// mode outside the table gets code 0.
std::int32_t BlendCode(std::int32_t mode) {
    static constexpr std::int32_t kCodes[7] = {0, 1, 2, 3, 3, 4, 5};
    return mode >= 0 && mode < 7 ? kCodes[mode] : 0;
}

bool BuildMaterials(const ModelLoader& l, Model& model, const std::vector<std::int32_t>& replaceable,
                    ModelLoadLog& log) {
    model.materials.clear();
    model.layerAlpha.clear();
    // Counts layers across the materials and is not reset between them. One alpha is pushed for
    // each layer in the same order, so layerSlot is its index in layerAlpha: materials with 2
    // layers and 1 layer use slots 0, 1 and 2.
    std::int32_t slot = 0;
    for (const MaterialRecord& record : l.materials) {
        platform::objects::RefPtr<Material> material(new Material());
        material->descriptors.Reset(new LayerDescriptorSet());
        for (const LayerRecord& layer : record.layers) {
            if (!InRange(layer.texture, l.textures)) return Fail(log, "Model layer names a missing texture: " + l.name);
            // -1 means no texture animation and is let through; another value must name a record.
            if (layer.textureAnimation != -1 && !InRange(layer.textureAnimation, l.textureAnimations))
                return Fail(log, "Model layer names a missing texture animation: " + l.name);
            LayerDescriptor d;
            d.blendCode = BlendCode(layer.mode);
            d.replaceableId[0] = replaceable[static_cast<std::size_t>(layer.texture)];
            d.textureAnimation[0] = layer.textureAnimation;
            d.layerSlot = slot++;
            d.coordinateSet[0] = (layer.flags & 2) ? -1 : layer.coordinateSet;
            // Layer flag 2 is tested first, so it gives mode 11 and set -1 even to a layer with a
            // texture animation. Without it, the mode tells a still layer (10) from an animated
            // one (12).
            d.coordinateMode[0] = (layer.flags & 2) ? 11 : layer.textureAnimation == -1 ? 10 : 12;
            d.flags = layer.flags & 1;
            material->descriptors->descriptors.push_back(d);
            LayerRenderState state;
            state.textures[0] = model.textures[static_cast<std::size_t>(layer.texture)];
            state.blend.blendMode = d.blendCode;
            state.blend.stage0Operation = 1;
            state.blend.stage0Texture = GetTextureDeviceTexture(state.textures[0].Get());
            std::uint32_t disable = layer.mode == 2 ? 8u : (layer.mode >= 3 && layer.mode <= 6) ? 10u : 0u;
            if (layer.flags & 0x10) disable += 0x10;
            if (layer.flags & 0x20) disable += 2;
            if (layer.flags & 0x40) disable += 4;
            if (layer.flags & 0x80) disable += 8;
            state.blend.flagMask = disable;
            // Follows from the coordinate set chosen above: a layer with set -1 gets layout 0.
            // Change the two together.
            state.vertexLayout = d.coordinateSet[0] == -1 ? 0 : 2;
            material->layers.push_back(std::move(state));
            model.layerAlpha.push_back(ChannelToByte(layer.alpha));
        }
        model.materials.push_back(std::move(material));
    }
    return true;
}

// Type 2 has no code, so types 3 to 6 move down by one, to 2 to 5. BuildMesh refuses the geoset
// when it gets -1.
std::int32_t PrimitiveCode(std::int32_t type) {
    switch (type) {
        case 0: return 0;
        case 1: return 1;
        case 3: return 2;
        case 4: return 3;
        case 5: return 4;
        case 6: return 5;
        default: return -1;
    }
}

// The primitives of a list stand alone, so neighbouring groups of one list type can be drawn as
// one. Joining strips or fans would add primitives across the seam.
bool IsListType(std::int32_t type) { return type == 0 || type == 1 || type == 4 || type == 7; }

// The mesh of one geoset, or null (with the reason in the log) when its record does not hold
// together.
platform::objects::RefPtr<GeosetMesh> BuildMesh(const ModelLoader& l, const GeosetRecord& record, std::size_t index,
                                                std::uint32_t flags, ModelLoadLog& log) {
    const std::size_t n = record.positions.size();
    const std::string where = l.name + " geoset " + std::to_string(index);
    // Returns a null reference; a mesh already begun is released when BuildMesh returns.
    auto refuse = [&](const char* why) {
        log.Add(3, "Model geoset refused: " + where + " (" + why + ")");
        return platform::objects::RefPtr<GeosetMesh>();
    };
    // The indices are 16 bits wide, so a larger mesh would have vertices that no index could
    // reach.
    if (n > kMaxMeshVertices) return refuse("more vertices than a mesh holds");
    // Normals may be missing altogether, but a partial set would leave some vertices without one.
    if (!record.normals.empty() && record.normals.size() != n) return refuse("normals do not match the vertices");
    for (const auto& set : record.coordinateSets) {
        if (set.size() != n) return refuse("texture coordinates do not match the vertices");
    }
    // This check is what allows the material to be looked up directly for the sort priority at the
    // end.
    if (!InRange(record.material, l.materials)) return refuse("a missing material");
    platform::objects::RefPtr<GeosetMesh> mesh(new GeosetMesh());
    std::size_t total = 0;
    for (const PrimitiveGroupRecord& group : record.groups) {
        const std::int32_t code = PrimitiveCode(group.type);
        if (code < 0) return refuse("a primitive type without a device code");
        if (group.indexCount < 0) return refuse("a negative index count");
        total += static_cast<std::size_t>(group.indexCount);
        // Groups take their indices one after another, so a merged group covers the same run: two
        // groups of type 4 with 6 and 3 indices become one group of code 3 with 9. The kinds must
        // match, and the total is counted before the merge.
        if (!mesh->groups.empty() && IsListType(group.type) && mesh->groups.back().kind == code &&
            (code == 0 || code == 1 || code == 3)) {
            mesh->groups.back().indexCount += group.indexCount;
        } else {
            mesh->groups.push_back({code, group.indexCount});
        }
    }
    // With equal totals, walking the groups uses the index array up exactly and never reads past
    // its end.
    if (total != record.indices.size()) return refuse("the groups' index counts do not match the indices");
    for (const std::uint16_t i : record.indices) {
        // With 4 vertices the highest index is 3, so 4 is refused. A geoset without vertices can
        // have no indices.
        if (i >= n) return refuse("an index past the vertices");
    }
    mesh->positions = record.positions;
    mesh->normals = record.normals;
    mesh->coordinateSets = record.coordinateSets;
    mesh->indices = record.indices;
    // Without animation the record's groups are ignored: one group holds node 0 and every vertex
    // belongs to it. This matches the single node matrix that SetMatrixCounts asks for under the
    // same flag.
    if (flags & kLoadNoAnimation) {
        mesh->groupSizes = {1};
        mesh->groupNodes = {0};
        mesh->vertexGroups.assign(n, 0);
    } else {
        if (!record.vertexGroups.empty() && record.vertexGroups.size() != n)
            return refuse("vertex groups do not match the vertices");
        // groupNodes is one flat list cut up by the sizes: sizes 1 and 2 need exactly 3 nodes. A
        // negative size is refused first, as the cast would make it huge.
        std::size_t nodes = 0;
        for (const std::int32_t size : record.groupSizes) {
            if (size < 0) return refuse("a negative matrix group size");
            nodes += static_cast<std::size_t>(size);
        }
        if (nodes != record.groupNodes.size()) return refuse("matrix group sizes do not match their nodes");
        for (const std::uint8_t g : record.vertexGroups) {
            // Without this a vertex could pick a group beyond the size table when it is posed.
            if (g >= record.groupSizes.size()) return refuse("a vertex names a missing matrix group");
        }
        for (const std::int32_t node : record.groupNodes) {
            if (node < 0 || (!l.nodeTable.empty() && static_cast<std::size_t>(node) >= l.nodeTable.size()))
                return refuse("a matrix group names a missing node");
        }
        mesh->groupSizes = record.groupSizes;
        mesh->groupNodes = record.groupNodes;
        mesh->vertexGroups = record.vertexGroups;
    }
    // Each vertex gets a twin at the tip of its normal, so twice the count must still fit a mesh:
    // 32767 vertices make 65534, while 32768 would make one too many. A mesh that is too large, or
    // has no normals, is built without the lines and without a message.
    if (flags & kLoadShowNormals && !mesh->normals.empty() && 2 * n <= kMaxMeshVertices) {
        for (std::size_t i = 0; i < n; ++i) {
            // Copies, not references: the push_backs on the next lines may move both arrays.
            const Float3 p = mesh->positions[i], d = mesh->normals[i];
            mesh->positions.push_back({p[0] + 4 * d[0], p[1] + 4 * d[1], p[2] + 4 * d[2]});
            mesh->normals.push_back(d);
            // The tip belongs to its vertex's matrix group, so the line moves with the vertex when
            // the model is posed.
            if (!mesh->vertexGroups.empty()) mesh->vertexGroups.push_back(mesh->vertexGroups[i]);
            for (auto& set : mesh->coordinateSets) set.push_back(set[i]);
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Pairs each vertex with its twin: for n = 4 the indices are 0, 4, 1, 5, 2, 6, 3, 7.
            // They go after the record's own indices, just as their group goes after the other
            // groups, so the runs still line up.
            mesh->indices.push_back(static_cast<std::uint16_t>(i));
            mesh->indices.push_back(static_cast<std::uint16_t>(n + i));
        }
        mesh->groups.push_back({1, static_cast<std::int32_t>(2 * n)});
    }
    // With a single group there is nothing to choose between, since all vertices follow the same
    // nodes.
    mesh->skinned = mesh->groupSizes.size() >= 2 ? 1 : 0;
    mesh->material = record.material;
    mesh->selectionGroup = record.selectionGroup;
    mesh->flags = record.flags;
    // BuildGeosets makes one colour for each geoset, so the geoset's own index finds it.
    mesh->colourIndex = static_cast<std::int32_t>(index);
    for (int k = 0; k < 3; ++k) mesh->centre[k] = (record.boxMin[k] + record.boxMax[k]) * 0.5f;
    mesh->sortPriority = l.materials[static_cast<std::size_t>(record.material)].priorityPlane;
    return mesh;
}

bool BuildGeosets(const ModelLoader& l, Model& model, std::uint32_t flags, ModelLoadLog& log) {
    model.geosets.clear();
    // Every geoset starts with the default colour; only those named by a geoset animation are
    // changed below. If two records name the same geoset, the later one stands.
    model.colours.assign(l.geosets.size(), GeosetColor());
    for (std::size_t i = 0; i < l.geosets.size(); ++i) {
        platform::objects::RefPtr<GeosetMesh> mesh = BuildMesh(l, l.geosets[i], i, flags, log);
        if (!mesh) return false;
        model.geosets.push_back({-1, std::move(mesh), 0, nullptr});
    }
    for (const GeosetAnimationRecord& record : l.geosetAnimations) {
        if (!InRange(record.geoset, model.colours))
            return Fail(log, "Model geoset animation names a missing geoset: " + l.name);
        GeosetColor& colour = model.colours[static_cast<std::size_t>(record.geoset)];
        // Packs alpha into the top byte, then colour[2], colour[1] and colour[0] downwards, so the
        // record's first component ends in the lowest byte. UnitColour uses the same order.
        colour.colour = (std::uint32_t{ChannelToByte(record.staticAlpha)} << 24) |
                        (std::uint32_t{ChannelToByte(record.colour[2])} << 16) |
                        (std::uint32_t{ChannelToByte(record.colour[1])} << 8) | ChannelToByte(record.colour[0]);
        colour.staticAlpha = record.staticAlpha;
    }
    model.extent->loadedGeosetCount = static_cast<std::int32_t>(l.geosets.size());
    return true;
}

// A nested load of a sub-model or particle model; a name whose build is running now (the model
// itself, or one that leads back to it) is refused, since it would never end.
ModelRef LoadNested(const std::string& file, std::uint32_t flags, const std::string& what, ModelLoadLog& log) {
    // Collects the messages of this one load, so the parent's log gets them together under one
    // heading. A load that succeeds with warnings passes them on too.
    ModelLoadLog nested;
    ModelRef model;
    if (file.empty()) {
        nested.Add(3, "No model file named");
    } else if (IsModelLoading(file.c_str())) {
        nested.Add(3, "Model names itself: " + file);
    } else {
        ModelLoadOptions options{flags};
        model = ModelCache::Load(file.c_str(), &options, &nested);
    }
    if (!nested.Empty()) log.AddNested(what, nested);
    return model;
}

bool BuildSubModelSlots(const ModelLoader& l, Model& model, std::uint32_t flags, ModelLoadLog& log) {
    const std::size_t count = l.subModelSlots.size();
    model.extent->slots.assign(count, SubModelSlotInfo());
    model.slots.assign(count, {});
    model.slotVisibility.assign(count, 0);
    // The map reaches the highest node any slot names, whichever record that is.
    std::int32_t highest = -1;
    for (const SubModelSlotRecord& record : l.subModelSlots) {
        // The upper limit also bounds the map below to 65536 entries, however large a number the
        // record holds.
        if (record.node.id < 0 || record.node.id > 0xFFFF)
            return Fail(log, "Model sub-model slot has a bad node index: " + l.name);
        highest = std::max(highest, record.node.id);
    }
    // Nodes 3 and 7 give a map of 8 entries, all -1 except [3] = 0 and [7] = 1. If two slots name
    // one node, the later slot is the one found.
    model.extent->nodeToSlot.assign(static_cast<std::size_t>(highest + 1), -1);
    for (std::size_t i = 0; i < count; ++i) {
        const SubModelSlotRecord& record = l.subModelSlots[i];
        model.extent->slots[i] = {InternName(record.node.name.c_str()), record.node.id};
        model.extent->nodeToSlot[static_cast<std::size_t>(record.node.id)] = static_cast<std::int32_t>(i);
        // A slot without a file is valid: it keeps its name and node and starts with no model.
        if (record.modelFile.empty()) continue;
        ModelRef sub = LoadNested(record.modelFile, flags, "Sub-model slot " + record.node.name + " of " + l.name, log);
        // A sub-model that fails to load leaves its slot empty, and the reason is already in the
        // log. The parent is still built, unlike with a model emitter.
        if (sub) model.slots[i].push_back({std::move(sub), 1});
    }
    return true;
}

bool BuildModelEmitters(const ModelLoader& l, Model& model, std::uint32_t flags, ModelLoadLog& log) {
    model.modelEmitters.clear();
    model.modelEmitters.reserve(l.modelEmitters.size());
    for (const ModelEmitterRecord& record : l.modelEmitters) {
        ModelRef loaded = LoadNested(record.modelFile, flags, "Model emitter " + record.node.name + " of " + l.name, log);
        // An emitter without its particle model fails the whole parent, where an empty slot would
        // not.
        if (!loaded) return false;
        ModelEmitter& emitter = model.modelEmitters.emplace_back();
        emitter.SetSpeed(record.speed);
        emitter.SetGravity(record.gravity);
        emitter.SetLatitude(record.latitude);
        emitter.SetLongitude(record.longitude);
        emitter.SetEmissionRate(record.rate);
        emitter.SetLifetime(record.lifetime);
        emitter.SetParticleModel(loaded.Get());
    }
    return true;
}

// The particle and ribbon builders follow these two indices without looking again, so this must
// run before them. It runs for both model forms and under kLoadNoAnimation too, so a bad index
// fails the model even when no emitter would be made.
bool CheckEmitterIndices(const ModelLoader& l, ModelLoadLog& log) {
    for (const ParticleEmitterRecord& record : l.particleEmitters) {
        if (!InRange(record.texture, l.textures)) return Fail(log, "Particle emitter names a missing texture: " + l.name);
    }
    for (const RibbonEmitterRecord& record : l.ribbonEmitters) {
        if (!InRange(record.material, l.materials))
            return Fail(log, "Ribbon emitter names a missing material: " + l.name);
    }
    return true;
}

void SetMatrixCounts(const ModelLoader& l, Model& model, std::uint32_t flags) {
    ModelExtent& extent = *model.extent;
    if (flags & kLoadNoAnimation) {
        // One matrix for the whole model, the one node that BuildMesh gives every vertex under
        // this flag.
        extent.nodeMatrixCount = 1;
        extent.textureAnimationCount = 0;
        return;
    }
    extent.nodeMatrixCount = static_cast<std::int32_t>(l.bones.size());
    // The shapes take matrices beside the bones: 5 bones and 2 shapes make 7. Without the flag the
    // shapes are not built and need none.
    if (flags & kLoadCollisionShapes) extent.nodeMatrixCount += static_cast<std::int32_t>(l.collisionShapes.size());
    extent.textureAnimationCount = static_cast<std::int32_t>(l.textureAnimations.size());
}

void BuildCollisionShapes(const ModelLoader& l, Model& model) {
    model.extent->collisionShapes.assign(l.collisionShapes.size(), CollisionShape());
    // Identity until a pose replaces them, with one matrix for each shape.
    model.collisionMatrices.assign(l.collisionShapes.size(), Matrix4::Identity());
    for (std::size_t i = 0; i < l.collisionShapes.size(); ++i) {
        const CollisionShapeRecord& r = l.collisionShapes[i];
        CollisionShape& s = model.extent->collisionShapes[i];
        const auto& p = r.parameters;
        switch (r.kind) {
            case 0: s = {0, {p[0], p[1], p[2], p[3], p[4], p[5], 0}}; break;
            // The second point lies p[3] above the first and p[4] is stored last: parameters 0, 0,
            // 10, 5, 2 give (0, 0, 10), (0, 0, 15) and 2.
            case 1: s = {1, {p[0], p[1], p[2], p[0], p[1], p[2] + p[3], p[4]}}; break;
            case 2: s = {2, {p[0], p[1], p[2], 0, 0, 0, p[3]}}; break;
            case 3: s = {3, {p[0], p[1], 0, 0, 0, 0, 0}}; break;
            // An unknown kind keeps the default shape instead of being dropped, so shapes,
            // matrices and records share their indices.
            default: break;
        }
    }
}

void BuildBounds(const ModelLoader& l, Model& model) {
    ModelExtent& extent = *model.extent;
    extent.boxMin = l.boxMin;
    extent.boxMax = l.boxMax;
    extent.radius = l.radius;
    // A model without an extent of its own borrows the first sequence's. This comes before the
    // loop below, where sequences without an extent take the model's: with a model radius of 0 and
    // sequence radii of 3 and 0, all three end with 3.
    if (extent.radius < kRadiusEpsilon && !l.sequences.empty()) {
        extent.boxMin = l.sequences.front().boxMin;
        extent.boxMax = l.sequences.front().boxMax;
        extent.radius = l.sequences.front().radius;
    }
    // Worked out after the fallback, so the centre belongs to the box that was finally chosen.
    for (int k = 0; k < 3; ++k) extent.centre[k] = (extent.boxMin[k] + extent.boxMax[k]) * 0.5f;
    extent.sequences = l.sequences;
    extent.sequenceExtents.clear();
    for (const SequenceRecord& r : l.sequences) {
        SequenceExtent e{r.boxMin, r.boxMax, {}, r.radius};
        for (int k = 0; k < 3; ++k) e.centre[k] = (r.boxMin[k] + r.boxMax[k]) * 0.5f;
        // A sequence without an extent of its own takes the model's.
        if (e.radius < kRadiusEpsilon) e = {extent.boxMin, extent.boxMax, extent.centre, extent.radius};
        extent.sequenceExtents.push_back(e);
    }
}

// Always opaque. A caller with an alpha of its own must clear the top byte first, since OR cannot
// lower the 0xFF.
std::uint32_t UnitColour(const Float3& bgr) {
    return 0xFF000000u | (std::uint32_t{ChannelToByte(bgr[2])} << 16) | (std::uint32_t{ChannelToByte(bgr[1])} << 8) |
           ChannelToByte(bgr[0]);
}

void BuildLights(const ModelLoader& l, Model& model) {
    model.lights.assign(l.lights.size(), nullptr);
    for (std::size_t i = 0; i < l.lights.size(); ++i) {
        const ModelLightRecord& r = l.lights[i];
        Light* const light = CreateLight();
        // Leaves a null at this index, so the other lights keep the indices of their records.
        if (light == nullptr) continue;
        // The LightRelease below matches this LightAddRef. The record must not be written after
        // it.
        LightRecord& record = *LightAddRef(light);
        record.enabled = r.off == 0 ? 1 : 0;
        record.kind = 0;
        record.diffuseColor = UnitColour(r.colour);
        record.diffuseIntensity = r.intensity;
        record.ambientColor = UnitColour(r.ambientColour);
        record.ambientIntensity = r.ambientIntensity;
        // A light shines from its node's pivot toward the model's origin; a light at the origin
        // keeps the record's own direction.
        if (r.node.id >= 0 && static_cast<std::size_t>(r.node.id) < l.nodePositions.size()) {
            const Float3& pivot = l.nodePositions[static_cast<std::size_t>(r.node.id)];
            const float length = std::sqrt(pivot[0] * pivot[0] + pivot[1] * pivot[1] + pivot[2] * pivot[2]);
            // A pivot at the origin would divide by zero. Otherwise the result has length 1: a
            // pivot of (0, 0, 10) gives (0, 0, -1).
            if (length > 0.0f) {
                record.x = -pivot[0] / length;
                record.y = -pivot[1] / length;
                record.z = -pivot[2] / length;
            }
        }
        LightRelease(light);
        model.lights[i] = light;
    }
}

// The cameras keep the order of their records, which the name mapping at the end of the build
// relies on.
void BuildCameras(const ModelLoader& l, Model& model) {
    model.cameras.clear();
    for (const CameraRecord& r : l.cameras) {
        // Adopt takes over the reference that comes with the new camera, so the RefPtr gives it
        // back without a further release here.
        auto camera = platform::objects::RefPtr<SceneCamera>::Adopt(CreateSceneCamera());
        camera->SetFloatProperty(kCameraFieldOfView, r.fieldOfView);
        camera->SetFloatProperty(kCameraFar, r.farClip);
        camera->SetFloatProperty(kCameraNear, r.nearClip);
        camera->SetFloatProperty(kCameraRoll, 0.0f);
        camera->SetVector3PropertyMasked(kCameraEye, Vector3{r.position[0], r.position[1], r.position[2]});
        camera->SetVector3PropertyMasked(kCameraTarget, Vector3{r.target[0], r.target[1], r.target[2]});
        model.cameras.push_back(std::move(camera));
    }
}

// Degrees to radians: a latitude of 90 becomes about 1.571. Only particle emitters are converted;
// model emitters get their record's latitude unchanged.
constexpr float kLatitudeFactor = 3.14159265f / 180.0f;
constexpr float kHalfTurn = 3.14159265f;

TextureBlendState EmitterBlend(std::int32_t filterMode, std::int32_t recordFlags) {
    TextureBlendState b;
    switch (filterMode) {
        case 0: b.blendMode = 2, b.flagMask = 8; break;
        // Filter modes 1, 2 and 3 become blend modes 3, 4 and 5. An unknown filter mode keeps the
        // blend of a default state.
        case 1: case 2: case 3: b.blendMode = filterMode + 2, b.flagMask = 10; break;
        case 4: b.blendMode = 1; break;
        default: break;
    }
    b.stage0Operation = 1;
    if (recordFlags & 0x8000) b.flagMask += 1;
    if (recordFlags & 0x40000) b.flagMask += 2;
    return b;
}

bool BuildParticleEmitters(const ModelLoader& l, Model& model, ModelLoadLog& log) {
    model.particleEmitters.clear();
    model.particles.clear();
    for (const ParticleEmitterRecord& r : l.particleEmitters) {
        ParticleEmitterSettings p;
        p.speed = r.speed;
        p.variation = r.variation;
        p.gravity = r.gravity;
        p.latitude = r.latitude * kLatitudeFactor;
        // A negative rate becomes 0, and so does one that is not a number, because the comparison
        // fails for it.
        p.rate = r.rate > 0 ? r.rate : 0;
        p.lifetime = r.lifetime;
        p.rows = r.rows;
        p.columns = r.columns;
        p.priority = r.priorityPlane;
        p.replaceableId = r.replaceableId;
        // The flag narrows the spread to 0; without it the particles leave over a full turn, about
        // 6.283.
        p.longitude = (r.flags & 0x20000) ? 0.0f : 2 * kHalfTurn;
        if (r.flags & 0x80000) p.flags |= kParticleLocalFrame;
        if (r.flags & 0x100000) p.flags |= kParticleVelocityAligned;
        if (r.flags & 0x10000) p.flags |= kParticleSorted;
        p.headOrTail = r.headOrTail;
        p.tailLength = r.tailLength;
        p.length = r.length;
        p.width = r.width;
        p.blend = EmitterBlend(r.filterMode, r.flags);
        const TextureRecord& t = l.textures[static_cast<std::size_t>(r.texture)];
        // Loaded by name with fixed flags instead of taken from model.textures, whose load flags
        // depend on the record. CheckEmitterIndices has already checked the index used just above.
        p.texture = t.replaceableId == 0 ? LoadTextureByName(t.fileName.c_str(), nullptr, 2 | 4 | 8, 0, 0)
                                         : GetSolidColorTexture(0xFFFFFFFFu);
        if (!p.texture) {
            ReportTextureNotLoaded(t.fileName.c_str());
            return Fail(log, "Particle emitter texture failed to load: " + t.fileName);
        }
        p.blend.stage0Texture = GetTextureDeviceTexture(p.texture.Get());
        // The record gives the middle as a fraction of the life: 0.5 of a lifetime of 4 is 2.
        p.middle = r.middleTime * r.lifetime;
        for (std::size_t k = 0; k < 3; ++k) {
            // The record's alpha is a whole number that may lie outside a byte, so 300 becomes
            // 255. Unclamped, it would lose its high bits in the shift.
            p.colours[k] = (UnitColour(r.colours[k]) & 0x00FFFFFFu) |
                           (static_cast<std::uint32_t>(std::clamp(r.alphas[k], 0, 255)) << 24);
            p.sizes[k] = r.scaling[k];
        }
        p.headCells = {r.headLife, r.headDecay};
        p.tailCells = {r.tailLife, r.tailDecay};
        ParticleEmitterRef emitter = GetEmitterManager().CreateParticleEmitter();
        // The settings must be applied before they are moved into the model below. The emitter and
        // its settings end at the same index of their two arrays.
        ApplyParticleSettings(p, *emitter);
        model.particles.push_back(std::move(emitter));
        model.particleEmitters.push_back(std::move(p));
    }
    return true;
}

void BuildRibbonEmitters(const ModelLoader& l, Model& model) {
    model.ribbonEmitters.clear();
    model.ribbons.clear();
    for (const RibbonEmitterRecord& r : l.ribbonEmitters) {
        RibbonEmitterSettings ribbon;
        ribbon.rate = static_cast<float>(r.rate);
        ribbon.lifetime = r.lifetime;
        ribbon.colour = (UnitColour(r.colour) & 0x00FFFFFFu) | (std::uint32_t{ChannelToByte(r.alpha)} << 24);
        // Needs the finished materials of this model, and an index that CheckEmitterIndices has
        // passed.
        const Material& material = *model.materials[static_cast<std::size_t>(r.material)];
        // A layer's blend and its descriptor are read with one index, so the shorter list sets the
        // limit.
        const std::size_t count = std::min(material.layers.size(), material.descriptors->descriptors.size());
        for (std::size_t i = 0; i < count; ++i) {
            const LayerDescriptor& d = material.descriptors->descriptors[i];
            ribbon.layers.push_back({material.layers[i].blend, d.replaceableId[0], d.flags & 1});
        }
        ribbon.rows = r.rows;
        ribbon.columns = r.columns;
        ribbon.heightAbove = r.heightAbove;
        ribbon.heightBelow = r.heightBelow;
        ribbon.textureSlot = r.textureSlot;
        ribbon.gravity = r.gravity;
        // A new ribbon starts hidden, and stays so until something else turns it on.
        ribbon.visible = false;
        // The emitter reads the settings first, because the next line moves them away.
        model.ribbons.emplace_back().InitFromSettings(ribbon);
        model.ribbonEmitters.push_back(std::move(ribbon));
    }
}

}  // namespace

void ModelLoadLog::AddNested(const std::string& what, const ModelLoadLog& nested) {
    // The heading comes first, and the nested messages follow in their own order. The nested log
    // must be a different one: appending to the list being walked would invalidate the loop.
    Add(2, what);
    for (const auto& message : nested.Messages()) messages_.push_back(message);
}

ModelRef BuildModelFromLoader(const ModelLoader& l, const ModelLoadOptions* const options, ModelLoadLog& log) {
    // No options means no flags, which gives the full build with animation, emitters and lights.
    const std::uint32_t flags = options != nullptr ? options->flags : 0;
    WarnIfEmpty(l, log);
    const bool composite = NeedsCompositeForm(l, flags);
    ModelRef model = composite ? Model::CreateCompositeModel() : Model::CreateSimpleModel();
    Model& m = *model;
    std::vector<std::int32_t> replaceable;
    // The || chain stops at the first failure, so a later builder can count on what the earlier
    // ones made and checked.
    if (!BuildTextures(l, m, replaceable, log) || !BuildMaterials(l, m, replaceable, log) ||
        !BuildGeosets(l, m, flags, log) || !CheckEmitterIndices(l, log))
        return ModelRef();
    if (composite) {
        if (!BuildSubModelSlots(l, m, flags, log)) return ModelRef();
        // Without animation none of the three emitter kinds is built, and the emitter models and
        // textures are not loaded.
        if (!(flags & kLoadNoAnimation) && !BuildModelEmitters(l, m, flags, log)) return ModelRef();
        if (!(flags & kLoadNoAnimation) && !BuildParticleEmitters(l, m, log)) return ModelRef();
        if (!(flags & kLoadNoAnimation)) BuildRibbonEmitters(l, m);
        if (!(flags & kLoadNoLights)) BuildLights(l, m);
    }
    // Made for simple models too. Under the flag the member stays empty, which is how the rest of
    // the model knows that it has no playback.
    if (!(flags & kLoadNoAnimation)) m.animation = ModelAnimation::Create(l);
    SetMatrixCounts(l, m, flags);
    if (flags & kLoadCollisionShapes) BuildCollisionShapes(l, m);
    // The new model's materials are its own: blend code 2 becomes 1 in place. The descriptors
    // follow, so that a fade's restore of the loaded codes keeps the model opaque.
    if (flags & kLoadReplaceBlend2) {
        m.ReplaceBlendMode2(false);
        for (const auto& material : m.materials)
            if (material && material->descriptors)
                for (LayerDescriptor& d : material->descriptors->descriptors)
                    if (d.blendCode == 2) d.blendCode = 1;
    }
    BuildBounds(l, m);
    // Copied unchanged, so node ids index it as they do the loader's table.
    m.extent->nodePositions = l.nodePositions;
    if (composite) {
        BuildCameras(l, m);
        if ((flags & kLoadMapCameraNames) != 0 && options != nullptr) {
            std::vector<std::string> names;
            // One name for each camera, in the order in which BuildCameras made them, so that a
            // name's position is its camera's index.
            for (const CameraRecord& r : l.cameras) names.push_back(r.name);
            m.MapCameraNames(names, options->cameraNames, options->cameraNameCount);
        }
    }
    return model;
}

}  // namespace tessera
