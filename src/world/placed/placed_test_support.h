/*
 * Stands in for the layer's surroundings so that tests can steer each answer and look at each
 * effect. A test sets the public fields of TestLayer and FakeTerrain, calls the layer, and then
 * reads the maps, lists and counters the fakes have filled. The terrain pointer passes through
 * TestLayer to the base class, whereas models reach the layer through the loader port, which
 * SphereLoader occupies while it lives. Editor behaviour needs an EditorModeScope around the
 * calls.
 */
#pragma once
// Test scaffolding of the placed-object layers: a layer whose types are a small table, a terrain
// that keeps its pathing bytes and marks in maps, a sphere model, and an editor that records what
// it is told.

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/editor_mode.h"
#include "platform/objects/memory_stream.h"
#include "world/editor_layer.h"
#include "world/placed/placed_model.h"
#include "world/placed/placed_object_layer.h"
#include "world/placed/placed_object_terrain.h"
#include "world/world_names.h"

namespace tessera::testing_support {

// The defaults describe a plain type: one variation, no radius, and empty footprint and model
// names, which the layer reports as having neither. Tests change the entries they need through
// TestLayer::types.
struct TestType {
    std::int32_t variations = 1;
    float minScale = 0.5f;
    float maxScale = 2.5f;
    bool perAxis = true;
    float radius = 0.0f;
    float modelScale = 1.0f;
    std::string footprint;  // image base name
    std::string model;
};

// Kind 1 layers keep one byte per record in the file (in layer word 1), as doodad layers do.
class TestLayer : public PlacedObjectLayer {
  public:
    // The terrain is optional and not owned; when given, it must outlive the layer.
    explicit TestLayer(int kind = 0, PlacedObjectTerrain* terrain = nullptr)
        : PlacedObjectLayer(terrain), kind_(kind) {
        for (const char* code : {"Dtre", "Drck", "Dshp", "ufot", "zgrp", "zlst"})
            types[CodeFromString(code)] = {};
        // Three variations make 0 to 2 valid, which covers the variation 2 that the doodad fixture
        // uses for this code.
        types[CodeFromString("Dtre")].variations = 3;
    }

    std::map<TypeCode, TestType> types;
    std::function<bool(const PlacedObject&)> fits;  // the placement check; every place fits without
    int heightSamples = 1;
    float heightRadius = 0.0f;
    bool highest = false;
    float maxPitch = 0.0f;
    float maxRoll = 0.0f;
    float snap = 0.0f;
    int queryAnswer = 1;

    int Kind() const override { return kind_; }
    bool KnowsType(const TypeCode code) const override { return types.count(code) != 0; }
    std::int32_t VariationCount(const TypeCode code) const override { return Type(code).variations; }
    float MinScale(const TypeCode code) const override { return Type(code).minScale; }
    float MaxScale(const TypeCode code) const override { return Type(code).maxScale; }
    bool PerAxisScale(const TypeCode code) const override { return Type(code).perAxis; }
    float TypeRadius(const TypeCode code) const override { return Type(code).radius; }
    float TypeModelScale(const TypeCode code) const override { return Type(code).modelScale; }
    bool FootprintImage(const PlacedObject& record, char* buffer, std::size_t size) const override {
        return Copy(Type(record.key.code).footprint, buffer, size);
    }
    bool ModelName(const PlacedObject& record, char* buffer, std::size_t size) const override {
        return Copy(Type(record.key.code).model, buffer, size);
    }
    // The check gets the record by reference but passes it to fits as const, so a test can refuse
    // a place and not alter the record.
    bool PlacementCheck(const PlacementKey& /*key*/, PlacedObject& record) override {
        return !fits || fits(record);
    }
    int HeightSampleCount(const PlacedObject&) const override { return heightSamples; }
    float HeightSampleRadius(const PlacedObject&) const override { return heightRadius; }
    bool UseHighestSample(const PlacedObject&) const override { return highest; }
    void TiltLimits(const PlacedObject&, float& pitch, float& roll, float& distance) const override {
        pitch = maxPitch;
        roll = maxRoll;
        distance = 0.0f;
    }
    float RecordSnapStep(const PlacedObject&) const override { return snap; }
    int RecordQuery(std::int32_t) const override { return queryAnswer; }
    // Consumes exactly the byte that WriteRecordData emits, and only for doodad layers; reading
    // one for other kinds would shift everything after it. Returning false on a failed stream
    // reports that the file ended inside the record.
    bool ReadRecordData(platform::objects::MemoryStream& stream, std::uint32_t,
                        LayerRecordData& data) override {
        if (kind_ != kLayerKindDoodads) return true;
        data.words[1] = stream.ReadUInt8();
        return !stream.Failed();
    }
    bool WriteRecordData(platform::objects::MemoryStream& stream, const PlacedObject& record) override {
        // The cast keeps the low 8 bits, so words from 0 to 255 survive a round trip. A word of -1
        // goes out as 255 and is read back as 255.
        if (kind_ == kLayerKindDoodads) stream.WriteUInt8(static_cast<std::uint8_t>(record.layerWords[1]));
        return true;
    }
    // Copies for every kind of layer. Where ReadRecordData read nothing, the record gets whatever
    // value LayerRecordData started with.
    void ApplyRecordData(PlacedObject& record, const LayerRecordData& data) override {
        record.layerWords[1] = data.words[1];
    }
    const char* FileExtension() const override {
        // Any kind other than units, including the default 0, takes the doodad extension.
        return kind_ == kLayerKindUnits ? world_names::kUnitLayerExtension
                                        : world_names::kDoodadLayerExtension;
    }

