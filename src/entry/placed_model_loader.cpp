/*
 * Gives the placed-object layers their models out of the model cache. The registered loader wraps
 * each cached copy in a CachedPlacedModel, which turns the layers' calls for posing, animation,
 * picking and colour into calls on that copy. Sequences are found by name with a scan over the
 * copy's own list, and the end of a sequence pass comes back through ModelOwner to the callback
 * the layer bound. Registration also installs the sequence and attachment name tables, and
 * unregistering takes them back.
 */
#include "entry/placed_model_loader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <cmath>
#include <strings.h>

#include "gfx/textures.h"
#include "model/model_cache.h"
#include "model/model_hit_test.h"
#include "model/scene_model_services.h"
#include "sim/units/visuals/model_tag_words.h"
#include "world/placed/placed_model.h"

namespace tessera {
namespace {

namespace po = platform::objects;

// A cached model copy as a placed object sees it: posed by the layer's draw, queued by its update,
// animated by its advance, and picked by the model's own segment test.
class CachedPlacedModel final : public PlacedModel, private ModelOwner {
  public:
    explicit CachedPlacedModel(ModelRef model) : model_(*this, std::move(model)) {}

    void GetBounds(Vector3& a, Vector3& b) const override {
        Float3 max{}, min{};
        // The model fills the maximum before the minimum, while the caller gets the minimum corner
        // in a and the maximum in b.
        model_->GetCurrentBoundingBox(max, min);
        a = {min[0], min[1], min[2]};
        b = {max[0], max[1], max[2]};
    }

    // The sphere, the collision shapes, then the triangles; t is the fraction along the segment.
    bool IntersectSegment(const Matrix4& transform, float scale, const Vector3& start, const Vector3& end,
                          float& t) const override {
        // Posed here so the triangles stand where the transform puts them, drawn this frame or not.
        model_->Draw(transform, scale, Vector3{}, Vector3{});
        float triangle = 0, shape = 0, centre = 0;
        const std::uint32_t hit = model_->HitTest(start, scale, end, kHitTestShapes | kHitTestTriangles |
                                                      kHitTrianglesAfterShapeMiss,
                                                  &triangle, &shape, &centre, true);
        const Vector3 d{end.x - start.x, end.y - start.y, end.z - start.z};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // The hit distances are divided by this length below, so a segment of no length is refused
        // first.
        if (length <= 0) return false;
        // Bit 8 of the answer selects the triangle distance and bit 4 the shape distance, with the
        // triangles preferred; a hit with neither bit counts as a miss. On a segment 200 long, a
        // distance of 50 gives t = 0.25, while 250 gives 1.25, which lies past the end and is
        // refused by the last test, though t has been written by then.
        if ((hit & 8) != 0) t = triangle / length;
        else if ((hit & 4) != 0) t = shape / length;
        else return false;
        return t <= 1.0f;
    }

