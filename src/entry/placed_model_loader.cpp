#include "entry/placed_model_loader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/model_cache.h"
#include "world/placed_model.h"

namespace tessera {
namespace {

namespace po = platform::objects;

// A cached model copy as a placed object sees it. Drawing and animation belong to the model
// drawing; until then the model answers with its bounds, its box for ray tests, and its sequences.
class CachedPlacedModel final : public PlacedModel {
  public:
    explicit CachedPlacedModel(ModelRef model) : model_(std::move(model)) {}

    void GetBounds(Vector3& a, Vector3& b) const override {
        const ModelExtent& e = *model_->extent;
        a = {e.boxMin[0], e.boxMin[1], e.boxMin[2]};
        b = {e.boxMax[0], e.boxMax[1], e.boxMax[2]};
    }

    // The segment against the box of the placed model's eight transformed corners.
    bool IntersectSegment(const Matrix4& transform, float scale, const Vector3& start, const Vector3& end,
                          float& t) const override {
        const ModelExtent& e = *model_->extent;
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (int k = 0; k < 8; ++k) {
            const Vector3 corner{(k & 1 ? e.boxMax : e.boxMin)[0] * scale, (k & 2 ? e.boxMax : e.boxMin)[1] * scale,
                                 (k & 4 ? e.boxMax : e.boxMin)[2] * scale};
            const Vector3 p = TransformPoint(corner, transform);
            const float c[3] = {p.x, p.y, p.z};
            for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], c[i]), hi[i] = std::max(hi[i], c[i]);
        }
        const float s[3] = {start.x, start.y, start.z}, d[3] = {end.x - start.x, end.y - start.y, end.z - start.z};
        float t0 = 0, t1 = 1;
        for (int i = 0; i < 3; ++i) {
            if (d[i] == 0) {
                if (s[i] < lo[i] || s[i] > hi[i]) return false;
                continue;
            }
            float a = (lo[i] - s[i]) / d[i], b = (hi[i] - s[i]) / d[i];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) return false;
        }
        t = t0;
        return true;
    }

    void SetColour(std::uint32_t argb) override {
        for (GeosetColor& colour : model_->colours) colour.tint = argb;
    }
    void SetShown(bool shown) override {
        for (GeosetHolder& holder : model_->geosets) holder.hidden = shown ? 0 : 1;
    }
    void SetSwitch(int value) override { switch_ = value; }
    bool HasSequences() const override { return !model_->extent->sequences.empty(); }
    void FreezeFirstSequence() override { current_ = HasSequences() ? 0 : -1; }
    void BindNotifications(std::function<void(int)> notify) override { notify_ = std::move(notify); }
    void StartAnimation(const char* name, bool /*alternate*/) override {
        current_ = Find(name != nullptr && name[0] != '\0' ? name : "Stand");
    }
    bool HasSequence(const char* name) const override { return Find(name) >= 0; }
    bool PlaySequence(const char* name, bool /*atEnd*/) override {
        const int found = Find(name);
        if (found >= 0) current_ = found;
        return found >= 0;
    }
    bool PlayRandomSequence(const char* prefix) override {
        const auto& sequences = model_->extent->sequences;
        for (std::size_t i = 0; i < sequences.size(); ++i) {
            if (prefix != nullptr && sequences[i].name.compare(0, std::strlen(prefix), prefix) == 0) {
                current_ = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }
    void Draw(const Matrix4&, float, const PlacedDrawParams&, const PlacedDrawParams&) override {}

  private:
    ~CachedPlacedModel() override = default;

    int Find(const char* name) const {
        const auto& sequences = model_->extent->sequences;
        for (std::size_t i = 0; i < sequences.size(); ++i) {
            if (name != nullptr && strcasecmp(sequences[i].name.c_str(), name) == 0) return static_cast<int>(i);
        }
        return -1;
    }

    ModelRef model_;
    int switch_ = 0;
    int current_ = -1;
    std::function<void(int)> notify_;
};

class CachePlacedModelLoader final : public PlacedModelLoader {
  public:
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

}  // namespace

void RegisterPlacedModelLoader() {
    SetPlacedModelLoader(&Loader());
}

void UnregisterPlacedModelLoader() {
    if (GetPlacedModelLoader() == &Loader()) SetPlacedModelLoader(nullptr);
}

}  // namespace tessera