  private:
    // Returns a copy, because an unknown code is answered with a temporary default that a
    // reference would outlive. Looking up with find also keeps the query from adding the code to
    // the table, which would make KnowsType true for it.
    TestType Type(const TypeCode code) const {
        const auto found = types.find(code);
        return found != types.end() ? found->second : TestType{};
    }
    // On an empty text the buffer is left untouched and the result is false, meaning the type has
    // no such name. A longer text is cut to size - 1 characters, still terminated, and still
    // reported as true.
    static bool Copy(const std::string& text, char* buffer, std::size_t size) {
        if (text.empty() || size == 0) return false;
        std::snprintf(buffer, size, "%s", text.c_str());
        return true;
    }

    int kind_;
};

// A terrain of 64 x 64 pathing cells from (0, 0), its height given by a function.
class FakeTerrain : public PlacedObjectTerrain {
  public:
    std::function<float(float, float)> height = [](float, float) { return 0.0f; };
    // Holds only cells with at least one bit set; a missing entry means 0. Tests can therefore use
    // the map's size as the number of marked cells.
    std::map<std::tuple<int, int, int>, std::uint8_t> pathing;  // (layer, x, y) -> bits
    std::map<int, std::string> groundMarks;
    float lastMarkWidth = 0.0f;
    std::map<int, float> heightMarks;
    std::vector<std::string> painted;
    int invalidations = 0;
    int visibility = kPointFullyVisible;
    std::uint32_t light = 0xFFFFFFFFu;
    // Ground marks and height marks draw from this one counter, so an id is unique across both
    // maps. The first id is 0, which is a valid mark.
    int nextMark = 0;

