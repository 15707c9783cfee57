// Sub-model slots: the nodes of a composite model that carry other models. The file's own
// sub-models are marked; run-time attachments are not, so they can be taken off again alone.
#include <algorithm>

#include "model/model.h"

namespace tessera {
namespace {

// The slot at a node, or -1 when the node has none.
std::int32_t SlotAt(const Model& model, const std::int32_t node) {
    // The composite test comes first because the map is read from the extent for composite models
    // only. The sign test must precede the cast, which would turn -1 into a huge index.
    if (!model.IsComposite() || node < 0) return -1;
    const std::vector<std::int32_t>& map = model.extent->nodeToSlot;
    if (static_cast<std::size_t>(node) >= map.size()) return -1;
    const std::int32_t slot = map[static_cast<std::size_t>(node)];
    // The map's value is checked against the model's slots too, so a result of 0 or more can index
    // slots directly.
    return slot >= 0 && static_cast<std::size_t>(slot) < model.slots.size() ? slot : -1;
}

// Appends to the list without clearing it, and leaves the name alone when the extent has no record
// for the slot.
void FillList(const Model& model, const std::size_t slot, ModelList& list) {
    for (const SubModelNode& node : model.slots[slot]) list.models.push_back(node.model);
    if (slot < model.extent->slots.size()) list.name = model.extent->slots[slot].name;
}

}  // namespace

std::int32_t Model::GetSubModelSlotCount() const {
    return IsComposite() ? static_cast<std::int32_t>(slots.size()) : 0;
}

bool Model::HasSubModelSlot(const std::int32_t node) const {
    return SlotAt(*this, node) >= 0;
}

// False means the node has no slot, and the list is left untouched. An empty slot still gives
// true.
bool Model::GetSlotModels(const std::int32_t node, ModelList& list) const {
    const std::int32_t slot = SlotAt(*this, node);
    if (slot < 0) return false;
    FillList(*this, static_cast<std::size_t>(slot), list);
    return true;
}

void Model::ForEachSubModelSlot(const SubModelSlotCallback callback, void* const data) const {
    if (!IsComposite() || callback == nullptr) return;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        // A fresh list for each slot, released right after the callback, so it is good for the
        // length of the call only.
        ModelList list;
        FillList(*this, s, list);
        callback(s < extent->slots.size() ? extent->slots[s].node : -1, list, data);
        list.Release();
    }
}

bool Model::AttachSubModel(const std::int32_t node, const ModelRef& subModel) {
    const std::int32_t slot = SlotAt(*this, node);
    if (slot < 0) return false;
    // Mark 0 is what lets the DetachAdded calls find this entry later. Nothing stops the same
    // model from being attached twice.
    slots[static_cast<std::size_t>(slot)].push_back({subModel, 0});
    return true;
}

// True says that the node has a slot, not that the model was found in it. Only the first match is
// erased, and the mark is not looked at, so the file's own sub-model can be taken off this way as
// well.
bool Model::DetachSubModel(const std::int32_t node, const Model* const subModel) {
    const std::int32_t slot = SlotAt(*this, node);
    if (slot < 0) return false;
    auto& list = slots[static_cast<std::size_t>(slot)];
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const SubModelNode& n) { return n.model.Get() == subModel; });
    if (found != list.end()) list.erase(found);
    return true;
}

bool Model::DetachAddedSubModels(const std::int32_t node) {
    const std::int32_t slot = SlotAt(*this, node);
    if (slot < 0) return false;
    auto& list = slots[static_cast<std::size_t>(slot)];
    // Entries with bit 1 of the mark set came with the file and stay, in their order; the rest are
    // erased.
    list.erase(std::remove_if(list.begin(), list.end(), [](const SubModelNode& n) { return (n.mark & 1) == 0; }),
               list.end());
    return true;
}

void Model::DetachAllAddedSubModels() {
    if (!IsComposite()) return;
    for (auto& list : slots) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const SubModelNode& n) { return (n.mark & 1) == 0; }),
                   list.end());
    }
}

}  // namespace tessera
