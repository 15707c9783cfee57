/*
 * Holds a model file's content as plain value records and gives visitors one way to walk them.
 * VisitSections passes each section array to the visitor, which can call VisitFields for a record
 * and again for the records nested in it; overload resolution picks the list by type. Struct,
 * field list and file order have to change together: a field missing from its list is still
 * compared by operator== but never reaches a visitor. The visitor is taken by non-const reference,
 * so it must be a named object and can carry state such as a read position.
 */
#pragma once
// What the model file reader hands the model build: the file's header values and twenty-one
// section arrays in a fixed order. Every record lists its fields once in VisitFields, which the
// file writer, the file reader and the comparison of two loaders all walk.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

using Float3 = std::array<float, 3>;

// A key track of the animation object: times in ticks, width values per key.
struct ModelKeys {
    // The values lie flat, one key after another: with width 3, key 2 starts at values[6], and
    // three keys need nine values.
    std::int32_t width = 0;
    std::vector<std::int32_t> times;
    std::vector<float> values;
    bool operator==(const ModelKeys&) const = default;
};

// Embedded by value in the bone, light, emitter and other node-like records, so their visitors
// meet it as a nested record.
struct NodeRecord {
    std::string name;
    std::int32_t id = 0;
    // Starts at -1 because 0 could be a real id.
    std::int32_t parent = -1;
    std::int32_t flags = 0;
    ModelKeys translation, rotation, scaling;
    bool operator==(const NodeRecord&) const = default;
};

struct SequenceRecord {
    std::string name;
    std::int32_t start = 0, end = 0;
    float moveSpeed = 0;
    std::int32_t flags = 0;
    float rarity = 0;
    // The braces zero the floats. Without them a std::array member of a default record would hold
    // indeterminate values, and comparing two default records would mean nothing.
    Float3 boxMin{}, boxMax{};
    float radius = 0;
    bool operator==(const SequenceRecord&) const = default;
};

// The animation object's own sections: global sequence lengths and named tick marks.
struct GlobalSequenceRecord {
    std::int32_t duration = 0;
    bool operator==(const GlobalSequenceRecord&) const = default;
};
struct EventTrackRecord {
    std::string name;
    std::vector<std::int32_t> times;
    bool operator==(const EventTrackRecord&) const = default;
};

struct LayerRecord {
    std::int32_t mode = 0;
    std::int32_t flags = 0;
    std::int32_t texture = 0;
    // Starts at -1, unlike texture, so an unset animation differs from the first one.
    std::int32_t textureAnimation = -1;
    // Non-zero: the layer's alpha is animated, which needs the composite form.
    std::int32_t animatedAlpha = 0;
    std::int32_t coordinateSet = 0;
    float alpha = 1;
    bool operator==(const LayerRecord&) const = default;
};
struct MaterialRecord {
    std::int32_t priorityPlane = 0;
    std::int32_t flags = 0;
    // Records inside a record: a visitor has to handle an array of layers here as well as the
    // top-level sections.
    std::vector<LayerRecord> layers;
    bool operator==(const MaterialRecord&) const = default;
};

struct TextureRecord {
    std::int32_t replaceableId = 0;
    std::string fileName;
    std::int32_t flags = 0;
    bool operator==(const TextureRecord&) const = default;
};

struct TextureAnimationRecord {
    ModelKeys translation, rotation, scaling;
    bool operator==(const TextureAnimationRecord&) const = default;
};

// Gives a count but no start offset, so the order of the groups carries meaning and must be kept.
struct PrimitiveGroupRecord {
    std::int32_t type = 4;
    std::int32_t indexCount = 0;
    bool operator==(const PrimitiveGroupRecord&) const = default;
};
struct GeosetRecord {
    std::vector<Float3> positions;
    std::vector<Float3> normals;
    // One inner array per coordinate set, each entry a pair of floats.
    std::vector<std::vector<std::array<float, 2>>> coordinateSets;
    // One byte per entry, so group numbers run from 0 to 255.
    std::vector<std::uint8_t> vertexGroups;
    std::vector<PrimitiveGroupRecord> groups;
    // Sixteen bits per index, so one geoset can address at most 65536 vertices, 0 to 65535.
    std::vector<std::uint16_t> indices;
    std::vector<std::int32_t> groupSizes;
    std::vector<std::int32_t> groupNodes;
    std::int32_t material = 0;
    Float3 boxMin{}, boxMax{};
    std::int32_t selectionGroup = 0;
    std::int32_t flags = 0;
    bool operator==(const GeosetRecord&) const = default;
};