    float MinX() const override { return 0.0f; }
    float MinY() const override { return 0.0f; }
    // 64 cells of 32 units make 2048 along each axis.
    float MaxX() const override { return 64 * 32.0f; }
    float MaxY() const override { return 64 * 32.0f; }
    // Leaves out a border of 8 cells on the low sides only; there is no upper limit.
    bool IsInsidePlayableArea(float x, float y) const override { return x >= 256 && y >= 256; }
    char TilesetLetter() const override { return 'L'; }
    float GetCellHeight(float x, float y, int) const override { return height(x, y); }
    // A raised surface at height 77 covers everything from x = 1000 on. Left of it, h keeps the
    // caller's value.
    bool FindRaisedSurfaceAt(float x, float, float& h) const override {
        if (x < 1000.0f) return false;
        h = 77.0f;
        return true;
    }
    std::int32_t PathingWidth() const override { return 64; }
    std::int32_t PathingHeight() const override { return 64; }
    void WorldToCell(float x, float y, std::int32_t& cx, std::int32_t& cy) const override {
        // Floor keeps positions left of the origin off the map: x = -1 gives cell -1, where
        // truncation would give 0.
        cx = static_cast<std::int32_t>(std::floor(x / 32.0f));
        cy = static_cast<std::int32_t>(std::floor(y / 32.0f));
    }
    void CellToWorld(std::int32_t cx, std::int32_t cy, float& x, float& y) const override {
        x = static_cast<float>(cx) * 32.0f;
        y = static_cast<float>(cy) * 32.0f;
    }
    void SetPathingLayerBits(int layer, std::int32_t cx, std::int32_t cy, std::uint8_t bits,
                             bool set) override {
        // The lookup creates a zero entry when the cell is missing, even if bits are only being
        // cleared.
        std::uint8_t& cell = pathing[{layer, cx, cy}];
        cell = set ? static_cast<std::uint8_t>(cell | bits) : static_cast<std::uint8_t>(cell & ~bits);
        // Removes cells that have become empty, including one just created by the lookup. With
        // bits 6, clearing 2 leaves 4; clearing 4 then drops the entry. The reference is dead
        // after the erase, so nothing may use it below.
        if (cell == 0) pathing.erase({layer, cx, cy});
    }
    void WritePathingLayer8Byte(std::int32_t cx, std::int32_t cy, std::uint8_t value) override {
        // Replaces the whole byte instead of merging bits, and keeps the rule that a zero cell has
        // no entry.
        if (value == 0) {
            pathing.erase({8, cx, cy});
        } else {
            pathing[{8, cx, cy}] = value;
        }
    }
    void InvalidateAround(float, float, int) override { ++invalidations; }
    std::int32_t CreateGroundMark(const char* image, float width, float, float, float, int) override {
        // A null image is stored as an empty string, since building a std::string from a null
        // pointer is undefined.
        groundMarks[nextMark] = image != nullptr ? image : "";
        lastMarkWidth = width;
        return nextMark++;
    }
    void RemoveGroundMark(std::int32_t id) override { groundMarks.erase(id); }
    void MoveGroundMark(std::int32_t, float, float) override {}
    void ResizeGroundMark(std::int32_t, float, float) override {}
    void SetGroundMarkColour(std::int32_t, std::uint32_t) override {}
    void ShowGroundMark(std::int32_t, bool) override {}
    void PaintGroundTexture(const char* image, float, float, bool erase) override {
        // Logs calls in order, with "+" for painting and "-" for erasing. The image must not be
        // null, as it is appended directly.
        painted.push_back(std::string(erase ? "-" : "+") + image);
    }
    std::int32_t CreateHeightMark(const WorldRect&, float h) override {
        heightMarks[nextMark] = h;
        return nextMark++;
    }
    void RemoveHeightMark(std::int32_t id) override { heightMarks.erase(id); }
    void SetHeightMarkColour(std::int32_t, std::uint32_t) override {}
    int GetPointVisibilityState(float, float) const override { return visibility; }
    std::uint32_t GetGroundLight(float, float) const override { return light; }
};

// A sphere of radius 1 around the model's origin.
class SphereModel : public PlacedModel {
  public:
    std::uint32_t colour = 0;
    bool shown = true;
    int notifications = 0;

    void GetBounds(Vector3& a, Vector3& b) const override {
        a = {-1, -1, -1};
        b = {1, 1, 1};
    }
    // Solves for the point where the segment s + t * (e - s) enters a sphere whose centre is the
    // matrix's translation and whose radius is scale. From x = -3 to 3 through a unit sphere at
    // the origin, a = 36, b = -36 and k = 8, so disc is 144 and t is 24 / 72 = 1/3, which is the
    // point x = -1. Rotation and scaling inside the matrix play no part.
    bool IntersectSegment(const Matrix4& m, float scale, const Vector3& s, const Vector3& e,
                          float& t) const override {
        const double d[3] = {double(e.x) - s.x, double(e.y) - s.y, double(e.z) - s.z};
        const double f[3] = {double(s.x) - m.m[12], double(s.y) - m.m[13], double(s.z) - m.m[14]};
        const double a = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        const double b = 2 * (f[0] * d[0] + f[1] * d[1] + f[2] * d[2]);
        const double k = f[0] * f[0] + f[1] * f[1] + f[2] * f[2] - double(scale) * scale;
        const double disc = b * b - 4 * a * k;
        // A negative discriminant means the line misses the sphere. A zero a means start and end
        // coincide, and the division below would fail.
        if (disc < 0 || a == 0) return false;
        const double hit = (-b - std::sqrt(disc)) / (2 * a);
        t = static_cast<float>(hit);
        // Only the nearer crossing is considered, so a segment that starts inside the sphere is
        // not a hit. By now t is written even when the result is false, so use it only on true.
        return hit >= 0 && hit <= 1;
    }
    void SetColour(std::uint32_t argb) override { colour = argb; }
    void SetShown(bool on) override { shown = on; }
    void SetSwitch(int) override {}
    bool HasSequences() const override { return false; }
    void FreezeFirstSequence() override {}
    void BindNotifications(std::function<void(int)>) override {}
    void StartAnimation(const char* name, bool) override { animation = name; }
    void SetPlayerColour(const int p) override { player = p; }
    void Draw(const Matrix4&, float, const PlacedDrawParams&, const PlacedDrawParams&) override {}