    void SetColour(std::uint32_t argb) override {
        for (GeosetColor& colour : model_->colours) colour.tint = argb;
    }
    void SetAlpha(std::uint8_t alpha) override { model_->SetGeosetAlpha(alpha, true); }
    void SetShown(bool shown) override {
        for (GeosetHolder& holder : model_->geosets) holder.hidden = shown ? 0 : 1;
    }
    void SetSwitch(int value) override { model_->SetAnimationSwitch(value); }
    bool HasSequences() const override { return model_->GetSequenceCount() > 0; }
    void FreezeFirstSequence() override {
        // A model that has no sequence to set keeps its animation switch as it is.
        if (!model_->SetSequence(0, 0)) return;
        model_->SetAnimationSwitch(0);
    }
    void BindNotifications(std::function<void(int)> notify) override { notify_ = std::move(notify); }
    void StartAnimation(const char* name, bool /*alternate*/) override {
        // A null or empty name asks for "Stand"; a name the model lacks leaves the current
        // sequence running.
        const int found = Find(name != nullptr && name[0] != '\0' ? name : "Stand");
        if (found >= 0) model_->SetSequence(found, 1);
    }
    bool HasSequence(const char* name) const override { return Find(name) >= 0; }
    bool PlaySequence(const char* name, bool atEnd) override {
        const int found = Find(name);
        if (found < 0 || !model_->SetSequence(found, 1)) return false;
        SequenceInfo info;
        // Setting the time to the sequence's whole duration shows it as already played through,
        // for example for something that should appear in its final pose.
        if (atEnd && model_->GetSequenceInfo(found, info))
            model_->SetAnimationTime(found, static_cast<std::int32_t>(info.duration));
        return true;
    }
    bool PlayRandomSequence(const char* prefix) override {
        SequenceInfo info;
        // Takes the first sequence whose name begins with the prefix, ignoring case. An empty
        // prefix matches the first sequence there is, and null matches none.
        for (std::int32_t i = 0; prefix != nullptr && model_->GetSequenceInfo(i, info); ++i) {
            if (strncasecmp(info.name.c_str(), prefix, std::strlen(prefix)) == 0) return model_->SetSequence(i, 1);
        }
        return false;
    }
    bool CurrentSequenceLoops() const override {
        SequenceInfo info;
        // Without information on the current sequence the answer is that it loops.
        return !model_->GetSequenceInfo(model_->GetCurrentSequence(), info) || (info.flags & kSequenceNoLoop) == 0;
    }
    bool GetSequence(std::int32_t index, PlacedSequence& out) const override {
        SequenceInfo info;
        if (index < 0 || !model_->GetSequenceInfo(index, info)) return false;
        out.name = info.name;
        out.rarity = info.weight;
        out.flags = static_cast<std::uint32_t>(info.flags);
        return true;
    }
    bool SwitchToSequence(std::int32_t index) override { return index >= 0 && model_->SetSequence(index, 1); }
    void SetTimeFactor(float factor) override { model_->SetTimeScale(true, factor); }
    // The channels' mean over the averages of the layers' first textures, the replaceable ones
    // as they are set now.
    bool AverageTextureColour(std::uint32_t& argb) const override {
        // Sums the three colour bytes separately and divides each with the fraction dropped.
        // Averages of 0xFF204060 and 0xFF406080 give byte sums of 0xE0, 0xA0 and 0x60 from the
        // lowest up, so the result is 0xFF305070. Alpha is left out of the mean and set to full.
        std::array<std::uint32_t, 3> sums{};
        std::uint32_t count = 0;
        for (const auto& material : model_->materials) {
            for (const LayerRenderState& layer : material->layers) {
                if (!layer.textures[0]) continue;
                const std::uint32_t colour = GetTextureAverageColor(layer.textures[0].Get());
                for (std::size_t c = 0; c < 3; ++c) sums[c] += (colour >> (8 * c)) & 0xFFu;
                ++count;
            }
        }
        // A model without a textured layer has no colour to give; this also keeps the division
        // below from dividing by zero.
        if (count == 0) return false;
        argb = 0xFF000000u;
        for (std::size_t c = 0; c < 3; ++c) argb |= (sums[c] / count) << (8 * c);
        return true;
    }
    void SetReplaceableTexture(std::int32_t id, platform::objects::RefObject* texture) override {
        // A null texture puts opaque white in the slot, so the slot is never handed an empty
        // reference by this call.
        model_->SetReplaceableTexture(id, texture != nullptr ? TextureRef(texture) : GetSolidColorTexture(0xFFFFFFFFu),
                                      true);
    }
    void Draw(const Matrix4& transform, float drawScale, const PlacedDrawParams&, const PlacedDrawParams&) override {
        model_->Draw(transform, drawScale, Vector3{}, Vector3{});
    }
    void Update() override { model_->Update(); }
    void Advance(std::uint32_t milliseconds) override {
        const float ticks = static_cast<float>(milliseconds) * kAnimationTicksPerSecond / 1000.0f;
        // The cap keeps a very long step within the range of a signed 32-bit integer, where the
        // conversion from float would otherwise be undefined.
        model_->AdvanceAnimation(static_cast<std::int32_t>(std::min(ticks, 1e9f)));
    }

  private:
    // Private, so that holders let go of the object through its reference count instead of
    // deleting it or placing it on the stack.
    ~CachedPlacedModel() override = default;

    int OnSequencePassEnd(std::int32_t sequence) override {
        // The callback is empty until a layer binds one, and calling an empty std::function would
        // throw.
        if (notify_) notify_(sequence);
        return 1;
    }

    // Gives the index of the first sequence with this name, ignoring case, or -1 for a null or
    // unknown name. Callers must test for -1 before they use the index.
    int Find(const char* name) const {
        SequenceInfo info;
        for (std::int32_t i = 0; name != nullptr && model_->GetSequenceInfo(i, info); ++i) {
            if (strcasecmp(info.name.c_str(), name) == 0) return i;
        }
        return -1;
    }

    OwnedModel model_;
    std::function<void(int)> notify_;
};

class CachePlacedModelLoader final : public PlacedModelLoader {
  public:
    // Collision shapes are requested whatever the options say, because IntersectSegment tests
    // against them. A model the cache cannot give comes back as an empty reference.
    po::RefPtr<PlacedModel> Load(const char* name, std::uint32_t options) override {
        // The layer's option bits are load flags of the same meaning (0x80 no animation, 0x200).
        const ModelLoadOptions load{options | kLoadCollisionShapes};
        ModelRef model = ModelCache::Load(name, &load, nullptr);
        if (!model) return {};
        return po::RefPtr<PlacedModel>(new CachedPlacedModel(std::move(model)));
    }
    void Evict(const char* name) override { ModelCache::Evict(name, false); }
};

CachePlacedModelLoader& Loader() {
    static CachePlacedModelLoader loader;
    return loader;
}

// Model instances name their sequences with the animation words and their points with the tags.
class SimulationNameTables final : public InstanceNameTables {
  public:
    const StringIntTable* SequenceNames() const override { return GetAnimSequenceNameTable(); }
    const StringIntTable* AttachmentNames() const override { return GetExtendedTagNameTable(); }
};
const SimulationNameTables kInstanceNameTables;

}  // namespace

void RegisterPlacedModelLoader() {
    PlacedModelLoaderPort::Set(&Loader());
    InstanceNameTablePort::Install(kInstanceNameTables);
}

void UnregisterPlacedModelLoader() {
    // Clears the port only while this loader is the one in it, so a loader set later by someone
    // else stays registered.
    if (GetPlacedModelLoader() == &Loader()) PlacedModelLoaderPort::Set(nullptr);
    InstanceNameTablePort::TakeBack();
}

}  // namespace tessera
