// Placed-objects files: arbitrary bytes read by a doodad layer (one byte of layer data per record,
// the terrain-shaping list at the end) and by a unit layer (unit data blocks). A file that reads is
// written again, and that must read back with as many records as it wrote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/objects/memory_stream.h"
#include "world/placed/placed_object_layer.h"

namespace {

using tessera::LayerRecordData;
using tessera::PlacedObject;
using tessera::TypeCode;
using tessera::platform::objects::MemoryStream;

class FuzzLayer : public tessera::PlacedObjectLayer {
  public:
    explicit FuzzLayer(const int kind) : kind_(kind) {}

  protected:
    int Kind() const override { return kind_; }
    bool KnowsType(TypeCode code) const override { return (code & 1) != 0; }
    std::int32_t VariationCount(TypeCode code) const override { return static_cast<std::int32_t>(code % 5); }
    float MinScale(TypeCode) const override { return 0.1f; }
    float MaxScale(TypeCode) const override { return 10.0f; }
    bool ReadRecordData(MemoryStream& stream, std::uint32_t, LayerRecordData& data) override {
        if (kind_ == tessera::kLayerKindDoodads) data.words[1] = stream.ReadUInt8();
        return !stream.Failed();
    }
    bool WriteRecordData(MemoryStream& stream, const PlacedObject& record) override {
        if (kind_ == tessera::kLayerKindDoodads)
            stream.WriteUInt8(static_cast<std::uint8_t>(record.layerWords[1]));
        return true;
    }
    void ApplyRecordData(PlacedObject& record, const LayerRecordData& data) override {
        record.layerWords[1] = data.words[1];
    }

  private:
    int kind_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const int kind : {tessera::kLayerKindDoodads, tessera::kLayerKindUnits}) {
        FuzzLayer layer(kind);
        MemoryStream in(data, static_cast<std::uint32_t>(size));
        if (layer.ReadStream(in) == 0) {
            if (layer.Count() != 0) std::abort();  // a refused file adds nothing
            continue;
        }
        MemoryStream out;
        if (layer.WriteStream(out) == 0) std::abort();
        // Records without a code are not written.
        std::int32_t written = 0;
        for (std::int32_t i = 0; i < layer.Count(); ++i) written += layer.At(i).key.code != 0 ? 1 : 0;
        FuzzLayer again(kind);
        MemoryStream reread(out.Data(), out.Length());
        if (again.ReadStream(reread) == 0 || again.Count() != written) std::abort();
    }
    return 0;
}