    std::string animation;
    int player = -1;
};

// Being alive is what installs it: the constructor puts it in the port and the destructor empties
// the port. Use one at a time, since the end of any loader clears the port for all.
class SphereLoader : public PlacedModelLoader {
  public:
    SphereLoader() { PlacedModelLoaderPort::Set(this); }
    ~SphereLoader() override { PlacedModelLoaderPort::Set(nullptr); }
    std::vector<std::string> loaded;
    platform::objects::RefPtr<PlacedModel> Load(const char* name, std::uint32_t) override {
        loaded.emplace_back(name);
        // The name is logged before this check, so an empty name appears in loaded although it
        // yields no model. Any other name gives a new sphere on each call.
        if (std::string(name).empty()) return nullptr;
        return platform::objects::RefPtr<PlacedModel>(new SphereModel);
    }
    void Evict(const char*) override {}
};

// Keeps what the layer tells the editor; every undo record names its change.
class RecordingEditor : public EditorLayerClient {
  public:
    struct Record : UndoAction {
        std::string what;
        // Undo and redo report success without touching the layer; tests look at what instead.
        bool Undo() override { return true; }
        bool Redo() override { return true; }
    };
    std::vector<std::pair<int, int>> moves;
    std::vector<std::pair<int, int>> changes;  // (index, notification)
    std::vector<int> selected;
    int shownChanges = 0;
    float snap = 0.0f;

    void LayerShownChanged(EditorLayer&) override { ++shownChanges; }
    void SelectObject(EditorLayer&, std::int32_t index, bool on) override {
        // Records selections only: a call with on false leaves the list as it is, and selecting an
        // index twice lists it twice.
        if (on) selected.push_back(index);
    }
    bool IsObjectSelected(const EditorLayer&, std::int32_t index) const override {
        for (const int i : selected) {
            if (i == index) return true;
        }
        return false;
    }
    void ObjectMoved(EditorLayer&, std::int32_t from, std::int32_t to) override {
        moves.emplace_back(from, to);
    }
    void ObjectChanged(EditorLayer&, std::int32_t index, std::int32_t notification,
                       const PlacementKey&) override {
        changes.emplace_back(index, notification);
    }
    float DefaultSnapStep() const override { return snap; }
    std::unique_ptr<UndoAction> MakePlacedObjectUndo(PlacedObjectLayer&, const PlacedObject* before,
                                                     const PlacedObject* after) override {
        auto undo = std::make_unique<Record>();
        // The missing side tells the kind of change: no before means the object was created, no
        // after means it was deleted, and both present mean an edit. The test for before comes
        // first.
        undo->what = before == nullptr ? "create" : (after == nullptr ? "delete" : "change");
        return undo;
    }
};

// The editor mode for one test.
struct EditorModeScope {
    EditorModeScope() { SetEditorModeFlag(1); }
    // Sets the flag to 0 rather than to its earlier value, so scopes must not be nested: the end
    // of an inner one would switch the mode off for the outer.
    ~EditorModeScope() { SetEditorModeFlag(0); }
};

// Fills in everything but z, which keeps the value PlacementKey gives it; tests that care about
// height get it from the terrain or a file. The scale is 1 on all three axes, within the default
// limits of TestType.
inline PlacementKey Key(const char* code, float x, float y, float facing = 0.5f, std::int32_t variation = 0) {
    PlacementKey key;
    key.code = CodeFromString(code);
    key.variation = variation;
    key.x = x;
    key.y = y;
    key.facing = facing;
    key.scaleX = key.scaleY = key.scaleZ = 1.0f;
    return key;
}

}  // namespace tessera::testing_support