// Mind the channel order of the colour: {1, 0, 0} is blue, not red.
struct GeosetAnimationRecord {
    float staticAlpha = 1;
    // Blue, green, red.
    Float3 colour{1, 1, 1};
    std::int32_t geoset = 0;
    ModelKeys alphaKeys, colourKeys;
    bool operator==(const GeosetAnimationRecord&) const = default;
};

// Refers by two plain numbers and no pointer, so the table stays valid when a loader is copied.
struct NodeTableRecord {
    std::int32_t kind = 0;
    std::int32_t index = 0;
    bool operator==(const NodeTableRecord&) const = default;
};

struct BoneRecord {
    NodeRecord node;
    // Both start at -1, since 0 would be the first geoset or animation.
    std::int32_t geoset = -1, geosetAnimation = -1;
    bool operator==(const BoneRecord&) const = default;
};

struct ModelLightRecord {
    NodeRecord node;
    std::int32_t type = 0;
    // An integer, not a bool, so a visitor treats it like the other 32-bit fields.
    std::int32_t off = 0;
    Float3 colour{1, 1, 1};
    float intensity = 1;
    Float3 ambientColour{1, 1, 1};
    float ambientIntensity = 0;
    bool operator==(const ModelLightRecord&) const = default;
};

// Node kinds A and B: a node with one further key track.
struct KeyedNodeRecord {
    // Kinds A and B share this type, so a visitor can tell their two sections apart only by their
    // place in the order, not by overload.
    NodeRecord node;
    ModelKeys extra;
    bool operator==(const KeyedNodeRecord&) const = default;
};

struct SubModelSlotRecord {
    NodeRecord node;
    std::string modelFile;
    bool operator==(const SubModelSlotRecord&) const = default;
};

struct ModelEmitterRecord {
    NodeRecord node;
    float rate = 0, gravity = 0, longitude = 0, latitude = 0;
    std::string modelFile;
    float lifetime = 0, speed = 0;
    bool operator==(const ModelEmitterRecord&) const = default;
};

struct CameraRecord {
    std::string name;
    Float3 position{};
    // The far clip comes before the near clip, here and in the field list. Both are floats, so
    // swapping them would compile and silently exchange the values.
    float fieldOfView = 0, farClip = 0, nearClip = 0;
    Float3 target{};
    bool operator==(const CameraRecord&) const = default;
};

struct ParticleEmitterRecord {
    NodeRecord node;
    float speed = 0, variation = 0, latitude = 0, gravity = 0, lifetime = 0, rate = 0;
    float width = 0, length = 0;
    // Rows and columns start at 1, so a default record describes a single cell and neither is zero
    // as a divisor.
    std::int32_t filterMode = 0, rows = 1, columns = 1, headOrTail = 0;
    float tailLength = 0, middleTime = 0.5f;
    std::array<Float3, 3> colours{};
    std::array<std::int32_t, 3> alphas{};
    Float3 scaling{};
    std::array<std::int32_t, 3> headLife{}, headDecay{}, tailLife{}, tailDecay{};
    std::int32_t texture = 0, replaceableId = 0, priorityPlane = 0, flags = 0;
    bool operator==(const ParticleEmitterRecord&) const = default;
};

struct CollisionShapeRecord {
    NodeRecord node;
    std::int32_t kind = 0;
    // Six numbers whatever the kind; those that a shape leaves unset stay zero, so equal shapes
    // compare equal.
    std::array<float, 6> parameters{};
    bool operator==(const CollisionShapeRecord&) const = default;
};

struct RibbonEmitterRecord {
    NodeRecord node;
    float heightAbove = 0, heightBelow = 0, alpha = 1;
    Float3 colour{1, 1, 1};
    // An integer here, while the particle emitter's rate is a float; a visitor that reads by field
    // type depends on the difference.
    std::int32_t rate = 0;
    float lifetime = 0, gravity = 0;
    std::int32_t rows = 1, columns = 1, textureSlot = 0, material = 0;
    bool operator==(const RibbonEmitterRecord&) const = default;
};

struct ModelLoader {
    // The name, box and radius are header values that VisitSections does not pass on, so whoever
    // walks a loader must handle them separately.
    std::string name;
    Float3 boxMin{}, boxMax{};
    float radius = 0;

    std::vector<SequenceRecord> sequences;
    std::vector<GlobalSequenceRecord> globalSequences;
    std::vector<EventTrackRecord> eventTracks;
    std::vector<MaterialRecord> materials;
    std::vector<TextureRecord> textures;
    std::vector<TextureAnimationRecord> textureAnimations;
    std::vector<GeosetRecord> geosets;
    std::vector<GeosetAnimationRecord> geosetAnimations;
    std::vector<NodeTableRecord> nodeTable;
    std::vector<BoneRecord> bones;
    std::vector<ModelLightRecord> lights;
    std::vector<NodeRecord> plainNodes;
    std::vector<KeyedNodeRecord> nodesA;
    std::vector<SubModelSlotRecord> subModelSlots;
    // The one section whose elements are bare Float3 values with no VisitFields overload; a
    // visitor needs its own case for them.
    std::vector<Float3> nodePositions;
    std::vector<ModelEmitterRecord> modelEmitters;
    std::vector<CameraRecord> cameras;
    std::vector<KeyedNodeRecord> nodesB;
    std::vector<ParticleEmitterRecord> particleEmitters;
    std::vector<CollisionShapeRecord> collisionShapes;
    std::vector<RibbonEmitterRecord> ribbonEmitters;

    // Covers the header values as well as all sections. Floats compare by value, so a loader
    // containing a NaN is unequal even to its own copy.
    bool operator==(const ModelLoader&) const = default;
};

// Must equal the number of calls in VisitSections, 5 + 6 + 6 + 4 = 21. Nothing here ties the two
// together, so a new section means changing both.
inline constexpr int kModelLoaderSectionCount = 21;

// Field lists. f is called with each field in file order.
template <class F> void VisitFields(ModelKeys& r, F& f) { f(r.width); f(r.times); f(r.values); }
template <class F> void VisitFields(NodeRecord& r, F& f) {
    // Seven calls, three of them with nested key tracks. A visitor that descends into those meets
    // 4 + 3 * 3 = 13 plain fields for one node.
    f(r.name); f(r.id); f(r.parent); f(r.flags); f(r.translation); f(r.rotation); f(r.scaling);
}
template <class F> void VisitFields(SequenceRecord& r, F& f) {
    f(r.name); f(r.start); f(r.end); f(r.moveSpeed); f(r.flags); f(r.rarity); f(r.boxMin); f(r.boxMax); f(r.radius);
}
template <class F> void VisitFields(GlobalSequenceRecord& r, F& f) { f(r.duration); }
template <class F> void VisitFields(EventTrackRecord& r, F& f) { f(r.name); f(r.times); }
template <class F> void VisitFields(LayerRecord& r, F& f) {
    f(r.mode); f(r.flags); f(r.texture); f(r.textureAnimation); f(r.animatedAlpha); f(r.coordinateSet); f(r.alpha);
}
template <class F> void VisitFields(MaterialRecord& r, F& f) { f(r.priorityPlane); f(r.flags); f(r.layers); }
template <class F> void VisitFields(TextureRecord& r, F& f) { f(r.replaceableId); f(r.fileName); f(r.flags); }
template <class F> void VisitFields(TextureAnimationRecord& r, F& f) { f(r.translation); f(r.rotation); f(r.scaling); }
template <class F> void VisitFields(PrimitiveGroupRecord& r, F& f) { f(r.type); f(r.indexCount); }
template <class F> void VisitFields(GeosetRecord& r, F& f) {
    // The arrays come first and the single values last, in the struct's own order.
    f(r.positions); f(r.normals); f(r.coordinateSets); f(r.vertexGroups); f(r.groups); f(r.indices);
    f(r.groupSizes); f(r.groupNodes); f(r.material); f(r.boxMin); f(r.boxMax); f(r.selectionGroup); f(r.flags);
}
template <class F> void VisitFields(GeosetAnimationRecord& r, F& f) {
    f(r.staticAlpha); f(r.colour); f(r.geoset); f(r.alphaKeys); f(r.colourKeys);
}
template <class F> void VisitFields(NodeTableRecord& r, F& f) { f(r.kind); f(r.index); }
template <class F> void VisitFields(BoneRecord& r, F& f) { f(r.node); f(r.geoset); f(r.geosetAnimation); }
template <class F> void VisitFields(ModelLightRecord& r, F& f) {
    f(r.node); f(r.type); f(r.off); f(r.colour); f(r.intensity); f(r.ambientColour); f(r.ambientIntensity);
}
template <class F> void VisitFields(KeyedNodeRecord& r, F& f) { f(r.node); f(r.extra); }
template <class F> void VisitFields(SubModelSlotRecord& r, F& f) { f(r.node); f(r.modelFile); }
template <class F> void VisitFields(ModelEmitterRecord& r, F& f) {
    f(r.node); f(r.rate); f(r.gravity); f(r.longitude); f(r.latitude); f(r.modelFile); f(r.lifetime); f(r.speed);
}
template <class F> void VisitFields(CameraRecord& r, F& f) {
    // Keeps the struct's far-then-near order.
    f(r.name); f(r.position); f(r.fieldOfView); f(r.farClip); f(r.nearClip); f(r.target);
}
template <class F> void VisitFields(ParticleEmitterRecord& r, F& f) {
    // Makes 26 calls for the struct's 26 members. Many neighbours share a type, so a swapped pair
    // would still compile and a file written in the old order would load into the wrong fields.
    f(r.node); f(r.speed); f(r.variation); f(r.latitude); f(r.gravity); f(r.lifetime); f(r.rate); f(r.width);
    f(r.length); f(r.filterMode); f(r.rows); f(r.columns); f(r.headOrTail); f(r.tailLength); f(r.middleTime);
    f(r.colours); f(r.alphas); f(r.scaling); f(r.headLife); f(r.headDecay); f(r.tailLife); f(r.tailDecay);
    f(r.texture); f(r.replaceableId); f(r.priorityPlane); f(r.flags);
}
template <class F> void VisitFields(CollisionShapeRecord& r, F& f) { f(r.node); f(r.kind); f(r.parameters); }
template <class F> void VisitFields(RibbonEmitterRecord& r, F& f) {
    // Twelve calls, one per member; the integer rate sits between the colour and the float
    // lifetime.
    f(r.node); f(r.heightAbove); f(r.heightBelow); f(r.alpha); f(r.colour); f(r.rate); f(r.lifetime);
    f(r.gravity); f(r.rows); f(r.columns); f(r.textureSlot); f(r.material);
}

// The sections in file order; f gets each section's array.
template <class F> void VisitSections(ModelLoader& l, F& f) {
    // Empty sections are passed too, so a visitor that counts calls can rely on the same position
    // for the same section in every model.
    f(l.sequences); f(l.globalSequences); f(l.eventTracks); f(l.materials); f(l.textures);
    f(l.textureAnimations); f(l.geosets); f(l.geosetAnimations); f(l.nodeTable); f(l.bones); f(l.lights);
    f(l.plainNodes); f(l.nodesA); f(l.subModelSlots); f(l.nodePositions); f(l.modelEmitters); f(l.cameras);
    f(l.nodesB); f(l.particleEmitters); f(l.collisionShapes); f(l.ribbonEmitters);
}

}  // namespace tessera
